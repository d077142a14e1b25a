#pragma once
// A button listener whose press also lands on the element beneath it: the press is passed on
// through the input module, and at the next release the listener raises its own pointer-up,
// and its click when the release is over it, on the handlers of its own object.

#include <vector>

#include "platform/ui/events/PointerEventData.h"
#include "ui/buttons/ButtonListener.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class PenetrationButtonListener : public ButtonListener {
public:
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    // The next release of any pointer after a press.
    void CustomPointerInputModuleOnOnMouseRelease();

    bool IsProcessPenetration() const { return _isProcessPenetration; }

private:
    static const engine::TypeRegistration reflection;
    void SetRaycastTarget(bool isTarget);
    bool IsReleaseOverSelf(engine::EventSystem* system, engine::Vector2 position);

    bool _isProcessPenetration = false;
    std::vector<engine::RaycastResult> _raycastCache;
};

} // namespace qv
