/*
 * Offers the start of the level and the settings popup, and reveals the shop elements once after
 * each finished level. The buttons are wired from Show to Hide, but the finish subscription stays
 * with its level, because a level ends after the menu has gone. A finish sets
 * _shouldAnimateElements, and the next Show reveals the elements and clears it.
 */
#include "gameplay/screens/MenuScreen.h"

#include "gameplay/flow/LevelsManager.h"
#include "gameplay/screens/SettingsScreen.h"
#include "levels/CommonLevel.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"
#include "ui/controls/ScreenControlElementBase.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

void MenuScreen::Create() {
    ScreenBase::Create();
    _levelsManager = LevelsManager::Get();
}

void MenuScreen::Show() {
    ScreenBase::Show();
    // Comes before the watch is renewed, as it consumes the flag left by the level that finished
    // earlier.
    TryShowElements();
    WireButtons();
    WatchLevelFinish();
}

void MenuScreen::Hide() {
    ScreenBase::Hide();
    TryHideElements();
    UnwireButtons();
}

void MenuScreen::SetActiveSettingsButton(bool isActive) {
    if (engine::Button* button = _settingsButton.Get()) button->gameObject()->SetActive(isActive);
}

// An element that cannot show now is passed over, and the flag is cleared all the same, so it
// waits for the next finished level.
void MenuScreen::TryShowElements() {
    if (!_shouldAnimateElements) return;
    for (const auto& element : horizontalShopControlElements)
        if (element && element->CanShow()) element->TryShow();
    _shouldAnimateElements = false;
}

// Hides only while a reveal is pending, so the elements start hidden and can animate in. After a
// reveal was consumed they are left as they are.
void MenuScreen::TryHideElements() {
    if (!_shouldAnimateElements) return;
    for (const auto& element : horizontalShopControlElements)
        if (element) element->Hide();
}

void MenuScreen::WireButtons() {
    UnwireButtons();
    engine::Ref<MenuScreen> self(this);
    if (engine::Button* start = _startButton.Get()) {
        _wiredStart = start;
        // The manager is read at the tap through a reference, so a tap after it has gone does
        // nothing.
        _startToken = start->onClick.Subscribe([self] {
            if (!self) return;
            if (LevelsManager* manager = self->_levelsManager.Get()) manager->StartLevel();
        });
    }
    if (engine::Button* settings = _settingsButton.Get()) {
        _wiredSettings = settings;
        // Captures nothing, since the popup is opened through the screens manager alone.
        _settingsToken = settings->onClick.Subscribe([] { ScreensManager::Instance()->ShowPopup<SettingsScreen>(); });
    }
}

void MenuScreen::UnwireButtons() {
    if (engine::Button* start = _wiredStart.Get()) start->onClick.Unsubscribe(_startToken);
    if (engine::Button* settings = _wiredSettings.Get()) settings->onClick.Unsubscribe(_settingsToken);
    _wiredStart = _wiredSettings = nullptr;
    _startToken = _settingsToken = 0;
}

void MenuScreen::WatchLevelFinish() {
    LevelsManager* manager = _levelsManager.Get();
    CommonLevel* level = manager ? manager->CurrentLevel() : nullptr;
    // Once per level: the watch lasts as long as the level, whatever the screen does.
    if (!level || level == _watchedLevel.Get()) return;
    // A different level has taken over, so the old subscription goes first; otherwise its token
    // would be lost.
    StopWatchingLevel();
    _watchedLevel = level;
    engine::Ref<MenuScreen> self(this);
    _levelFinishToken = level->OnLevelFinished.Subscribe([self](std::shared_ptr<CommonLevelFinishInfo>) {
        if (self) self->_shouldAnimateElements = true;
    });
}

// Safe to repeat and to call after the level has gone: the reference is then empty and only the
// fields are reset.
void MenuScreen::StopWatchingLevel() {
    if (CommonLevel* level = _watchedLevel.Get()) level->OnLevelFinished.Unsubscribe(_levelFinishToken);
    _watchedLevel = nullptr;
    _levelFinishToken = 0;
}

void MenuScreen::OnDestroy() {
    UnwireButtons();
    StopWatchingLevel();
    ScreenBase::OnDestroy();
}

const engine::TypeRegistration MenuScreen::reflection =
    engine::TypeBuilder<MenuScreen, ScreenBase>()
        .Field("_startButton", &MenuScreen::_startButton)
        .Field("_settingsButton", &MenuScreen::_settingsButton)
        .Field("horizontalShopControlElements", &MenuScreen::horizontalShopControlElements);

} // namespace qv
