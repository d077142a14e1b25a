#pragma once
// Switches the state-bound parts of its screen by the current game state while the screen is
// shown. The parts are those active beneath it when the screen is created.

#include <vector>

#include "core/state/GameState.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponent.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class GameStateManager;
class GameStateSwitchableUiElement;

class GameStateSwitchableController : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override;
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    void OnDestroy() override { Hide(); }

    void ApplyState(GameState state);
    int ElementCount() const { return static_cast<int>(_switchableUiElements.size()); }

private:
    static const engine::TypeRegistration reflection;
    std::vector<engine::Ref<GameStateSwitchableUiElement>> _switchableUiElements;
    bool _isStatesInitialized = false;
    engine::Ref<GameStateManager> _subscribed;
};

} // namespace qv
