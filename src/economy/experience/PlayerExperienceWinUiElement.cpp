#include "economy/experience/PlayerExperienceWinUiElement.h"

#include "core/singletons/DelayManager.h"
#include "economy/experience/CommonProgressionController.h"
#include "economy/experience/CommonProgressionUiController.h"
#include "levels/CommonStatisticsManagerData.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/ScreenBaseShowInfo.h"

namespace qv {

namespace {
class ExperienceShowInfo : public ScreenBaseShowInfo, public IProgressionScreenShowInfo {
public:
    explicit ExperienceShowInfo(std::shared_ptr<CommonProgressionController> controller) : _controller(std::move(controller)) {}
    std::shared_ptr<CommonProgressionController> ProgressionController() const override { return _controller; }

private:
    std::shared_ptr<CommonProgressionController> _controller;
};
} // namespace

void PlayerExperienceWinUiElement::Create() {
    // The screen is made at start, before any win of this run: what the player has finished so
    // far is what the bar starts from.
    _shownLevels = CommonStatisticsManagerData::FullCompletedLevelsCount();
    if (!_settings) engine::Log::Error("PlayerExperienceWinUiElement: no progression settings; the win screen shows no experience");
}

float PlayerExperienceWinUiElement::ExperienceFor(int finishedLevels) const {
    return (_settings ? _settings->MinValue : 0.f) + _experiencePerLevel * static_cast<float>(finishedLevels);
}

void PlayerExperienceWinUiElement::Initialize(const ScreenBaseShowInfo*) {
    if (!_settings) return;
    _newLevels = CommonStatisticsManagerData::FullCompletedLevelsCount();
    // A replayed level adds nothing to the counter, so the bar stays where it was.
    if (_newLevels < _shownLevels) _shownLevels = _newLevels;
    _controller = std::make_shared<CommonProgressionController>(CommonProgressionInitInfo{_settings, 0});
    _controller->SetCurrentValue(ExperienceFor(_shownLevels));
    if (CommonProgressionUiController* bar = _bar.Get()) {
        const ExperienceShowInfo info(_controller);
        bar->Initialize(&info);
    }
}

void PlayerExperienceWinUiElement::Show() {
    if (!_controller) return;
    _shownLevels = _newLevels;
    // The screen's parts are shown before the screen itself turns visible; the gain waits a
    // frame so that the bar animates it instead of taking it at once.
    engine::Ref<PlayerExperienceWinUiElement> self(this);
    std::weak_ptr<CommonProgressionController> controller = _controller;
    const float value = ExperienceFor(_newLevels);
    DelayManager::Instance()->ExecuteInOneFrame([self, controller, value] {
        if (auto live = controller.lock(); self && live && live == self->_controller) live->SetCurrentValue(value);
    });
}

const engine::TypeRegistration PlayerExperienceWinUiElement::reflection =
    engine::TypeBuilder<PlayerExperienceWinUiElement, engine::Behaviour>()
        .Field("_settings", &PlayerExperienceWinUiElement::_settings)
        .Field("_experiencePerLevel", &PlayerExperienceWinUiElement::_experiencePerLevel)
        .Field("_bar", &PlayerExperienceWinUiElement::_bar);

} // namespace qv
