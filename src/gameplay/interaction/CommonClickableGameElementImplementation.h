#pragma once
// What pressing a world element means (a click, a drag). The element initialises it on each
// press and disposes it on release; Complete reports a finished action.

#include <optional>

#include "core/scene/LayerInfo.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "platform/physics/Physics.h"

namespace engine {
class TypeRegistration;
}

namespace qv {

class CommonClickableGameElement;

class CommonClickableGameElementImplementation : public engine::Behaviour {
public:
    engine::Event<> OnComplete;

    void Awake() override;

    virtual void Initialize();
    virtual void Dispose() {}
    virtual void Down() {}
    virtual void Up() {}
    virtual void Complete();

    // Taken from the same object when not set (also when the element was added after it).
    CommonClickableGameElement* ClickableGameElement();
    // The layer of its object as of the last Initialize.
    const std::optional<LayerInfo>& CurrentLayer() const { return _currentLayer; }

    float _rayDistance = engine::Physics::Infinity;
    engine::Ref<CommonClickableGameElement> _clickableGameElement;

protected:
    // The one-layer mask of the current layer, also for a layer that has no name.
    int CurrentLayerMask() const { return _currentLayerMask; }

private:
    static const engine::TypeRegistration reflection;
    std::optional<LayerInfo> _currentLayer;
    int _currentLayerMask = 0;
};

} // namespace qv
