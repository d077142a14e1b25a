#include "core/time/SessionManager.h"

#include "core/time/SessionManagerSaveData.h"
#include "platform/engine/runtime/Time.h"
#include "save/QuorvalenSave.h"

namespace qv {

void SessionManager::Initialize() {
    Singleton<SessionManager>::Initialize();
    // The total is a saved value: it must be read before anything is added to it.
    QuorvalenSave::Instance();
}

float SessionManager::SessionTime() const {
    return engine::Time::realtimeSinceStartup();
}

float SessionManager::IngameTimeSeconds() {
    RememberIngameTime();
    return SessionManagerSaveData::IngameTime;
}

void SessionManager::RememberIngameTime() {
    const float now = engine::Time::realtimeSinceStartup();
    SessionManagerSaveData::IngameTime += now - _lastWroteTime;
    _lastWroteTime = now;
}

} // namespace qv
