/*
 * Runs the popup's own show or hide first, then sets the menu's settings button to the opposite
 * state. Without a screens manager or a menu screen, the button step is skipped.
 */
#include "gameplay/screens/SettingsScreen.h"

#include "gameplay/screens/MenuScreen.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

namespace {

void SwitchMenuSettingsButton(bool isActive) {
    if (!ScreensManager::HasInstance()) return;
    if (auto* menu = ScreensManager::Instance()->GetScreen<MenuScreen>()) menu->SetActiveSettingsButton(isActive);
}

} // namespace

void SettingsScreen::Show() {
    PopupBase::Show();
    SwitchMenuSettingsButton(false);
}

void SettingsScreen::Hide() {
    PopupBase::Hide();
    SwitchMenuSettingsButton(true);
}

} // namespace qv
