/*
 * Puts strings into the controls and reads them back, and turns a button press or a toggle change
 * into OnApplied, whose listener then asks Value() for the text. Awake subscribes to the control
 * and OnDestroy unsubscribes with the stored token, so a subclass that overrides either has to
 * call the base version too. The container scan picks the template for an entry kind, and the
 * registrations at the end tie field names to members.
 */
#include "services/debug/MarketingUiElements.h"
#if QV_DEVELOPMENT_TOOLS

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Dropdown.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/text/Text.h"
#include "services/debug/MarketingValues.h"

namespace qv {

// The callback captures this, so the subscription must not outlive the widget; OnDestroy ends it.
// Without a button the token stays 0.
void UiElementBase::Awake() {
    if (engine::Button* apply = _applyButton.Get()) _applyToken = apply->onClick.Subscribe([this] { OnApplied.Invoke(); });
}

void UiElementBase::OnDestroy() {
    if (engine::Button* apply = _applyButton.Get()) apply->onClick.Unsubscribe(_applyToken);
    _applyToken = 0;
}

void UiElementBase::SetLabel(const std::string& label) {
    if (engine::Text* text = _label.Get()) text->SetText(label);
}

std::string UiElementBase::Label() const { return _label ? _label->text : std::string(); }

void ToggleUiElement::Awake() {
    UiElementBase::Awake();
    // The new state passed by the event is ignored, since listeners read it through Value().
    if (engine::Toggle* toggle = _toggle.Get()) _toggleToken = toggle->onValueChanged.Subscribe([this](bool) { OnApplied.Invoke(); });
}

void ToggleUiElement::OnDestroy() {
    if (engine::Toggle* toggle = _toggle.Get()) toggle->onValueChanged.Unsubscribe(_toggleToken);
    _toggleToken = 0;
    // The base part is torn down last, the reverse of the order in Awake.
    UiElementBase::OnDestroy();
}

// A missing toggle reads as "False", not as an empty text.
std::string ToggleUiElement::Value() const { return marketing::ValueText(_toggle && _toggle->isOn); }

// ParseValue ignores case and outer blanks, so " TRUE " switches on. A text it can't read, such as
// "1" or "yes", switches off.
void ToggleUiElement::SetValue(const std::string& value) {
    // A change raises OnApplied through the toggle's own event as well.
    if (engine::Toggle* toggle = _toggle.Get()) toggle->SetIsOn(marketing::ParseValue<bool>(value).value_or(false));
    OnApplied.Invoke();
}

std::string FieldUiElement::Value() const { return _text ? _text->text : std::string(); }

// Raises no OnApplied itself, unlike the toggle's version; the apply button does that.
void FieldUiElement::SetValue(const std::string& value) {
    if (engine::InputField* field = _text.Get()) field->SetText(value);
}

std::string EnumUiElement::Value() const {
    const engine::Dropdown* dropdown = _dropdown.Get();
    // The index is checked at both ends: with three options 0 to 2 are valid, while -1 or 3 gives
    // an empty text. The size is cast to int so that the comparison stays signed.
    if (!dropdown || dropdown->value < 0 || dropdown->value >= static_cast<int>(dropdown->options.size())) return {};
    return dropdown->options[static_cast<std::size_t>(dropdown->value)].text;
}

void EnumUiElement::SetValues(const std::vector<std::string>& values) {
    if (engine::Dropdown* dropdown = _dropdown.Get()) {
        dropdown->AddOptions(values);
        dropdown->RefreshShownValue();
    }
}

// Entries without a template are skipped, so a later entry of the same kind can still serve: with
// {Toggle, none} followed by {Toggle, A} the result is A.
UiElementBase* UiElementsContainer::ElementByType(FeatureType type) const {
    for (const UiElementInfo& info : _elementInfos)
        if (info.Type == type && info.UiElement) return info.UiElement.Get();
    return nullptr;
}

// Each name is paired with its value by hand, so a new FeatureType needs its own line here.
QV_REFLECT_ENUM(FeatureType)
    .Value("None", FeatureType::None)
    .Value("Toggle", FeatureType::Toggle)
    .Value("IntField", FeatureType::IntField)
    .Value("FloatField", FeatureType::FloatField)
    .Value("StringField", FeatureType::StringField)
    .Value("Enum", FeatureType::Enum)
    .Value("Button", FeatureType::Button)
    .Value("DoubleField", FeatureType::DoubleField)
    .Value("Label", FeatureType::Label);

const engine::TypeRegistration UiElementBase::reflection = engine::TypeBuilder<UiElementBase, engine::Behaviour>()
                                                                .Field("_label", &UiElementBase::_label)
                                                                .Field("_applyButton", &UiElementBase::_applyButton);
const engine::TypeRegistration ToggleUiElement::reflection =
    engine::TypeBuilder<ToggleUiElement, UiElementBase>().Field("_toggle", &ToggleUiElement::_toggle);
const engine::TypeRegistration FieldUiElement::reflection =
    engine::TypeBuilder<FieldUiElement, UiElementBase>().Field("_text", &FieldUiElement::_text);
const engine::TypeRegistration EnumUiElement::reflection =
    engine::TypeBuilder<EnumUiElement, UiElementBase>().Field("_dropdown", &EnumUiElement::_dropdown);
// Registers no field of its own: _value is filled through SetValue and stays unknown to
// reflection.
const engine::TypeRegistration LabelUiElement::reflection = engine::TypeBuilder<LabelUiElement, UiElementBase>();

QV_REFLECT_RECORD(UiElementInfo).Field("Type", &UiElementInfo::Type).Field("UiElement", &UiElementInfo::UiElement);
QV_REFLECT_TYPE(UiElementsContainer, engine::ScriptableObject).Field("_elementInfos", &UiElementsContainer::_elementInfos);

} // namespace qv

#endif
