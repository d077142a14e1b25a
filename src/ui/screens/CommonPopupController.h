#pragma once
// Keeps at most one popup open through the screens manager: showing one closes the one kept
// before, and a popup closed by its own buttons is forgotten as soon as its hide starts.

#include <functional>
#include <memory>

#include "platform/engine/objects/Object.h"
#include "ui/screens/OneShotEvent.h"
#include "ui/screens/PopupBase.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

class CommonPopupController {
public:
    ~CommonPopupController() { Dispose(); }
    void Initialize() {}
    void Dispose() { CloseCurrent(nullptr, false); }

    template <typename T> void ShowPopup(std::shared_ptr<ScreenBaseShowInfo> info) {
        // The controller is a plain object: the alive flag tells the callback whether it still exists.
        std::weak_ptr<bool> alive = _alive;
        CloseCurrent(
            [this, alive, info] {
                if (alive.expired() || !ScreensManager::Instance()) return;
                Keep(ScreensManager::Instance()->ShowPopup<T>(info));
            },
            false);
    }
    void CloseCurrent(std::function<void()> callback, bool isAnimated);

    PopupBase* CurrentPopup() const { return _currentPopup.Get(); }
    bool IsClosing() const { return _isClosing; }

private:
    void Keep(PopupBase* popup);
    void Drop();

    engine::Ref<PopupBase> _currentPopup;
    OneShotEvent<>::Token _startHideToken = 0;
    bool _isClosing = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace qv
