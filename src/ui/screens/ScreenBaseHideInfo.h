#pragma once
// The options a screen or popup is hidden with.

namespace qv {

class ScreenBaseHideInfo {
public:
    virtual ~ScreenBaseHideInfo() = default;
    // Only on the hide the screens manager asks for right after creating a screen; hide hooks
    // that play effects skip it.
    bool IsCreationHide = false;
    // False: out of sight at once.
    bool ShouldHideWithAnimation = true;
    // Read by the screens manager: a hide through it lifts the Default block its screen took.
    bool ShouldUnBlockUiOnHide = true;
};

} // namespace qv
