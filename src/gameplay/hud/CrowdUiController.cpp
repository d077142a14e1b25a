/*
 * Keeps the crowd counter in step with the current level's crowd. Showing finds the crowd through
 * the levels manager, subscribes to its capacity event and writes the starting count; each event
 * then rewrites the number and asks for a bounce. The crowd reference and the token belong
 * together and are set and cleared as a pair.
 */
#include "gameplay/hud/CrowdUiController.h"

#include <string>

#include "gameplay/crowd/CrowdController.h"
#include "gameplay/conditions/ExistingService.h"
#include "gameplay/flow/LevelBase.h"
#include "levels/CommonLevelsManager.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/text/Text.h"

namespace qv {

void CrowdUiController::Show() {
    // A second show without a hide would otherwise overwrite the token and leave the earlier
    // subscription in place.
    Unsubscribe();
    LevelBase* level = (ExistingService<CommonLevelsManager>() ? ExistingService<CommonLevelsManager>()->GetCurrentLevel<LevelBase>() : nullptr);
    CrowdController* crowd = level ? level->GetCrowdController() : nullptr;
    if (!crowd) return;
    _crowd = crowd;
    _token = crowd->OnCrowdCapacityChanged.Subscribe(this, &CrowdUiController::OnCrowdCapacityChanged);
    // The event reports only changes, so the count at this moment is written directly, without a
    // bounce.
    ShowCount();
}

void CrowdUiController::ShowCount() {
    if (CrowdController* crowd = _crowd.Get())
        if (engine::Text* text = _crowdCountText.Get()) text->SetText(std::to_string(crowd->MembersCount()));
}

void CrowdUiController::Hide() {
    // The screen hides from inside the crowd's empty event, before the crowd announces its last
    // count: the counter shows the count as it stands, so the fading screen never shows a member
    // the crowd no longer has.
    ShowCount();
    Unsubscribe();
}

void CrowdUiController::OnCrowdCapacityChanged(int count) {
    // A bounce still running swallows this one, but the number below is updated either way.
    _scaleTargetTween.Play(_targetCurrencyPoint.Get(), _bounceScaleValue, _bounceDuration, _bounceCurve);
    if (engine::Text* text = _crowdCountText.Get()) text->SetText(std::to_string(count));
}

void CrowdUiController::Unsubscribe() {
    if (CrowdController* crowd = _crowd.Get()) crowd->OnCrowdCapacityChanged.Unsubscribe(_token);
    // With the reference empty, a repeated call finds no crowd and does nothing.
    _crowd = nullptr;
    _token = 0;
}

void CrowdUiController::OnDestroy() {
    Unsubscribe();
    _scaleTargetTween.Kill();
    engine::Behaviour::OnDestroy();
}

const engine::TypeRegistration CrowdUiController::reflection =
    engine::TypeBuilder<CrowdUiController, engine::Behaviour>()
        .Field("_targetCurrencyPoint", &CrowdUiController::_targetCurrencyPoint)
        .Field("_bounceScaleValue", &CrowdUiController::_bounceScaleValue)
        .Field("_bounceDuration", &CrowdUiController::_bounceDuration)
        .Field("_bounceCurve", &CrowdUiController::_bounceCurve)
        .Field("_crowdCountText", &CrowdUiController::_crowdCountText);

} // namespace qv
