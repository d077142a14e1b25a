#pragma once
// A button whose switchable element shows a state read from a callback: a click runs the
// click callback and then re-reads the state, so the element shows the state after the click.
// SwitchableUiButton also writes an on/off caption and colour.

#include <functional>
#include <string>

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponent.h"

namespace engine {
class Button;
class Text;
struct TypeRegistration;
} // namespace engine

namespace qv {

class SwitchableUiElementBase;

class SwitchableUiImage : public engine::Behaviour, public IScreenComponent {
public:
    using IsActive = std::function<bool()>;

    void Initialize(std::function<void()> clickCallback, IsActive activeDelegate);
    void Create() override {}
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    void OnDestroy() override { Hide(); }

    // The state from the delegate; nothing without one.
    void Refresh();
    virtual void Refresh(bool isActive);

    // What content authors, set from code.
    void Setup(engine::Button* button, SwitchableUiElementBase* element);

    // Authored data.
    engine::Ref<engine::Button> _button;
    engine::Ref<SwitchableUiElementBase> _switchableUiElement;

private:
    static const engine::TypeRegistration reflection;
    void OnClick();

    std::function<void()> _clickCallback;
    IsActive _activeDelegate;
    engine::Ref<engine::Button> _subscribedButton;
    engine::SubscriptionToken _clickSubscription = 0;
};

class SwitchableUiButton : public SwitchableUiImage {
public:
    using SwitchableUiImage::Refresh;
    void Refresh(bool isActive) override;

    // Authored data.
    engine::Ref<engine::Text> _text;
    std::string _enabledText;
    std::string _disabledText;
    engine::Color _enabledColor = engine::Color::White();
    engine::Color _disabledColor = engine::Color::White();

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
