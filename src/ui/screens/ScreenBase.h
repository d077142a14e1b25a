#pragma once
// A full screen: one is the screens manager's current screen at a time. Its nesting index is
// its desired index plus the number of nesting popups open when it shows.

#include "ui/screens/CanvasVisualBase.h"

namespace qv {

class ScreenBase : public CanvasVisualBase {
public:
    int DesiredNestingIndex() const { return _desiredNestingIndex; }

    // Editor data.
    int _desiredNestingIndex = 0;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
