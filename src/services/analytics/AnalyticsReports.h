#pragma once
// The two reports that are not plain events: a purchase (filled by the store flow) and an ad's
// revenue (filled by the ad adapter), with the text forms the development logger writes.
// A text form never carries a transaction id, receipt or payload in the clear: those appear
// only as digests, so a log can still match two reports of one transaction.

#include <string>

namespace qv {

struct AnalyticsPurchaseInfo {
    std::string InappType;
    std::string Currency;
    double LocalizedPrice = 0; // the price as a number, in Currency
    std::string LocalizedPriceString;
    std::string ProductId;
    std::string TransactionId;
    std::string Payload;
    std::string Data; // the store's receipt
    double Quantity = 0;

    std::string ToString() const;
};

enum class MediationNetworkType { None = 0, ApplovinMax = 1 };

struct AnalyticsAdRevenueInfo {
    std::string AdUnitIdentifier;
    std::string Currency;
    std::string NetworkName;
    double Value = 0;
    std::string Location;
    std::string Placement;
    qv::MediationNetworkType MediationNetworkType = qv::MediationNetworkType::None;

    std::string ToString() const;
};

const char* MediationNetworkTypeName(MediationNetworkType type);

// What a log may show of a secret: "sha256:<digest>", or nothing for an empty value.
std::string AnalyticsDigest(const std::string& secret);

} // namespace qv
