#pragma once
// The hooks the save store calls on every save-data object.

#include "save/AppVersion.h"

namespace qv {

class IQuorvalenSaveData {
public:
    virtual ~IQuorvalenSaveData() = default;
    virtual bool IsFirstCreate() const = 0;
    virtual void SetIsFirstCreate(bool value) = 0;
    virtual void Create() = 0;
    virtual void LoadFinish() = 0;
    virtual void SaveMigrate() = 0;
    virtual void SaveApplicationUpdate(const AppVersion& oldVersion, const AppVersion& nextVersion) = 0;
};

} // namespace qv
