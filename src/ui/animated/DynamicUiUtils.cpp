/*
 * The helpers walk the infos in list order and hand the work to each element, so a missing element
 * costs a log entry and does not stop the others. Animate nests every element's own sequence in a
 * new outer one. Nothing here keeps that outer sequence, so the caller must hold the handle to
 * stop it. The elements need Setup before they are played or forced, as both work on the tweens it
 * builds.
 */
#include "ui/animated/DynamicUiUtils.h"

#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/Tweens.h"
#include "ui/animated/DynamicUiElement.h"

namespace qv {

namespace {

// An info without an element is broken content: say so once per use and skip it.
DynamicUiElement* ElementOf(const DynamicUiElementInfo& info) {
    DynamicUiElement* element = info.AnimationTween.Get();
    if (!element) engine::Log::Error("DynamicUiUtils: an element info names no dynamic element; it is skipped");
    return element;
}

} // namespace

void DynamicUiUtils::Setup(const std::vector<DynamicUiElementInfo>& infos) {
    for (const auto& info : infos)
        if (DynamicUiElement* element = ElementOf(info)) element->Setup();
}

engine::Sequence DynamicUiUtils::Animate(const DynamicUiSequenceInfo& info, AnimationTargetValueType type, bool isUnscaled,
                                         std::function<void()> callback) {
    const float common = type == AnimationTargetValueType::Target ? info.CommonDelay : info.CommonHideDelay;
    return Animate(info.ElementInfos, type, isUnscaled, common, std::move(callback));
}

engine::Sequence DynamicUiUtils::Animate(const std::vector<DynamicUiElementInfo>& infos, AnimationTargetValueType type,
                                         bool isUnscaled, float commonDelay, std::function<void()> callback) {
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.SetUpdate(isUnscaled);
    for (const auto& info : infos) {
        // Tested before the element is looked up, so an info set to None logs no error even when
        // it names no element.
        if (info.SequenceType == TweenSequenceType::None) continue;
        DynamicUiElement* element = ElementOf(info);
        if (!element) continue;
        // This runs at once for each element while the sequence is assembled, so an element with a
        // long delay already has its starting look during the wait.
        engine::Sequence played = type == AnimationTargetValueType::Target
                                      ? element->StartAnimation(AnimationTargetValueType::Start, AnimationTargetValueType::Target)
                                      : element->StartAnimation(AnimationTargetValueType::Target, AnimationTargetValueType::Start);
        // The common delay is added to each element, not once in front: with a common delay of
        // 0.5, elements with delays 0 and 0.2 get 0.5 and 0.7.
        played.SetDelay(info.Delay + commonDelay);
        if (info.SequenceType == TweenSequenceType::Successively) sequence.Append(played);
        else sequence.Join(played);
    }
    // Without a callback the completion slot stays unset; an endless show passes none and listens
    // to the steps instead.
    if (callback) sequence.OnComplete(std::move(callback));
    return sequence;
}

// Join types are not looked at here, nor in Setup and Hide, so elements set to None are included.
void DynamicUiUtils::ForceSetTargetValue(const DynamicUiSequenceInfo& info, AnimationTargetValueType type) {
    for (const auto& element : info.ElementInfos)
        if (DynamicUiElement* e = ElementOf(element)) e->ForceSetTargetValue(type);
}

void DynamicUiUtils::Hide(const std::vector<DynamicUiElementInfo>& infos) {
    for (const auto& info : infos)
        if (DynamicUiElement* element = ElementOf(info)) element->StopAnimating(true);
}

QV_REFLECT_RECORD(DynamicUiElementInfo)
    .Field("AnimationTween", &DynamicUiElementInfo::AnimationTween)
    .Field("Delay", &DynamicUiElementInfo::Delay)
    .Field("SequenceType", &DynamicUiElementInfo::SequenceType);
QV_REFLECT_RECORD(DynamicUiSequenceInfo)
    .Field("CommonDelay", &DynamicUiSequenceInfo::CommonDelay)
    .Field("CommonHideDelay", &DynamicUiSequenceInfo::CommonHideDelay)
    .Field("ElementInfos", &DynamicUiSequenceInfo::ElementInfos);

} // namespace qv
