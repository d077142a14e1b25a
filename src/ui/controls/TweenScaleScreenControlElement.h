#pragma once
// A control element revealed by a scale tween after a delay; it counts as shown (and releases
// the elements waiting for it) only once the tween has completed. A hide cancels both the
// running tween and a start still waiting for its delay.

#include "platform/animation/AnimationCurve.h"
#include "platform/tween/Tween.h"
#include "ui/controls/ScreenControlElementBase.h"

namespace qv {

class TweenScaleScreenControlElement : public ScreenControlElementBase {
public:
    bool CanShown() const override { return CanShow() && !_isPlaying; }
    void Show() override;
    void Hide() override;
    void TryFinishStartShow() override;

    engine::AnimationCurve& ShowCurve() { return _showCurve; }
    void Setup(float delay, float additionalShowDelay, float startValue, float endValue, float showDuration,
               bool shouldIgnoreTimeScale = true);
    bool IsPlaying() const { return _isPlaying; }
    void OnDestroy() override;

private:
    static const engine::TypeRegistration reflection;
    void StartScaleTween();
    void KillTweens();

    float _delay = 0;
    float _additionalShowDelay = 0;
    float _startValue = 0;
    float _endValue = 1;
    engine::AnimationCurve _showCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float _showDuration = 0;
    bool _shouldIgnoreTimeScale = true;
    engine::Tween _tweener;
    // The pending delayed start, so a hide can cancel it.
    engine::Tween _delayedStart;
    bool _isSkipWaitElements = false;
    bool _isPlaying = false;
};

} // namespace qv
