#pragma once
// What a sequence of dynamic elements plays: each element with its own delay and how it joins
// the sequence, and a common delay for showing and one for hiding.

#include <vector>

#include "platform/engine/objects/Object.h"
#include "ui/tweens/UiTweenTypes.h"

namespace qv {

class DynamicUiElement;

struct DynamicUiElementInfo {
    engine::Ref<DynamicUiElement> AnimationTween;
    float Delay = 0;
    TweenSequenceType SequenceType = TweenSequenceType::Parallel;
};

struct DynamicUiSequenceInfo {
    float CommonDelay = 0;
    float CommonHideDelay = 0;
    std::vector<DynamicUiElementInfo> ElementInfos;
};

} // namespace qv
