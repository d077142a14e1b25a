#pragma once
// The settings popup over the menu; the menu's settings button is off while it is open.

#include "ui/screens/PopupBase.h"

namespace qv {

class SettingsScreen : public PopupBase {
public:
    void Show() override;
    void Hide() override;
};

} // namespace qv
