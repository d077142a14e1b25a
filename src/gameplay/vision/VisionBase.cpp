/*
 * Builds a flat fan mesh for a view cone and reshapes it as obstacles cut it. Initialize takes the
 * angle and reach from the virtual getters, stores one local direction per ray and creates the
 * mesh. UpdateVision then moves the cone to the ground under the watcher and, at intervals,
 * RebuildVertices casts the stored rays again. The angle is fixed until the next Initialize, while
 * the reach is read anew at each rebuild.
 */
#include "gameplay/vision/VisionBase.h"

#include <cmath>

#include "core/scene/LayerUtills.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Material.h"
#include "platform/render/assets/Mesh.h"
#include "platform/render/renderers/MeshFilter.h"
#include "platform/render/renderers/MeshRenderer.h"

namespace qv {

namespace {
// No fan has more rays than this, whatever the precision says.
constexpr int MaxRays = 4096;
} // namespace

// An explicit obstacle mask is used as it is; AllLayers stands for "not chosen" and gets a
// computed mask. That one leaves out the ground and the layers of the watcher's own colliders,
// which would otherwise stop the rays at their start.
int VisionBase::ComputeObstacleMask() const {
    if (_obstacle_mask != AllLayers) return _obstacle_mask;
    int mask = AllLayers & ~_ground_mask;
    const int ground = LayerUtills::GetLayer(LayerNames::Ground);
    if (ground >= 0) mask &= ~(1 << ground);
    const int defaultLayer = LayerUtills::GetLayer(LayerNames::Default);
    if (engine::Transform* watcher = _target.Get()) {
        engine::GameObject* root = watcher->gameObject();
        auto drop = [&](int layer) {
            // Default stays in the mask even if the watcher uses it, so other objects on that
            // layer still cut the cone. Layer 8, for example, clears bit 256.
            if (layer >= 0 && layer != defaultLayer) mask &= ~(1 << (layer % 32));
        };
        drop(root->layer());
        for (engine::Collider* collider : root->GetComponentsInChildren<engine::Collider>(true))
            drop(collider->gameObject()->layer());
    }
    return mask;
}

// Can be called again to apply a changed angle, precision or renderer state, and makes a new mesh
// each time it succeeds. Returns false when the angle is too small for a cone.
bool VisionBase::Initialize() {
    _rootTransform = transform();
    engine::MeshRenderer* renderer = _meshRenderer.Get();
    isShouldCheck = renderer && renderer->enabled();
    _rayMask = ComputeObstacleMask();
    _vertices.clear();
    _rayDirections.clear();

    const float fov = FovAngle();
    _size = static_cast<int>(std::nearbyint(fov / 2.f)); // halves go to the even neighbour
    // An angle of 0, as from an enemy without an attack, ends here. Clearing isShouldCheck makes
    // UpdateVision skip the cone.
    if (!std::isfinite(fov) || _size < 1) {
        engine::Log::Error("VisionBase: '" + gameObject()->GetName() + "' has a field of view of " +
                           std::to_string(fov) + " degrees; a cone needs at least 1 degree on each side");
        isShouldCheck = false;
        _size = 0;
        _step = 0;
        _vertexCount = 0;
        return false;
    }
    const int precision = _precision > 0 ? _precision : 1;
    // With 90 degrees and a precision of 30, _size is 45 and the step is 3, giving 31 rays and 32
    // vertices with the apex. The upper limit leaves at least three rays: precision 1 gives a step
    // of 45 and rays at -45, 0 and 45.
    _step = std::clamp(fov / static_cast<float>(precision), 0.01f, static_cast<float>(_size));
    _vertexCount = static_cast<int>(2.f * static_cast<float>(_size) / _step + 2.f);

    const float distance = DistanceToAttack();
    _vertices.reserve(_vertexCount);
    _rayDirections.reserve(_vertexCount);
    std::vector<int> triangles;
    triangles.reserve(3 * static_cast<std::size_t>(_vertexCount));
    _vertices.emplace_back(0.f);
    // Each angle is taken from its index, not added up step by step, so the last ray lands on
    // +size exactly and the fan stays symmetric.
    const int rays = std::min(MaxRays, static_cast<int>(std::floor(2.f * static_cast<float>(_size) / _step + 1e-3f)) + 1);
    // The small 1e-3 added to the ray count keeps a quotient such as 29.9999 from losing the last
    // ray.
    for (int i = 0; i < rays; ++i) {
        const float a = -static_cast<float>(_size) + static_cast<float>(i) * _step;
        // The sweep runs from +x to -x: a = -45 gives (0.71, 0, 0.71) and a = 45 gives (-0.71, 0,
        // 0.71).
        const float radians = glm::radians(a + 90.f);
        // a = 0 points along local +z.
        const engine::Vector3 direction(std::cos(radians), 0.f, std::sin(radians));
        _rayDirections.push_back(direction);
        _vertices.push_back(direction * distance);
        const int k = static_cast<int>(_vertices.size()) - 1;
        // A triangle needs two rim vertices, so the first comes with the second ray. The order 0,
        // k, k - 1 makes the cross product of its edges point up, like the normals set below.
        if (k >= 2) triangles.insert(triangles.end(), {0, k, k - 1});
    }

    _mesh = std::make_shared<engine::Mesh>();
    _mesh->MarkDynamic();
    _mesh->SetVertices(_vertices);
    _mesh->SetNormals(std::vector<engine::Vector3>(_vertices.size(), engine::Vector3(0, 1, 0)));
    _mesh->SetUVs(std::vector<engine::Vector2>(_vertices.size(), engine::Vector2(0)));
    _mesh->SetTriangles(std::move(triangles));
    if (engine::MeshFilter* filter = _meshFilter.Get()) filter->SetMesh(_mesh);
    _timer = 0;
    return true;
}

// A missing material leaves the current one in place.
void VisionBase::SetColorVision(bool isAttack) {
    engine::MeshRenderer* renderer = _meshRenderer.Get();
    if (!renderer) return;
    const auto& material = isAttack ? _attackMaterial : _patrolMaterial;
    if (material) renderer->SetSharedMaterial(material);
}

bool VisionBase::GetEnemyVisionState() const {
    engine::MeshRenderer* renderer = _meshRenderer.Get();
    return renderer && renderer->enabled();
}

// When the downward ray finds no ground, or no ground mask is set, the point falls back to height
// 0 under the watcher.
engine::Vector3 VisionBase::GetGroundPoint() const {
    engine::Transform* watcher = _target.Get();
    const engine::Vector3 origin = watcher ? watcher->position() : transform()->position();
    engine::RaycastHit hit;
    if (_ground_mask != 0 && engine::Physics::Raycast(origin, engine::Vector3(0, -1, 0), hit, _rayDistance, _ground_mask,
                                                      engine::QueryTriggerInteraction::Ignore))
        return hit.point;
    return {origin.x, 0.f, origin.z};
}

void VisionBase::FollowTarget() {
    engine::Transform* cone = _rootTransform.Get();
    engine::Transform* watcher = _target.Get();
    if (!cone) return;
    cone->SetPosition(GetGroundPoint() + _positionOffset);
    if (!watcher) return;
    // Flattening keeps the cone level when the watcher tilts. Looking straight up or down leaves
    // no heading, so the previous rotation stays.
    engine::Vector3 forward = watcher->forward();
    forward.y = 0;
    if (glm::length(forward) > 1e-5f) cone->SetRotation(engine::math::LookRotation(glm::normalize(forward)));
}

// The vertex count stays at the apex plus one per ray, so the triangles from Initialize remain
// valid.
void VisionBase::RebuildVertices() {
    engine::Transform* cone = _rootTransform.Get();
    if (!cone || !_mesh) return;
    ++_rebuildCount;
    const float distance = DistanceToAttack();
    const engine::Vector3 origin = cone->position();
    const engine::Quaternion rotation = cone->rotation();
    _vertices.resize(_rayDirections.size() + 1);
    _vertices[0] = engine::Vector3(0);
    for (std::size_t i = 0; i < _rayDirections.size(); ++i) {
        const engine::Vector3& local = _rayDirections[i];
        engine::RaycastHit hit;
        // The ray is cast in world space, but the vertex stays in the cone's local frame, so the
        // unrotated direction is scaled: a hit 3 away along (0, 0, 1) gives (0, 0, 3).
        if (engine::Physics::Raycast(origin, rotation * local, hit, distance, _rayMask,
                                     engine::QueryTriggerInteraction::Ignore))
            _vertices[i + 1] = local * hit.distance;
        else
            _vertices[i + 1] = local * distance;
    }
    _mesh->SetVertices(_vertices);
}

// The cone follows on each call, while the costlier ray casts wait for _refreshRate. At a rate of
// 0.1 s with 0.04 s frames, the timer reaches 0.12 on the third call, rebuilds and restarts from
// 0.
void VisionBase::UpdateVision() {
    if (!isShouldCheck) return;
    _timer += engine::Time::deltaTime();
    FollowTarget();
    if (_timer > _refreshRate) {
        _timer = 0;
        RebuildVertices();
    }
}

const engine::TypeRegistration VisionBase::reflection =
    engine::TypeBuilder<VisionBase, engine::Behaviour>()
        .Field("_target", &VisionBase::_target)
        .Field("_meshFilter", &VisionBase::_meshFilter)
        .Field("_meshRenderer", &VisionBase::_meshRenderer)
        .Field("_obstacle_mask", &VisionBase::_obstacle_mask)
        .Field("_ground_mask", &VisionBase::_ground_mask)
        .Field("_positionOffset", &VisionBase::_positionOffset)
        .Field("_precision", &VisionBase::_precision)
        .Field("_refreshRate", &VisionBase::_refreshRate)
        .Field("_patrolMaterial", &VisionBase::_patrolMaterial)
        .Field("_attackMaterial", &VisionBase::_attackMaterial)
        .Field("_rayDistance", &VisionBase::_rayDistance);

} // namespace qv
