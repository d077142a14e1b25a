#pragma once
// Which analytics services a report goes to: a report reaches every implementation whose kind
// shares a bit with the flags the caller passes.

namespace qv {

enum class AnalyticsType : int {
    None = 0,
    Editor = 1,
    Appmetrica = 2,
    Firebase = 4,
    Appsflyer = 8,
    Facebook = 16,
    CustomEvents = 10, // Appmetrica and Appsflyer
    All = -1
};

inline bool SharesBit(AnalyticsType a, AnalyticsType b) { return (static_cast<int>(a) & static_cast<int>(b)) != 0; }

} // namespace qv
