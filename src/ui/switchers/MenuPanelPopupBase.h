#pragma once
// A popup of tab-like buttons, each bound to a game state; exactly one tab shows selected,
// and returning to the menu state clears the selection.

#include <vector>

#include "core/state/GameState.h"
#include "platform/engine/objects/Object.h"
#include "ui/screens/PopupBase.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class GameStateManager;
class MenuPanelButton;

class MenuPanelPopupBase : public PopupBase {
public:
    void Show() override;
    void Hide() override;
    void OnDestroy() override { Unsubscribe(); }

    void HideAllPanels();
    void SetButtons(std::vector<MenuPanelButton*> buttons);

private:
    static const engine::TypeRegistration reflection;
    void OnGameStateChanged(GameState state);
    void OnTabSelected(MenuPanelButton* button);
    void Unsubscribe();

    std::vector<engine::Ref<MenuPanelButton>> _menuPanelButtons;
    engine::Ref<GameStateManager> _subscribedStates;
    std::vector<engine::Ref<MenuPanelButton>> _subscribedTabs;
};

} // namespace qv
