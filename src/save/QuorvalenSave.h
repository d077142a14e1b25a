#pragma once
// The save store: one file per save-data class in the persistent data folder, read at start,
// written when the application is paused and whenever asked (never on quit).

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/singletons/Singleton.h"
#include "platform/engine/runtime/Event.h"
#include "platform/reflect/TypeInfo.h"
#include "save/AppVersion.h"
#include "save/FileProxy.h"
#include "save/QuorvalenSaveData.h"

namespace qv {

class QuorvalenSave : public Singleton<QuorvalenSave> {
public:
    static constexpr const char* FileExt = ".quorvsave";

    // What the start found of a class's file.
    enum class FileState { Missing, Loaded, Unreadable };

    struct SaveInfo {
        const engine::TypeInfo* Type = nullptr;
        std::shared_ptr<void> Object;        // the instance, as its own type
        IQuorvalenSaveData* Data = nullptr;  // the same instance through the interface
        std::string FilePath;
        std::vector<const engine::FieldInfo*> Fields;
        FileState State = FileState::Missing;
        // An unreadable file is kept once, as <file>.corrupt, when it is first replaced.
        bool KeepAsCorrupt = false;
        // What the file holds as far as the store knows (read at start or last written), so a
        // pass writes only the classes whose text changed. A file of another size than the one
        // known (removed, replaced) is written again.
        bool OnDiskKnown = false;
        std::string OnDiskText;
        std::uintmax_t OnDiskSize = 0;
    };

    ~QuorvalenSave() override;
    void Initialize() override;

    engine::Event<IQuorvalenSaveData*> OnPreSavingEvent;
    engine::Event<> OnAllPreSavingEvent;
    engine::Event<> OnExitSavingEvent;

    template <typename T> T* GetData() const {
        for (const auto& info : _infos)
            if (info.Type->type == std::type_index(typeid(T))) return static_cast<T*>(info.Object.get());
        return nullptr;
    }
    // Each returns whether every file it was to write was written (each failure is logged).
    bool SaveAll();
    bool Save(std::type_index type);
    template <typename T> bool Save() { return Save(std::type_index(typeid(T))); }
    bool SaveExit();
    // How many file writes this store tried and how many succeeded since it was made: a run
    // that wrote nothing of what it tried lost its progress (a read-only or full data folder).
    struct WriteCounts {
        int tried = 0;
        int written = 0;
    };
    const WriteCounts& FileWrites() const { return _fileWrites; }
    bool IsMigrationLaunch() const { return _isMigrationLaunch; }
    const std::vector<SaveInfo>& Infos() const { return _infos; }
    const AppVersion& CurrentVersion() const { return _currentVersion; }

    static void RemoveQuorvalenFiles();
    static void RemoveFiles(const std::string& ext);

    // The discovery order of the save-data classes, by full class name; classes not listed
    // follow in name order.
    static const std::vector<std::string>& DiscoveryOrder();

private:
    void OnApplicationPause(bool paused);
    void OnApplicationQuit() {}
    void Discover();
    void Load(SaveInfo& info);
    bool Write(SaveInfo& info);
    // A class's text, after its pre-saving event; Unchanged when its file already holds it.
    enum class Prepared { Failed, Unchanged, ToWrite };
    Prepared PrepareWrite(SaveInfo& info, std::string& text);
    // Logs a failed write; remembers what a successful one put on the disk.
    static bool FinishWrite(SaveInfo& info, std::string text, const FileWriteResult& result);
    static bool IsOnDisk(const SaveInfo& info, const std::string& text);
    static void RememberOnDisk(SaveInfo& info, std::string text);
    void RemoveInterruptedWrites() const;
    // Whether the version file's absence means a fresh install: only when no other save file
    // exists, so a damaged version file never resets intact data.
    bool IsFreshInstall() const;

    AppVersion _currentVersion;
    std::unique_ptr<FileProxy> _fileProxy;
    std::vector<SaveInfo> _infos;
    std::string _mainPath;
    bool _isMigrationLaunch = false;
    bool _subscribed = false;
    WriteCounts _fileWrites;
};

} // namespace qv
