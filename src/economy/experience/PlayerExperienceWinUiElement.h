#pragma once
// The player's experience on the win screen: each finished level is worth a fixed amount of
// experience, so the experience follows the finished-levels counter. The screen's bar shows
// the value the player had before this win and fills to the new one, across levels as needed.
// Give it an Order above the bar's so that the bar has shown the old value first.

#include <memory>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponent.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class CommonProgressionController;
class CommonProgressionSettings;
class CommonProgressionUiController;

class PlayerExperienceWinUiElement : public engine::Behaviour, public IScreenComponent {
public:
    float Order() const override { return 1; }
    void Create() override;
    void Initialize(const ScreenBaseShowInfo* info) override;
    void Show() override;
    void Hide() override { _controller.reset(); }

    // Experience of a number of finished levels.
    float ExperienceFor(int finishedLevels) const;
    const std::shared_ptr<CommonProgressionController>& Controller() const { return _controller; }

    // Content data.
    std::shared_ptr<CommonProgressionSettings> _settings;
    float _experiencePerLevel = 0;
    engine::Ref<CommonProgressionUiController> _bar;

private:
    static const engine::TypeRegistration reflection;
    std::shared_ptr<CommonProgressionController> _controller;
    int _shownLevels = 0;
    int _newLevels = 0;
};

} // namespace qv
