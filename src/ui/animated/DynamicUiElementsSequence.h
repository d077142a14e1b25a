#pragma once
// Plays several dynamic elements as one show or hide, each with its own delay plus a common
// one, one after another or side by side.

#include <functional>

#include "platform/engine/objects/Component.h"
#include "platform/tween/Sequence.h"
#include "ui/animated/DynamicUiSequenceInfo.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class DynamicUiElement;

class DynamicUiElementsSequence : public engine::Behaviour {
public:
    void Create();
    // A forced show sets every element's shown look, calls back at once and returns none. An
    // endless show (a negative loop count) calls back when its first round has played.
    engine::Sequence AnimateShow(std::function<void()> callback, bool isForce);
    engine::Sequence AnimateHide(std::function<void()> callback, bool isForce);
    void ForceSetTargetValue(AnimationTargetValueType type);
    // Kills the current play without completing it and stops every element, completing theirs.
    void Close();
    void StopAnimating();

    template <typename T> bool TryGetTween(std::shared_ptr<T>& out) const;
    template <typename T> void GetAllTweens(const std::function<void(const std::shared_ptr<T>&, int)>& callback) const;

    DynamicUiSequenceInfo& SequenceInfo() { return _sequenceInfo; }
    bool IsCreated() const { return _isCreated; }
    bool IsRunning() const { return _currentSequence.IsActive(); }
    void SetUnscaled(bool isUnscaled) { _isUnscaled = isUnscaled; }
    void SetShowLoopsCount(int loops) { _showLoopsCount = loops; }

private:
    static const engine::TypeRegistration reflection;
    void KillCurrent();

    bool _isUnscaled = true;
    DynamicUiSequenceInfo _sequenceInfo;
    int _showLoopsCount = 1;
    engine::Sequence _currentSequence;
    bool _isCreated = false;
};

} // namespace qv

#include "ui/animated/DynamicUiElement.h"

namespace qv {

template <typename T> bool DynamicUiElementsSequence::TryGetTween(std::shared_ptr<T>& out) const {
    for (const auto& info : _sequenceInfo.ElementInfos)
        if (info.AnimationTween && info.AnimationTween->TryGetTween(out)) return true;
    out.reset();
    return false;
}

template <typename T>
void DynamicUiElementsSequence::GetAllTweens(const std::function<void(const std::shared_ptr<T>&, int)>& callback) const {
    for (const auto& info : _sequenceInfo.ElementInfos)
        if (info.AnimationTween) info.AnimationTween->GetAllTweens(callback);
}

} // namespace qv
