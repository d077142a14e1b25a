/*
 * Writes each report to the information log as rich text, the title in red and the details in
 * cyan. Events format their parameters here, while purchases and ad revenue rely on their own
 * ToString.
 */
#include "services/analytics/EditorAnalytics.h"

#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void EditorAnalyticsImplementation::SendEvent(const std::string& eventName) {
    engine::Log::Info("Send event <color=red>" + eventName + "</color>");
}

void EditorAnalyticsImplementation::SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    std::string lines;
    // Parameters come out in the order they were first set, one per line; an empty set leaves just
    // the title line.
    for (const auto& [name, value] : parameters)
        lines += "<color=cyan>" + name + " : " + AnalyticsParameters::ToText(value) + "</color>\n";
    engine::Log::Info("Send event <color=red>" + eventName + "</color>\n" + lines);
}

void EditorAnalyticsImplementation::SendPurchase(const AnalyticsPurchaseInfo& info) {
    engine::Log::Info("Send <color=red>purchase</color>\n" + info.ToString());
}

void EditorAnalyticsImplementation::SendAdRevenue(const AnalyticsAdRevenueInfo& info) {
    engine::Log::Info("Send <color=red>AdRevenue</color>\n" + info.ToString());
}

QV_REFLECT_TYPE(EditorAnalyticsSettings, AnalyticsSettingsBase);

} // namespace qv
