/*
 * Polls the mouse each frame and remembers the buttons it has pressed, so a release reaches them
 * wherever the pointer is by then. Initialize and Dispose switch the tracking on and off, and both
 * Dispose and the pointer going up empty the same list through ReleaseAll.
 */
#include "gameplay/locks/fingerprint/ClickableButtonsController.h"

#include "gameplay/locks/LockCamera.h"
#include "gameplay/locks/fingerprint/ClickableGameButton.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/scene/Camera.h"

namespace qv {

void ClickableButtonsController::Initialize() { _canTrackClick = true; }

void ClickableButtonsController::Dispose() {
    _canTrackClick = false;
    ReleaseAll();
}

void ClickableButtonsController::ReleaseAll() {
    std::vector<engine::Ref<ClickableGameButton>> pressed;
    // The swap empties the member list before any ButtonUp runs, so code reached from a release
    // can change _pressedButtons without disturbing this loop.
    pressed.swap(_pressedButtons);
    for (const auto& button : pressed)
        if (button) button->ButtonUp();
}

void ClickableButtonsController::Update() {
    if (!_canTrackClick) return;
    if (engine::Input::GetMouseButtonDown(0)) {
        engine::Camera* camera = LockCamera::Main();
        engine::RaycastHit hit;
        if (camera && engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit, _rayDistance,
                                               engine::LayerMask::GetMask(_clickableLayers)) &&
            hit.collider) {
            ClickableGameButton* button = hit.collider->GetComponent<ClickableGameButton>();
            if (button && button->ShouldTrackClick) {
                // Recorded before ButtonDown because a listener of the press may call Dispose,
                // which has to find this button in the list to release it.
                _pressedButtons.emplace_back(button);
                button->ButtonDown();
            }
        }
    }
    // A press may have disposed the keypad (enter); its buttons were released then.
    if (_canTrackClick && engine::Input::GetMouseButtonUp(0)) ReleaseAll();
}

const engine::TypeRegistration ClickableButtonsController::reflection =
    engine::TypeBuilder<ClickableButtonsController, engine::Behaviour>()
        .Field("_rayDistance", &ClickableButtonsController::_rayDistance)
        .Field("_clickableLayers", &ClickableButtonsController::_clickableLayers);

} // namespace qv
