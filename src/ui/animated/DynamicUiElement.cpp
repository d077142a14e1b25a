/*
 * Setup has to run first: it fills _animationTweens from the settings, and playing and forcing
 * walk that list, so before it a play is an empty sequence. Each play stops the previous one, lets
 * the extensions change the settings, then assembles a new sequence and keeps it in
 * _tweensSequence. That handle doubles as the identity of the play: on completion it tells whether
 * the finished sequence is still the current one.
 */
#include "ui/animated/DynamicUiElement.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/Tweens.h"
#include "ui/animated/DynamicUiElementExt.h"
#include "ui/tweens/UiTweenSettings.h"

namespace qv {

void DynamicUiElement::Setup() {
    if (_isSetup) return;
    _isSetup = true;
    // A null setting leaves a null slot, so a tween keeps the index of its setting; extensions
    // that pick a tween by index depend on this.
    _animationTweens.assign(_animationsSettings.size(), nullptr);
    _showDuration = 0;
    for (size_t i = 0; i < _animationsSettings.size(); ++i) {
        const auto& settings = _animationsSettings[i];
        if (!settings) continue;
        engine::GameObject* target = settings->Target ? settings->Target.Get() : gameObject();
        settings->AdoptOwner(settings);
        _animationTweens[i] = settings->TweenImplementation(target);
        // Adds up all tweens whatever their join type: two with delay 0.1 and duration 0.3 give
        // 0.8 even when they play side by side.
        _showDuration += settings->Delay + settings->Duration;
    }
}

void DynamicUiElement::StopAnimating(bool isComplete) {
    // Kills by target, which is why Animate tags the sequence and each built tween with the game
    // object.
    engine::Tweens::Kill(gameObject(), isComplete);
    _tweensSequence = engine::Sequence();
    // Every play starts by passing through here, so subscribe after Animate or StartAnimation; an
    // earlier subscription is lost.
    OnSequenceCompleteEvent.Clear();
}

engine::Tween DynamicUiElement::Animate(AnimationTargetValueType type, std::function<void()> callback) {
    StopAnimating(false);
    // Must come before the tweens are built below, or this play would miss the values the
    // extensions write.
    for (const auto& ext : _exts)
        if (ext) ext->Apply(*this);

    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.SetTarget(gameObject()).SetLink(gameObject());
    // The first setting decides scaled or unscaled time for the whole sequence.
    if (!_animationsSettings.empty() && _animationsSettings.front())
        sequence.SetUpdate(_animationsSettings.front()->IsUnscaled);
    _tweensSequence = sequence;

    for (size_t i = 0; i < _animationTweens.size(); ++i) {
        const auto& tween = _animationTweens[i];
        UiTweenSettings* settings = tween ? tween->Settings() : nullptr;
        if (!settings || !settings->CanPlay(type)) continue;
        const TweenSequenceType joinType = tween->SequenceType();
        if (joinType == TweenSequenceType::None) continue;
        engine::Tween built = tween->Animate(type, nullptr);
        if (!built) continue;
        built.SetTarget(gameObject());
        if (joinType == TweenSequenceType::Successively) sequence.Append(built);
        else sequence.Join(built);
    }

    engine::Ref<DynamicUiElement> self(this);
    sequence.OnComplete([self, sequence, callback = std::move(callback)]() {
        if (self) self->OnPlayComplete(sequence, callback);
    });
    return sequence;
}

void DynamicUiElement::OnPlayComplete(const engine::Sequence& sequence, const std::function<void()>& callback) {
    // A newer play has replaced this one: its subscribers belong to that play.
    if (!(_tweensSequence == sequence)) {
        if (callback) callback();
        return;
    }
    OnSequenceCompleteEvent.Invoke(this);
    // Emptied before the callback, so that subscriptions the callback makes for a next play
    // survive.
    OnSequenceCompleteEvent.Clear();
    if (callback) callback();
    // Compared again because the callback may have started another play, whose handle must stay.
    if (_tweensSequence == sequence) _tweensSequence = engine::Sequence();
}

void DynamicUiElement::ForceSetTargetValue(AnimationTargetValueType type) {
    StopAnimating(false);
    for (const auto& tween : _animationTweens) {
        UiTweenSettings* settings = tween ? tween->Settings() : nullptr;
        if (settings && settings->IsResetOnStart) tween->ForceSetTargetValue(type);
    }
}

engine::Sequence DynamicUiElement::StartAnimation(AnimationTargetValueType start, AnimationTargetValueType target,
                                                  std::function<void()> callback) {
    ForceSetTargetValue(start);
    Animate(target, std::move(callback));
    return _tweensSequence;
}

const engine::TypeRegistration DynamicUiElement::reflection =
    engine::TypeBuilder<DynamicUiElement, engine::Behaviour>()
        .Field("_animationsSettings", &DynamicUiElement::_animationsSettings)
        .Field("_isShowGizmos", &DynamicUiElement::_isShowGizmos)
        .Field("_exts", &DynamicUiElement::_exts);

} // namespace qv
