#pragma once
// Development builds only: `--effect-shots DIR` writes a picture of the window the first time
// each particle effect has been alive in a camera's view for a few frames
// (DIR/effect-<name>.png), so the effects of a played level can be looked at without timing
// frames by hand. Needs a window whose frames are kept (engine::KeepFramesForScreenshot).

#include "QvBuildOptions.h"
#if QV_DEVELOPMENT_TOOLS

#include <map>
#include <set>
#include <string>

namespace qv {

class EffectShots {
public:
    explicit EffectShots(std::string folder) : _folder(std::move(folder)) {}

    // Called before each frame, when the last frame's picture is the newest one.
    void BeforeFrame();
    int Written() const { return static_cast<int>(_written.size()); }

    // How long an effect has been in view before its picture is taken: long enough for a burst
    // to spread, and at most half its particles' lifetime, so a short flash is still there.
    static constexpr float SecondsInView = 0.17f;

private:
    std::string _folder;
    std::map<std::string, float> _aliveFor; // seconds in view, on the effect's own clock
    std::set<std::string> _written;
};

} // namespace qv

#endif
