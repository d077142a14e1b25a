#pragma once
// A wait condition that keeps waiting while any of its members does. The list is held by
// reference, so later changes to it count.

#include <memory>
#include <vector>

#include "platform/tasks/Routine.h"

namespace qv {

class WaitAll : public engine::CustomYieldInstruction {
public:
    using List = std::vector<std::shared_ptr<engine::CustomYieldInstruction>>;
    explicit WaitAll(std::shared_ptr<List> yields) : _yields(std::move(yields)) {}
    bool KeepWaiting() override {
        if (!_yields) return false;
        // Asked in list order; the asking stops at the first member still waiting.
        for (auto& y : *_yields)
            if (y && y->KeepWaiting()) return true;
        return false;
    }

private:
    std::shared_ptr<List> _yields;
};

} // namespace qv
