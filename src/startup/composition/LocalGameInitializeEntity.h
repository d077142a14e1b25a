#pragma once
// The game's own initialize entity: creates the first level and the game's main screens, and
// starts the level music once every entity of the game scene has finished.

#include <memory>

#include "startup/GameInitializeEntityBase.h"

namespace qv {
class AudioSystemUnit;
}

namespace qv::GameLoading {

class LocalGameInitializeEntity : public GameInitializeEntityBase {
public:
    engine::Task<void> Load() override;

    // Editor data.
    std::shared_ptr<AudioSystemUnit> _levelMusic;
};

} // namespace qv::GameLoading
