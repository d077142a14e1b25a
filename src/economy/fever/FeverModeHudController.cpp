/*
 * Runs one fever gauge for each showing of the screen. Show makes the gauge, hands it to the view
 * and listens to the crowd of the current level; growth of the crowd then fills the gauge and
 * Update drains it. Hide, OnDestroy and the next Show go through Release, which undoes this and
 * can be repeated without effect.
 */
#include "economy/fever/FeverModeHudController.h"

#include "economy/fever/FeverModeInfo.h"
#include "economy/fever/FeverModeUiElement.h"
#include "gameplay/conditions/ExistingService.h"
#include "gameplay/crowd/CrowdController.h"
#include "gameplay/flow/LevelBase.h"
#include "levels/CommonLevelsManager.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void FeverModeHudController::Create() {
    if (FeverModeUiElement* view = _view.Get()) view->CreateSetup();
}

void FeverModeHudController::Show() {
    // A Show with no Hide before it would otherwise keep the old crowd subscription beside the new
    // one.
    Release();
    if (!_settings) {
        engine::Log::Error("FeverModeHudController \"" + gameObject()->GetName() + "\": no fever settings; the HUD shows no gauge");
        return;
    }
    _info = std::make_shared<FeverModeInfo>(_settings);
    // Counted first, so that the view starts from the activations left (its empty state).
    _info->Initialize();
    if (FeverModeUiElement* view = _view.Get()) view->Initialize(_info);
    auto* levels = ExistingService<CommonLevelsManager>();
    LevelBase* level = levels ? levels->GetCurrentLevel<LevelBase>() : nullptr;
    CrowdController* crowd = level ? level->GetCrowdController() : nullptr;
    if (!crowd) return;
    _crowd = crowd;
    // Members already in the crowd are the starting point and fill nothing.
    _lastCount = crowd->MembersCount();
    _crowdToken = crowd->OnCrowdCapacityChanged.Subscribe(this, &FeverModeHudController::OnCrowdCapacityChanged);
}

// From 5 to 8 members the step is added three times. A fall to 6 adds nothing but lowers the base,
// so a return to 8 adds two more.
void FeverModeHudController::OnCrowdCapacityChanged(int count) {
    // Each member that joined fills the gauge by its step; members lost take nothing away.
    for (int joined = _lastCount; joined < count && _info; ++joined) _info->AddDefaultValue();
    _lastCount = count;
}

void FeverModeHudController::Update() {
    // There is no gauge before Show, after Hide, or when the settings are not set.
    if (_info) _info->Update(engine::Time::deltaTime());
}

void FeverModeHudController::Hide() { Release(); }

void FeverModeHudController::OnDestroy() {
    Release();
    engine::Behaviour::OnDestroy();
}

void FeverModeHudController::Release() {
    if (CrowdController* crowd = _crowd.Get(); crowd && _crowdToken) crowd->OnCrowdCapacityChanged.Unsubscribe(_crowdToken);
    _crowd = nullptr;
    _crowdToken = 0;
    // The view lets go while the gauge still exists, so that it can reach the gauge's events to
    // unsubscribe.
    if (FeverModeUiElement* view = _view.Get()) view->Dispose();
    // A fever still running when the level ends stops with it; its activation stays spent.
    if (_info) _info->Disable();
    _info.reset();
}

const engine::TypeRegistration FeverModeHudController::reflection =
    engine::TypeBuilder<FeverModeHudController, engine::Behaviour>()
        .Field("_settings", &FeverModeHudController::_settings)
        .Field("_view", &FeverModeHudController::_view);

} // namespace qv
