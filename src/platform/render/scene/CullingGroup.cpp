/*
 * Sorts spheres into distance bands and tests them against the target camera, remembering the last
 * result per sphere so that just the changes are reported. The setters store their input and leave
 * the states alone; Evaluate computes the states, and the queries answer from what it stored. An
 * index beyond the last evaluated count therefore reads as invisible and band 0.
 */
#include "platform/render/scene/CullingGroup.h"

#include <algorithm>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/RenderServer.h"

namespace engine {

CullingGroup::CullingGroup() {
    // Without an engine the group stays unregistered, and its states change through direct calls
    // to Evaluate.
    if (Engine::Exists()) {
        _server = &RenderServer::Get();
        _server->Register(this);
    }
}

CullingGroup::~CullingGroup() { Dispose(); }

void CullingGroup::Dispose() {
    if (_server) _server->Unregister(this);
    _server = nullptr;
    _spheres.reset();
    _states.clear();
    onStateChanged = nullptr;
}

void CullingGroup::SetBoundingSpheres(std::shared_ptr<std::vector<BoundingSphere>> spheres, int count) {
    _spheres = std::move(spheres);
    _count = count;
}

void CullingGroup::SetBoundingDistances(std::vector<float> distances) {
    // Evaluate stops at the first limit it has not reached, which gives the right band just for
    // ascending limits.
    std::sort(distances.begin(), distances.end());
    _distances = std::move(distances);
}

void CullingGroup::SetDistanceReferencePoint(Vector3 point) {
    _referenceTransform.Reset();
    _reference = point;
}

void CullingGroup::SetDistanceReferencePoint(Transform* transform) {
    _referenceTransform = Ref<Transform>(transform);
    // A null transform ends the following but keeps the last point as the reference.
    if (transform) _reference = transform->position();
}

bool CullingGroup::IsVisible(int index) const {
    return index >= 0 && index < static_cast<int>(_states.size()) && _states[index].visible;
}

int CullingGroup::GetDistance(int index) const {
    return index >= 0 && index < static_cast<int>(_states.size()) ? _states[index].band : 0;
}

std::vector<int> CullingGroup::QueryIndices(int distanceBand, bool visibleOnly) const {
    std::vector<int> result;
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].band == distanceBand && (!visibleOnly || _states[i].visible)) result.push_back(static_cast<int>(i));
    return result;
}

void CullingGroup::Evaluate() {
    if (!enabled || !_spheres) return;
    if (_referenceTransform) _reference = _referenceTransform->position();
    const int available = static_cast<int>(_spheres->size());
    const int count = _count < 0 ? available : std::min(_count, available);
    // Kept entries carry their old state into the comparison below, while added ones start as not
    // known and so get reported. Entries cut off by a smaller count vanish without an event.
    _states.resize(static_cast<std::size_t>(count));
    const Camera* camera = targetCamera.Get();
    // Events are gathered first: a callback may change the spheres or dispose the group.
    std::vector<CullingGroupEvent> events;
    for (int i = 0; i < count; ++i) {
        const BoundingSphere& sphere = (*_spheres)[i];
        // Measured to the sphere's surface and 0 inside it. With limits 10 and 20, a sphere of
        // radius 2 centred 12 away has distance 10, which already counts as band 1.
        const float distance = std::max(0.f, glm::length(sphere.position - _reference) - sphere.radius);
        int band = 0;
        while (band < static_cast<int>(_distances.size()) && distance >= _distances[band]) ++band;
        const bool visible = camera && camera->isActiveAndEnabled() && camera->SphereInView(sphere.position, sphere.radius);
        SphereState& state = _states[i];
        if (!state.known || state.visible != visible || state.band != band) {
            events.push_back({i, visible, state.visible, band, state.band});
            state = {visible, band, true};
        }
    }
    for (const CullingGroupEvent& e : events) {
        if (!onStateChanged) break;
        // The copy keeps the function alive while it runs, even if it replaces onStateChanged or
        // calls Dispose; the check above then ends the loop after a Dispose.
        auto callback = onStateChanged;
        callback(e);
    }
}

} // namespace engine
