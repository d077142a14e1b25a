/*
 * Shows a slot's text and records whether it is still the default, which callers read through
 * IsDefault to tell open slots from found ones.
 */
#include "gameplay/locks/fingerprint/FingerPrintHintElement.h"

#include "platform/animation/Animator.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/text/Text.h"

namespace qv {

int FingerPrintHintElement::Change() {
    static const int id = engine::Animator::StringToHash("Change");
    return id;
}

void FingerPrintHintElement::SetText(const std::string& text, bool isDefault) {
    // Stored whether or not a text object exists, so the slot's state doesn't depend on its
    // display.
    _isDefault = isDefault;
    if (engine::Text* hint = _hintText.Get()) hint->SetText(text);
    // Returning to the default symbol sets no trigger; only a found digit is animated.
    if (!isDefault)
        if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(Change());
}

std::string FingerPrintHintElement::Text() const {
    const engine::Text* hint = _hintText.Get();
    return hint ? hint->text : std::string();
}

const engine::TypeRegistration FingerPrintHintElement::reflection =
    engine::TypeBuilder<FingerPrintHintElement, engine::Behaviour>()
        .Field("_hintText", &FingerPrintHintElement::_hintText)
        .Field("_defaultSymbol", &FingerPrintHintElement::_defaultSymbol)
        .Field("_animator", &FingerPrintHintElement::_animator);

} // namespace qv
