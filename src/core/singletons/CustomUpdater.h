#pragma once
// Ticks registered objects every frame: one list with scaled frame time (from the frame hub's
// per-frame event) and one with real time (from a per-frame routine). Registrations apply at
// the end of the frame, in call order.

#include <memory>
#include <vector>

#include "core/singletons/ICustomUpdate.h"
#include "core/singletons/Singleton.h"
#include "platform/tasks/Routine.h"

namespace qv {

class CustomUpdater : public Singleton<CustomUpdater> {
public:
    void Initialize() override;

    void Register(std::shared_ptr<ICustomUpdate> obj);
    void Unregister(const std::shared_ptr<ICustomUpdate>& obj);
    void RegisterUnscaled(std::shared_ptr<ICustomUpdate> obj);
    void UnregisterUnscaled(const std::shared_ptr<ICustomUpdate>& obj);

    int ScaledCount() const { return static_cast<int>(_customUpdateObjects.size()); }
    int UnscaledCount() const { return static_cast<int>(_customUnscaledUpdateObjects.size()); }

private:
    using List = std::vector<std::shared_ptr<ICustomUpdate>>;
    void OnUpdate();
    static engine::Routine UnscaledLoop(CustomUpdater* self);
    static void Walk(List& list, float delta);
    static void RemoveFirst(List& list, const std::shared_ptr<ICustomUpdate>& obj);

    List _customUnscaledUpdateObjects;
    List _customUpdateObjects;
    float _lastUpdateTime = 0;
};

} // namespace qv
