/*
 * Ties an enemy's view cone and alert object to its automatic attack. Initialize subscribes
 * SetAlerted to the attack's targeting event and then sets up the cone; Dispose undoes both, and
 * because it clears _subscribed, a later Initialize can subscribe again.
 */
#include "gameplay/vision/CustomEnemyVisionController.h"

#include "gameplay/characters/attack/AutoDamageController.h"
#include "gameplay/vision/CustomEnemyVision.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/renderers/MeshRenderer.h"

namespace qv {

void CustomEnemyVisionController::Initialize() {
    if (AutoDamageController* attack = _autoDamageController.Get(); attack && !_subscribed) {
        attack->OnSwitchTargeting.Subscribe(this, &CustomEnemyVisionController::SetAlerted);
        _subscribed = attack;
    }
    SetupEnemyVision();
}

// The renderer's enabled flag decides whether the cone's object is active. Activation comes before
// Listen, because Listen refuses an inactive component. The explicit Listen covers an attack
// reference that was still empty when OnEnable ran, and does nothing if that call already
// subscribed.
void CustomEnemyVisionController::SetupEnemyVision() {
    CustomEnemyVision* vision = _customEnemyVision.Get();
    if (!vision) return;
    isEnemyVisionEnabled = vision->GetEnemyVisionState();
    vision->gameObject()->SetActive(isEnemyVisionEnabled);
    vision->Initialize();
    vision->Listen();
}

void CustomEnemyVisionController::Dispose() {
    // Unsubscribes through _subscribed, so a changed _autoDamageController cannot leave the old
    // handler attached.
    if (AutoDamageController* attack = _subscribed.Get())
        attack->OnSwitchTargeting.Unsubscribe(this, &CustomEnemyVisionController::SetAlerted);
    _subscribed = nullptr;
    if (CustomEnemyVision* vision = _customEnemyVision.Get()) vision->gameObject()->SetActive(false);
}

void CustomEnemyVisionController::SetAlerted(bool isAlerted) {
    if (engine::GameObject* alert = _alertObject.Get()) alert->SetActive(isAlerted);
}

const engine::TypeRegistration CustomEnemyVisionController::reflection =
    engine::TypeBuilder<CustomEnemyVisionController, engine::Behaviour>()
        .Field("_customEnemyVision", &CustomEnemyVisionController::_customEnemyVision)
        .Field("_autoDamageController", &CustomEnemyVisionController::_autoDamageController)
        .Field("_alertObject", &CustomEnemyVisionController::_alertObject);

} // namespace qv
