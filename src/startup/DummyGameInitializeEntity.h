#pragma once
// An initialize entity that only waits (milliseconds of real time, when positive).

#include "startup/GameInitializeEntityBase.h"

namespace qv::GameLoading {

class DummyGameInitializeEntity : public GameInitializeEntityBase {
public:
    engine::Task<void> Load() override;
    int _dummyDelay = -1;
};

} // namespace qv::GameLoading
