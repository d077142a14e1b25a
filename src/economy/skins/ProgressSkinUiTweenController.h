#pragma once
// A progress-skin bar driven by the animated UI: each play of its dynamic element adds one step
// of percent progress to the shown skin and tweens the bar from the old fill to the new one. A
// complete skin is handed to a completion strategy after a real-time delay: buttons on the same
// screen (the skin for a video, or skip), the progress-skin popup, or nothing at all. A button
// may add one more step for a video, a limited number of times per show.
//
// The bar reads its skin from the screen's show data (anything implementing
// IUiProgressSkinInfo). The fill runs whenever `_progressSkinDynamicElement` is animated toward
// its shown values, so a screen's show sequence or the add-progress video starts it.

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/skins/ProgressSkinInfo.h"
#include "economy/skins/ProgressSkinUiController.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "platform/tasks/Routine.h"
#include "services/haptics/ImpactFeedback.h"
#include "ui/IScreenComponent.h"
#include "ui/SceneObjectsSwitcher.h"
#include "ui/animated/DynamicShowHideUiElementsSequence.h"
#include "ui/tweens/UiTweenSettings.h"

namespace engine {
class Button;
class Image;
struct TypeRegistration;
} // namespace engine

namespace qv {

class DynamicUiElement;
class ImageUniversal;
class ISkinReward;
class ProgressSkinUiTweenController;
class SwitchableUiElementBase;
class TextUniversal;

// What happens once the shown skin is complete. The base finishes at once.
class ProgressSkinUiTweenImplementation : public engine::Behaviour {
public:
    ProgressSkinUiTweenController* Controller() const { return _controller.Get(); }
    void SetController(ProgressSkinUiTweenController* controller) { _controller = controller; }

    virtual void Create() {}
    virtual void Show() {}
    virtual void Hide() {}
    // Calls `action` when it is set and `isInvoke` holds.
    virtual void StartComplete(std::function<void()> action, bool isInvoke);

private:
    static const engine::TypeRegistration reflection;
    engine::Ref<ProgressSkinUiTweenController> _controller;
};

// Two buttons on the bar's screen: the skin for a rewarded video, or skip it. Either ends the
// completion once; a click while no completion waits does nothing.
class ProgressSkinUiImplementationWithButtons : public ProgressSkinUiTweenImplementation {
public:
    void Show() override;
    void Hide() override;
    void StartComplete(std::function<void()> action, bool isInvoke) override;
    void Complete();
    bool IsWaiting() const { return static_cast<bool>(_completeCallback); }

    void OnAddSkinClicked();
    void OnSkipClicked();

    // Content data.
    engine::Ref<engine::Button> _addSkinButton;
    engine::Ref<engine::Button> _skipButton;

private:
    static const engine::TypeRegistration reflection;
    void Listen(bool isListening);

    std::function<void()> _completeCallback;
    bool _isListening = false;
    int _showId = 0;
};

// The progress-skin popup: Get and Skip there grant or pass the skin, and its end finishes.
class ProgressSkinUiImplementationWithScreen : public ProgressSkinUiTweenImplementation {
public:
    void StartComplete(std::function<void()> action, bool isInvoke) override;

    // Content data: the popup object, or its class for a popup the screens manager makes.
    engine::Ref<CommonProgressSkinScreen> _progressSkinScreen;
    std::string _progressSkinScreenType;

private:
    static const engine::TypeRegistration reflection;
};

class ProgressSkinUiTweenController : public engine::Behaviour, public IScreenComponent {
public:
    engine::Event<> OnStopFillingEvent;
    engine::Event<> OnFinishFillingEvent;
    // Raised once per completion; its subscribers are dropped after it fires.
    engine::Event<> OnFinishCompletelyEvent;
    engine::Event<> OnAddNewProgressEvent;
    engine::Event<> OnSkipEvent;
    engine::Event<> OnCollectEvent;

    void Create() override;
    void Initialize(const ScreenBaseShowInfo* info) override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    const std::shared_ptr<ISkinReward>& Reward() const { return _reward; }
    bool CanAnimate() const { return _hasReward; }
    // The skin's percent requirement and its gathered percent.
    int TargetValue() const;
    int CurrentValue() const;
    // Gathered over required; a skin without a percent requirement reads as complete.
    float CurrentFillAmount() const;
    bool IsNextFillIsFinal() const { return _reward && CurrentValue() >= TargetValue(); }
    bool IsCompleted() const { return _isCompleted; }
    int AvailableAddProgress() const { return _availableAddProgress; }
    bool IsCompletionPending() const { return static_cast<bool>(_completeRoutine); }
    CurrentSkinScreenSettings* CurrentSkinScreenSetting();
    std::string AddSkinAdPlacement();

    void StartFilling();
    void CompleteFilling();
    void Refresh();
    void SetValue(float value);
    virtual void AddProgress();
    void FinishCompletely();
    void SkipReward();
    void CollectReward();
    void SwitchAddProgressButtonActivity(bool isActive);
    void OnAddProgressClicked();

    // Content data.
    engine::Ref<ProgressSkinUiTweenImplementation> _tweenImplementation;
    engine::Ref<DynamicUiElement> _progressSkinDynamicElement;
    std::vector<CurrentSkinScreenSettings> _infoSkinScreenSettings;
    std::vector<ProgressSkinInfo> _skinInfos;
    engine::Ref<SwitchableUiElementBase> _fillingSwitcher;
    engine::Ref<engine::Image> _progressImage;
    engine::Ref<engine::Image> _inverseProgressImage;
    engine::Ref<ImageUniversal> _rewardImage;
    engine::Ref<TextUniversal> _progressText;
    engine::Ref<TextUniversal> _skinInfoText;
    SceneObjectsSwitcher _hasRewardSwitcher;
    DynamicShowHideUiElementsSequence _noRewardDynamicUiElementSequence;
    DynamicShowHideUiElementsSequence _stopFillingDynamicUiElementSequence;
    DynamicShowHideUiElementsSequence _completeDynamicUiElementSequence;
    float _completeFillingDelay = 0;
    ImpactFeedback _completeSkinProgressImpact = ImpactFeedback::Medium;
    engine::Ref<SwitchableUiElementBase> _completedProgressSwitchableUiElement;
    int _addProgressCount = 0;
    engine::Ref<engine::Button> _addProgressButton;

private:
    static const engine::TypeRegistration reflection;
    const ProgressSkinSettings& Settings();
    void CancelCompletion();
    void Listen(bool isListening);

    std::shared_ptr<ISkinReward> _reward;
    CurrentSkinScreenSettings* _currentSkinSettings = nullptr;
    bool _hasReward = false;
    bool _hasAddProgressButton = false;
    bool _hasInverseProgressImage = false;
    bool _isCompleted = false;
    int _availableAddProgress = INT_MAX;
    // The one pending completion: replaced by a new one, dropped on hide.
    engine::RoutineHandle _completeRoutine;
    bool _isListening = false;
    int _showId = 0;
};

// The tween settings whose pair fills a ProgressSkinUiTweenController on its target object.
class ProgressSkinUiTweenSettings : public UiTweenSettings {
public:
    std::shared_ptr<IUiAnimationTween> TweenImplementation(engine::GameObject* target) override;
};

class ProgressSkinUiAnimationTween : public UiAnimationTweenBase<ProgressSkinUiTweenSettings> {
public:
    ProgressSkinUiAnimationTween(std::shared_ptr<ProgressSkinUiTweenSettings> settings, engine::GameObject* target);
    // Target: one step is added and the bar tweens to it. Start: nothing (the hidden look has
    // no fill of its own). No tween without a skin.
    engine::Tween Animate(AnimationTargetValueType type, std::function<void()> callback) override;
    // Only redraws the bar; adds nothing.
    void ForceSetTargetValue(AnimationTargetValueType type) override;
    void SetTarget(engine::GameObject* target) override;

private:
    engine::Ref<ProgressSkinUiTweenController> _controller;
};

} // namespace qv
