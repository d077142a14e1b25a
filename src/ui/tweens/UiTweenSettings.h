#pragma once
// One authored animated property of the UI: between which two values (the start values are
// the hidden look, the target values the shown look), how long, after which delay, with which
// easing and on which clock. Each concrete settings class builds its own tween class for one
// target object. Settings objects are shared: whatever writes into one after set-up changes
// what the next play does.

#include <memory>

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "ui/tweens/IUiAnimationTween.h"
#include "ui/tweens/UiEaseTable.h"

namespace engine {
class GameObject;
}

namespace qv {

class UiTweenSettings : public std::enable_shared_from_this<UiTweenSettings> {
public:
    virtual ~UiTweenSettings() = default;

    float Duration = 0;
    float Delay = 0;
    // Easing identifiers (see UiEaseTable): 0 switches the tween off for that direction, 37
    // follows the curve, anything else is a standard ease.
    int Ease = UiEaseTable::Custom;
    engine::AnimationCurve Curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Negative: as when showing.
    float HideDuration = -1;
    float HideDelay = -1;
    int HideEase = UiEaseTable::Custom;
    engine::AnimationCurve HideCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    TweenSequenceType SequenceType = TweenSequenceType::Parallel;
    bool IsUnscaled = true;
    bool IsResetOnStart = true;
    // Empty: the element's own object.
    engine::Ref<engine::GameObject> Target;

    // Builds this pair's tween for the target. Settings must be owned by a shared_ptr.
    virtual std::shared_ptr<IUiAnimationTween> TweenImplementation(engine::GameObject* target) = 0;
    // Delay and clock for every type; the easing for Target and Start only.
    virtual void SetTweenParams(engine::Tween& tween, AnimationTargetValueType type) const;
    // Authoring check; nothing in the running game calls it.
    virtual void Validate(engine::GameObject* owner) { (void)owner; }

    bool CanPlay(AnimationTargetValueType type) const;
    float GetDuration(AnimationTargetValueType type) const;
    float GetDelay(AnimationTargetValueType type) const;
    // A standard ease for a known identifier other than 0 and 37; the curve otherwise (an
    // identifier outside the table is logged once per call and plays the curve).
    static void SetEase(engine::Tween& tween, int ease, const engine::AnimationCurve& curve);

protected:
    template <typename S> std::shared_ptr<S> Self() { return std::static_pointer_cast<S>(shared_from_this()); }
};

// The part every pair's tween shares: its settings (kept by reference, never copied).
template <typename S> class UiAnimationTweenBase : public IUiAnimationTween {
public:
    explicit UiAnimationTweenBase(std::shared_ptr<S> settings) : _settings(std::move(settings)) {}
    TweenSequenceType SequenceType() const override { return _settings->SequenceType; }
    UiTweenSettings* Settings() const override { return _settings.get(); }
    S& TypedSettings() const { return *_settings; }

protected:
    std::shared_ptr<S> _settings;
};

// Logs that a pair's target lacks the component it animates; the pair then skips its plays.
void LogMissingTweenComponent(const char* pair, const engine::GameObject* target, const char* component);

} // namespace qv
