/*
 * Runs a condition list through IsSuccess; the short overload forwards to the long one and drops
 * the failing entry.
 */
#include "gameplay/conditions/CommonConditionsUtils.h"

namespace qv {

bool CommonConditionsUtils::IsConditionsSuccess(const CommonConditions& conditions) {
    CommonConditionBase* failCondition = nullptr;
    return IsConditionsSuccess(conditions, failCondition);
}

bool CommonConditionsUtils::IsConditionsSuccess(const CommonConditions& conditions, CommonConditionBase*& failCondition) {
    failCondition = nullptr;
    for (const auto& condition : conditions) {
        if (!condition) continue;
        if (!condition->IsSuccess()) {
            // Borrowed from the list's shared pointer, so it is valid only while something still
            // owns the condition.
            failCondition = condition.get();
            return false;
        }
    }
    return true;
}

} // namespace qv
