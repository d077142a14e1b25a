#pragma once
// The main currency. Start-up creates it at its place in the service order; its balance comes with the currencies.

#include "core/singletons/Singleton.h"

namespace qv {

class MainMoneyHandler : public Singleton<MainMoneyHandler> {};

} // namespace qv
