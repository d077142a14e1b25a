#pragma once
// The drawn part of an on-screen joystick: shown and hidden through its switchable, and told the
// stick's direction and length. The drag element moves its stick inside its background.

#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Image;
class RectTransform;
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class SwitchableUiElementBase;

class CommonInputUiElementBase : public engine::Behaviour {
public:
    engine::RectTransform* GetRectTransform() const { return _rectTransform.Get(); }
    void SetActive(bool isActive);
    virtual void SetDirection(engine::Vector2 direction, float magnitude) {}

    // Editor data.
    engine::Ref<SwitchableUiElementBase> _switcher;
    engine::Ref<engine::RectTransform> _rectTransform;

private:
    static const engine::TypeRegistration reflection;
};

class CommonInputUiElementDrag : public CommonInputUiElementBase {
public:
    // The stick goes `magnitude` along `direction`, at most half the background's width.
    void SetDirection(engine::Vector2 direction, float magnitude) override;

    // Editor data.
    engine::Ref<engine::Transform> _stick;
    engine::Ref<engine::Image> _backgroundImage;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
