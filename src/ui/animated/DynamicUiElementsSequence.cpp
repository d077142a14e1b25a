/*
 * Keeps at most one outer sequence over the listed elements, built by DynamicUiUtils and held in
 * _currentSequence. Showing, hiding, forcing, closing and stopping all begin by killing it, so a
 * show and a hide never overlap. Create must come before any play, because it makes the elements
 * build their tweens.
 */
#include "ui/animated/DynamicUiElementsSequence.h"

#include <memory>

#include "platform/reflect/TypeBuilder.h"
#include "ui/animated/DynamicUiUtils.h"

namespace qv {

void DynamicUiElementsSequence::Create() {
    _isCreated = true;
    DynamicUiUtils::Setup(_sequenceInfo.ElementInfos);
}

void DynamicUiElementsSequence::KillCurrent() {
    if (_currentSequence.IsActive()) _currentSequence.Kill(false);
    _currentSequence = engine::Sequence();
}

engine::Sequence DynamicUiElementsSequence::AnimateShow(std::function<void()> callback, bool isForce) {
    KillCurrent();
    // The forced path runs the callback before it returns, and the returned handle is empty, so a
    // caller learns of the end from the callback alone.
    if (isForce) {
        ForceSetTargetValue(AnimationTargetValueType::Target);
        if (callback) callback();
        return engine::Sequence();
    }
    if (_showLoopsCount < 0) {
        // Without end the sequence never completes, yet its owner waits for the show: report it
        // once, when the first round has played.
        _currentSequence = DynamicUiUtils::Animate(_sequenceInfo, AnimationTargetValueType::Target, _isUnscaled, nullptr);
        // Held by shared pointer so that copies of the lambda share one flag; a plain captured
        // bool would be copied along with each.
        auto reported = std::make_shared<bool>(false);
        _currentSequence.OnStepComplete([reported, callback = std::move(callback)]() {
            if (*reported) return;
            *reported = true;
            if (callback) callback();
        });
    } else {
        // With a finite count the callback waits for the whole sequence: three loops give one
        // call, after the third.
        _currentSequence =
            DynamicUiUtils::Animate(_sequenceInfo, AnimationTargetValueType::Target, _isUnscaled, std::move(callback));
    }
    // Loops apply to the outer sequence of a show; a hide sets none.
    _currentSequence.SetLoops(_showLoopsCount);
    return _currentSequence;
}

engine::Sequence DynamicUiElementsSequence::AnimateHide(std::function<void()> callback, bool isForce) {
    KillCurrent();
    if (isForce) {
        ForceSetTargetValue(AnimationTargetValueType::Start);
        if (callback) callback();
        return engine::Sequence();
    }
    _currentSequence = DynamicUiUtils::Animate(_sequenceInfo, AnimationTargetValueType::Start, _isUnscaled, std::move(callback));
    return _currentSequence;
}

void DynamicUiElementsSequence::ForceSetTargetValue(AnimationTargetValueType type) {
    KillCurrent();
    DynamicUiUtils::ForceSetTargetValue(_sequenceInfo, type);
}

void DynamicUiElementsSequence::Close() {
    KillCurrent();
    DynamicUiUtils::Hide(_sequenceInfo.ElementInfos);
}

void DynamicUiElementsSequence::StopAnimating() { KillCurrent(); }

const engine::TypeRegistration DynamicUiElementsSequence::reflection =
    engine::TypeBuilder<DynamicUiElementsSequence, engine::Behaviour>()
        .Field("_isUnscaled", &DynamicUiElementsSequence::_isUnscaled)
        .Field("_sequenceInfo", &DynamicUiElementsSequence::_sequenceInfo)
        .Field("_showLoopsCount", &DynamicUiElementsSequence::_showLoopsCount);

} // namespace qv
