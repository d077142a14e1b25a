#pragma once
// What every screen and popup answers to: initialised with a show record, shown, and hidden
// with a hide record (either record may be null).

#include <memory>

namespace qv {

class ScreenBaseShowInfo;
class ScreenBaseHideInfo;

class IScreen {
public:
    virtual ~IScreen() = default;
    virtual void Initialize(std::shared_ptr<ScreenBaseShowInfo> data) = 0;
    virtual void Show() = 0;
    virtual void HideScreen(std::shared_ptr<ScreenBaseHideInfo> data) = 0;
};

} // namespace qv
