#include "save/QuorvalenSave.h"

#include <algorithm>
#include <filesystem>

#include "core/singletons/MainGameComponent.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/storage/SettingsStore.h"
#include "save/SaveDataBuilder.h"
#include "save/SaveJsonReader.h"

namespace qv {

std::string OwnQuorvalenSaveData::SaveVersion;

QV_SAVE_DATA(QuorvalenSaveData, void).FullName("Quorvalen.Save.QuorvalenSaveData");
QV_SAVE_DATA(OwnQuorvalenSaveData, QuorvalenSaveData)
    .FullName("Quorvalen.Save.OwnQuorvalenSaveData")
    .Static("SaveVersion", &OwnQuorvalenSaveData::SaveVersion);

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

void QuorvalenSave::Initialize() {
    Singleton<QuorvalenSave>::Initialize();
    auto* hub = MainGameComponent::Instance();
    hub->ApplicationQuitEvent.Subscribe(engine::Action<>(this, &QuorvalenSave::OnApplicationQuit));
    hub->ApplicationPauseEvent.Subscribe(engine::Action<bool>(this, &QuorvalenSave::OnApplicationPause));

    _fileProxy = std::make_unique<BinaryFileProxy>();
    _mainPath = engine::Application::persistentDataPath() + "/";
    std::error_code ec;
    std::filesystem::create_directories(engine::Application::persistentDataPath(), ec);

    Discover();
    for (auto& info : _infos) Load(info);
    for (auto& info : _infos) info.Data->Create();

    const std::string version = engine::Application::version();
    bool changed = false;
    if (OwnQuorvalenSaveData::SaveVersion.empty()) {
        OwnQuorvalenSaveData::SaveVersion = version;
        _isMigrationLaunch = true;
        for (auto& info : _infos) info.Data->SaveMigrate();
        changed = true;
    }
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

void QuorvalenSave::Discover() {
    _infos.clear();
    const engine::TypeInfo* base = engine::TypeRegistry::Get().Find<QuorvalenSaveData>();
    if (!base) {
        engine::Log::Error("QuorvalenSave: the save-data base class is not registered");
        return;
    }
    std::vector<const engine::TypeInfo*> types = engine::TypeRegistry::Get().DerivedFrom(base);
    const auto& order = DiscoveryOrder();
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
        info.Object = std::shared_ptr<void>(raw, [destroy](void* p) { destroy(p); });
        info.Data = static_cast<QuorvalenSaveData*>(type->Upcast(raw, base));
        info.FilePath = _mainPath + type->fullName + FileExt;
        info.Fields = type->SavedFields();
        if (!info.Data) continue;
        _infos.push_back(std::move(info));
    }
}

void QuorvalenSave::Load(SaveInfo& info) {
    auto* binary = static_cast<BinaryFileProxy*>(_fileProxy.get());
    std::optional<std::string> text = _fileProxy->Load(info.FilePath);
    if (!text) {
        std::error_code ec;
        // An unreadable file is reported (and left alone until the next successful save);
        // a missing one is an ordinary first start.
        if (std::filesystem::exists(info.FilePath, ec))
            engine::Log::Error("QuorvalenSave: cannot read " + info.FilePath + " of " + info.Type->fullName + ": " +
                               binary->LastReadError() + "; starting from defaults");
        info.Data->SetIsFirstCreate(true);
        return;
    }
    SaveValue root;
    std::string error;
    if (!SaveJsonReader::TryReadObject(*text, root, error)) {
        engine::Log::Error("QuorvalenSave: " + info.FilePath + " of " + info.Type->fullName +
                           " holds no JSON object (" + error + "); starting from defaults");
        info.Data->SetIsFirstCreate(true);
        return;
    }
    for (const engine::FieldInfo* field : info.Fields) {
        const SaveValue* value = root.Find(field->name);
        if (!value || !field->saveRead) continue;
        void* target = field->isStatic ? nullptr : info.Type->Upcast(info.Object.get(), field->owner);
        if (!field->saveRead(target, value))
            engine::Log::Warning("QuorvalenSave: " + info.Type->fullName + "." + field->name +
                                 " does not convert; it keeps its default");
    }
    info.Data->LoadFinish();
}

void QuorvalenSave::Write(SaveInfo& info) {
    OnPreSavingEvent.Invoke(info.Data);
    try {
        SaveJsonWriter writer;
        writer.BeginObject();
        for (const engine::FieldInfo* field : info.Fields) {
            if (!field->saveWrite) continue;
            const void* source = field->isStatic ? nullptr : info.Type->Upcast(info.Object.get(), field->owner);
            field->saveWrite(source, &writer);
        }
        writer.EndObject();
        if (!writer.IsComplete()) {
            engine::Log::Error("QuorvalenSave: " + info.Type->fullName + " could not be written as JSON");
            return;
        }
        const FileWriteResult result = _fileProxy->Save(writer.Text(), info.FilePath);
        if (!result.ok) {
            if (result.ioFailure) engine::Log::Error("Can't save. NO SPACE!");
            engine::Log::Error("QuorvalenSave: " + info.Type->fullName + " not written: " + result.error);
        }
    } catch (const std::exception& e) {
        engine::Log::Error("QuorvalenSave: " + info.Type->fullName + " not written: " + e.what());
    }
}

void QuorvalenSave::SaveAll() {
    OnAllPreSavingEvent.Invoke();
    for (auto& info : _infos) Write(info);
}

void QuorvalenSave::Save(std::type_index type) {
    for (auto& info : _infos)
        if (info.Type->type == type) {
            Write(info);
            return;
        }
}

void QuorvalenSave::SaveExit() {
    OnExitSavingEvent.Invoke();
    SaveAll();
}

void QuorvalenSave::OnApplicationPause(bool paused) {
    if (!paused) return;
    OnExitSavingEvent.Invoke();
    SaveAll();
}

void QuorvalenSave::RemoveFiles(const std::string& ext) {
    std::error_code ec;
    const std::filesystem::path folder(engine::Application::persistentDataPath());
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        if (it->path().filename().string().find(ext) != std::string::npos) std::filesystem::remove(it->path(), ec);
}

void QuorvalenSave::RemoveQuorvalenFiles() {
    RemoveFiles(FileExt);
    engine::SettingsStore::DeleteAll();
}

} // namespace qv
