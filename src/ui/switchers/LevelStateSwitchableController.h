#pragma once
// Switches the level-bound parts of its screen by the state of the current level while the
// screen is shown. Shown with no level, it does nothing until its next show.

#include <vector>

#include "levels/CommonLevelState.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponent.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class CommonLevel;
class CommonLevelsManager;
class LevelStateSwitchableUiElement;

class LevelStateSwitchableController : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override;
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    void OnDestroy() override { Hide(); }

    void ApplyState(CommonLevelState state);
    CommonLevel* Level() const { return _level.Get(); }

private:
    static const engine::TypeRegistration reflection;
    void OnLevelDisposed();

    std::vector<engine::Ref<LevelStateSwitchableUiElement>> _switchableUiElements;
    bool _isStatesInitialized = false;
    engine::Ref<CommonLevelsManager> _levelsManager;
    engine::Ref<CommonLevel> _level;
};

} // namespace qv
