#pragma once
// Toasts. Start-up creates it after the main currency and before the screens manager; the toast chain joins it with the toast popups.

#include "core/singletons/Singleton.h"

namespace qv {

class ToastManager : public Singleton<ToastManager> {};

} // namespace qv
