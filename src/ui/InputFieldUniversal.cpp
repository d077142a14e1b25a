/*
 * Forwards text and change listeners to a plain input field, a rich one or both. Which fields are
 * present is worked out once, on first use, and remembered in two flags that every call checks.
 * Writes and listeners go to each field present, while reads take a single one.
 */
#include "ui/InputFieldUniversal.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/InputField.h"

namespace qv {

void InputFieldUniversal::TryInitialize() {
    if (_isInitialized) return;
    _isLegacyText = static_cast<bool>(_inputField);
    _isRichText = static_cast<bool>(_richInputField);
    _isInitialized = true;
}

// Clearing the flag makes TryInitialize look at the new fields. Listeners already added stay on
// the former fields and are not moved over.
void InputFieldUniversal::SetFields(engine::InputField* inputField, engine::InputField* richInputField) {
    _inputField = inputField;
    _richInputField = richInputField;
    _isInitialized = false;
    TryInitialize();
}

std::string InputFieldUniversal::Text() {
    TryInitialize();
    // The plain field wins when both are present. The reference is tested along with the flag
    // because it may have become empty since the flag was set.
    if (_isLegacyText && _inputField) return _inputField->text;
    if (_isRichText && _richInputField) return _richInputField->text;
    return {};
}

void InputFieldUniversal::SetText(const std::string& text) {
    TryInitialize();
    if (_isLegacyText && _inputField) _inputField->SetText(text);
    if (_isRichText && _richInputField) _richInputField->SetText(text);
}

// With both fields present the listener is added to both, so a change in either one calls it.
void InputFieldUniversal::ValueChangedAddListener(const Listener& listener) {
    TryInitialize();
    if (_isLegacyText && _inputField) _inputField->onValueChanged.Subscribe(listener);
    if (_isRichText && _richInputField) _richInputField->onValueChanged.Subscribe(listener);
}

void InputFieldUniversal::ValueChangedRemoveListener(const Listener& listener) {
    TryInitialize();
    if (_isLegacyText && _inputField) _inputField->onValueChanged.Unsubscribe(listener);
    if (_isRichText && _richInputField) _richInputField->onValueChanged.Unsubscribe(listener);
}

const engine::TypeRegistration InputFieldUniversal::reflection =
    engine::TypeBuilder<InputFieldUniversal, engine::Behaviour>()
        .Field("_inputField", &InputFieldUniversal::_inputField)
        .Field("_richInputField", &InputFieldUniversal::_richInputField);

} // namespace qv
