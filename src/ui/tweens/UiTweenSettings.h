#pragma once
// One authored animated property of the UI: between which two values (the start values are
// the hidden look, the target values the shown look), how long, after which delay, with which
// easing and on which clock. Each concrete settings class builds its own tween class for one
// target object. Settings objects are shared: whatever writes into one after set-up changes
// what the next play does.

#include <memory>

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/objects/Object.h"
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

    // The list holding this object names its handle before building tweens: a record read from
    // content is owned through a handle that shared_from_this cannot see.
    void AdoptOwner(const std::shared_ptr<UiTweenSettings>& owner) { _owner.handle = owner; }

protected:
    // The shared handle a pair's tween keeps. Without any owner (an object on the stack) the
    // handle does not own it and the caller keeps it alive.
    template <typename S> std::shared_ptr<S> Self() {
        std::shared_ptr<UiTweenSettings> self = weak_from_this().lock();
        if (!self) self = _owner.handle.lock();
        if (!self) self = std::shared_ptr<UiTweenSettings>(std::shared_ptr<void>(), this);
        return std::static_pointer_cast<S>(self);
    }

private:
    // Not copied: a copy belongs to whoever holds it.
    struct OwnerHandle {
        OwnerHandle() = default;
        OwnerHandle(const OwnerHandle&) {}
        OwnerHandle& operator=(const OwnerHandle&) { return *this; }
        std::weak_ptr<UiTweenSettings> handle;
    };
    OwnerHandle _owner;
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
