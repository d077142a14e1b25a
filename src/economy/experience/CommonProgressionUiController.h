#pragma once
// The experience bar of a screen: the level, the next level and the experience texts, and two
// stacked bars that animate a change level by level (the front bar fills on a gain; on a fall
// it jumps and the bar behind it drains). It runs with show data that gives it a controller.

#include <memory>
#include <string>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "platform/tasks/Routine.h"
#include "platform/tween/Tween.h"
#include "ui/IScreenComponent.h"
#include "ui/SceneObjectsSwitcher.h"

namespace engine {
class Image;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CommonProgressionController;
class TextUniversal;

class IProgressionScreenShowInfo {
public:
    virtual ~IProgressionScreenShowInfo() = default;
    virtual std::shared_ptr<CommonProgressionController> ProgressionController() const = 0;
};

class CommonProgressionUiController : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override;
    void Initialize(const ScreenBaseShowInfo* info) override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    void RefreshValue(float newValue, bool isAnimate);
    void RefreshForLevel(int level);
    bool IsMaxLevel(int level) const;
    void StopAll();

    float CurrentValue() const { return _currentValue; }
    bool IsAnimating() const;
    const std::shared_ptr<CommonProgressionController>& Controller() const { return _progressionController; }

    // Content data.
    float _changeFillDuration = 1;
    float _changeFillDelay = 0;
    std::string _defaultLevelTextFormat = "Level {0}";
    std::string _maxLevelTextFormat = "Level Max";
    std::string _maxNextLevelTextFormat = "Level Max";
    engine::Ref<TextUniversal> _currentLevelText;
    engine::Ref<TextUniversal> _nextLevelText;
    engine::Ref<TextUniversal> _experienceText;
    std::string _experienceTextFormat = "{0}/{1}";
    engine::Ref<engine::Image> _currentFillBar;
    engine::Ref<engine::Image> _fallingFillBar;
    SceneObjectsSwitcher _maxLevelSwitcher;
    bool _isFillableMaxLevel = false;

private:
    static const engine::TypeRegistration reflection;
    engine::Routine ChangeExperienceAnimation(float start, float end, float delay);
    void OnSegmentComplete(float end, bool rising, bool levelChanged, int endLevel);
    void OnProgressChanged(float value);
    void Unsubscribe();
    static void Fill(const engine::Ref<engine::Image>& image, float value);

    float _currentValue = 0;
    std::shared_ptr<CommonProgressionController> _progressionController;
    std::weak_ptr<CommonProgressionController> _subscribed;
    engine::SubscriptionToken _progressToken = 0;
    engine::RoutineHandle _animationRoutine;
    engine::Tween _fillTween;
    float _durationPerFullAmount = 0;
    bool _hasNextLevel = false;
    bool _hasExpText = false;
};

} // namespace qv
