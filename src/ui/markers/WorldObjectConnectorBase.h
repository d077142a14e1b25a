#pragma once
// A level's list of world targets of one kind, announcing each target added and removed, so
// that a screen can keep one marker per target.

#include <algorithm>
#include <vector>

#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "ui/markers/WorldObjectConnectorCore.h"

namespace qv {

template <typename T> class WorldObjectConnectorBase : public WorldObjectConnectorCore {
public:
    engine::Event<T*> OnTargetAdded;
    engine::Event<T*> OnTargetRemoved;

    // No duplicate check: a target added twice is listed twice.
    void AddTarget(T* target) {
        _currentTargets.emplace_back(target);
        OnTargetAdded.Invoke(target);
    }
    // Removes the first occurrence, if any, and announces the removal in every case.
    void RemoveTarget(T* target) {
        auto it = std::find_if(_currentTargets.begin(), _currentTargets.end(),
                               [target](const engine::Ref<T>& r) { return r.Get() == target; });
        if (it != _currentTargets.end()) _currentTargets.erase(it);
        OnTargetRemoved.Invoke(target);
    }
    // The listed targets still alive, in list order.
    std::vector<T*> CurrentTargets() const {
        std::vector<T*> alive;
        for (const auto& r : _currentTargets)
            if (T* t = r.Get()) alive.push_back(t);
        return alive;
    }

protected:
    std::vector<engine::Ref<T>> _currentTargets;
};

} // namespace qv
