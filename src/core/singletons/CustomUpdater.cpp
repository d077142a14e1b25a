/*
 * Keeps two lists of shared objects and ticks them from two sources: the main game component's
 * update event, and an endless routine hosted by the delay manager. Initialize connects both, so
 * it must run before anything is ticked. Changes to the lists are handed to the delay manager as
 * callbacks.
 */
#include "core/singletons/CustomUpdater.h"

#include "core/singletons/DelayManager.h"
#include "core/singletons/MainGameComponent.h"
#include "platform/engine/runtime/Time.h"

namespace qv {

void CustomUpdater::Initialize() {
    Singleton<CustomUpdater>::Initialize();
    MainGameComponent::Instance()->UpdateEvent.Subscribe(engine::Action<>(this, &CustomUpdater::OnUpdate));
    DelayManager::Instance()->ExecuteRoutine(UnscaledLoop(this));
}

void CustomUpdater::Walk(List& list, float delta) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The index stays valid if the list grows during the walk, and the copied pointer keeps
        // the object alive through its own tick.
        auto obj = list[i];
        if (obj) obj->CustomUpdate(delta);
    }
}

void CustomUpdater::RemoveFirst(List& list, const std::shared_ptr<ICustomUpdate>& obj) {
    // Only the first match goes, so an object registered twice needs two removals; an unknown one
    // changes nothing.
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == obj) {
            list.erase(it);
            return;
        }
}

void CustomUpdater::OnUpdate() { Walk(_customUpdateObjects, engine::Time::deltaTime()); }

engine::Routine CustomUpdater::UnscaledLoop(CustomUpdater* self) {
    // Taken before the first yield, so the first delta runs from the routine's start and not from
    // zero.
    self->_lastUpdateTime = engine::Time::realtimeSinceStartup();
    co_yield nullptr;
    for (;;) {
        const float now = engine::Time::realtimeSinceStartup();
        Walk(self->_customUnscaledUpdateObjects, now - self->_lastUpdateTime);
        self->_lastUpdateTime = engine::Time::realtimeSinceStartup();
        co_yield nullptr;
    }
}

void CustomUpdater::Register(std::shared_ptr<ICustomUpdate> obj) {
    // The lambda holds its own shared pointer, so the object lives until it is added even if the
    // caller lets go of it.
    DelayManager::Instance()->ExecuteInEndOnFrame([this, obj] { _customUpdateObjects.push_back(obj); });
}
void CustomUpdater::Unregister(const std::shared_ptr<ICustomUpdate>& obj) {
    DelayManager::Instance()->ExecuteInEndOnFrame([this, obj] { RemoveFirst(_customUpdateObjects, obj); });
}
void CustomUpdater::RegisterUnscaled(std::shared_ptr<ICustomUpdate> obj) {
    DelayManager::Instance()->ExecuteInEndOnFrame([this, obj] { _customUnscaledUpdateObjects.push_back(obj); });
}
void CustomUpdater::UnregisterUnscaled(const std::shared_ptr<ICustomUpdate>& obj) {
    DelayManager::Instance()->ExecuteInEndOnFrame([this, obj] { RemoveFirst(_customUnscaledUpdateObjects, obj); });
}

} // namespace qv
