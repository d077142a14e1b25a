#pragma once
// The tween object every UI tween settings entry builds for one target: it animates its
// property toward one of the settings' two values, or sets that value at once.

#include <functional>
#include <memory>

#include "platform/tween/Tween.h"
#include "ui/tweens/UiTweenTypes.h"

namespace engine {
class GameObject;
}

namespace qv {

class UiTweenSettings;

// Pairs are owned by shared_ptr (the element that builds them keeps them), so closures of
// their plays hold weak handles to them.
class IUiAnimationTween : public std::enable_shared_from_this<IUiAnimationTween> {
public:
    virtual ~IUiAnimationTween() = default;
    // Builds (does not play) one tween toward the value of `type`; `callback` runs after the
    // pair's own finishing step and may be empty. An empty handle when the target lacks the
    // component the pair animates.
    virtual engine::Tween Animate(AnimationTargetValueType type, std::function<void()> callback) = 0;
    virtual void ForceSetTargetValue(AnimationTargetValueType type) = 0;
    virtual TweenSequenceType SequenceType() const = 0;
    // The settings the tween was built from (shared, read anew on every play); null for an element.
    virtual UiTweenSettings* Settings() const = 0;
    virtual void SetTarget(engine::GameObject* target) = 0;
};

} // namespace qv
