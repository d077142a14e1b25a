/*
 * Switches its object on or off by comparing saved player counters with configured thresholds.
 * Show evaluates IsCondition once, so a counter that changes later has no effect until the next
 * Show.
 */
#include "gameplay/conditions/ConditionUiElement.h"

#include "core/state/ConditionUiTypes.h"
#include "levels/CommonStatisticsManagerData.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

namespace {

// -1 for a type this element does not know.
int CounterValue(const std::string& type) {
    if (type == ConditionUiTypes::BattlesCount) return CommonStatisticsManagerData::BattlesCount.Value();
    if (type == ConditionUiTypes::WinsCount) return CommonStatisticsManagerData::FullCompletedLevelsCount();
    return -1;
}

} // namespace

void ConditionUiElement::Show() { gameObject()->SetActive(IsCondition()); }

bool ConditionUiElement::IsCondition() const {
    bool all = true;
    bool any = false;
    for (const auto& info : currentConditions) {
        // Entries of type None are left out of both results.
        if (info.Type == ConditionUiTypes::None) continue;
        // An unknown type reads as -1, so it fails for a target of 0 or more but holds for a
        // target of -1 or less.
        const bool holds = CounterValue(info.Type) >= info.TargetValue;
        all = all && holds;
        any = any || holds;
    }
    // With no entries to check, all stays true and any stays false: the object shows by default
    // and hides with useOr.
    return useOr ? any : all;
}

QV_REFLECT_RECORD(ConditionUiElement::ConditionInfo)
    .Field("Type", &ConditionUiElement::ConditionInfo::Type)
    .Field("TargetValue", &ConditionUiElement::ConditionInfo::TargetValue);

const engine::TypeRegistration ConditionUiElement::reflection =
    engine::TypeBuilder<ConditionUiElement, engine::Behaviour>()
        .Field("currentConditions", &ConditionUiElement::currentConditions)
        .Field("useOr", &ConditionUiElement::useOr);

} // namespace qv
