#pragma once
// A value tween over one property of a component that may be destroyed while the tween runs:
// the getter and setter read the component through a weak handle, and the tween dies with it.

#include "platform/engine/objects/Object.h"
#include "platform/tween/Tweens.h"

namespace qv {

template <typename T, typename C, typename G, typename S>
engine::Tween UiTweenValue(C* component, G getter, S setter, const T& end, float duration) {
    if (!component) return engine::Tween();
    engine::Ref<C> ref(component);
    return engine::Tweens::To<T>([ref, getter]() { return ref ? getter(*ref.Get()) : T{}; },
                                 [ref, setter](T value) {
                                     if (ref) setter(*ref.Get(), value);
                                 },
                                 end, duration)
        .SetTarget(component)
        .SetLink(component);
}

} // namespace qv
