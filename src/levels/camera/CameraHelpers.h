#pragma once
// Small camera components of scenes: an object that keeps facing the camera, an orthographic
// size fitted to an area, the area itself, and which camera a camera kind means.

#include "core/math/VectorAxis.h"
#include "core/singletons/EngineUpdateType.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/objects/Transform.h"

namespace engine {
class Camera;
} // namespace engine

namespace qv {

class CameraController;

// Turns its object to look at its target (the main camera unless set) in the frame hub's pass.
class LookAtCameraObject : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    engine::Transform* LookTarget() const { return _lookTarget.Get(); }
    void SetLookTarget(engine::Transform* target) { _lookTarget = target; }
    void Orient();

    // Editor data.
    engine::Ref<engine::Transform> _lookTarget;
    EngineUpdateType _updateType = EngineUpdateType::Default;

private:
    bool _subscribed = false;
};

// An area in local space, and the same area placed at the object in the world.
class BoundsContainer : public engine::Behaviour {
public:
    VectorAxis Axis() const { return _axis; }
    const engine::Bounds& LocalBounds() const { return _bounds; }
    const engine::Bounds& Bounds() const { return _resultBounds; }
    void SetLocalBounds(const engine::Bounds& bounds);

    // Editor data.
    VectorAxis _axis = VectorAxis::All;
    engine::Bounds _bounds;
    engine::Bounds _resultBounds;
};

// Sizes the controller's orthographic camera so the area fits across the screen.
class CameraResolutionFitter : public engine::Behaviour {
public:
    void Fit();

    // Editor data.
    engine::Ref<CameraController> _cameraController;
    engine::Ref<BoundsContainer> _boundsContainer;
};

enum class ProjectCameraType { Default = 0, Gui = 1 };

class CameraUtils {
public:
    // Gui: the screens manager's UI camera; anything else: the game container's main camera.
    static engine::Camera* GetCamera(ProjectCameraType type);
};

} // namespace qv
