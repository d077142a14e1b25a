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
    // Logs one error per prerequisite that is neither in the list nor finished nor started
    // elsewhere: nothing would ever run it. Returns the count.
    static int ReportUnlistedPrerequisites(const std::string& owner,
                                           const std::vector<std::shared_ptr<GameInitializeEntityBase>>& entities);
    // Logs an error naming every entity the owner still waits for (the list given). Returns how
    // many there were.
    static int ReportUnfinished(const std::string& owner,
                                const std::vector<std::shared_ptr<GameInitializeEntityBase>>& entities,
                                float waitedSeconds);
};

} // namespace qv::GameLoading
