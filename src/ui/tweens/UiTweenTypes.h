#pragma once
// The small enumerations of the animated UI: which of a pair's two values an operation uses,
// how a tween joins the sequence that plays it, and when a fade lets pointers through.

namespace qv {

// Start is the hidden look, Target the shown look; None plays nothing.
enum class AnimationTargetValueType { None = 0, Target = 1, Start = 2 };

// Parallel joins the tween to the one added before it; Successively appends it after all.
enum class TweenSequenceType { None = 0, Parallel = 1, Successively = 2 };

// Flags.
enum class FadeUiTweenRaycastsType { None = 0, BlockShow = 1, BlockHide = 2 };

inline bool HasFlag(FadeUiTweenRaycastsType set, FadeUiTweenRaycastsType flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

} // namespace qv
