/*
 * Keeps a list of entities and a parallel list of spheres, and feeds the spheres to an engine
 * culling group whose events carry a position in those lists. Initialize creates the engine group
 * and registers CustomUpdate with the frame hub; from then on each update moves the reference
 * point and the dynamic spheres, and band changes come back through OnStateChanged to the entity
 * at the same position. Added or removed entries reach the engine group only through
 * RefreshSpheres, which the dynamic group calls on its next update and the static group relies on
 * Initialize to call. Dispose undoes the registration and empties the lists.
 */
#include "gameplay/rig/CustomCullingGroup.h"

#include <algorithm>

#include "core/singletons/MainGameComponent.h"
#include "gameplay/rig/CullingEntity.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/scene/Camera.h"

namespace qv {

CustomCullingGroupBase::~CustomCullingGroupBase() = default;

void CustomCullingGroupBase::OnDestroy() { Dispose(); }

void CustomCullingGroupBase::Initialize(engine::Camera* targetCamera, engine::Transform* target) {
    // A second initialise starts over instead of leaving the first engine group behind.
    Release();
    // Clears the flag left by an earlier Dispose, so that the group can be disposed of again after
    // this start.
    _isDisposed = false;
    _localCullingGroup = std::make_unique<engine::CullingGroup>();
    engine::Ref<CustomCullingGroupBase> self(this);
    // The callback holds a Ref and tests it, so an event that arrives after this component is gone
    // does nothing.
    _localCullingGroup->onStateChanged = [self](const engine::CullingGroupEvent& event) {
        if (self) self->OnStateChanged(event);
    };
    _localCullingGroup->SetBoundingDistances(_distances);
    // CustomUpdate is virtual, so the hub's call reaches the dynamic group's override although the
    // base method is named here.
    if (MainGameComponent* hub = MainGameComponent::Instance())
        hub->AddUpdater(_updateType, engine::Action<>(this, &CustomCullingGroupBase::CustomUpdate));
    SetTarget(target);
    RefreshSpheres();
    // The camera is assigned last, when the distances, the reference point and the spheres are
    // already in place.
    _localCullingGroup->targetCamera = targetCamera;
}

void CustomCullingGroupBase::SetTarget(engine::Transform* target) {
    _target = target;
    // The target is stored even before the engine group exists. A null target leaves the group's
    // last reference point as it was.
    if (_localCullingGroup && target) _localCullingGroup->SetDistanceReferencePoint(target->position());
}

void CustomCullingGroupBase::AddData(const CullingDataInfo& info) {
    _currentInfos.push_back(info);
    engine::Transform* t = info.Transform.Get();
    // Pushed even when the transform is null, with the origin as its position, because both lists
    // must keep the same length and order.
    _boundingSpheres.push_back({t ? t->position() : engine::Vector3(0), info.Radius});
}

void CustomCullingGroupBase::Remove(const CullingDataInfo& info) {
    // Equality compares only the transform and the entity, so a changed radius or dynamic flag
    // still finds the entry. Of equal entries the first is removed.
    auto it = std::find(_currentInfos.begin(), _currentInfos.end(), info);
    if (it == _currentInfos.end()) {
        engine::Log::Error("Culling group '" + gameObject()->GetName() + "': removing an entity it does not hold");
        return;
    }
    const auto index = it - _currentInfos.begin();
    _currentInfos.erase(it);
    // Erasing the same position keeps the lists parallel: removing entry 1 of 3 moves entry 2 to
    // position 1 in both.
    if (index < static_cast<std::ptrdiff_t>(_boundingSpheres.size())) _boundingSpheres.erase(_boundingSpheres.begin() + index);
}

void CustomCullingGroupBase::RefreshSpheres() {
    _boundingSpheresArray = std::make_shared<std::vector<engine::BoundingSphere>>(_boundingSpheres);
    if (_localCullingGroup) _localCullingGroup->SetBoundingSpheres(_boundingSpheresArray);
}

void CustomCullingGroupBase::CustomUpdate() {
    if (!_localCullingGroup) return;
    if (engine::Transform* target = _target.Get()) _localCullingGroup->SetDistanceReferencePoint(target->position());
    if (!_boundingSpheresArray) return;
    // Entries added since the last refresh have no sphere in the array yet: with 5 entries and 4
    // spheres only the first 4 are visited.
    const std::size_t count = std::min(_currentInfos.size(), _boundingSpheresArray->size());
    for (std::size_t i = 0; i < count; ++i) {
        const CullingDataInfo& info = _currentInfos[i];
        if (!info.IsDynamic) continue;
        // Writes to the array given to the engine group, not to _boundingSpheres, which keeps the
        // position from AddData. A later refresh therefore starts from those old positions until
        // this loop runs again.
        if (engine::Transform* t = info.Transform.Get()) (*_boundingSpheresArray)[i].position = t->position();
    }
}

void CustomCullingGroupBase::OnStateChanged(const engine::CullingGroupEvent& event) {
    // Guards against an index beyond the current entries, for example after entries were removed.
    if (event.index < 0 || event.index >= static_cast<int>(_currentInfos.size())) return;
    if (CullingEntity* entity = _currentInfos[event.index].Entity.Get()) entity->SetDistanceIndex(event.currentDistance);
}

void CustomCullingGroupBase::Release() {
    // Without an engine group there is nothing to unregister, since Initialize creates the group
    // before it joins the hub.
    if (!_localCullingGroup) return;
    _localCullingGroup->Dispose();
    _localCullingGroup.reset();
    if (MainGameComponent::HasInstance())
        if (MainGameComponent* hub = MainGameComponent::Instance())
            hub->RemoveUpdater(_updateType, engine::Action<>(this, &CustomCullingGroupBase::CustomUpdate));
}

void CustomCullingGroupBase::Dispose() {
    if (_isDisposed) return;
    _isDisposed = true;
    Release();
    _boundingSpheres.clear();
    _currentInfos.clear();
    _boundingSpheresArray.reset();
}

void DynamicCustomCullingGroup::AddData(const CullingDataInfo& info) {
    CustomCullingGroupBase::AddData(info);
    _isChanged = true;
}

void DynamicCustomCullingGroup::Remove(const CullingDataInfo& info) {
    CustomCullingGroupBase::Remove(info);
    _isChanged = true;
}

void DynamicCustomCullingGroup::CustomUpdate() {
    // Several changes between two updates cost one copy of the spheres. The refresh comes before
    // the base update so that dynamic spheres get their current positions in the same call.
    if (_isChanged) {
        _isChanged = false;
        RefreshSpheres();
    }
    CustomCullingGroupBase::CustomUpdate();
}

void StaticCustomCullingGroup::Initialize(engine::Camera* targetCamera, engine::Transform* target) {
    _currentInfos.reserve(_currentInfos.size() + _infos.size());
    // The baked entries go in first because the base Initialize hands the spheres to the engine
    // group, and nothing in this class refreshes them afterwards.
    for (const CullingDataInfo& info : _infos) AddData(info);
    CustomCullingGroupBase::Initialize(targetCamera, target);
}

void StaticCustomCullingGroup::Bake() {
    _infos.clear();
    // The radius is measured now and stored, so a later change of size needs another bake. Objects
    // not marked static become dynamic entries.
    for (CullingEntity* entity : gameObject()->GetComponentsInChildren<CullingEntity>(true))
        _infos.push_back({entity->transform(), entity, !entity->gameObject()->isStatic, entity->Radius()});
}

QV_REFLECT_RECORD(CullingDataInfo)
    .Field("Transform", &CullingDataInfo::Transform)
    .Field("Entity", &CullingDataInfo::Entity)
    .Field("IsDynamic", &CullingDataInfo::IsDynamic)
    .Field("Radius", &CullingDataInfo::Radius);

// Only the settings are registered; the entries, spheres and engine group are run-time state.
const engine::TypeRegistration CustomCullingGroupBase::reflection =
    engine::TypeBuilder<CustomCullingGroupBase, engine::Behaviour>()
        .Field("_updateType", &CustomCullingGroupBase::_updateType)
        .Field("_distances", &CustomCullingGroupBase::_distances);
const engine::TypeRegistration DynamicCustomCullingGroup::reflection =
    engine::TypeBuilder<DynamicCustomCullingGroup, CustomCullingGroupBase>();
const engine::TypeRegistration StaticCustomCullingGroup::reflection =
    engine::TypeBuilder<StaticCustomCullingGroup, CustomCullingGroupBase>().Field("_infos",
                                                                                  &StaticCustomCullingGroup::_infos);

} // namespace qv
