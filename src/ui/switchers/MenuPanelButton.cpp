/*
 * Keeps a selected flag for the tab and gives the tab's image a way to read it. A click runs
 * Select, which sets the flag, refreshes the image and then raises OnSelected. Show and
 * SwitchSelectionActivity set the flag without raising the event, so a listener may call the
 * latter from its handler without looping.
 */
#include "ui/switchers/MenuPanelButton.h"

#include "core/state/GameStateManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/switchables/SwitchableUiImage.h"
#include "ui/switchers/ChangeGameStateButton.h"

namespace qv {

void MenuPanelButton::Setup(SwitchableUiImage* image, ChangeGameStateButton* stateButton) {
    _selectSwitchableUiImage = image;
    _changeGameStateButton = stateButton;
}

void MenuPanelButton::Initialize(const ScreenBaseShowInfo*) {
    SwitchableUiImage* image = _selectSwitchableUiImage.Get();
    if (!image) return;
    // The image outlives nothing of ours, but may be kept past our destruction: it holds us weakly.
    engine::Ref<MenuPanelButton> self(this);
    image->Initialize(
        [self] {
            if (MenuPanelButton* button = self.Get()) button->Select();
        },
        [self] { return self && self->_isSelected; });
}

void MenuPanelButton::Select() {
    _isSelected = true;
    if (SwitchableUiImage* image = _selectSwitchableUiImage.Get()) image->Refresh();
    // Raised last, so a listener that clears the tabs and selects this one again decides the final
    // flag.
    OnSelected.Invoke(this);
}

void MenuPanelButton::Show() {
    GameStateManager* states = GameStateManager::Instance();
    ChangeGameStateButton* stateButton = _changeGameStateButton.Get();
    // Without a manager or a state button the tab comes up unselected instead of keeping its
    // earlier flag.
    SwitchSelectionActivity(states && stateButton && states->GetGameState() == stateButton->SwitchState());
}

void MenuPanelButton::SwitchSelectionActivity(bool isActive) {
    _isSelected = isActive;
    if (SwitchableUiImage* image = _selectSwitchableUiImage.Get()) image->Refresh();
}

const engine::TypeRegistration MenuPanelButton::reflection =
    engine::TypeBuilder<MenuPanelButton, engine::Behaviour>()
        .Field("_selectSwitchableUiImage", &MenuPanelButton::_selectSwitchableUiImage)
        .Field("_changeGameStateButton", &MenuPanelButton::_changeGameStateButton);

} // namespace qv
