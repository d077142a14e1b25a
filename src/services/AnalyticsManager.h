#pragma once
// The analytics dispatcher. Start-up creates it after the advertising network; its service adapters join it with the monetisation services.

#include "core/singletons/Singleton.h"

namespace qv {

class AnalyticsManager : public Singleton<AnalyticsManager> {};

} // namespace qv
