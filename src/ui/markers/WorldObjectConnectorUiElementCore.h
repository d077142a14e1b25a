#pragma once
// A screen marker of a world target, whatever the target's kind: it projects the target
// through the world camera, places itself there through the UI camera and, when the target
// leaves the screen or lies behind the camera, pins itself to the screen border (or to a
// rectangle) and turns its arrow toward the target. It moves smoothly on a frame-hub list and
// animates the switch between its on-screen and off-screen looks.

#include <memory>

#include "core/components/HubUpdater.h"
#include "core/singletons/EngineUpdateType.h"
#include "core/time/TimeUpdateType.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "ui/SceneObjectsSwitcher.h"
#include "ui/animated/DynamicShowHideUiElementsSequence.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace qv {

class DynamicUiElementsSequence;

class WorldObjectConnectorUiElementCore : public engine::Behaviour {
public:
    enum class ClampType { None = 0, Screen = 1, Rect = 2 };

    // An axis-aligned box: centre and half-size.
    struct Box {
        engine::Vector3 center{0};
        engine::Vector3 extents{0};
        engine::Vector3 ClosestPoint(engine::Vector3 p) const;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Stops the look animations.
    virtual void Dispose();
    // One pass of the frame-hub list: a share of the remaining way.
    void Refresh();
    // Jumps to the place, with the off-screen look hidden at once.
    void ForceRefresh();
    virtual void RefreshOffscreen() {}
    virtual void SetPosition(float factor);

    bool IsOffscreen() const { return _isOffscreen; }
    void SetIsOffscreen(bool value);
    const Box& RectBounds() const { return _rectBounds; }
    void SetRectBounds(const Box& bounds) { _rectBounds = bounds; }
    engine::Vector3 TargetPosition() const { return _targetPosition; }
    engine::Transform* TargetPoint() const { return _targetPoint.Get(); }
    engine::Transform* ArrowPoint() const { return _arrowPoint.Get(); }

protected:
    // Where the target is now; false when there is none (destroyed, or never given).
    virtual bool TryGetTargetPosition(engine::Vector3& position) const = 0;
    // Takes the cameras and the screen size and readies the looks; the kind's Initialize
    // stores its target first.
    void InitializeMarker();

    engine::Ref<engine::Transform> _targetPoint;
    float _positionLerpFactor = 1;
    TimeUpdateType _timeUpdateType = TimeUpdateType::Default;
    bool _canBeOffscreen = false;
    bool _canPositionWhenOffScreen = true;
    ClampType _clampType = ClampType::Screen;
    float _offscreenOffset = 0;
    float _borderSize = 0;
    engine::Ref<engine::Transform> _arrowPoint;
    SceneObjectsSwitcher _offscreenSwicher;
    float _distanceToHideTarget = 0;
    SceneObjectsSwitcher _activitySwitcher;
    EngineUpdateType _updateType = EngineUpdateType::Default;
    DynamicShowHideUiElementsSequence _offscreenShowHideAnimation;
    engine::Ref<DynamicUiElementsSequence> _offscreenIdleAnimation;

private:
    void FinishEnableOffscreen();
    void FinishDisableOffscreen();
    engine::Vector3 ToUiWorld(engine::Vector3 screenPoint) const;

    engine::Ref<engine::Camera> _currentCamera;
    engine::Ref<engine::Camera> _uiCamera;
    bool _noOffscreenAnimation = false;
    bool _hasOffscreenIdle = false;
    bool _isOffscreen = false;
    engine::Vector2 _screenResolution{0};
    engine::Vector3 _targetPosition{0};
    Box _rectBounds;
    HubUpdater _updater;
};

} // namespace qv
