/*
 * Every text change made here goes through Set, which trims the value, refreshes the label and may
 * raise onValueChanged. While the field is focused, OnUpdateSelected reads keys and typed text
 * from the input module's pointer source each time it is called, and AppendTyped filters that text
 * before handing it to Set. Focus starts on selection, click or submit, and ends on Escape,
 * Return, deselection or disabling, each time raising onEndEdit once.
 */
#include "platform/ui/controls/InputField.h"

#include "platform/ui/events/BaseInputModule.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/events/IPointerSource.h"
#include "platform/ui/text/Text.h"

namespace engine {

namespace {
// UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é" (C3 A9) counts as one
// character.
std::size_t CharCount(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
// Removes whole characters: trailing continuation bytes go first, then the lead byte ends the
// loop. For "é", A9 is popped, then C3. An empty string is left as it is.
void PopLastChar(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}
} // namespace

// The newline strip and the length cut come before the comparison, so a value that trims down to
// the current text changes nothing and raises no event. The label is refreshed before listeners
// run.
void InputField::Set(std::string value, bool notify) {
    if (lineType == LineType::SingleLine) std::erase(value, '\n');
    if (characterLimit > 0)
        while (CharCount(value) > static_cast<std::size_t>(characterLimit)) PopLastChar(value);
    if (value == text) return;
    text = std::move(value);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text);
}

bool InputField::Accepts(char32_t c, std::size_t position) const {
    switch (contentType) {
    case ContentType::IntegerNumber:
        return (c >= '0' && c <= '9') || (c == '-' && position == 0 && text.find('-') == std::string::npos);
    case ContentType::DecimalNumber:
        return (c >= '0' && c <= '9') || (c == '-' && position == 0 && text.find('-') == std::string::npos) ||
               ((c == '.' || c == ',') && text.find_first_of(".,") == std::string::npos);
    case ContentType::Pin: return c >= '0' && c <= '9';
    case ContentType::Alphanumeric: return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    default: return c >= 0x20 || c == '\n';
    }
}

void InputField::AppendTyped(const std::string& typed) {
    if (readOnly || typed.empty()) return;
    std::string next = text;
    for (std::size_t i = 0; i < typed.size();) {
        const unsigned char c = static_cast<unsigned char>(typed[i]);
        // The high bits of the lead byte give the sequence length: C3 >> 5 is 6, hence 2 bytes. An
        // unrecognised lead byte counts as 1, and the next line keeps a cut-off sequence inside
        // the string.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        len = std::min(len, typed.size() - i);
        const char32_t cp = len == 1 ? c : 0x80; // only ASCII is checked by the validators
        if (cp == '\n' && lineType != LineType::MultiLineNewline) {
            i += len;
            continue;
        }
        if ((len > 1 && contentType != ContentType::Standard && contentType != ContentType::Autocorrected &&
             contentType != ContentType::Name && contentType != ContentType::Password && contentType != ContentType::EmailAddress) ||
            (len == 1 && !Accepts(cp, CharCount(next)))) {
            i += len;
            continue;
        }
        if (characterLimit > 0 && CharCount(next) >= static_cast<std::size_t>(characterLimit)) break;
        next.append(typed, i, len);
        i += len;
    }
    Set(std::move(next), true);
}

void InputField::ActivateInputField() {
    // Returning when already focused keeps _originalText as it was when editing began, which is
    // what Escape restores.
    if (_focused || !IsActive() || !IsInteractable()) return;
    _focused = true;
    _canceled = false;
    _originalText = text;
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the event, so a listener that deactivates the field again returns at once and
    // onEndEdit is not repeated.
    _focused = false;
    onEndEdit.Invoke(text);
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    if (!_focused) ActivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
    if (!_focused) return;
    EventSystem* es = eventData.eventSystem ? eventData.eventSystem : EventSystem::current();
    BaseInputModule* module = es ? es->currentInputModule() : nullptr;
    IPointerSource* source = module ? module->input() : nullptr;
    if (!source) return;
    if (source->KeyPressed(UiKey::Escape)) {
        // Set before the events below, so their listeners can already read wasCanceled.
        _canceled = true;
        Set(_originalText, true);
        DeactivateInputField();
        return;
    }
    if (!readOnly && source->KeyPressed(UiKey::Backspace) && !text.empty()) {
        std::string next = text;
        PopLastChar(next);
        Set(std::move(next), true);
    }
    // Typed text is applied before Return is checked, so characters arriving in the same update
    // are part of the submitted text.
    AppendTyped(source->TextInput());
    if (source->KeyPressed(UiKey::Return)) {
        if (lineType == LineType::MultiLineNewline) {
            AppendTyped("\n");
        } else {
            onSubmit.Invoke(text);
            DeactivateInputField();
        }
    }
    eventData.Use();
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.Get()) {
        if (contentType == ContentType::Password || contentType == ContentType::Pin)
            label->SetText(std::string(CharCount(text), asteriskChar));
        else
            label->SetText(text);
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty());
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

} // namespace engine
