#pragma once
// Switches parts of a screen on or off by the current level's type, game mode or tutorial
// kind, each record compared with its own string and optionally inverted.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponent.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class SwitchableUiElementBase;

class LevelInfoUiInfoBase {
public:
    virtual ~LevelInfoUiInfoBase() = default;
    virtual void Refresh() = 0;
    // On for a match, or for a mismatch when inverted.
    void Apply(bool result);

    // Content data.
    bool IsInvert = false;
    engine::Ref<SwitchableUiElementBase> SwitchableUiElement;
};

// Against the catalogue entry of the current level.
class LevelTypeUiInfo : public LevelInfoUiInfoBase {
public:
    void Refresh() override;
    std::string LevelType;
};

class LevelGameModeUiInfo : public LevelInfoUiInfoBase {
public:
    void Refresh() override;
    std::string GameMode;
};

class LevelTutorialInfoUiInfo : public LevelInfoUiInfoBase {
public:
    void Refresh() override;
    std::string TutorialType;
};

class CommonLevelInfoUiController : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override {}
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override {}

    // Content data.
    std::vector<std::shared_ptr<LevelInfoUiInfoBase>> _infos;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
