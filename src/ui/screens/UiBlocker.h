#pragma once
// The blocker popup: its template covers the whole UI and takes every press while any block
// flag of the screens manager is set.

#include "ui/screens/PopupBase.h"

namespace qv {

class UiBlocker : public PopupBase {};

} // namespace qv
