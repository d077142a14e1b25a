#pragma once
// The feedback one event gives the player: a haptic impact and a short sound, played behind
// the call throttle so that many objects firing the same feedback at once produce it once per
// lock period of its key.

#include <memory>

#include "core/singletons/MulticallInfo.h"
#include "services/haptics/ImpactFeedback.h"

namespace qv {

class AudioSystemUnit;

class GameImpactInfo {
public:
    GameImpactInfo() = default;
    GameImpactInfo(ImpactFeedback taptic, std::shared_ptr<AudioSystemUnit> sfxUnit,
                   MulticallInfo multicall = MulticallInfo::Default());

    // True when the throttle let it through (haptic, then sound, played); false when it was
    // throttled and nothing played.
    bool Impact() const;
    void SetSfxUnit(std::shared_ptr<AudioSystemUnit> unit) { _sfxUnit = std::move(unit); }

    ImpactFeedback Taptic() const { return _taptic; }
    const std::shared_ptr<AudioSystemUnit>& SfxUnit() const { return _sfxUnit; }
    const MulticallInfo& Multicall() const { return _multicall; }
    void SetMulticall(MulticallInfo multicall) { _multicall = std::move(multicall); }

private:
    friend struct GameImpactInfoReflection;

    ImpactFeedback _taptic = ImpactFeedback::None;
    std::shared_ptr<AudioSystemUnit> _sfxUnit;
    MulticallInfo _multicall = MulticallInfo::Default();
};

} // namespace qv
