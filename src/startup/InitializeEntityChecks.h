#pragma once
// Checks of an entry point's entity configuration: prerequisite cycles (which would stall
// loading for good) and entities still unfinished after a long wait. Both only log.

#include <memory>
#include <string>
#include <vector>

#include "startup/GameInitializeEntityBase.h"

namespace qv::GameLoading {

class InitializeEntityChecks {
public:
    // Logs one error per prerequisite cycle found, naming the entities on it. Returns the count.
    static int ReportCycles(const std::vector<std::shared_ptr<GameInitializeEntityBase>>& entities);
    // Logs an error naming every unfinished entity. Returns how many there were.
    static int ReportUnfinished(const std::string& owner,
                                const std::vector<std::shared_ptr<GameInitializeEntityBase>>& entities,
                                float waitedSeconds);
};

} // namespace qv::GameLoading
