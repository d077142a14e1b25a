/*
 * Runs the skin progress bar of a screen and the popup in which a finished skin is claimed or
 * skipped. Initialize takes the reward, Show paints the gathered progress and may add a step, and
 * Hide lets the reward go. A step is stored with the reward at once, while the bar follows through
 * a delay and then a tween. The popup reaches the reward's claim and skip through callbacks in its
 * show data. Both classes count shows in _showId, and a video answer from an earlier show is
 * dropped.
 */
#include "economy/skins/ProgressSkinUiController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/singletons/DelayManager.h"
#include "economy/skins/CharacterSkinController.h"
#include "economy/skins/ISkinReward.h"
#include "economy/skins/SkinButtons.h"
#include "levels/CommonStatisticsManagerData.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/text/Text.h"
#include "services/ads/AdvertisementManager.h"
#include "services/haptics/TapticManager.h"
#include "gameplay/conditions/ExistingService.h"
#include "ui/ImageUniversal.h"
#include "ui/TextFormatValue.h"
#include "ui/TextUniversal.h"

namespace qv {

namespace {

// The tolerance is relative: near 1, values closer than about 0.000001 count as equal. The tiny
// absolute floor matters at zero, where the relative part is 0 and the strict comparison would
// call 0 and 0 different.
bool Approximately(float a, float b) {
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::min());
}

} // namespace

// Without a positive requirement the bar is full, which also avoids dividing by zero. Otherwise 30
// gathered of 40 gives 0.75, and 50 of 40 is held at 1.
float ProgressSkinFill(const ISkinReward& reward) {
    const int required = reward.GetSkinInfo(SkinGetType::PercentProgress).Value;
    if (required <= 0) return 1;
    const int gathered = reward.GetSkinProgressInfo(SkinGetType::PercentProgress).Value;
    return std::clamp(static_cast<float>(gathered) / static_cast<float>(required), 0.f, 1.f);
}

void ProgressSkinUiController::Create() { _hasInverseProgressImage = static_cast<bool>(_inverseProgressImage); }

void ProgressSkinUiController::Initialize(const ScreenBaseShowInfo* info) {
    // Null or data of another kind ends here and leaves the earlier reward and switcher state in
    // place.
    const auto* skinInfo = dynamic_cast<const IUiProgressSkinInfo*>(info);
    if (!skinInfo) return;
    _reward = skinInfo->Reward();
    _emptyRewardSwitcher.SwitchFullActivity(false);
    _emptyRewardSwitcher.SwitchActivity(!_reward);
}

void ProgressSkinUiController::Show() {
    _isCompleted = false;
    // A new number makes video answers and delayed fills begun in an earlier show recognisable as
    // stale.
    ++_showId;
    // With no reward nothing can be gathered, so the state is already settled: collected, with an
    // empty target and no buttons listened to.
    if (!_reward) {
        _isCollected = true;
        _targetFillAmount = 0;
        return;
    }
    Listen(true);
    // Painting the old amount first matters, because the animation starts from the image's current
    // fill. With 20 of 100 gathered and a step of 25, the bar is set to 0.2 here and AddProgress
    // then moves it towards 0.45. Refresh also marks the state collected, which is why manual mode
    // clears that flag afterwards.
    Refresh();
    if (_isAutomaticControl)
        AddProgress();
    else
        _isCollected = false;
    // Every entry is applied, not just the matching one, so that the switchables of other skin
    // types are turned off.
    for (const ProgressSkinInfo& info : _infos) info.ApplyData(_reward->SkinType(), _newSkinText.Get(), _illustrationImage.Get());
}

void ProgressSkinUiController::Hide() {
    // Forgets the chosen settings so that the next use picks them again from the screen count of
    // that time.
    _currentSkinSettings = nullptr;
    Listen(false);
    // An unclaimed full bar without a popup to claim it is lost; a new target is drawn.
    if (_isCompleted && !HasProgressSkinScreen() && _reward) _reward->ResetProgressSkin();
    // Stopped before the reward is let go, so that no fill keeps running for a hidden screen.
    StopAnimation();
    _showCallback = nullptr;
    _reward = nullptr;
    ++_showId;
}

// Hide may have run already; both calls do nothing when there is nothing left to undo.
void ProgressSkinUiController::OnDestroy() {
    Listen(false);
    StopAnimation();
}

// The flag keeps subscriptions paired: a repeated call with the same value returns at once, so a
// click is never handled twice. The buttons must not be exchanged while listening, as the same
// references are used to unsubscribe.
void ProgressSkinUiController::Listen(bool isListening) {
    if (_isListening == isListening) return;
    _isListening = isListening;
    struct Entry {
        engine::Button* button;
        void (ProgressSkinUiController::*handler)();
    };
    for (const Entry& entry : {Entry{_addProgressButton.Get(), &ProgressSkinUiController::OnAddProgressClicked},
                               Entry{_addSkinButton.Get(), &ProgressSkinUiController::OnAddSkinClicked},
                               Entry{_skipButton.Get(), &ProgressSkinUiController::OnSkipClicked}}) {
        if (!entry.button) continue;
        if (isListening)
            entry.button->onClick.Subscribe(this, entry.handler);
        else
            entry.button->onClick.Unsubscribe(this, entry.handler);
    }
}

// Picks the first entry whose number is not below the count of opened skin screens, so the list
// has to be in ascending order. With entries 3 and 10, a count of 2 gives the first, 5 the second,
// and 20 falls through to the last. The cache points into the vector: adding or removing entries
// while it is set would leave it dangling.
CurrentSkinScreenSettings* ChooseSkinScreenSettings(std::vector<CurrentSkinScreenSettings>& list,
                                                    CurrentSkinScreenSettings*& cache) {
    if (cache) return cache;
    if (list.empty()) return nullptr;
    for (auto& entry : list)
        if (entry.NumberScreenSkinSettings >= CommonStatisticsManagerData::OpenedGettingSkinsScreenCount) {
            cache = &entry;
            return cache;
        }
    cache = &list.back();
    return cache;
}

// The fallback is a static, so the returned reference stays valid after the call. It covers both a
// missing entry and an entry without settings.
const ProgressSkinSettings& SkinScreenSettingsOf(const CurrentSkinScreenSettings* entry) {
    static const ProgressSkinSettings defaults;
    return entry && entry->SkinSettings ? *entry->SkinSettings : defaults;
}

// The choice is kept until Hide, so the step, the text format and the ad placements of one show
// come from the same entry even if the count moves on.
CurrentSkinScreenSettings* ProgressSkinUiController::CurrentSkinScreenSetting() {
    return ChooseSkinScreenSettings(_infoSkinScreenSettings, _currentSkinSettings);
}

const ProgressSkinSettings& ProgressSkinUiController::Settings() { return SkinScreenSettingsOf(CurrentSkinScreenSetting()); }

int ProgressSkinUiController::Step() { return Settings().ProgressForAdd; }

// Looks ahead without changing anything: 75 gathered plus a step of 25 meets a requirement of 100,
// so the next fill is the final one.
bool ProgressSkinUiController::IsNextFillIsFinal() {
    if (!_reward) return false;
    return _reward->GetSkinProgressInfo(SkinGetType::PercentProgress).Value + Step() >=
           _reward->GetSkinInfo(SkinGetType::PercentProgress).Value;
}

// Compares the fill the last step is heading for, not what the bar shows at this moment, so it can
// be true while the animation still runs.
bool ProgressSkinUiController::IsTargetCompleted() const { return Approximately(_targetFillAmount, 1); }

// The inverse image shows what is left: a fill of 0.3 gives it 0.7. Either image may be absent.
void ProgressSkinUiController::SetFill(float value) {
    if (engine::Image* image = _progressImage.Get()) image->SetFillAmount(value);
    if (engine::Image* inverse = _inverseProgressImage.Get()) inverse->SetFillAmount(1 - value);
}

void ProgressSkinUiController::SetText(int value) {
    engine::Text* text = _progressText.Get();
    if (!text) return;
    std::string format = Settings().ProgressTextFormat;
    std::string translated;
    // The authored format is first tried as a localisation term. Without a translation, or with an
    // empty one, the string itself serves as the format.
    if (engine::LocalizationManager::TryGetTranslation(format, translated) && !translated.empty()) format = translated;
    text->SetText(TextFormatValue::Format(format, {value, false}));
}

void ProgressSkinUiController::Refresh() {
    if (!_reward) return;
    const int required = _reward->GetSkinInfo(SkinGetType::PercentProgress).Value;
    const int gathered = _reward->GetSkinProgressInfo(SkinGetType::PercentProgress).Value;
    SetFill(ProgressSkinFill(*_reward));
    // The upper bound is raised to at least 0 because std::clamp needs its bounds in order.
    // Progress beyond the requirement is not shown: 130 of 100 reads as 100.
    SetText(std::clamp(gathered, 0, std::max(required, 0)));
    // Decided on the whole numbers, not on the fill, so rounding cannot affect whether the skin
    // counts as finished.
    const bool completed = _reward->IsProgressCompleted(SkinGetType::PercentProgress);
    _completedProgressSwitcher.SwitchActivity(completed);
    if (engine::Image* image = _rewardImage.Get()) image->sprite = completed ? _reward->Sprite() : _reward->InactiveSprite();
    _isCompleted = completed;
    // Collected here means that the display has caught up with the stored progress. AddProgress
    // clears the flag, and the Refresh at the end of its animation sets it again.
    _isCollected = true;
}

void ProgressSkinUiController::AddProgress() {
    if (!_reward) {
        _isCollected = true;
        _targetFillAmount = 0;
        return;
    }
    _isCollected = false;
    // The last argument keeps ownership out of it: even a step that fills the bar only stores
    // progress, and the skin is claimed separately through a button or the popup.
    _reward->Collect(SkinValue(Step(), SkinGetType::PercentProgress, "percent_progress", false), false);
    // The step is the family's at once; the bar only catches up. A player who goes on before it
    // has finished still meets the finished skin.
    _isCompleted = _reward->IsProgressCompleted(SkinGetType::PercentProgress);
    RefreshWithAnimation();
}

// An animation is either waiting in the delay or running as a tween, so both handles are dealt
// with. DelayManager is asked for only when a delay is pending.
void ProgressSkinUiController::StopAnimation() {
    if (_delayFillRoutine) DelayManager::Instance()->StopExecuter(_delayFillRoutine);
    _delayFillRoutine = {};
    _fillTweener.Kill();
    _fillTweener = {};
}

// Needs a reward, as it is dereferenced without a check; AddProgress has tested it.
void ProgressSkinUiController::RefreshWithAnimation() {
    // A second step during a running fill replaces that fill and starts from wherever the bar has
    // got to, so two tweens never drive the image together.
    StopAnimation();
    const float target = ProgressSkinFill(*_reward);
    _targetFillAmount = target;
    const float current = _progressImage ? _progressImage->fillAmount : 0.f;
    // When the bar is already at its target the tween gets no length but is still created, because
    // the final Refresh and the OnCompleteFilling event hang on its completion.
    const float duration = Approximately(current, target) ? 0.f : _animationFillTime;
    const int required = std::max(_reward->GetSkinInfo(SkinGetType::PercentProgress).Value, 0);
    engine::Ref<ProgressSkinUiController> self(this);
    const int showId = _showId;
    _delayFillRoutine = DelayManager::Instance()->ExecuteInTimeUnscaled(_animationDelayToFill, [self, showId, current, target, duration, required] {
        // The delay may end after the object is gone or in a later show; either way the fill must
        // not start.
        if (!self || self->_showId != showId) return;
        self->_delayFillRoutine = {};
        self->_fillTweener = engine::Tweens::ToProgress(
                                 [self, current, target, required](float t) {
                                     if (!self) return;
                                     // Halfway from 0.2 to 0.45 the bar stands at 0.325. With 100
                                     // required, the text then reads 32, since the conversion
                                     // drops the fraction.
                                     const float v = current + (target - current) * t;
                                     self->SetFill(v);
                                     self->SetText(static_cast<int>(static_cast<float>(required) * v));
                                 },
                                 duration)
                                 .SetEase(engine::Ease::Linear)
                                 .SetUpdate(true)
                                 .SetLink(self.Get())
                                 .OnComplete([self, showId] {
                                     if (!self || self->_showId != showId) return;
                                     // Cleared before the event, so that a listener which adds
                                     // another step keeps the handle of the animation it starts.
                                     self->_fillTweener = {};
                                     TapticManager::Instance()->Impact(self->_completeSkinProgressImpact);
                                     // The tween moves only the fill and the number. This sets the
                                     // exact final values along with the completed switcher and
                                     // the reward sprite.
                                     self->Refresh();
                                     self->OnCompleteFilling.Invoke();
                                 });
    });
}

void ProgressSkinUiController::ShowProgress(std::function<void()> callback) {
    _showCallback = std::move(callback);
    // Without a popup there is nothing to wait for, so the event and the caller's callback run
    // before this returns.
    if (!HasProgressSkinScreen()) {
        OnShowProgressScreen.Invoke();
        InvokeShowEvent();
        return;
    }
    auto info = std::make_shared<CommonProgressSkinScreenInfo>();
    info->_reward = _reward;
    engine::Ref<ProgressSkinUiController> self(this);
    // The popup may answer after this screen went: the skin is granted all the same.
    std::shared_ptr<ISkinReward> reward = _reward;
    // Completion goes through the screen because the listeners belong to it, so it is dropped when
    // the screen is gone. The claim and skip callbacks hold the reward itself and do not depend on
    // the screen.
    info->CompleteCallback = [self] {
        if (self) self->InvokeCompleteEvent();
    };
    info->CollectCallback = [reward] {
        if (!reward) return;
        reward->Collect();
        reward->Use();
        reward->ResetProgressSkin();
    };
    info->SkipCallback = [reward] {
        if (reward) reward->ResetProgressSkin();
    };
    ScreensManager* screens = ScreensManager::Instance();
    // A popup set directly takes precedence over the one named by class.
    if (CommonProgressSkinScreen* popup = _progressSkinScreen.Get())
        screens->ShowPopup(popup, info);
    else
        screens->ShowPopup(engine::ClassRef(_progressSkinScreenType), info);
    // The popup's own answer is the flow's end: nothing of it is left to be lost on hide.
    _isCompleted = false;
    OnShowProgressScreen.Invoke();
}

void ProgressSkinUiController::InvokeShowEvent() {
    // The callback runs from a local variable, so it can store a new _showCallback without
    // destroying the function being executed.
    if (std::function<void()> shown = std::move(_showCallback)) shown();
}

void ProgressSkinUiController::InvokeCompleteEvent() {
    OnProgressScreenCompleted.Invoke();
    // Listeners serve one completion and must subscribe again for the next. One added while the
    // event is being raised is cleared as well.
    OnProgressScreenCompleted.Clear();
}

// Ownership comes first, then use, and the progress is reset last, once the skin no longer depends
// on it.
void ProgressSkinUiController::CollectReward() {
    if (!_reward) return;
    _reward->Collect();
    _reward->Use();
    _reward->ResetProgressSkin();
}

void ProgressSkinUiController::SkipReward() {
    if (_reward) _reward->ResetProgressSkin();
}

void ProgressSkinUiController::OnAddProgressClicked() {
    engine::Ref<ProgressSkinUiController> self(this);
    // The video ends later, perhaps after this screen was hidden or shown for another reward. The
    // noted number keeps such an answer from adding a step to the wrong show.
    const int showId = _showId;
    AdvertisementManager::Instance()->ShowVideo(
        [self, showId](bool isSuccess) {
            if (isSuccess && self && self->_showId == showId) self->AddProgress();
        },
        Settings().AddProgressAdPlacement);
}

void ProgressSkinUiController::OnAddSkinClicked() {
    engine::Ref<ProgressSkinUiController> self(this);
    const int showId = _showId;
    AdvertisementManager::Instance()->ShowVideo(
        [self, showId](bool isSuccess) {
            if (!isSuccess || !self || self->_showId != showId) return;
            // CollectReward resets the progress itself. With the flag still set, a Hide triggered
            // by the completion listeners could reset it a second time.
            self->_isCompleted = false;
            self->CollectReward();
            self->InvokeCompleteEvent();
        },
        Settings().AddSkinAdPlacement);
}

void ProgressSkinUiController::OnSkipClicked() {
    // Taken and released here: the listeners of the completion finish the screen.
    ScreensManager* screens = ScreensManager::Instance();
    const ScreensManager::BlockToken block = screens->BlockUi(ScreenBlockType::Default);
    // Cleared for the same reason as after a claim: SkipReward does the reset, and Hide must not
    // repeat it.
    _isCompleted = false;
    SkipReward();
    InvokeCompleteEvent();
    // The listeners may have taken the screens manager down, so its existence is checked again and
    // the pointer from above is not reused.
    if (ExistingService<ScreensManager>()) ScreensManager::Instance()->UnBlockUi(block);
}

// --- the popup --------------------------------------------------------------------------------

void CommonProgressSkinScreen::Initialize(std::shared_ptr<ScreenBaseShowInfo> data) {
    PopupBase::Initialize(data);
    auto info = std::dynamic_pointer_cast<CommonProgressSkinScreenInfo>(data);
    // Data of another kind leaves the popup's earlier state as it was, apart from what the base
    // class did with it.
    if (!info) return;
    _showInfo = info;
    _reward = info->_reward;
    _isGranted = false;
    _isFinishing = false;
    ++_showId;
    // The popup can be shown again, and a granted claim left this button disabled.
    if (engine::Button* get = _getButton.Get()) get->interactable = true;
    for (const auto& ref : _characterSkinControllers) {
        CharacterSkinControllerBase* controller = ref.Get();
        if (!controller) continue;
        // The old look is cleared before the controller is set up and dressed, so nothing of the
        // previous reward carries over. Without a reward the controller is given a null skin.
        controller->ClearSkin();
        controller->Initialize();
        controller->SetSkin(_reward ? _reward->SkinInfo() : nullptr, _shouldDisableOtherSkins);
    }
    if (_reward)
        for (const ProgressSkinInfo& entry : _uiInfos) entry.ApplyData(_reward->SkinType(), _newSkinText.Get(), _illustrationImage.Get());
}

void CommonProgressSkinScreen::ListenButtons(bool isListening) {
    if (_isListening == isListening) return;
    _isListening = isListening;
    ListenClick(_getButton.Get(), this, &CommonProgressSkinScreen::OnGetClicked, isListening);
    ListenClick(_skipButton.Get(), this, &CommonProgressSkinScreen::OnSkipClicked, isListening);
}

void CommonProgressSkinScreen::Show() {
    PopupBase::Show();
    ListenButtons(true);
}

void CommonProgressSkinScreen::Hide() {
    PopupBase::Hide();
    // Undoes the Initialize of each controller, which runs again when the popup next gets its
    // data.
    for (const auto& ref : _characterSkinControllers)
        if (CharacterSkinControllerBase* controller = ref.Get()) controller->Dispose();
    ListenButtons(false);
    // A token is still held here only if the popup goes before InvokeCallback has taken it over.
    // Releasing it keeps the interface from staying blocked.
    if (_blockToken && ExistingService<ScreensManager>()) ScreensManager::Instance()->UnBlockUi(_blockToken);
    _blockToken = 0;
    _reward = nullptr;
    ++_showId;
}

void CommonProgressSkinScreen::OnGetClicked() {
    // Once the skin is granted or the popup is finishing, further presses are ignored, so a claim
    // and a skip cannot both go through.
    if (_isGranted || _isFinishing) return;
    engine::Ref<CommonProgressSkinScreen> self(this);
    const int showId = _showId;
    AdvertisementManager::Instance()->ShowVideo(
        [self, showId](bool isSuccess) {
            // A refused video changes nothing: the popup stays for another try.
            if (!isSuccess || !self || self->_showId != showId || self->_isGranted) return;
            // Set before the claim, so that if two videos were started by quick presses, the
            // second answer finds the skin granted and stops.
            self->_isGranted = true;
            if (engine::Button* get = self->_getButton.Get()) get->interactable = false;
            self->CollectReward();
            // The skin is granted by now, so a hide during this wait cannot lose it; only the
            // finishing step is dropped. The wait uses unscaled time and runs on while the game's
            // time is slowed.
            DelayManager::Instance()->ExecuteInTimeUnscaled(self->_hideDelay, [self, showId] {
                if (self && self->_showId == showId) self->InvokeCallback();
            });
        },
        _addSkinAdPlacement);
}

void CommonProgressSkinScreen::OnSkipClicked() {
    if (_isGranted || _isFinishing) return;
    // A block is taken only when none is held, since a single token is kept and released once.
    if (!_blockToken) _blockToken = ScreensManager::Instance()->BlockUi(ScreenBlockType::Default);
    if (_showInfo && _showInfo->SkipCallback) _showInfo->SkipCallback();
    InvokeCallback();
}

void CommonProgressSkinScreen::InvokeCallback() {
    if (_isFinishing) return;
    // Limits each show to one finish; Initialize clears the flag for the next.
    _isFinishing = true;
    if (!_blockToken) _blockToken = ScreensManager::Instance()->BlockUi(ScreenBlockType::Default);
    // What this show's data asks for is kept: a hide in between must not lose the answer.
    std::shared_ptr<CommonProgressSkinScreenInfo> info = _showInfo;
    // The token moves into a local before the popup closes. Hide releases whatever _blockToken
    // holds, and the interface has to stay blocked until the delay below is over.
    const ScreensManager::BlockToken block = _blockToken;
    _blockToken = 0;
    engine::Ref<CommonProgressSkinScreen> self(this);
    PreFinishCallback();
    DelayManager::Instance()->ExecuteInTimeUnscaled(_invokeDelay, [self, info, block] {
        // The block is lifted before the completion runs, so whatever its listeners open is not
        // held back by this popup's token. No show number is checked, because the answer must
        // arrive even after the popup is closed.
        if (ExistingService<ScreensManager>()) ScreensManager::Instance()->UnBlockUi(block);
        if (info && info->CompleteCallback) info->CompleteCallback();
        (void)self;
    });
}

void CommonProgressSkinScreen::FinishCallback() {
    if (_showInfo && _showInfo->CompleteCallback) _showInfo->CompleteCallback();
}

// The popup never touches the reward's ownership itself; what a claim does is decided by whoever
// filled the show data.
void CommonProgressSkinScreen::CollectReward() {
    if (_showInfo && _showInfo->CollectCallback) _showInfo->CollectCallback();
}

void CommonProgressSkinScreen::PreFinishCallback() {
    // With the flag off, the popup stays open while the completion runs.
    if (_shouldHideAfterComplete) ClosePopup();
}

const engine::TypeRegistration ProgressSkinSettings::reflection =
    engine::TypeBuilder<ProgressSkinSettings, engine::ScriptableObject>()
        .Field("ProgressForAdd", &ProgressSkinSettings::ProgressForAdd)
        .Field("ProgressTextFormat", &ProgressSkinSettings::ProgressTextFormat)
        .Field("AddProgressAdPlacement", &ProgressSkinSettings::AddProgressAdPlacement)
        .Field("AddSkinAdPlacement", &ProgressSkinSettings::AddSkinAdPlacement);
QV_REFLECT_RECORD(CurrentSkinScreenSettings)
    .Field("NumberScreenSkinSettings", &CurrentSkinScreenSettings::NumberScreenSkinSettings)
    .Field("SkinSettings", &CurrentSkinScreenSettings::SkinSettings);

// Covers the authored fields only. Running state such as _reward, _showId and _targetFillAmount is
// left out and is set by Initialize, Show and the animation.
const engine::TypeRegistration ProgressSkinUiController::reflection =
    engine::TypeBuilder<ProgressSkinUiController, engine::Behaviour>()
        .Field("_progressImage", &ProgressSkinUiController::_progressImage)
        .Field("_inverseProgressImage", &ProgressSkinUiController::_inverseProgressImage)
        .Field("_rewardImage", &ProgressSkinUiController::_rewardImage)
        .Field("_progressText", &ProgressSkinUiController::_progressText)
        .Field("_completeSkinProgressImpact", &ProgressSkinUiController::_completeSkinProgressImpact)
        .Field("_completedProgressSwitcher", &ProgressSkinUiController::_completedProgressSwitcher)
        .Field("_addProgressButton", &ProgressSkinUiController::_addProgressButton)
        .Field("_addSkinButton", &ProgressSkinUiController::_addSkinButton)
        .Field("_skipButton", &ProgressSkinUiController::_skipButton)
        .Field("_isAutomaticControl", &ProgressSkinUiController::_isAutomaticControl)
        .Field("_animationDelayToFill", &ProgressSkinUiController::_animationDelayToFill)
        .Field("_animationFillTime", &ProgressSkinUiController::_animationFillTime)
        .Field("_emptyRewardSwitcher", &ProgressSkinUiController::_emptyRewardSwitcher)
        .Field("_progressSkinScreen", &ProgressSkinUiController::_progressSkinScreen)
        .Field("_progressSkinScreenType", &ProgressSkinUiController::_progressSkinScreenType)
        .Field("_infoSkinScreenSettings", &ProgressSkinUiController::_infoSkinScreenSettings)
        .Field("_newSkinText", &ProgressSkinUiController::_newSkinText)
        .Field("_illustrationImage", &ProgressSkinUiController::_illustrationImage)
        .Field("_infos", &ProgressSkinUiController::_infos);

// Here too the running state, such as _showInfo, _isGranted and _blockToken, is not registered.
const engine::TypeRegistration CommonProgressSkinScreen::reflection =
    engine::TypeBuilder<CommonProgressSkinScreen, PopupBase>()
        .Field("_characterSkinControllers", &CommonProgressSkinScreen::_characterSkinControllers)
        .Field("_getButton", &CommonProgressSkinScreen::_getButton)
        .Field("_skipButton", &CommonProgressSkinScreen::_skipButton)
        .Field("_addSkinAdPlacement", &CommonProgressSkinScreen::_addSkinAdPlacement)
        .Field("_invokeDelay", &CommonProgressSkinScreen::_invokeDelay)
        .Field("_shouldHideAfterComplete", &CommonProgressSkinScreen::_shouldHideAfterComplete)
        .Field("_hideDelay", &CommonProgressSkinScreen::_hideDelay)
        .Field("_shouldDisableOtherSkins", &CommonProgressSkinScreen::_shouldDisableOtherSkins)
        .Field("_newSkinText", &CommonProgressSkinScreen::_newSkinText)
        .Field("_illustrationImage", &CommonProgressSkinScreen::_illustrationImage)
        .Field("_uiInfos", &CommonProgressSkinScreen::_uiInfos);

} // namespace qv
