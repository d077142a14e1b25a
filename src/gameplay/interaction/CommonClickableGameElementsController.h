#pragma once
// Turns pointer presses into presses of world elements. The UI takes precedence: a press over
// any UI element, or over no element of the clickable layers, is a miss. Every pressed element
// is released when the pointer goes up or the controller is disposed.

#include <vector>

#include "levels/camera/CameraHelpers.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "platform/physics/Physics.h"
#include "platform/ui/events/PointerEventData.h"

namespace engine {
class Camera;
class TypeRegistration;
} // namespace engine

namespace qv {

class CommonClickableGameElement;

class CommonClickableGameElementsController : public engine::Behaviour {
public:
    engine::Event<> OnMissClickEvent;

    void Initialize();
    void Dispose();
    void Update() override;
    void OnDestroy() override;
    // ButtonUp on every pressed element in press order, then forgets them.
    void SendUpEvents();

    engine::Camera* ClickCamera() const;
    void SetClickCamera(engine::Camera* camera);
    bool CanTrackClick() const { return _canTrackClick; }
    int PressedCount() const { return static_cast<int>(_pressedElements.size()); }

    float _rayDistance = engine::Physics::Infinity;
    int _clickableLayers = 0; // layer mask
    ProjectCameraType _cameraType = ProjectCameraType::Default;

private:
    static const engine::TypeRegistration reflection;
    void TrackPress();

    std::vector<engine::RaycastResult> _raycastResults;
    bool _canTrackClick = false;
    std::vector<engine::Ref<CommonClickableGameElement>> _pressedElements;
    engine::Ref<engine::Camera> _clickCamera;
};

} // namespace qv
