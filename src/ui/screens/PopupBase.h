#pragma once
// A stacked popup. Only what its subclasses call is here; the screens code completes it.

#include "ui/screens/CanvasVisualBase.h"

namespace qv {

class PopupBase : public CanvasVisualBase {};

} // namespace qv
