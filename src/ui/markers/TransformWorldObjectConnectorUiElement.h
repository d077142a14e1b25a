/*
 * A marker whose settings may come from code: fill the struct, call Setup, adjust the switchers
 * and animations through their accessors, then enable and initialize it.
 */
#pragma once
// The screen marker of a transform target.

#include "ui/markers/WorldObjectConnectorTransformTarget.h"
#include "ui/markers/WorldObjectConnectorUiElementBase.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class TransformWorldObjectConnectorUiElement : public WorldObjectConnectorUiElementBase<WorldObjectConnectorTransformTarget> {
public:
    // For code that builds a marker without a content file.
    struct Settings {
        engine::Transform* targetPoint = nullptr;
        // Multiplied by the frame's delta time: with 5 and a delta of 0.02 the marker covers a
        // tenth of the remaining way.
        float positionLerpFactor = 1;
        TimeUpdateType timeUpdateType = TimeUpdateType::Default;
        bool canBeOffscreen = false;
        bool canPositionWhenOffScreen = true;
        ClampType clampType = ClampType::Screen;
        // Margin inside the screen edges: with 50 on a width of 1920, x up to 50 or from 1870
        // counts as off-screen.
        float offscreenOffset = 0;
        float borderSize = 0;
        engine::Transform* arrowPoint = nullptr;
        float distanceToHideTarget = 0;
        EngineUpdateType updateType = EngineUpdateType::Default;
    };
    void Setup(const Settings& settings);
    SceneObjectsSwitcher& OffscreenSwitcher() { return _offscreenSwicher; }
    SceneObjectsSwitcher& ActivitySwitcher() { return _activitySwitcher; }
    DynamicShowHideUiElementsSequence& OffscreenShowHideAnimation() { return _offscreenShowHideAnimation; }
    void SetOffscreenIdleAnimation(DynamicUiElementsSequence* idle);

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
