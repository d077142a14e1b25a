#pragma once
// The game's overlay over its screens (currency panels and the like); its control elements
// reveal with their animation after a level was finished, as the menu's do.

#include <vector>

#include "gameplay/screens/ITweenControlElementOncePerLevel.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "ui/screens/CommonUniversalScreen.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class CommonLevel;
class LevelsManager;
class ScreenControlElementBase;

class UniversalScreen : public CommonUniversalScreen, public ITweenControlElementOncePerLevel {
public:
    void Create() override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    bool ShouldAnimateElements() const override { return _shouldAnimateElements; }
    void SetShouldAnimateElements(bool value) override { _shouldAnimateElements = value; }
    void TryShowElements() override;
    void TryHideElements() override;
    void SetControlElementsState(bool value) override { _shouldAnimateElements = value; }

    // Content data.
    std::vector<engine::Ref<ScreenControlElementBase>> universalControlElements;

private:
    static const engine::TypeRegistration reflection;
    void StopWatchingLevel();

    bool _shouldAnimateElements = false;
    engine::Ref<LevelsManager> _levelsManager;
    engine::Ref<CommonLevel> _watchedLevel;
    engine::SubscriptionToken _levelFinishToken = 0;
};

} // namespace qv
