#pragma once
// Evaluation of condition lists: in order, stopping at the first that fails. An empty list
// succeeds; an empty entry (a broken content record) is skipped.

#include <memory>
#include <vector>

#include "gameplay/conditions/CommonConditionBase.h"

namespace qv {

using CommonConditions = std::vector<std::shared_ptr<CommonConditionBase>>;

class CommonConditionsUtils {
public:
    static bool IsConditionsSuccess(const CommonConditions& conditions);
    static bool IsConditionsSuccess(const CommonConditions& conditions, CommonConditionBase*& failCondition);

    template <typename T> static bool TryGetCondition(const CommonConditions& conditions, T*& result) {
        for (const auto& condition : conditions)
            if (auto* typed = dynamic_cast<T*>(condition.get())) {
                result = typed;
                return true;
            }
        result = nullptr;
        return false;
    }
};

} // namespace qv
