#pragma once
// Animator parameter names shared by the animated UI.

namespace qv::AnimatorUtills {

class AnimatorConstants {
public:
    static constexpr const char* SHOW_KEY = "Show";
    static constexpr const char* HIDE_KEY = "Hide";
};

} // namespace qv::AnimatorUtills
