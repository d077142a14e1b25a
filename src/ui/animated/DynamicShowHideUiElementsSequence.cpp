/*
 * Runs a show sequence and an optional hide sequence as one pair. Create records which of them are
 * present; Show and Hide first stop whatever is running, put the other sequence at the look it
 * should have, and then play. When there is nothing to animate, the callback runs at once and an
 * empty Sequence is returned.
 */
#include "ui/animated/DynamicShowHideUiElementsSequence.h"

#include "platform/reflect/TypeBuilder.h"
#include "ui/animated/DynamicUiElementsSequence.h"

namespace qv {

void DynamicShowHideUiElementsSequence::Create() {
    // Until Create has found a show sequence this stays false, and the force methods and Close do
    // nothing.
    _isValid = static_cast<bool>(_showAnimation);
    if (!_isValid) return;
    _hasHideAnimation = static_cast<bool>(_hideAnimation);
    if (_hasHideAnimation) _hideAnimation->Create();
    _showAnimation->Create();
    // Leaves the elements at their hidden look, waiting for the first Show.
    _showAnimation->ForceSetTargetValue(AnimationTargetValueType::Start);
}

engine::Sequence DynamicShowHideUiElementsSequence::Show(std::function<void()> callback, bool isForce) {
    Close();
    if (_isValid && _showAnimation) {
        // An earlier Hide may have left the hide sequence at its end look, so it is rewound before
        // the show plays.
        if (_hasHideAnimation && _hideAnimation) _hideAnimation->ForceSetTargetValue(AnimationTargetValueType::Start);
        return _showAnimation->AnimateShow(std::move(callback), isForce);
    }
    if (callback) callback();
    return engine::Sequence();
}

engine::Sequence DynamicShowHideUiElementsSequence::Hide(std::function<void()> callback, bool isForce) {
    Close();
    // With the flag off, Hide only stops the sequences and calls back; the look stays as it was.
    if (_shouldAnimateHide) {
        if (_hasHideAnimation && _hideAnimation && _showAnimation) {
            _showAnimation->ForceSetTargetValue(AnimationTargetValueType::Target);
            return _hideAnimation->AnimateShow(std::move(callback), isForce);
        }
        if (_isValid && _showAnimation) return _showAnimation->AnimateHide(std::move(callback), isForce);
    }
    if (callback) callback();
    return engine::Sequence();
}

void DynamicShowHideUiElementsSequence::ForceShow() {
    if (_isValid && _showAnimation) _showAnimation->ForceSetTargetValue(AnimationTargetValueType::Target);
}

void DynamicShowHideUiElementsSequence::ForceHide() {
    if (!_shouldAnimateHide || !_isValid || !_showAnimation) return;
    if (_hasHideAnimation && _hideAnimation) {
        _showAnimation->ForceSetTargetValue(AnimationTargetValueType::Target);
        // Forced after the show sequence, so the hide's end look wins where both drive the same
        // property.
        _hideAnimation->ForceSetTargetValue(AnimationTargetValueType::Target);
        return;
    }
    // Without a hide sequence, hidden means the start of the show sequence.
    _showAnimation->ForceSetTargetValue(AnimationTargetValueType::Start);
}

void DynamicShowHideUiElementsSequence::Close() {
    if (!_isValid) return;
    // The references are tested again because either sequence may have been destroyed since
    // Create.
    if (_showAnimation) _showAnimation->Close();
    if (_hasHideAnimation && _hideAnimation) _hideAnimation->Close();
}

QV_REFLECT_RECORD(DynamicShowHideUiElementsSequence)
    .Field("_showAnimation", &DynamicShowHideUiElementsSequence::_showAnimation)
    .Field("_shouldAnimateHide", &DynamicShowHideUiElementsSequence::_shouldAnimateHide)
    .Field("_hideAnimation", &DynamicShowHideUiElementsSequence::_hideAnimation);

} // namespace qv
