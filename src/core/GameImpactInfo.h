#pragma once
// Feedback for one event (a haptic impact and a short sound), played behind the call throttle
// so that many objects firing the same feedback at one moment produce it once.
// For now only the throttle stands: the haptic and the sound join when their services do.

#include "core/MulticallInfo.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class GameImpactInfo {
public:
    // True when the throttle let the feedback through.
    bool Impact();

    const MulticallInfo& Multicall() const { return _multicall; }
    void SetMulticall(MulticallInfo multicall) { _multicall = std::move(multicall); }

private:
    static const engine::TypeRegistration reflection;
    MulticallInfo _multicall = MulticallInfo::Default();
};

} // namespace qv
