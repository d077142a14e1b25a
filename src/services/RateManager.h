#pragma once
// Rate-us. Start-up creates it at its place in the service order; the rate-us flow joins it with the monetisation services.

#include "core/singletons/Singleton.h"

namespace qv {

class RateManager : public Singleton<RateManager> {};

} // namespace qv
