#pragma once
// A component that turns its list of tween settings into tween objects once (Setup) and plays
// them together as one sequence, toward the shown values (Target) or the hidden ones (Start).
// Before every play its extensions may randomise or offset values in the shared settings.
// It is itself a tween object, so sequences of elements nest.

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/tween/Sequence.h"
#include "ui/tweens/IUiAnimationTween.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class DynamicUiElementExt;
class UiTweenSettings;

class DynamicUiElement : public engine::Behaviour, public IUiAnimationTween {
public:
    // Raised once when a play completes, then emptied: subscribe again for the next play.
    engine::Event<DynamicUiElement*> OnSequenceCompleteEvent;

    // Builds the tweens once; later calls do nothing.
    void Setup();
    bool IsSetup() const { return _isSetup; }

    // Builds and starts a sequence of every tween that may play for the type.
    engine::Tween Animate(AnimationTargetValueType type, std::function<void()> callback) override;
    // Stops the play and sets the value of the type on every tween that resets on start.
    void ForceSetTargetValue(AnimationTargetValueType type) override;
    // Forces `start`, then animates toward `target`.
    engine::Sequence StartAnimation(AnimationTargetValueType start, AnimationTargetValueType target,
                                    std::function<void()> callback = nullptr);
    // Kills this element's tweens (completing them first when asked) and drops the completion
    // subscribers without calling them.
    void StopAnimating(bool isComplete);

    TweenSequenceType SequenceType() const override { return TweenSequenceType::None; }
    UiTweenSettings* Settings() const override { return nullptr; }
    void SetTarget(engine::GameObject*) override {}

    template <typename T> bool TryGetTween(std::shared_ptr<T>& out) const {
        for (const auto& tween : _animationTweens)
            if (auto typed = std::dynamic_pointer_cast<T>(tween)) {
                out = typed;
                return true;
            }
        out.reset();
        return false;
    }
    template <typename T> void GetAllTweens(const std::function<void(const std::shared_ptr<T>&, int)>& callback) const {
        for (size_t i = 0; i < _animationTweens.size(); ++i)
            if (auto typed = std::dynamic_pointer_cast<T>(_animationTweens[i])) callback(typed, static_cast<int>(i));
    }

    std::vector<std::shared_ptr<UiTweenSettings>>& AnimationsSettings() { return _animationsSettings; }
    std::vector<std::shared_ptr<DynamicUiElementExt>>& Exts() { return _exts; }
    const std::vector<std::shared_ptr<IUiAnimationTween>>& AnimationTweens() const { return _animationTweens; }
    bool IsShowGizmos() const { return _isShowGizmos; }
    bool IsRunning() const { return _tweensSequence.IsActive(); }
    float ShowDuration() const { return _showDuration; }
    engine::GameObject* TargetObject() const { return gameObject(); }

private:
    static const engine::TypeRegistration reflection;
    void OnPlayComplete(const engine::Sequence& sequence, const std::function<void()>& callback);

    std::vector<std::shared_ptr<UiTweenSettings>> _animationsSettings;
    bool _isShowGizmos = true;
    std::vector<std::shared_ptr<DynamicUiElementExt>> _exts;
    std::vector<std::shared_ptr<IUiAnimationTween>> _animationTweens;
    bool _isSetup = false;
    engine::Sequence _tweensSequence;
    float _showDuration = 0;
};

} // namespace qv
