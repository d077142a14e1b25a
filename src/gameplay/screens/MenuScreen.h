/*
 * Keeps two lifetimes apart: button subscriptions that last for one showing, and a level
 * subscription that outlives it. The pending-reveal flag links them, set when a level finishes and
 * consumed by the next show.
 */
#pragma once
// The screen before a level starts: the start and settings buttons, and the shop's control
// elements, which reveal with their animation after a level was finished.

#include <vector>

#include "gameplay/screens/ITweenControlElementOncePerLevel.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "ui/screens/ScreenBase.h"

namespace engine {
class Button;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CommonLevel;
class LevelsManager;
class ScreenControlElementBase;

class MenuScreen : public ScreenBase, public ITweenControlElementOncePerLevel {
public:
    void Create() override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    void SetActiveSettingsButton(bool isActive);

    bool ShouldAnimateElements() const override { return _shouldAnimateElements; }
    void SetShouldAnimateElements(bool value) override { _shouldAnimateElements = value; }
    void TryShowElements() override;
    void TryHideElements() override;
    // Sets the same flag as SetShouldAnimateElements; it neither shows nor hides an element by
    // itself.
    void SetControlElementsState(bool value) override { _shouldAnimateElements = value; }

    // Content data.
    engine::Ref<engine::Button> _startButton;
    engine::Ref<engine::Button> _settingsButton;
    std::vector<engine::Ref<ScreenControlElementBase>> horizontalShopControlElements;

private:
    static const engine::TypeRegistration reflection;
    void WireButtons();
    void UnwireButtons();
    void WatchLevelFinish();
    void StopWatchingLevel();

    // True while a reveal is pending. It starts false, so the first show animates nothing unless
    // the flag was set from outside.
    bool _shouldAnimateElements = false;
    // Taken once in Create; each use checks that it still exists.
    engine::Ref<LevelsManager> _levelsManager;
    engine::SubscriptionToken _startToken = 0;
    engine::SubscriptionToken _settingsToken = 0;
    // The buttons the tokens belong to, kept apart from the content fields so that unsubscribing
    // reaches the right objects.
    engine::Ref<engine::Button> _wiredStart;
    engine::Ref<engine::Button> _wiredSettings;
    // The level being watched; showing the menu again for the same level adds no second
    // subscription.
    engine::Ref<CommonLevel> _watchedLevel;
    engine::SubscriptionToken _levelFinishToken = 0;
};

} // namespace qv
