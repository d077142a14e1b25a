#pragma once
// Remembers when the player left the game (each pause, just before the save) and, on every
// return (the start included), how long the player was away, then announces the return.

#include "core/singletons/Singleton.h"
#include "platform/engine/basics/DateTime.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/basics/TimeSpan.h"

namespace qv {

class CommonDateManager;
class MainGameComponent;
class QuorvalenSave;

class GameExitManager : public Singleton<GameExitManager> {
public:
    ~GameExitManager() override;
    void Initialize() override;

    engine::Event<> OnReturnIngame;

    void RememberReturn();
    void RememberExit();

    engine::DateTime ReturnTime() const { return _returnTime; }
    // The span from the saved exit time to the return time, measured in UTC. Negative when the device clock was set back
    // while the player was away; readers that pay out for time away should treat that as none.
    engine::TimeSpan OfflineTime() const { return _offlineTime; }
    engine::DateTime ExitTime() const;

private:
    void OnApplicationPause(bool paused);

    CommonDateManager* _dateManager = nullptr;
    QuorvalenSave* _save = nullptr;
    engine::Ref<MainGameComponent> _hub;
    engine::DateTime _returnTime;
    engine::TimeSpan _offlineTime;
    // The exit of this run as a UTC moment, and the local time saved with it: a time-zone or
    // daylight-saving change between exit and return must not count as time away.
    engine::DateTime _exitUtc;
    engine::DateTime _exitLocal;
    bool _hasExitUtc = false;
};

} // namespace qv
