/*
 * Drives a level from menu to game to result, keeping the game state and the screens in step with
 * the framework's level manager. Most overrides call the base method first and add their own step
 * after it; destroying is the reverse, since the ragdolls must leave before the base destroys the
 * level. A finish takes one of three paths: a win and a plain loss go through ApplyTimeInfo to a
 * screen, while a loss with a checkpoint rebuilds the level without a screen.
 */
#include "gameplay/flow/LevelsManager.h"

#include "economy/skins/DefaultSkinResourceHandler.h"
#include "economy/skins/DefaultSkinReward.h"

#include "core/pools/PoolUtils.h"
#include "core/singletons/DelayManager.h"
#include "core/state/GameStateManager.h"
#include "core/time/TimeManager.h"
#include "gameplay/characters/CharacterBase.h"
#include "gameplay/characters/ragdoll/CharacterRagdoll.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/screens/FinishLoseScreen.h"
#include "gameplay/screens/FinishWinScreen.h"
#include "gameplay/screens/GameScreen.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "services/ads/AdvertisementManager.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

namespace {

void SetGameState(GameState state) {
    if (GameStateManager* states = GameStateManager::Instance()) states->SetGameState(state);
}

} // namespace

// HasInstance is asked first so Instance is not called when there is no manager. The dynamic_cast
// then gives null for a manager of another type, so callers must check the result.
LevelsManager* LevelsManager::Get() {
    if (!CommonLevelsManager::HasInstance()) return nullptr;
    return dynamic_cast<LevelsManager*>(CommonLevelsManager::Instance());
}

void LevelsManager::Initialize() {
    CommonLevelsManager::Initialize();
    for (const auto& info : _initializeInfos) PoolUtils::Initialize(info);
}

// The Menu state is set only once the awaited base creation has completed, so it is not announced
// while the level is still being built.
engine::Task<void> LevelsManager::CreateLevel(std::shared_ptr<CommonCreateLevelInfo> request) {
    co_await CommonLevelsManager::CreateLevel(std::move(request));
    SetGameState(GameState::Menu);
}

void LevelsManager::DestroyCurrentLevel() {
    // The ragdolls lie under the level's spawn root: they go back to their pools before the
    // level is destroyed, since a pool refuses (and then loses) an object whose hierarchy is
    // already being destroyed.
    LevelBase* level = GetCurrentLevel<LevelBase>();
    // A copy of the list, so the loop does not depend on the level's own vector while ragdolls go
    // back to their pools. Entries already destroyed are skipped.
    std::vector<engine::Ref<CharacterRagdoll>> ragdolls;
    if (level) ragdolls = level->CharacterRagdolls();
    for (const auto& ragdoll : ragdolls)
        if (ragdoll) ragdoll->ReturnToPool();
    CommonLevelsManager::DestroyCurrentLevel();
}

void LevelsManager::StartLevel() {
    CommonLevelsManager::StartLevel();
    SetGameState(GameState::Game);
    auto info = std::make_shared<GameScreeenShowInfo>();
    info->IsFirstShow = true;
    ScreensManager::Instance()->ShowScreen<GameScreen>(info);
}

// The restart does not wait for the advertisement: no callback is passed, and the base restart is
// called straight after the request.
void LevelsManager::RestartLevel(const std::string& typeOfAdvertisment) {
    AdvertisementManager::Instance()->ShowInterstitial(typeOfAdvertisment, nullptr);
    CommonLevelsManager::RestartLevel();
}

void LevelsManager::SaveLevel() {
    if (LevelBase* level = GetCurrentLevel<LevelBase>()) level->SaveCheckpointData();
}

void LevelsManager::Revive() {
    if (LevelBase* level = GetCurrentLevel<LevelBase>()) level->ApplyCheckpointData();
}

void LevelsManager::SetReviveTimeScale(std::function<void()> callback) { ApplyTimeInfo(_reviveTimeInfo, std::move(callback)); }

// The delay is counted in unscaled time because the scale has just been changed: at a scale of
// 0.1, a 2 second scaled delay would last 20 real seconds. The callback may be empty; normal time
// returns either way, after the callback has run.
void LevelsManager::ApplyTimeInfo(const TimeInfo& info, std::function<void()> callback) {
    TimeManager::Instance()->SetTimeScale(info.ChangeInfo, nullptr);
    DelayManager::Instance()->ExecuteInTimeUnscaled(info.Delay, [callback = std::move(callback)] {
        if (callback) callback();
        TimeManager::Instance()->SetDefaultImmediate();
    });
}

void LevelsManager::CurrentLevelOnOnLevelFinished(std::shared_ptr<CommonLevelFinishInfo> info) {
    // Read before info is moved into the base call, which leaves the pointer null. A missing info
    // counts as a loss.
    const bool isWin = info && info->IsWin;
    CommonLevelsManager::CurrentLevelOnOnLevelFinished(std::move(info));
    ScreensManager::Instance()->HideScreen<GameScreen>();
    LevelBase* level = GetCurrentLevel<LevelBase>();
    if (isWin) {
        ApplyTimeInfo(_winTimeInfo, [] {
            auto show = std::make_shared<FinishWinScreenInfo>();
            // The skin this win fills; none once every progress skin is owned.
            show->_reward = DefaultSkinResourceHandler::Instance()->GetProgressSkin();
            ScreensManager::Instance()->ShowScreen<FinishWinScreen>(show);
        });
        return;
    }
    // Reached only on a loss, so a saved checkpoint does not affect a win.
    if (level && level->HasRevive()) {
        // Rebuilt on the next frame: the finish is often reported from inside a physics callback
        // of the old level, which must not run on into the new one.
        engine::Ref<LevelsManager> self(this);
        DelayManager::Instance()->ExecuteInOneFrame([self] {
            if (self) (void)self->CreateLevel(nullptr);
        });
        return;
    }
    ApplyTimeInfo(_loseTimeInfo, [] { ScreensManager::Instance()->ShowScreen<FinishLoseScreen>(); });
}

QV_REFLECT_RECORD(LevelsManager::TimeInfo)
    .Field("Delay", &LevelsManager::TimeInfo::Delay)
    .Field("ChangeInfo", &LevelsManager::TimeInfo::ChangeInfo);

const engine::TypeRegistration LevelsManager::reflection =
    engine::TypeBuilder<LevelsManager, CommonLevelsManager>()
        .Field("_winTimeInfo", &LevelsManager::_winTimeInfo)
        .Field("_loseTimeInfo", &LevelsManager::_loseTimeInfo)
        .Field("_reviveTimeInfo", &LevelsManager::_reviveTimeInfo)
        .Field("_isDebug", &LevelsManager::_isDebug);

} // namespace qv
