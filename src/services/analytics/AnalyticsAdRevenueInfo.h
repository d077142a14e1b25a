#pragma once
// One ad impression's revenue as the ad adapter reports it.

#include <string>

namespace qv {

enum class MediationNetworkType { None = 0, ApplovinMax = 1 };

struct AnalyticsAdRevenueInfo {
    std::string AdUnitIdentifier;
    std::string Currency;
    std::string NetworkName;
    double Value = 0;
    std::string Location;
    std::string Placement;
    qv::MediationNetworkType MediationNetworkType = qv::MediationNetworkType::None;
};

} // namespace qv
