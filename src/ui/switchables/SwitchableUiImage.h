#pragma once
// A button whose switchable element shows a state read from a callback: a click runs the
// click callback, then the element shows the state after it.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "ui/IScreenComponent.h"

namespace engine {
struct TypeRegistration;
class Button;
} // namespace engine

namespace qv {

class SwitchableUiElementBase;

class SwitchableUiImage : public engine::Behaviour, public IScreenComponent {
public:
    using IsActive = std::function<bool()>;

    void Initialize(std::function<void()> clickCallback, IsActive activeDelegate);
    // Re-reads the state from the delegate; nothing without one.
    void Refresh();
    virtual void Refresh(bool isActive);

    void Create() override {}
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    void OnDestroy() override { Hide(); }

    engine::Button* Button() const { return _button.Get(); }
    void Setup(engine::Button* button, SwitchableUiElementBase* element);

private:
    static const engine::TypeRegistration reflection;
    void OnClicked();

    engine::Ref<engine::Button> _button;
    engine::Ref<SwitchableUiElementBase> _switchableUiElement;
    std::function<void()> _clickCallback;
    IsActive _activeDelegate;
    engine::Ref<engine::Button> _subscribed;
};

} // namespace qv
