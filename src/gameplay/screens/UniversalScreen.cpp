/*
 * Watches the current level's finish event so that the next Show plays the reveal of the control
 * elements. The event handler sets _shouldAnimateElements, and TryShowElements spends it. The
 * subscription outlives Hide; it is dropped when Show meets another level or when the screen is
 * destroyed.
 */
#include "gameplay/screens/UniversalScreen.h"

#include "gameplay/flow/LevelsManager.h"
#include "levels/CommonLevel.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/controls/ScreenControlElementBase.h"

namespace qv {

void UniversalScreen::Create() {
    CommonUniversalScreen::Create();
    _levelsManager = LevelsManager::Get();
}

void UniversalScreen::Show() {
    CommonUniversalScreen::Show();
    TryShowElements();
    LevelsManager* manager = _levelsManager.Get();
    CommonLevel* level = manager ? manager->CurrentLevel() : nullptr;
    // Showing the screen again on the same level keeps the one subscription instead of adding a
    // second.
    if (!level || level == _watchedLevel.Get()) return;
    StopWatchingLevel();
    _watchedLevel = level;
    engine::Ref<UniversalScreen> self(this);
    _levelFinishToken = level->OnLevelFinished.Subscribe([self](std::shared_ptr<CommonLevelFinishInfo>) {
        if (self) self->_shouldAnimateElements = true;
    });
}

void UniversalScreen::Hide() {
    CommonUniversalScreen::Hide();
    TryHideElements();
}

void UniversalScreen::TryShowElements() {
    if (!_shouldAnimateElements) return;
    for (const auto& element : universalControlElements)
        if (element && element->CanShow()) element->TryShow();
    // Cleared for the whole list, so an element whose CanShow refused misses this reveal.
    _shouldAnimateElements = false;
}

void UniversalScreen::TryHideElements() {
    // The flag stays set here, so a reveal still pending at Hide is played at the next Show.
    if (!_shouldAnimateElements) return;
    for (const auto& element : universalControlElements)
        if (element) element->Hide();
}

void UniversalScreen::StopWatchingLevel() {
    if (CommonLevel* level = _watchedLevel.Get()) level->OnLevelFinished.Unsubscribe(_levelFinishToken);
    _watchedLevel = nullptr;
    _levelFinishToken = 0;
}

void UniversalScreen::OnDestroy() {
    StopWatchingLevel();
    CommonUniversalScreen::OnDestroy();
}

const engine::TypeRegistration UniversalScreen::reflection =
    engine::TypeBuilder<UniversalScreen, CommonUniversalScreen>().Field("universalControlElements",
                                                                       &UniversalScreen::universalControlElements);

} // namespace qv
