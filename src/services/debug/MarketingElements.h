#pragma once
// The debug panel's entries: each has a label, is shown by a widget made from the template of
// its kind and acts through a callback when its widget applies. A typed entry reads the
// widget's text as its value; a text that is not a value of the type logs "Can't parse value"
// and applies the type's default instead (0, false, empty).

#include "QvBuildOptions.h"
#if QV_DEVELOPMENT_TOOLS

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/basics/Log.h"
#include "services/debug/MarketingUiElements.h"
#include "services/debug/MarketingValues.h"

namespace qv {

class ElementBase {
public:
    explicit ElementBase(std::string label) : Label(std::move(label)) {}
    virtual ~ElementBase();
    ElementBase(const ElementBase&) = delete;
    ElementBase& operator=(const ElementBase&) = delete;

    virtual FeatureType Type() const = 0;
    UiElementBase* GetUiElementBase() const { return _uiElementBase.Get(); }
    // Binds the widget: shows the label and listens to its applies.
    virtual void SetUiElementBase(UiElementBase* element);
    virtual void OnValueApplied() {}

    const std::string Label;

private:
    engine::Ref<UiElementBase> _uiElementBase;
    engine::SubscriptionToken _appliedToken = 0;
};

template <typename T> class TypedElementBase : public ElementBase {
public:
    using Callback = std::function<void(T)>;
    TypedElementBase(std::string label, Callback applyCallback)
        : ElementBase(std::move(label)), _applyCallback(std::move(applyCallback)) {}

    void OnValueApplied() override {
        ElementBase::OnValueApplied();
        if (UiElementBase* ui = GetUiElementBase()) SendCallback(ui->Value());
    }
    void SendCallback(const std::string& text) {
        std::optional<T> value = marketing::ParseValue<T>(text);
        if (!value) {
            engine::Log::Error("Can't parse value");
            value = T{};
        }
        if (_applyCallback) _applyCallback(*value);
    }

private:
    Callback _applyCallback;
};

template <typename T> class FieldElement : public TypedElementBase<T> {
public:
    FieldElement(std::string label, typename TypedElementBase<T>::Callback callback, std::optional<T> defaultValue)
        : TypedElementBase<T>(std::move(label), std::move(callback)), _defaultValue(std::move(defaultValue)) {}

    // After binding the widget shows the default; a toggle applies it at once.
    void SetUiElementBase(UiElementBase* element) override {
        TypedElementBase<T>::SetUiElementBase(element);
        if (element) element->SetValue(_defaultValue ? marketing::ValueText(*_defaultValue) : std::string());
    }

private:
    std::optional<T> _defaultValue;
};

class ToggleElement : public FieldElement<bool> {
public:
    ToggleElement(std::string label, std::function<void(bool)> callback, bool defaultValue)
        : FieldElement(std::move(label), std::move(callback), defaultValue) {}
    FeatureType Type() const override { return FeatureType::Toggle; }
};

class IntFieldElement : public FieldElement<int> {
public:
    IntFieldElement(std::string label, std::function<void(int)> callback, int defaultValue = 0)
        : FieldElement(std::move(label), std::move(callback), defaultValue) {}
    FeatureType Type() const override { return FeatureType::IntField; }
};

class FloatFieldElement : public FieldElement<float> {
public:
    FloatFieldElement(std::string label, std::function<void(float)> callback, float defaultValue = 0)
        : FieldElement(std::move(label), std::move(callback), defaultValue) {}
    FeatureType Type() const override { return FeatureType::FloatField; }
};

// Without a default the field starts empty.
class StringFieldElement : public FieldElement<std::string> {
public:
    StringFieldElement(std::string label, std::function<void(std::string)> callback,
                       std::optional<std::string> defaultValue = std::nullopt)
        : FieldElement(std::move(label), std::move(callback), std::move(defaultValue)) {}
    FeatureType Type() const override { return FeatureType::StringField; }
};

class DoubleFieldElement : public FieldElement<double> {
public:
    DoubleFieldElement(std::string label, std::function<void(double)> callback, double defaultValue)
        : FieldElement(std::move(label), std::move(callback), defaultValue) {}
    FeatureType Type() const override { return FeatureType::DoubleField; }
};

// A choice list; the first option is chosen until the player picks another.
class EnumElement : public TypedElementBase<std::string> {
public:
    EnumElement(std::string label, std::function<void(std::string)> callback, std::vector<std::string> values)
        : TypedElementBase(std::move(label), std::move(callback)), _values(std::move(values)) {}
    FeatureType Type() const override { return FeatureType::Enum; }
    void SetUiElementBase(UiElementBase* element) override;
    const std::vector<std::string>& Values() const { return _values; }

private:
    std::vector<std::string> _values;
};

// A caption: nothing to apply.
class LabelElement : public TypedElementBase<std::string> {
public:
    explicit LabelElement(std::string label) : TypedElementBase(std::move(label), nullptr) {}
    FeatureType Type() const override { return FeatureType::Label; }
};

class ButtonElement : public ElementBase {
public:
    ButtonElement(std::string label, std::function<void()> callback)
        : ElementBase(std::move(label)), _callback(std::move(callback)) {}
    FeatureType Type() const override { return FeatureType::Button; }
    void OnValueApplied() override {
        if (_callback) _callback();
    }

private:
    std::function<void()> _callback;
};

} // namespace qv

#endif
