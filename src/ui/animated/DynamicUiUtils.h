#pragma once
// The steps that sequences of dynamic elements share: set-up, a play of all elements in one
// sequence, forcing and stopping them.

#include <functional>
#include <vector>

#include "platform/tween/Sequence.h"
#include "ui/animated/DynamicUiSequenceInfo.h"

namespace qv {

class DynamicUiUtils {
public:
    static void Setup(const std::vector<DynamicUiElementInfo>& infos);
    // Showing (Target) forces each element to Start and animates it to Target; any other type
    // the reverse. Each element waits its delay plus the common delay within the sequence.
    static engine::Sequence Animate(const DynamicUiSequenceInfo& info, AnimationTargetValueType type, bool isUnscaled,
                                    std::function<void()> callback);
    static engine::Sequence Animate(const std::vector<DynamicUiElementInfo>& infos, AnimationTargetValueType type,
                                    bool isUnscaled, float commonDelay, std::function<void()> callback);
    static void ForceSetTargetValue(const DynamicUiSequenceInfo& info, AnimationTargetValueType type);
    // Stops every element, completing its running play.
    static void Hide(const std::vector<DynamicUiElementInfo>& infos);
};

} // namespace qv
