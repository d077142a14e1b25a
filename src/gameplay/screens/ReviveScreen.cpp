/*
 * Runs a countdown against two buttons and reports one result. The revive button pauses the timer
 * for a video, whose success answers true; a skip or the end of the countdown answers false. All
 * of them meet in Answer, which stops the timer, unwires the buttons, hides the screen and then
 * calls the callback from the show data. A changed _showId makes late video answers void.
 */
#include "gameplay/screens/ReviveScreen.h"

#include <cmath>
#include <string>

#include "audio/SfxAudioSystem.h"
#include "core/content/ConfigLookup.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Text.h"
#include "services/ads/AdvertisementManager.h"
#include "services/haptics/TapticManager.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

namespace {

// Takes settings cached in Create; when they are missing the tap simply has no impact.
void Impact(const std::shared_ptr<TapticSettings>& settings, ImpactFeedback (TapticSettings::*which)() const) {
    if (settings) TapticManager::Instance()->Impact(((*settings).*which)());
}

} // namespace

void ReviveScreen::Create() {
    ScreenBase::Create();
    _tapticSettings = ConfigLookup::Get<TapticSettings>();
    _soundSettings = ConfigLookup::Get<SoundSettings>();
}

void ReviveScreen::Show() {
    ScreenBase::Show();
    ++_showId;
    StartCountdown();
    Unwire();
    engine::Ref<ReviveScreen> self(this);
    if (engine::Button* revive = _reviveButton.Get()) {
        _wiredRevive = revive;
        _reviveToken = revive->onClick.Subscribe([self] {
            if (self) self->OnReviveClicked();
        });
    }
    if (engine::Button* skip = _skipButton.Get()) {
        _wiredSkip = skip;
        _skipToken = skip->onClick.Subscribe([self] {
            if (self) self->OnSkipClicked();
        });
    }
}

void ReviveScreen::Hide() {
    ScreenBase::Hide();
    Unwire();
    if (_timerTween.IsActive()) _timerTween.Kill();
}

void ReviveScreen::StartCountdown() {
    // A tween left from an earlier show would keep writing the number and could answer for this
    // show.
    if (_timerTween.IsActive()) _timerTween.Kill();
    SetTimerValue(static_cast<int>(_timeToAutoHidePopup));
    engine::Ref<ReviveScreen> self(this);
    const float total = _timeToAutoHidePopup;
    // The value runs from 1 down to 0 on game time; the number shown is the seconds left, rounded up.
    _timerTween = engine::Tweens::ToProgress(
        [self, total](float progress) {
            // With 5 seconds in total, progress 0.5 leaves 2.5 and shows 3; 0 appears only at the
            // very end.
            if (self) self->SetTimerValue(static_cast<int>(std::ceil(total * (1 - progress))));
        },
        total);
    // The link ties the tween to this game object, and linear easing keeps the number in step with
    // real seconds of the countdown.
    _timerTween.SetEase(engine::Ease::Linear).SetLink(gameObject()).OnComplete([self] {
        if (self) self->Answer(false);
    });
}

void ReviveScreen::SetTimerValue(int value) {
    // The tween calls this on each update, so without the check the text would be rebuilt and the
    // sound replayed every time instead of once per number.
    if (value == _timerValue) return;
    _timerValue = value;
    if (engine::Text* text = _timerText.Get()) text->SetText(std::to_string(value));
    // Zero is silent, as the countdown is over by then.
    if (value != 0 && _soundSettings && _soundSettings->ReviveTimerChangeValueSound())
        SfxAudioSystem::Instance()->Play(_soundSettings->ReviveTimerChangeValueSound());
}

void ReviveScreen::OnReviveClicked() {
    Impact(_tapticSettings, &TapticSettings::ReviveButtonFeedBack);
    // Paused rather than killed, so a refused video resumes with the time that was left and the
    // offer cannot expire during the video.
    if (_timerTween.IsActive()) _timerTween.Pause();
    engine::Ref<ReviveScreen> self(this);
    const int showId = _showId;
    AdvertisementManager::Instance()->ShowVideo(
        [self, showId](bool isSuccess) {
            // An answer for a show that already ended changes nothing.
            if (!self || self->_showId != showId || !self->IsActive) return;
            if (isSuccess)
                self->Answer(true);
            else if (self->_timerTween.IsActive())
                self->_timerTween.Play();
        },
        SnakeCaseScreenName());
}

void ReviveScreen::OnSkipClicked() {
    Impact(_tapticSettings, &TapticSettings::NoThanksButtonFeedBack);
    // The skip is answered before the interstitial is requested, so the result does not depend on
    // the ad, and no callback is needed.
    Answer(false);
    AdvertisementManager::Instance()->ShowInterstitial(SnakeCaseScreenName(), nullptr);
}

// Common end of the video, the skip and the countdown. The timer is killed first, so it cannot
// complete and answer again.
void ReviveScreen::Answer(bool isSuccess) {
    if (_timerTween.IsActive()) _timerTween.Kill();
    // One answer per show: later taps and a late video answer are ignored.
    Unwire();
    // Makes a video answer still pending for this show fail its id check.
    ++_showId;
    // Held before the screen is hidden, so the callback stays alive whatever hiding does to the
    // show data.
    std::shared_ptr<ScreenBaseShowInfo> data = ShowData();
    ScreensManager::Instance()->HideScreen(this);
    // The callback runs last, when this screen is already hidden, so it may open another screen.
    // Show data of another type or an empty callback means no one is told.
    if (auto* info = dynamic_cast<ReviveScreenShowInfo*>(data.get()))
        if (info->Callback) info->Callback(isSuccess);
}

// Uses the wired buttons and resets them, so Show, Hide, Answer and OnDestroy can each call it in
// any order.
void ReviveScreen::Unwire() {
    if (engine::Button* revive = _wiredRevive.Get()) revive->onClick.Unsubscribe(_reviveToken);
    if (engine::Button* skip = _wiredSkip.Get()) skip->onClick.Unsubscribe(_skipToken);
    _wiredRevive = _wiredSkip = nullptr;
    _reviveToken = _skipToken = 0;
}

void ReviveScreen::OnDestroy() {
    Unwire();
    if (_timerTween.IsActive()) _timerTween.Kill();
    ScreenBase::OnDestroy();
}

const engine::TypeRegistration ReviveScreen::reflection =
    engine::TypeBuilder<ReviveScreen, ScreenBase>()
        .Field("_reviveButton", &ReviveScreen::_reviveButton)
        .Field("_skipButton", &ReviveScreen::_skipButton)
        .Field("_timeToAutoHidePopup", &ReviveScreen::_timeToAutoHidePopup)
        .Field("_timerText", &ReviveScreen::_timerText);

} // namespace qv
