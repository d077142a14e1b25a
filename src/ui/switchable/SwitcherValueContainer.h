#pragma once
// A configured table from a state to a switchable element: applying a state switches every
// listed element off and then the state's own element on, so exactly the elements of that
// state end up on (none when the state has no entry).

#include "core/math/collections/ValueContainer.h"
#include "platform/engine/objects/Object.h"
#include "ui/SwitchableUiElementBase.h"

namespace qv {

struct StateSwitchableInfo {
    engine::Ref<SwitchableUiElementBase> Switchable;
};

template <typename T, typename V> class CustomSwitcherValueContainer : public ValueContainer<T, V> {
public:
    void ApplyState(V e) const {
        for (const auto& info : this->Infos())
            if (info.Value.Switchable) info.Value.Switchable->SwitchActivity(false);
        T found{};
        if (this->TryGetValue(e, found) && found.Switchable) found.Switchable->SwitchActivity(true);
    }
};

template <typename V> class SwitcherValueContainer : public CustomSwitcherValueContainer<StateSwitchableInfo, V> {};

} // namespace qv
