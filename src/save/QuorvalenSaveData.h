#pragma once
// Base of every save-data class. A class saves its own public class-wide fields and the
// instance fields registered with the save marker (its own, then its bases', nearest first).
//
//   class MusicAudioSaveData : public AudioSystemSaveData { public: static bool IsEnabled; };
//   QV_SAVE_DATA(MusicAudioSaveData, AudioSystemSaveData).Static("IsEnabled", &MusicAudioSaveData::IsEnabled);
//
// The store makes one object of each concrete class at start and keeps it for the process.

#include "platform/reflect/TypeInfo.h"
#include "save/IQuorvalenSaveData.h"

namespace qv {

// The save marker of an instance field: `.Field("_level", &T::_level, QuorvalenSaveAttribute)`.
constexpr unsigned QuorvalenSaveAttribute = engine::FieldSaved;

class QuorvalenSaveData : public IQuorvalenSaveData {
public:
    bool IsFirstCreate() const override { return _isFirstCreate; }
    void SetIsFirstCreate(bool value) override { _isFirstCreate = value; }
    void Create() override {}
    void LoadFinish() override {}
    void SaveMigrate() override {}
    void SaveApplicationUpdate(const AppVersion&, const AppVersion&) override {}

private:
    bool _isFirstCreate = false;
};

// The store's own data: the application version that last wrote the files.
class OwnQuorvalenSaveData : public QuorvalenSaveData {
public:
    static std::string SaveVersion;
};

} // namespace qv
