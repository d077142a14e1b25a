#pragma once
// A button of a screen that sets the game state when clicked, while its screen is shown.

#include "core/state/GameState.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponent.h"

namespace engine {
struct TypeRegistration;
class Button;
} // namespace engine

namespace qv {

class ChangeGameStateButton : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override;
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    void OnDestroy() override { Hide(); }

    GameState SwitchState() const { return _switchState; }
    void SetSwitchState(GameState state) { _switchState = state; }
    engine::Button* Button() const { return _button.Get(); }

private:
    static const engine::TypeRegistration reflection;
    void OnClicked();

    engine::Ref<engine::Button> _button;
    GameState _switchState = GameState::None;
    engine::Ref<engine::Button> _subscribed;
};

} // namespace qv
