#pragma once
// The debug panel's entry widgets, one template per entry kind: a label, the control showing
// the value as text, and (for fields and choice lists) an apply button. OnApplied tells the
// entry to read the value and act on it.

#include "QvBuildOptions.h"
#if QV_DEVELOPMENT_TOOLS

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"

namespace engine {
class Button;
class Dropdown;
class InputField;
class Text;
class Toggle;
struct TypeRegistration;
} // namespace engine

namespace qv {

enum class FeatureType { None = 0, Toggle = 1, IntField = 2, FloatField = 3, StringField = 4, Enum = 5, Button = 6, DoubleField = 7, Label = 8 };

class UiElementBase : public engine::Behaviour {
public:
    engine::Event<> OnApplied;

    void Awake() override;
    void OnDestroy() override;

    virtual std::string Value() const = 0;
    virtual void SetValue(const std::string& value) = 0;
    void SetLabel(const std::string& label);
    std::string Label() const;
    engine::Button* ApplyButton() const { return _applyButton.Get(); }

    engine::Ref<engine::Text> _label;
    engine::Ref<engine::Button> _applyButton; // none for toggles, captions and buttons

protected:
    engine::SubscriptionToken _applyToken = 0;

private:
    static const engine::TypeRegistration reflection;
};

class ToggleUiElement : public UiElementBase {
public:
    void Awake() override;
    void OnDestroy() override;
    // "True" or "False".
    std::string Value() const override;
    // Sets the toggle and applies, also when it already showed that state.
    void SetValue(const std::string& value) override;
    engine::Toggle* Toggle() const { return _toggle.Get(); }

    engine::Ref<engine::Toggle> _toggle;

private:
    static const engine::TypeRegistration reflection;
    engine::SubscriptionToken _toggleToken = 0;
};

class FieldUiElement : public UiElementBase {
public:
    std::string Value() const override;
    void SetValue(const std::string& value) override;
    engine::InputField* Field() const { return _text.Get(); }

    engine::Ref<engine::InputField> _text;

private:
    static const engine::TypeRegistration reflection;
};

class EnumUiElement : public UiElementBase {
public:
    // The chosen option's text; empty without options.
    std::string Value() const override;
    // The choice is the player's: setting it from code does nothing.
    void SetValue(const std::string&) override {}
    void SetValues(const std::vector<std::string>& values);
    engine::Dropdown* Dropdown() const { return _dropdown.Get(); }

    engine::Ref<engine::Dropdown> _dropdown;

private:
    static const engine::TypeRegistration reflection;
};

class LabelUiElement : public UiElementBase {
public:
    std::string Value() const override { return _value; }
    void SetValue(const std::string& value) override { _value = value; }

private:
    static const engine::TypeRegistration reflection;
    std::string _value;
};

struct UiElementInfo {
    FeatureType Type = FeatureType::None;
    engine::Ref<UiElementBase> UiElement;
};

// Which template each entry kind is shown with.
class UiElementsContainer : public engine::ScriptableObject {
public:
    // The first template of that kind; none when the container has none.
    UiElementBase* ElementByType(FeatureType type) const;

    std::vector<UiElementInfo> _elementInfos;
};

} // namespace qv

#endif
