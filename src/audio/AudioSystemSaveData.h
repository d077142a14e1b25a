#pragma once
// The saved on/off flag of an audio system. On the migration launch it takes the flag an
// earlier version stored under its legacy key, when there is one.

#include <string>

#include "save/QuorvalenSaveData.h"

namespace qv {

class AudioSystemSaveData : public QuorvalenSaveData {
public:
    bool IsFirstLaunch = true;
    bool IsEnabled = false;

    void SaveMigrate() override;

protected:
    virtual std::string LegacyKey() const = 0;
};

} // namespace qv
