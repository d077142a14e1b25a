/*
 * Keeps the print object's visibility and the target flag in step: both change in
 * SwitchFingerPrintActivity, and Awake starts with both off. The flag is updated even without a
 * print object.
 */
#include "gameplay/locks/fingerprint/FingerPrintButton.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void FingerPrintButton::Awake() { SwitchFingerPrintActivity(false); }

void FingerPrintButton::SwitchFingerPrintActivity(bool isActive) {
    _isTargetButton = isActive;
    if (engine::GameObject* print = _fingerPrint.Get()) print->SetActive(isActive);
}

const engine::TypeRegistration FingerPrintButton::reflection =
    engine::TypeBuilder<FingerPrintButton, ClickableGameButton>().Field("_fingerPrint", &FingerPrintButton::_fingerPrint);

} // namespace qv
