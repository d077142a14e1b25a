#pragma once
// Two renderer helpers designers attach: private material copies for one renderer, and a
// sorting layer and order applied once when the object wakes.

#include <string>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
struct TypeRegistration;
class MeshRenderer;
class SpriteRenderer;
class Renderer;
} // namespace engine

namespace qv {

class MaterialCloner : public engine::Behaviour {
public:
    engine::Ref<engine::Renderer> meshRenderer;

    // After this, changes to this renderer's materials are not shared with other renderers.
    void Awake() override;

private:
    static const engine::TypeRegistration reflection;
};

class SortingOrder : public engine::Behaviour {
public:
    int sortingRender = 0;
    std::string sortingRenderName;
    engine::Ref<engine::MeshRenderer> mesh;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    bool shouldChangeTransform = true;

    // Higher orders also sit slightly higher, so equal depths still draw in order.
    void Awake() override;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
