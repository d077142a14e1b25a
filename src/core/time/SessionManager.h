#pragma once
// Accumulates the real time spent in the game across launches. The total grows when it is
// read; whatever it holds is written with the other save data.

#include "core/singletons/Singleton.h"

namespace qv {

class SessionManager : public Singleton<SessionManager> {
public:
    void Initialize() override;

    bool IsSaveDataChanged() const { return _isSaveDataChanged; }
    void SetIsSaveDataChanged(bool value) { _isSaveDataChanged = value; }
    bool ShouldSaveOnlyDataChange() const { return false; }

    // Real seconds since this launch started.
    float SessionTime() const;
    // Brings the total up to now, then returns it.
    float IngameTimeSeconds();
    float IngameTimeMinutes() { return IngameTimeSeconds() / 60.f; }
    void RememberIngameTime();

private:
    float _lastWroteTime = 0;
    bool _isSaveDataChanged = false;
};

} // namespace qv
