/*
 * Ties a marker to its target through a reference that reads as null once the target is destroyed,
 * after which the marker gets no position.
 */
#pragma once
// A screen marker of one world target of kind T.

#include "platform/engine/objects/Object.h"
#include "ui/markers/WorldObjectConnectorUiElementCore.h"

namespace qv {

template <typename T> class WorldObjectConnectorUiElementBase : public WorldObjectConnectorUiElementCore {
public:
    virtual void Initialize(T* target) {
        // Stored first, because InitializeMarker ends with a refresh that needs the target's
        // position.
        _target = target;
        InitializeMarker();
    }
    T* Target() const { return _target.Get(); }

protected:
    bool TryGetTargetPosition(engine::Vector3& position) const override {
        T* target = _target.Get();
        if (!target) return false;
        position = target->WorldObjectPosition();
        return true;
    }

private:
    engine::Ref<T> _target;
};

} // namespace qv
