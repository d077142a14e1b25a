/*
 * Fills a bar towards a progress skin and carries a full bar through to claiming or skipping the
 * skin. The tween adds a step to the skin's stored progress, animates between the old and new
 * fill, then has the controller refresh. A refresh that finds the progress complete waits a
 * real-time delay and hands a finish action to the chosen strategy, which runs it at once, after a
 * button, or through a popup. Initialize must supply the reward before any of this happens. A show
 * counter, changed on each initialize and hide, lets late delays and video answers recognise that
 * their screen has gone.
 */
#include "economy/skins/ProgressSkinUiTweenController.h"

#include <algorithm>
#include <cmath>

#include "core/singletons/DelayManager.h"
#include "economy/skins/ISkinReward.h"
#include "economy/skins/SkinButtons.h"
#include "gameplay/conditions/ExistingService.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "services/ads/AdvertisementManager.h"
#include "services/haptics/TapticManager.h"
#include "ui/ImageUniversal.h"
#include "ui/SwitchableUiElementBase.h"
#include "ui/TextFormatValue.h"
#include "ui/TextUniversal.h"
#include "ui/animated/DynamicUiElement.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

// --- completion strategies ----------------------------------------------------------------------

void ProgressSkinUiTweenImplementation::StartComplete(std::function<void()> action, bool isInvoke) {
    // The plain strategy has nothing to wait for, so the finish action runs inside this call. An
    // empty action or a false isInvoke does nothing; the controller's Refresh passes true.
    if (action && isInvoke) action();
}

// The flag makes repeated calls with the same value harmless, so two Shows in a row do not
// subscribe the handlers twice and one Hide is enough to remove them.
void ProgressSkinUiImplementationWithButtons::Listen(bool isListening) {
    if (_isListening == isListening) return;
    _isListening = isListening;
    ListenClick(_addSkinButton.Get(), this, &ProgressSkinUiImplementationWithButtons::OnAddSkinClicked, isListening);
    ListenClick(_skipButton.Get(), this, &ProgressSkinUiImplementationWithButtons::OnSkipClicked, isListening);
}

// The buttons listen from here on, before any completion exists. Until StartComplete stores a
// callback, both click handlers return early.
void ProgressSkinUiImplementationWithButtons::Show() {
    ++_showId;
    Listen(true);
}

void ProgressSkinUiImplementationWithButtons::Hide() {
    Listen(false);
    // Dropping the callback means a completion that was still waiting for a click is abandoned,
    // not run, when the screen hides.
    _completeCallback = nullptr;
    ++_showId;
}

void ProgressSkinUiImplementationWithButtons::StartComplete(std::function<void()> action, bool) {
    // Only stores the action: a non-empty _completeCallback is the sign that a finished skin
    // awaits the player's choice. The isInvoke argument is ignored because the choice always comes
    // from a button.
    _completeCallback = std::move(action);
}

void ProgressSkinUiImplementationWithButtons::Complete() {
    // The callback is moved into a local first, so it stays alive while it runs even if it leads
    // to Hide, which clears the member.
    if (std::function<void()> callback = std::move(_completeCallback)) callback();
}

void ProgressSkinUiImplementationWithButtons::OnAddSkinClicked() {
    ProgressSkinUiTweenController* controller = Controller();
    if (!controller || !_completeCallback) return;
    // The video answers later, so the lambda keeps a reference it can test and the show number of
    // this moment. Show and Hide both change that number, so an answer from an earlier showing no
    // longer matches.
    engine::Ref<ProgressSkinUiImplementationWithButtons> self(this);
    const int showId = _showId;
    AdvertisementManager::Instance()->ShowVideo(
        [self, showId](bool isSuccess) {
            // A refused video changes nothing; an answer after the screen went grants nothing twice.
            if (!isSuccess || !self || self->_showId != showId || !self->_completeCallback) return;
            // Collecting comes before Complete, so the skin is already granted when listeners of
            // the finish event run.
            if (ProgressSkinUiTweenController* owner = self->Controller()) owner->CollectReward();
            self->Complete();
        },
        controller->AddSkinAdPlacement());
}

void ProgressSkinUiImplementationWithButtons::OnSkipClicked() {
    ProgressSkinUiTweenController* controller = Controller();
    if (!controller || !_completeCallback) return;
    // Skipping needs no video. The progress is dropped first, then the waiting finish action runs.
    controller->SkipReward();
    Complete();
}

// Passes the choice on to a popup: the info carries the reward to show, the finish action, and
// collect and skip callbacks that lead back to this controller. Without a controller the action is
// not run.
void ProgressSkinUiImplementationWithScreen::StartComplete(std::function<void()> action, bool) {
    ProgressSkinUiTweenController* controller = Controller();
    if (!controller) return;
    auto info = std::make_shared<CommonProgressSkinScreenInfo>();
    info->_reward = controller->Reward();
    info->CompleteCallback = std::move(action);
    // The popup may outlive the controller, so both callbacks hold a reference that is tested
    // before use instead of the raw pointer.
    engine::Ref<ProgressSkinUiTweenController> owner(controller);
    info->CollectCallback = [owner] {
        if (owner) owner->CollectReward();
    };
    info->SkipCallback = [owner] {
        if (owner) owner->SkipReward();
    };
    ScreensManager* screens = ScreensManager::Instance();
    // A popup object set in the content wins over a class name. The name is used only when there
    // is no object, and with neither set no popup is asked for.
    if (CommonProgressSkinScreen* popup = _progressSkinScreen.Get())
        screens->ShowPopup(popup, info);
    else if (!_progressSkinScreenType.empty())
        screens->ShowPopup(engine::ClassRef(_progressSkinScreenType), info);
}

// --- the controller -----------------------------------------------------------------------------

void ProgressSkinUiTweenController::Create() {
    _hasInverseProgressImage = static_cast<bool>(_inverseProgressImage);
    _hasAddProgressButton = static_cast<bool>(_addProgressButton);
    _noRewardDynamicUiElementSequence.Create();
    _stopFillingDynamicUiElementSequence.Create();
    _completeDynamicUiElementSequence.Create();
    if (ProgressSkinUiTweenImplementation* strategy = _tweenImplementation.Get()) {
        // The controller is handed over before the strategy's own Create, so that Create can
        // already reach it.
        strategy->SetController(this);
        strategy->Create();
    }
}

CurrentSkinScreenSettings* ProgressSkinUiTweenController::CurrentSkinScreenSetting() {
    // The cached pointer refers to an entry inside _infoSkinScreenSettings, so that vector must
    // not be resized while the cache is set. Hide clears it, and the next lookup chooses again by
    // the current count.
    return ChooseSkinScreenSettings(_infoSkinScreenSettings, _currentSkinSettings);
}

const ProgressSkinSettings& ProgressSkinUiTweenController::Settings() { return SkinScreenSettingsOf(CurrentSkinScreenSetting()); }

std::string ProgressSkinUiTweenController::AddSkinAdPlacement() { return Settings().AddSkinAdPlacement; }

int ProgressSkinUiTweenController::TargetValue() const {
    return _reward ? _reward->GetSkinInfo(SkinGetType::PercentProgress).Value : 0;
}

int ProgressSkinUiTweenController::CurrentValue() const { return _reward ? _reward->ProgressSkinValue() : 0; }

// The result is not clamped: 120 gathered of 100 gives 1.2, so callers that need a bar value clamp
// it themselves. A requirement of zero or less gives 1, which avoids the division and agrees with
// Refresh treating such a skin as complete.
float ProgressSkinUiTweenController::CurrentFillAmount() const {
    if (!_reward) return 0;
    const int target = TargetValue();
    if (target <= 0) return 1;
    return static_cast<float>(CurrentValue()) / static_cast<float>(target);
}

void ProgressSkinUiTweenController::Initialize(const ScreenBaseShowInfo* info) {
    const auto* skinInfo = dynamic_cast<const IUiProgressSkinInfo*>(info);
    // Info of another kind, or null, fails the cast and leaves the previous state untouched.
    if (!skinInfo) return;
    // A completion left from the previous reward is stopped, and the new show number also makes
    // its remaining callbacks stale, before the new reward is stored.
    CancelCompletion();
    ++_showId;
    _isCompleted = false;
    _reward = skinInfo->Reward();
    _hasReward = static_cast<bool>(_reward);
    _hasRewardSwitcher.SwitchFullActivity(true);
    _hasRewardSwitcher.SwitchActivity(_hasReward);
    _noRewardDynamicUiElementSequence.ForceHide();
    _stopFillingDynamicUiElementSequence.ForceHide();
    _completeDynamicUiElementSequence.ForceHide();
    if (!_hasReward) {
        // Without a reward Refresh is not run, so the completed mark has to be switched off here
        // before the no-reward elements appear.
        if (SwitchableUiElementBase* completed = _completedProgressSwitchableUiElement.Get()) completed->SwitchActivity(false);
        _noRewardDynamicUiElementSequence.ForceShow();
        return;
    }
    // Shows the stored progress without adding a step. If it is already complete, this call also
    // schedules the completion, with no fill animation needed.
    Refresh();
    for (const ProgressSkinInfo& entry : _skinInfos) entry.ApplyData(_reward->SkinType(), _skinInfoText.Get(), _rewardImage.Get());
    // A count of zero or less means no practical limit on extra steps, expressed as INT_MAX so
    // that the countdown after each video needs no special case.
    _availableAddProgress = _addProgressCount > 0 ? _addProgressCount : INT_MAX;
    if (_hasAddProgressButton) SwitchAddProgressButtonActivity(true);
}

void ProgressSkinUiTweenController::Listen(bool isListening) {
    if (_isListening == isListening) return;
    _isListening = isListening;
    ListenClick(_addProgressButton.Get(), this, &ProgressSkinUiTweenController::OnAddProgressClicked, isListening);
}

void ProgressSkinUiTweenController::Show() {
    Listen(true);
    if (ProgressSkinUiTweenImplementation* strategy = _tweenImplementation.Get()) strategy->Show();
}

void ProgressSkinUiTweenController::Hide() {
    // Forgets the chosen settings entry so that a later show picks one for the player's count at
    // that time.
    _currentSkinSettings = nullptr;
    Listen(false);
    if (ProgressSkinUiTweenImplementation* strategy = _tweenImplementation.Get()) strategy->Hide();
    CancelCompletion();
    // A fill still running would complete after the screen went.
    if (DynamicUiElement* element = _progressSkinDynamicElement.Get()) element->StopAnimating(false);
    if (SwitchableUiElementBase* filling = _fillingSwitcher.Get()) filling->SwitchActivity(false);
    // A complete skin left unclaimed is passed by; a new target is drawn.
    if (_isCompleted && _reward) _reward->ResetProgressSkin();
    // Cleared after the reset above, so a second Hide does not drop progress again.
    _isCompleted = false;
    _noRewardDynamicUiElementSequence.Close();
    _stopFillingDynamicUiElementSequence.Close();
    _completeDynamicUiElementSequence.Close();
    _reward = nullptr;
    _hasReward = false;
    // Video answers and delayed steps that captured the old number now do nothing.
    ++_showId;
}

void ProgressSkinUiTweenController::OnDestroy() {
    Listen(false);
    CancelCompletion();
}

void ProgressSkinUiTweenController::SetValue(float value) {
    // A NaN or infinite value becomes 0, and the rest is held between 0 and 1. For 0.456 with a
    // requirement of 100, the bar gets 0.456, the inverse image 0.544, and the text the whole
    // number 45, cut and not rounded.
    const float v = std::clamp(std::isfinite(value) ? value : 0.f, 0.f, 1.f);
    if (engine::Image* image = _progressImage.Get()) image->SetFillAmount(v);
    if (engine::Image* inverse = _inverseProgressImage.Get()) inverse->SetFillAmount(1 - v);
    if (TextUniversal* text = _progressText.Get()) {
        const int shown = static_cast<int>(v * static_cast<float>(std::max(TargetValue(), 0)));
        text->SetText(TextFormatValue::Format(Settings().ProgressTextFormat, {shown}), false);
    }
}

void ProgressSkinUiTweenController::CancelCompletion() {
    // The manager is checked first because this also runs from OnDestroy, when the singleton may
    // already be gone. Emptying the handle afterwards makes repeated calls harmless.
    if (_completeRoutine && DelayManager::HasInstance()) DelayManager::Instance()->StopExecuter(_completeRoutine);
    _completeRoutine = {};
}

void ProgressSkinUiTweenController::Refresh() {
    if (!_reward) return;
    SetValue(CurrentFillAmount());
    // Completion compares the whole numbers, not the fill fraction, so float rounding cannot
    // decide it.
    _isCompleted = CurrentValue() >= TargetValue();
    if (SwitchableUiElementBase* completed = _completedProgressSwitchableUiElement.Get()) completed->SwitchActivity(_isCompleted);
    // One completion at a time: a refresh replaces the one pending.
    CancelCompletion();
    if (!_isCompleted) return;
    engine::Ref<ProgressSkinUiTweenController> self(this);
    const int showId = _showId;
    _completeRoutine = DelayManager::Instance()->ExecuteInTimeUnscaled(_completeFillingDelay, [self, showId] {
        if (!self || self->_showId != showId) return;
        // The delay has fired, so the handle is dropped before listeners run; a cancel or refresh
        // from one of them then has no spent routine to stop.
        self->_completeRoutine = {};
        self->OnFinishFillingEvent.Invoke();
        // Checked again because a listener of the event may have hidden, reinitialised or
        // destroyed the controller.
        if (!self || self->_showId != showId) return;
        // The action carries its own check since a strategy may hold it for as long as the player
        // takes to choose.
        auto finish = [self, showId] {
            if (self && self->_showId == showId) self->FinishCompletely();
        };
        if (ProgressSkinUiTweenImplementation* strategy = self->_tweenImplementation.Get())
            strategy->StartComplete(finish, true);
        else
            finish();
    });
}

void ProgressSkinUiTweenController::AddProgress() {
    if (_reward) _reward->AddSkinProgressValue(Settings().ProgressForAdd);
}

// The step is added to the skin when the fill begins, not when it ends, so hiding the screen
// halfway through the animation does not lose it.
void ProgressSkinUiTweenController::StartFilling() {
    if (SwitchableUiElementBase* filling = _fillingSwitcher.Get()) filling->SwitchActivity(true);
    AddProgress();
}

void ProgressSkinUiTweenController::CompleteFilling() {
    TapticManager::Instance()->Impact(_completeSkinProgressImpact);
    if (SwitchableUiElementBase* filling = _fillingSwitcher.Get()) filling->SwitchActivity(false);
    // Refresh must come before the branch below: it recomputes _isCompleted from the new progress,
    // which decides between the complete and the stop-filling elements, and it schedules the
    // completion.
    Refresh();
    if (_isCompleted)
        _completeDynamicUiElementSequence.Show(nullptr, false);
    else
        _stopFillingDynamicUiElementSequence.Show(nullptr, false);
    OnStopFillingEvent.Invoke();
}

void ProgressSkinUiTweenController::SwitchAddProgressButtonActivity(bool isActive) {
    if (engine::Button* button = _addProgressButton.Get()) button->gameObject()->SetActive(isActive);
}

void ProgressSkinUiTweenController::OnAddProgressClicked() {
    if (!_hasReward) return;
    engine::Ref<ProgressSkinUiTweenController> self(this);
    const int showId = _showId;
    AdvertisementManager::Instance()->ShowVideo(
        [self, showId](bool isSuccess) {
            if (!isSuccess || !self || self->_showId != showId || !self->_hasReward) return;
            // Only a watched video uses up a step. With _addProgressCount at 2, the first leaves 1
            // and the second leaves 0, which hides the button.
            self->_availableAddProgress -= 1;
            if (self->_availableAddProgress <= 0) self->SwitchAddProgressButtonActivity(false);
            if (DynamicUiElement* element = self->_progressSkinDynamicElement.Get()) {
                // No progress is added here. Animating towards the target starts the fill tween,
                // whose StartFilling adds the step.
                element->Setup();
                element->Animate(AnimationTargetValueType::Target, nullptr);
            }
            if (self) self->OnAddNewProgressEvent.Invoke();
        },
        Settings().AddProgressAdPlacement);
}

void ProgressSkinUiTweenController::CollectReward() {
    if (!_reward) return;
    // The local copy keeps the reward alive through all three calls, even if one of them leads to
    // Hide, which empties the member.
    std::shared_ptr<ISkinReward> reward = _reward;
    reward->Collect();
    reward->Use();
    reward->ResetProgressSkin();
    OnCollectEvent.Invoke();
}

void ProgressSkinUiTweenController::SkipReward() {
    // With the flag down, a later Hide does not reset the progress a second time.
    _isCompleted = false;
    if (_reward) _reward->ResetProgressSkin();
    OnSkipEvent.Invoke();
}

void ProgressSkinUiTweenController::FinishCompletely() {
    OnFinishCompletelyEvent.Invoke();
    // Subscriptions to this event last for one completion; a listener that wants the next one has
    // to subscribe again.
    OnFinishCompletelyEvent.Clear();
}

// --- the tween ----------------------------------------------------------------------------------

std::shared_ptr<IUiAnimationTween> ProgressSkinUiTweenSettings::TweenImplementation(engine::GameObject* target) {
    return std::make_shared<ProgressSkinUiAnimationTween>(Self<ProgressSkinUiTweenSettings>(), target);
}

ProgressSkinUiAnimationTween::ProgressSkinUiAnimationTween(std::shared_ptr<ProgressSkinUiTweenSettings> settings,
                                                           engine::GameObject* target)
    : UiAnimationTweenBase(std::move(settings)) {
    SetTarget(target);
}

void ProgressSkinUiAnimationTween::SetTarget(engine::GameObject* target) {
    _controller = target ? target->GetComponent<ProgressSkinUiTweenController>() : nullptr;
    // A target without the controller is logged and left empty; Animate then returns an empty
    // tween and ForceSetTargetValue does nothing.
    if (!_controller) LogMissingTweenComponent("ProgressSkinUiAnimationTween", target, "progress-skin tween controller");
}

engine::Tween ProgressSkinUiAnimationTween::Animate(AnimationTargetValueType type, std::function<void()> callback) {
    ProgressSkinUiTweenController* controller = _controller.Get();
    // On these early returns no progress is added and the callback is not called.
    if (type == AnimationTargetValueType::Start || !controller || !controller->CanAnimate()) return {};
    // The old fill has to be read before StartFilling, which changes the progress, and the new one
    // after it. With 40 of 100 and a step of 20, the bar runs from 0.4 to 0.6 and stands at 0.5
    // halfway. Clamping makes a step past the requirement end at a full bar.
    const float from = std::clamp(controller->CurrentFillAmount(), 0.f, 1.f);
    controller->StartFilling();
    const float to = std::clamp(controller->CurrentFillAmount(), 0.f, 1.f);
    engine::Ref<ProgressSkinUiTweenController> owner(controller);
    engine::Tween tween = engine::Tweens::ToProgress(
        [owner, from, to](float t) {
            if (owner) owner->SetValue(from + (to - from) * t);
        },
        _settings->GetDuration(type));
    _settings->SetTweenParams(tween, type);
    tween.SetLink(controller->gameObject());
    // The controller settles its state first, so the caller's callback sees the refreshed
    // completion. The callback runs even if the controller is gone.
    tween.OnComplete([owner, callback = std::move(callback)] {
        if (owner) owner->CompleteFilling();
        if (callback) callback();
    });
    return tween;
}

// Jumps to the progress already gathered, whatever the type, and adds no step. Through Refresh it
// can still schedule a completion.
void ProgressSkinUiAnimationTween::ForceSetTargetValue(AnimationTargetValueType) {
    ProgressSkinUiTweenController* controller = _controller.Get();
    if (controller && controller->CanAnimate()) controller->Refresh();
}

// --- reflection ---------------------------------------------------------------------------------

const engine::TypeRegistration ProgressSkinUiTweenImplementation::reflection =
    engine::TypeBuilder<ProgressSkinUiTweenImplementation, engine::Behaviour>();

const engine::TypeRegistration ProgressSkinUiImplementationWithButtons::reflection =
    engine::TypeBuilder<ProgressSkinUiImplementationWithButtons, ProgressSkinUiTweenImplementation>()
        .Field("_addSkinButton", &ProgressSkinUiImplementationWithButtons::_addSkinButton)
        .Field("_skipButton", &ProgressSkinUiImplementationWithButtons::_skipButton);

const engine::TypeRegistration ProgressSkinUiImplementationWithScreen::reflection =
    engine::TypeBuilder<ProgressSkinUiImplementationWithScreen, ProgressSkinUiTweenImplementation>()
        .Field("_progressSkinScreen", &ProgressSkinUiImplementationWithScreen::_progressSkinScreen)
        .Field("_progressSkinScreenType", &ProgressSkinUiImplementationWithScreen::_progressSkinScreenType);

QV_REFLECT_TYPE(ProgressSkinUiTweenSettings, UiTweenSettings);

// Registers the fields that content data fills, by name; the compiler does not notice a misspelt
// string. Running state such as the reward, the show number and the completion flag is left out.
const engine::TypeRegistration ProgressSkinUiTweenController::reflection =
    engine::TypeBuilder<ProgressSkinUiTweenController, engine::Behaviour>()
        .Field("_tweenImplementation", &ProgressSkinUiTweenController::_tweenImplementation)
        .Field("_progressSkinDynamicElement", &ProgressSkinUiTweenController::_progressSkinDynamicElement)
        .Field("_infoSkinScreenSettings", &ProgressSkinUiTweenController::_infoSkinScreenSettings)
        .Field("_skinInfos", &ProgressSkinUiTweenController::_skinInfos)
        .Field("_fillingSwitcher", &ProgressSkinUiTweenController::_fillingSwitcher)
        .Field("_progressImage", &ProgressSkinUiTweenController::_progressImage)
        .Field("_inverseProgressImage", &ProgressSkinUiTweenController::_inverseProgressImage)
        .Field("_rewardImage", &ProgressSkinUiTweenController::_rewardImage)
        .Field("_progressText", &ProgressSkinUiTweenController::_progressText)
        .Field("_skinInfoText", &ProgressSkinUiTweenController::_skinInfoText)
        .Field("_hasRewardSwitcher", &ProgressSkinUiTweenController::_hasRewardSwitcher)
        .Field("_noRewardDynamicUiElementSequence", &ProgressSkinUiTweenController::_noRewardDynamicUiElementSequence)
        .Field("_stopFillingDynamicUiElementSequence", &ProgressSkinUiTweenController::_stopFillingDynamicUiElementSequence)
        .Field("_completeDynamicUiElementSequence", &ProgressSkinUiTweenController::_completeDynamicUiElementSequence)
        .Field("_completeFillingDelay", &ProgressSkinUiTweenController::_completeFillingDelay)
        .Field("_completeSkinProgressImpact", &ProgressSkinUiTweenController::_completeSkinProgressImpact)
        .Field("_completedProgressSwitchableUiElement", &ProgressSkinUiTweenController::_completedProgressSwitchableUiElement)
        .Field("_addProgressCount", &ProgressSkinUiTweenController::_addProgressCount)
        .Field("_addProgressButton", &ProgressSkinUiTweenController::_addProgressButton);

} // namespace qv
