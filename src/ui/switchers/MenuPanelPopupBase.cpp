/*
 * Listens to its tabs and to the game state while it is shown, and turns both into selection
 * changes. A tab's click arrives in OnTabSelected, which clears the tabs before selecting the
 * clicked one. Show subscribes, and Hide and OnDestroy undo it through Unsubscribe.
 */
#include "ui/switchers/MenuPanelPopupBase.h"

#include "core/state/GameStateManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/switchers/MenuPanelButton.h"

namespace qv {

void MenuPanelPopupBase::SetButtons(std::vector<MenuPanelButton*> buttons) {
    _menuPanelButtons.clear();
    for (MenuPanelButton* b : buttons) _menuPanelButtons.emplace_back(b);
}

void MenuPanelPopupBase::Show() {
    PopupBase::Show();
    // A second Show without a Hide between would otherwise register each handler twice.
    Unsubscribe();
    if (GameStateManager* states = GameStateManager::Instance()) {
        states->OnGameStateChanged.Subscribe(this, &MenuPanelPopupBase::OnGameStateChanged);
        _subscribedStates = states;
    }
    for (const auto& ref : _menuPanelButtons)
        if (MenuPanelButton* tab = ref.Get()) {
            tab->OnSelected.Subscribe(this, &MenuPanelPopupBase::OnTabSelected);
            // Remembered apart from _menuPanelButtons, so Unsubscribe still reaches these tabs
            // after SetButtons has replaced the list. Tabs set while the popup is shown are heard
            // from the next Show on.
            _subscribedTabs.push_back(ref);
        }
}

void MenuPanelPopupBase::Hide() {
    PopupBase::Hide();
    Unsubscribe();
}

void MenuPanelPopupBase::Unsubscribe() {
    if (GameStateManager* states = _subscribedStates.Get())
        states->OnGameStateChanged.Unsubscribe(this, &MenuPanelPopupBase::OnGameStateChanged);
    _subscribedStates.Reset();
    for (const auto& ref : _subscribedTabs)
        if (MenuPanelButton* tab = ref.Get()) tab->OnSelected.Unsubscribe(this, &MenuPanelPopupBase::OnTabSelected);
    _subscribedTabs.clear();
}

void MenuPanelPopupBase::HideAllPanels() {
    for (const auto& ref : _menuPanelButtons)
        if (MenuPanelButton* tab = ref.Get()) tab->SwitchSelectionActivity(false);
}

void MenuPanelPopupBase::OnTabSelected(MenuPanelButton* button) {
    HideAllPanels();
    if (button) button->SwitchSelectionActivity(true);
}

void MenuPanelPopupBase::OnGameStateChanged(GameState state) {
    if (state == GameState::Menu) HideAllPanels();
}

const engine::TypeRegistration MenuPanelPopupBase::reflection =
    engine::TypeBuilder<MenuPanelPopupBase, PopupBase>().Field("_menuPanelButtons", &MenuPanelPopupBase::_menuPanelButtons);

} // namespace qv
