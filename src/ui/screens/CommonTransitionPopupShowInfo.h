#pragma once
// Show data of transition popups: what runs once the transition covers the screen, and what
// runs after the popup has gone.

#include <functional>

#include "ui/ScreenBaseShowInfo.h"

namespace qv {

class CommonTransitionPopupShowInfo : public ScreenBaseShowInfo {
public:
    std::function<void()> ShowCallback;
    std::function<void()> FullCallback;
};

} // namespace qv
