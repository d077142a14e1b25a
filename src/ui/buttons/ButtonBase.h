#pragma once
// Base of every clickable screen button: while its screen is shown it listens to the toolkit
// button's click and raises OnClickedEvent. Subclasses add feedback after the subscribers ran.

#include "platform/ui/controls/Button.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponent.h"

namespace engine {
class Button;
struct TypeRegistration;
} // namespace engine

namespace qv {

class ButtonBase : public engine::Behaviour, public IScreenComponent {
public:
    engine::Event<> OnClickedEvent;

    float Order() const override { return 0; }
    void Create() override;
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    virtual void Click();

    engine::Button* Button() const { return button.Get(); }
    void SetButton(engine::Button* target) { button = target; }
    // Runs every listener of the toolkit button, this one among them while shown.
    void SimulateButtonClick();
    void SimulateThisClick() { Click(); }

    void OnDestroy() override;

protected:
    static const engine::TypeRegistration reflection;
    engine::Ref<engine::Button> button;

private:
    engine::Ref<engine::Button> _listened;
    engine::SubscriptionToken _clickToken = 0;
};

} // namespace qv
