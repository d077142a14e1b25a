#pragma once
// The revive offer after the crowd ran empty past a checkpoint: a countdown, a rewarded video
// that revives, and a skip. It answers once, through its show data's callback.

#include <functional>
#include <memory>

#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "platform/tween/Tween.h"
#include "ui/ScreenBaseShowInfo.h"
#include "ui/screens/ScreenBase.h"

namespace engine {
class Button;
class Text;
struct TypeRegistration;
} // namespace engine

namespace qv {

class SoundSettings;
class TapticSettings;

// Answered with true when the player revived, false otherwise.
class ReviveScreenShowInfo : public ScreenBaseShowInfo {
public:
    std::function<void(bool)> Callback;
};

class ReviveScreen : public ScreenBase {
public:
    void Create() override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    int TimerValue() const { return _timerValue; }
    void SetTimerValue(int value);
    bool IsCountdownRunning() const { return _timerTween.IsPlaying(); }

    // Content data.
    engine::Ref<engine::Button> _reviveButton;
    engine::Ref<engine::Button> _skipButton;
    float _timeToAutoHidePopup = 5;
    engine::Ref<engine::Text> _timerText;

private:
    static const engine::TypeRegistration reflection;
    void StartCountdown();
    void OnReviveClicked();
    void OnSkipClicked();
    void Answer(bool isSuccess);
    void Unwire();

    engine::Tween _timerTween;
    int _timerValue = -1;
    std::shared_ptr<SoundSettings> _soundSettings;
    std::shared_ptr<TapticSettings> _tapticSettings;
    engine::Ref<engine::Button> _wiredRevive;
    engine::Ref<engine::Button> _wiredSkip;
    engine::SubscriptionToken _reviveToken = 0;
    engine::SubscriptionToken _skipToken = 0;
    // A video answer belongs to the show it was asked in.
    int _showId = 0;
};

} // namespace qv
