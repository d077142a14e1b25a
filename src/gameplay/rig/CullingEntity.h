#pragma once
// Something a culling group shows and hides by distance band: it tells its radius and is told
// which band it is in.

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class GameObject;
class Renderer;
class TypeRegistration;
} // namespace engine

namespace qv {

class CullingEntity : public engine::Behaviour {
public:
    virtual float Radius() const { return 1.f; }
    virtual void SetDistanceIndex(int index) { (void)index; }

private:
    static const engine::TypeRegistration reflection;
};

// Switches a scene object on while it is within its bands.
class GoCullingEntity : public CullingEntity {
public:
    // Half the renderer's largest size when asked for and the object has a renderer.
    float Radius() const override;
    // The object is active exactly when index <= _maxVisibleIndex.
    void SetDistanceIndex(int index) override;

    engine::Ref<engine::GameObject> _go;
    bool _tryGetRendererRadius = true;
    float _radius = 1.f;
    int _maxVisibleIndex = 0;

private:
    static const engine::TypeRegistration reflection;
};

// Switches a renderer on while it is within its bands.
class RendererCullingEntity : public CullingEntity {
public:
    float Radius() const override;
    void SetDistanceIndex(int index) override;

    engine::Ref<engine::Renderer> _renderer;
    int _maxVisibleIndex = 0;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
