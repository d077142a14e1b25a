#pragma once
// The game's level manager: builds a level and returns to the menu, starts it into the game
// screen, and after a finish slows time down and shows the win or lose screen, or rebuilds the
// level when a checkpoint had been saved.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/pools/PoolPreloadInfo.h"
#include "core/time/TimeChangeInfo.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "levels/CommonLevelsManager.h"
#include "platform/engine/runtime/Event.h"

namespace engine {
class ParticleSystem;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CommonLevelFinishInfo;

class LevelsManager : public CommonLevelsManager {
public:
    // A time change and the real-time delay after which its callback runs.
    struct TimeInfo {
        float Delay = 0;
        TimeChangeInfo ChangeInfo;
    };

    engine::Event<GameInfoType> OnGameInfo;

    // The game's manager, or empty when the manager is the framework's own.
    static LevelsManager* Get();

    void Initialize() override;
    engine::Task<void> CreateLevel(std::shared_ptr<CommonCreateLevelInfo> request) override;
    void DestroyCurrentLevel() override;
    void StartLevel() override;

    // An interstitial under that placement, then the framework's restart.
    void RestartLevel(const std::string& typeOfAdvertisment);
    void SaveLevel();
    void Revive();
    void InvokeGameInfo(GameInfoType type) { OnGameInfo.Invoke(type); }
    void SetReviveTimeScale(std::function<void()> callback);
    // Starts the time change; after its delay in real time calls back, then normal time at once.
    void ApplyTimeInfo(const TimeInfo& info, std::function<void()> callback);
    bool IsDebug() const { return _isDebug; }

    // Editor data.
    TimeInfo _winTimeInfo;
    TimeInfo _loseTimeInfo;
    TimeInfo _reviveTimeInfo;
    std::vector<PoolPreloadInfo<engine::ParticleSystem>> _initializeInfos;
    bool _isDebug = false;

protected:
    void CurrentLevelOnOnLevelFinished(std::shared_ptr<CommonLevelFinishInfo> info) override;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
