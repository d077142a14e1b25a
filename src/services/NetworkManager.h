#pragma once
// Network reachability. Start-up creates it at its place in the service order; checking the device's reachability joins it with the device services.

#include "core/singletons/Singleton.h"

namespace qv {

class NetworkManager : public Singleton<NetworkManager> {};

} // namespace qv
