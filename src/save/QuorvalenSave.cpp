/*
 * Keeps one object per concrete save-data class and moves its registered fields between memory and
 * a file of its own. At start it clears leftover temporary files, builds the object list, loads
 * the files, and then runs the create, migration or version-update hooks. Saving turns the fields
 * into JSON, compares that with the text remembered from the last read or write, and hands only
 * changed text to the file proxy. Saving one class and saving all share the same prepare and
 * finish steps and the same counters. Both work on the list built at start, so initialization must
 * come first.
 */
#include "save/QuorvalenSave.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/singletons/MainGameComponent.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/SettingsStore.h"
#include "save/SaveDataBuilder.h"
#include "save/format/SaveJsonReader.h"

namespace qv {

std::string OwnQuorvalenSaveData::SaveVersion;

// The full names given here become file names in Discover and are matched against DiscoveryOrder,
// so a changed name also means a different file.
QV_SAVE_DATA(QuorvalenSaveData, void).FullName("Quorvalen.Save.QuorvalenSaveData");
QV_SAVE_DATA(OwnQuorvalenSaveData, QuorvalenSaveData)
    .FullName("Quorvalen.Save.OwnQuorvalenSaveData")
    .Static("SaveVersion", &OwnQuorvalenSaveData::SaveVersion);

// The position in this list decides the order in which classes are loaded, get their hooks and are
// written. Entries must equal the registered full name exactly; a class that is not found here is
// still saved, only later in the order.
const std::vector<std::string>& QuorvalenSave::DiscoveryOrder() {
    static const std::vector<std::string> order = {
        "AdvertisementManagerSaveData",
        "MusicAudioSaveData",
        "SfxAudioSaveData",
        "ResourceDeepLinkSaveData",
        "CommonLevelsManagerSaveData",
        "CommonTutorialManagerSaveData",
        "SkinShopNotificationData",
        "GameExitManagerSaveData",
        "SessionManagerSaveData",
        "DummySpecificStatisticsSaveData",
        "CommonStatisticsManagerData",
        "CommonDateSaveData",
        "FeverModeSettingsSaveData",
        "IdleControllerPlayerData",
        "InAppManagerSaveData",
        "OffersManagerSaveData",
        "RateManagerSaveData",
        "ExampleSkinSaveData",
        "KeysCurrencySaveData",
        "MainCurrencySaveData",
        "PremiumCurrencySaveData",
        "ShopSectionSaveData",
        "AnalyticsSaveData",
        "LocalStatisticsSaveData",
        "DefaultSkinSaveData",
        "TapticPlugin.TapticManagerSaveData",
        "Quorvalen.Save.QuorvalenSaveData",
        "Quorvalen.Save.OwnQuorvalenSaveData",
        "Quorvalen.Idle.IdleProgressionManagerSaveData",
    };
    return order;
}

QuorvalenSave::~QuorvalenSave() = default;

// The steps depend on each other: the proxy and path must exist before Discover and Load, and the
// version checks need the loaded SaveVersion and the file states that Load leaves.
void QuorvalenSave::Initialize() {
    Singleton<QuorvalenSave>::Initialize();
    auto* hub = MainGameComponent::Instance();
    hub->ApplicationQuitEvent.Subscribe(engine::Action<>(this, &QuorvalenSave::OnApplicationQuit));
    hub->ApplicationPauseEvent.Subscribe(engine::Action<bool>(this, &QuorvalenSave::OnApplicationPause));

    _fileProxy = std::make_unique<BinaryFileProxy>();
    _mainPath = engine::Application::persistentDataPath() + "/";
    std::error_code ec;
    std::filesystem::create_directories(engine::Application::persistentDataPath(), ec);

    RemoveInterruptedWrites();
    Discover();
    // Loading and creating are separate passes, so every object has its file's values before the
    // first Create hook runs and may look at another class's data.
    for (auto& info : _infos) Load(info);
    for (auto& info : _infos) info.Data->Create();

    const std::string version = engine::Application::version();
    bool changed = false;
    // SaveVersion is a static filled by Load, so it is empty when its file was missing or
    // unreadable, or held no usable value. Both branches below then leave it equal to the running
    // version, and the update step further down does nothing.
    if (OwnQuorvalenSaveData::SaveVersion.empty()) {
        OwnQuorvalenSaveData::SaveVersion = version;
        if (IsFreshInstall()) {
            _isMigrationLaunch = true;
            for (auto& info : _infos) info.Data->SaveMigrate();
            changed = true;
        } else {
            // The other files hold the player's data: migrating would reset it. Only the
            // version is written again; which version wrote the files is unknown, so no
            // update hooks run.
            engine::Log::Error("QuorvalenSave: the saved version is missing or unreadable while other save files "
                               "exist; keeping their data and taking the version " + version);
            Save<OwnQuorvalenSaveData>();
        }
    }
    // Taken before SaveVersion is overwritten, because the hooks need the old version. With 1.2
    // saved and 1.3 running, they receive (1.2, 1.3) and 1.3 is stored. With an equal or newer
    // saved version no hook runs and the saved value stays.
    const AppVersion from(OwnQuorvalenSaveData::SaveVersion);
    const AppVersion to(version);
    _currentVersion = to;
    if (from.CompareTo(to) < 0) {
        OwnQuorvalenSaveData::SaveVersion = version;
        for (auto& info : _infos) info.Data->SaveApplicationUpdate(from, to);
        changed = true;
    }
    if (changed) SaveAll();
}

// Relies on the states set by Load. An unreadable file counts as existing, and so does the version
// file itself, so a damaged one is enough to rule out migration.
bool QuorvalenSave::IsFreshInstall() const {
    for (const auto& info : _infos)
        if (info.State != FileState::Missing) return false;
    return true;
}

// Runs before this store's first save, so no temporary file of its own can be among those removed.
void QuorvalenSave::RemoveInterruptedWrites() const {
    // An atomic write interrupted before its rename leaves <file>.tmp<pid> behind.
    const std::string marker = std::string(FileExt) + ".tmp";
    std::error_code ec;
    const std::filesystem::path folder(engine::Application::persistentDataPath());
    // Collected first and removed after the walk, because it is unspecified whether a directory
    // iterator sees entries removed while it is running.
    std::vector<std::filesystem::path> leftovers;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::size_t at = name.rfind(marker);
        // Something must follow the marker, and the next check wants digits only:
        // "A.quorvsave.tmp123" is removed, while "A.quorvsave.tmp" and "A.quorvsave.tmp12x" are
        // left alone.
        if (at == std::string::npos || at + marker.size() == name.size()) continue;
        const std::string pid = name.substr(at + marker.size());
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        if (it->is_regular_file(ec)) leftovers.push_back(it->path());
    }
    for (const auto& path : leftovers) std::filesystem::remove(path, ec);
}

void QuorvalenSave::Discover() {
    _infos.clear();
    const engine::TypeInfo* base = engine::TypeRegistry::Get().Find<QuorvalenSaveData>();
    if (!base) {
        engine::Log::Error("QuorvalenSave: the save-data base class is not registered");
        return;
    }
    std::vector<const engine::TypeInfo*> types = engine::TypeRegistry::Get().DerivedFrom(base);
    const auto& order = DiscoveryOrder();
    // A listed class ranks by its index, so "MusicAudioSaveData" gets 1. Unlisted classes all get
    // the list's size, 29, which puts them after the listed ones and leaves the name comparison to
    // order them.
    auto rank = [&order](const engine::TypeInfo* t) {
        auto it = std::find(order.begin(), order.end(), t->fullName);
        return it == order.end() ? order.size() : static_cast<std::size_t>(it - order.begin());
    };
    std::stable_sort(types.begin(), types.end(), [&](const engine::TypeInfo* a, const engine::TypeInfo* b) {
        const auto ra = rank(a), rb = rank(b);
        return ra != rb ? ra < rb : a->fullName < b->fullName;
    });
    for (const engine::TypeInfo* type : types) {
        if (type->isAbstract || !type->create) continue;
        void* raw = type->create();
        if (!raw) continue;
        SaveInfo info;
        info.Type = type;
        auto destroy = type->destroy;
        // A shared_ptr<void> cannot delete its object without knowing the type, so the registry's
        // destroy function is its deleter. It is set before the Data check below, so a skipped
        // object is still freed.
        info.Object = std::shared_ptr<void>(raw, [destroy](void* p) { destroy(p); });
        // The base part may lie at another address than the whole object, so the pointer has to go
        // through Upcast instead of a plain cast from void*.
        info.Data = static_cast<QuorvalenSaveData*>(type->Upcast(raw, base));
        info.FilePath = _mainPath + type->fullName + FileExt;
        info.Fields = type->SavedFields();
        if (!info.Data) continue;
        _infos.push_back(std::move(info));
    }
}

void QuorvalenSave::Load(SaveInfo& info) {
    // The cast holds only because Initialize creates a BinaryFileProxy; using another proxy there
    // means changing this line too.
    auto* binary = static_cast<BinaryFileProxy*>(_fileProxy.get());
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone counts as existing
    // and is reported as unreadable instead of passing for a first start.
    const bool exists = std::filesystem::exists(std::filesystem::symlink_status(info.FilePath, ec));
    std::optional<std::string> text;
    std::string why;
    if (exists && !std::filesystem::is_regular_file(info.FilePath, ec)) {
        why = std::filesystem::is_directory(info.FilePath, ec) ? "a folder is in its place" : "it is not a file";
    } else if (exists) {
        text = _fileProxy->Load(info.FilePath);
        if (!text) why = binary->LastReadError().empty() ? "cannot read the file" : binary->LastReadError();
    }
    // A missing file is an ordinary first start. An unreadable one is reported, left alone
    // until the next save replaces it and kept then as <file>.corrupt.
    auto unreadable = [&info](const std::string& reason) {
        engine::Log::Error("QuorvalenSave: cannot read " + info.FilePath + " of " + info.Type->fullName + ": " +
                           reason + "; starting from defaults (kept as .corrupt at the next save)");
        info.State = FileState::Unreadable;
        info.KeepAsCorrupt = true;
        info.Data->SetIsFirstCreate(true);
    };
    if (!text) {
        if (exists) {
            unreadable(why);
        } else {
            info.Data->SetIsFirstCreate(true);
        }
        return;
    }
    SaveValue root;
    std::string error;
    // Parsing finishes before any field is touched, so a file that fails here leaves every field
    // at its default.
    if (!SaveJsonReader::TryReadObject(*text, root, error)) {
        unreadable("it holds no JSON object (" + error + ")");
        return;
    }
    info.State = FileState::Loaded;
    // The text is remembered exactly as read. If the first save produces the same JSON, the file
    // is not written again.
    RememberOnDisk(info, *text);
    for (const engine::FieldInfo* field : info.Fields) {
        const SaveValue* value = root.Find(field->name);
        // Values are looked up by registered field name. A field added since the file was written
        // finds no value and keeps its default; a renamed field no longer finds its old one.
        if (!value || !field->saveRead) continue;
        // A static field has no object, so it gets null. An instance field gets a pointer to the
        // base part that declares it, which may differ from the start of the object.
        void* target = field->isStatic ? nullptr : info.Type->Upcast(info.Object.get(), field->owner);
        if (!field->saveRead(target, value))
            engine::Log::Warning("QuorvalenSave: " + info.FilePath + ": " + info.Type->fullName + "." + field->name +
                                 (SaveConvert::HoldsNonFinite(*value) ? " holds a number that is not finite"
                                                                      : " does not convert") +
                                 "; it keeps its default");
    }
    info.Data->LoadFinish();
}

namespace {
// Depends on the error text containing strerror's wording unchanged. It only decides whether an
// extra log line appears; the write counts as failed either way.
bool IsOutOfSpace(const std::string& reason) {
    // The atomic write reports the system's own wording of the failing call.
    return reason.find(std::strerror(ENOSPC)) != std::string::npos ||
           reason.find(std::strerror(EDQUOT)) != std::string::npos;
}
} // namespace

// Each call adds one to tried whatever the outcome. An unchanged class also counts as written,
// because the disk already holds its text.
bool QuorvalenSave::Write(SaveInfo& info) {
    std::string text;
    bool written = false;
    switch (PrepareWrite(info, text)) {
    case Prepared::Failed:
        break;
    case Prepared::Unchanged:
        written = true;
        break;
    case Prepared::ToWrite:
    {
        FileWriteResult result;
        try {
            result = _fileProxy->Save(text, info.FilePath);
        } catch (const std::exception& e) {
            result = FileWriteResult{false, false, e.what()};
        }
        written = FinishWrite(info, std::move(text), result);
        break;
    }
    }
    ++_fileWrites.tried;
    if (written) ++_fileWrites.written;
    return written;
}

// Raises the class's event before reading any field, so changes made by subscribers are part of
// the text. Fills text only when the answer is ToWrite.
QuorvalenSave::Prepared QuorvalenSave::PrepareWrite(SaveInfo& info, std::string& text) {
    // A subscriber that throws must not keep this file (or the ones after it) from being written.
    try {
        OnPreSavingEvent.Invoke(info.Data);
    } catch (const std::exception& e) {
        engine::Log::Error("QuorvalenSave: a pre-saving subscriber failed for " + info.Type->fullName + ": " +
                           e.what() + "; writing it anyway");
    } catch (...) {
        engine::Log::Error("QuorvalenSave: a pre-saving subscriber failed for " + info.Type->fullName +
                           "; writing it anyway");
    }
    try {
        SaveJsonWriter writer;
        writer.BeginObject();
        for (const engine::FieldInfo* field : info.Fields) {
            if (!field->saveWrite) continue;
            const void* source = field->isStatic ? nullptr : info.Type->Upcast(info.Object.get(), field->owner);
            field->saveWrite(source, &writer);
        }
        writer.EndObject();
        // Checked before the unreadable file is moved, so a class that cannot be turned into JSON
        // leaves that file where it was.
        if (!writer.IsComplete()) {
            engine::Log::Error("QuorvalenSave: " + info.Type->fullName + " could not be written as JSON");
            return Prepared::Failed;
        }
        if (info.KeepAsCorrupt) {
            std::error_code ec;
            const std::string kept = info.FilePath + ".corrupt";
            // Clears an earlier kept copy, even a folder with contents, which a rename could not
            // replace. Only the latest unreadable file is therefore kept.
            std::filesystem::remove_all(kept, ec);
            std::filesystem::rename(info.FilePath, kept, ec);
            if (ec && std::filesystem::exists(std::filesystem::symlink_status(info.FilePath, ec)))
                engine::Log::Warning("QuorvalenSave: could not keep the unreadable " + info.FilePath + " as " + kept);
            else
                engine::Log::Info("QuorvalenSave: the unreadable " + info.FilePath + " is kept as " + kept);
            // Reset even when the rename failed: the attempt is made once, and afterwards the
            // class saves like the others.
            info.KeepAsCorrupt = false;
        }
        if (IsOnDisk(info, writer.Text())) return Prepared::Unchanged;
        text = writer.Text();
        return Prepared::ToWrite;
    } catch (const std::exception& e) {
        engine::Log::Error("QuorvalenSave: " + info.Type->fullName + " not written: " + e.what());
    } catch (...) {
        engine::Log::Error("QuorvalenSave: " + info.Type->fullName + " not written: unknown failure");
    }
    return Prepared::Failed;
}

// On failure the remembered text is left as it was. If the disk holds A and writing B fails, the
// next pass compares B with A, finds a difference and tries again.
bool QuorvalenSave::FinishWrite(SaveInfo& info, std::string text, const FileWriteResult& result) {
    if (!result.ok) {
        // The file keeps its old version, which is still what the store knows of it.
        if (IsOutOfSpace(result.error)) engine::Log::Error("Can't save. NO SPACE!");
        engine::Log::Error("QuorvalenSave: " + info.Type->fullName + " not written: " +
                           (result.error.empty() ? std::string("unknown failure") : result.error));
        return false;
    }
    RememberOnDisk(info, std::move(text));
    return true;
}

// The text is compared in memory and the disk is asked only for the file's size, so no file is
// read back. A removed file makes the size query fail and is written again.
bool QuorvalenSave::IsOnDisk(const SaveInfo& info, const std::string& text) {
    if (!info.OnDiskKnown || info.KeepAsCorrupt || info.OnDiskText != text) return false;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(info.FilePath, ec);
    return !ec && size == info.OnDiskSize;
}

// Call only once the text is in the file, since the size is taken from the disk. It is the size of
// the container, not of the text: 10 bytes of text make a 34-byte file. If the query fails,
// nothing is remembered and the next save writes.
void QuorvalenSave::RememberOnDisk(SaveInfo& info, std::string text) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(info.FilePath, ec);
    info.OnDiskKnown = !ec;
    info.OnDiskSize = ec ? 0 : size;
    info.OnDiskText = info.OnDiskKnown ? std::move(text) : std::string();
}

bool QuorvalenSave::SaveAll() {
    try {
        OnAllPreSavingEvent.Invoke();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("QuorvalenSave: a pre-saving subscriber failed: ") + e.what() +
                           "; saving anyway");
    } catch (...) {
        engine::Log::Error("QuorvalenSave: a pre-saving subscriber failed; saving anyway");
    }
    // Every class's text first, then the changed files written together (their waits for the
    // disk overlap), then what each write gave; the folder holding their renames is synced once,
    // after them.
    engine::AtomicFile::FolderSyncPass pass;
    bool all = true;
    // changed[i] and texts[i] belong together. The pointers lead into _infos, which must not grow
    // or shrink during the pass.
    std::vector<SaveInfo*> changed;
    std::vector<std::string> texts;
    for (auto& info : _infos) {
        std::string text;
        switch (PrepareWrite(info, text)) {
        case Prepared::Failed:
            ++_fileWrites.tried;
            all = false;
            break;
        case Prepared::Unchanged:
            ++_fileWrites.tried;
            ++_fileWrites.written;
            break;
        case Prepared::ToWrite:
            changed.push_back(&info);
            texts.push_back(std::move(text));
            break;
        }
    }
    if (changed.empty()) return all;
    std::vector<FileWriteRequest> requests;
    requests.reserve(changed.size());
    // The requests point into texts, which is why they are built only after it has stopped
    // growing; another push_back could move the strings.
    for (std::size_t i = 0; i < changed.size(); ++i) requests.push_back({&texts[i], &changed[i]->FilePath});
    std::vector<FileWriteResult> results;
    try {
        results = _fileProxy->SaveMany(requests);
    } catch (const std::exception& e) {
        // Some files may have landed before the throw. All are reported as failed, and as their
        // remembered text is unchanged, the next pass writes them again.
        results.assign(changed.size(), FileWriteResult{false, false, e.what()});
    }
    // Guarantees one result per request, so the indexing below holds even if the proxy returned
    // fewer; the added ones count as failures.
    results.resize(changed.size(), FileWriteResult{false, false, "not written"});
    for (std::size_t i = 0; i < changed.size(); ++i) {
        const bool written = FinishWrite(*changed[i], std::move(texts[i]), results[i]);
        ++_fileWrites.tried;
        if (written) ++_fileWrites.written;
        // FinishWrite has already run for this file, so one failure does not stop the rest. With
        // one class unchanged, one written and one failed, tried grows by 3, written by 2, and the
        // pass returns false.
        all = written && all;
    }
    return all;
}

// Matches the exact class, not its bases. An unknown type is logged and does not touch the write
// counters.
bool QuorvalenSave::Save(std::type_index type) {
    for (auto& info : _infos)
        if (info.Type->type == type) return Write(info);
    engine::Log::Error(std::string("QuorvalenSave: no save-data class ") + type.name() + " to save");
    return false;
}

// The exit event comes first so that whatever its subscribers set is part of the texts SaveAll
// builds.
bool QuorvalenSave::SaveExit() {
    OnExitSavingEvent.Invoke();
    return SaveAll();
}

void QuorvalenSave::OnApplicationPause(bool paused) {
    if (!paused) return;
    // The exit time taken here is part of what is written, but a failing subscriber must not
    // keep the pause from saving.
    try {
        OnExitSavingEvent.Invoke();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("QuorvalenSave: an exit-saving subscriber failed: ") + e.what());
    } catch (...) {
        engine::Log::Error("QuorvalenSave: an exit-saving subscriber failed");
    }
    SaveAll();
}

// Finds ext anywhere in the name, not just at the end, so FileExt also takes "A.quorvsave.corrupt"
// and "A.quorvsave.tmp123".
void QuorvalenSave::RemoveFiles(const std::string& ext) {
    std::error_code ec;
    const std::filesystem::path folder(engine::Application::persistentDataPath());
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        if (it->path().filename().string().find(ext) != std::string::npos) std::filesystem::remove(it->path(), ec);
}

// Objects in memory are not reset. A running store that saves afterwards finds its files gone and
// writes them again.
void QuorvalenSave::RemoveQuorvalenFiles() {
    RemoveFiles(FileExt);
    engine::SettingsStore::DeleteAll();
}

} // namespace qv
