/*
 * Turns purchase and ad revenue reports into multi-line text with one coloured label and value per
 * line. Both ToString methods format through Line, convert numbers with
 * AnalyticsParameters::ToText, and the purchase form passes its secret fields through
 * AnalyticsDigest first.
 */
#include "services/analytics/AnalyticsReports.h"

#include "platform/device/analytics/AnalyticsLog.h"
#include "services/analytics/AnalyticsParameters.h"

namespace qv {

namespace {
std::string Line(const char* label, const std::string& value) {
    return std::string("<color=cyan>") + label + ": " + value + "</color>";
}
} // namespace

std::string AnalyticsDigest(const std::string& secret) {
    // An empty value stays empty, so the log distinguishes a missing field from a present one.
    return secret.empty() ? std::string() : engine::AnalyticsLog::Digest(secret);
}

std::string AnalyticsPurchaseInfo::ToString() const {
    // The price is printed from its localized string; the numeric LocalizedPrice does not appear.
    return Line("ProductId", ProductId) + "\n" + Line("InappType", InappType) + "\n" +
           Line("LocalizedPrice", LocalizedPriceString) + "\n" + Line("Currency", Currency) + "\n" +
           Line("TransactionId", AnalyticsDigest(TransactionId)) + "\n" + Line("Data", AnalyticsDigest(Data)) + "\n" +
           Line("Quantity", AnalyticsParameters::ToText(Quantity)) + "\n" + Line("Payload", AnalyticsDigest(Payload));
}

const char* MediationNetworkTypeName(MediationNetworkType type) {
    switch (type) {
    case MediationNetworkType::None: return "None";
    case MediationNetworkType::ApplovinMax: return "ApplovinMax";
    }
    // Reached only by a number cast to the enum that matches no enumerator, such as 7.
    return "None";
}

std::string AnalyticsAdRevenueInfo::ToString() const {
    return Line("AdUnitIdentifier", AdUnitIdentifier) + "\n" + Line("Currency", Currency) + "\n" +
           Line("NetworkName", NetworkName) + "\n" + Line("Value", AnalyticsParameters::ToText(Value)) + "\n" +
           Line("Placement", Placement) + "\n" + Line("NetworkType", MediationNetworkTypeName(MediationNetworkType)) +
           "\n" + Line("Location", Location);
}

} // namespace qv
