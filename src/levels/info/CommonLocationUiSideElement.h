#pragma once
// The pictures at the two ends of the location strip.

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Image;
class RectTransform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CommonLocationInfo;
class LevelNumberUiElementBase;

class CommonLocationUiSideElement : public engine::Behaviour {
public:
    void Awake() override;
    virtual void Initialize(CommonLocationInfo* info) { (void)info; }
    engine::RectTransform* Rect() const { return _rect.Get(); }

    // Content data; the element's own rect when left empty.
    engine::Ref<engine::RectTransform> _rect;

private:
    static const engine::TypeRegistration reflection;
};

class CommonLocationImageUiElement : public CommonLocationUiSideElement {
public:
    void Initialize(CommonLocationInfo* info) override;
    engine::Ref<engine::Image> _locationImage;

private:
    static const engine::TypeRegistration reflection;
};

class CommonLocationUiSideLevelNumber : public CommonLocationUiSideElement {
public:
    void Initialize(CommonLocationInfo* info) override;
    engine::Ref<LevelNumberUiElementBase> _uiLevelNumber;

private:
    static const engine::TypeRegistration reflection;
};

// The game's location picture (a plain component).
class LocationImageUiElement : public engine::Behaviour {
public:
    void Initialize(CommonLocationInfo* info);
    engine::Ref<engine::Image> _locationImage;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
