#pragma once
// A view cone drawn on the ground: a flat fan as wide as the watcher's field of view and as long
// as its reach, each ray cut short where it meets an obstacle, in a patrol material or an attack
// material. The cone follows its watcher's position (on the ground below it) and heading every
// frame and re-casts its rays at most once per refresh interval. A field of view whose half
// rounds to less than one degree cannot make a fan: such a cone is refused (logged) and stays off.

#include <memory>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class VisionBase : public engine::Behaviour {
public:
    // The obstacle mask's default: every layer, which Initialize narrows (see EffectiveObstacleMask).
    static constexpr int AllLayers = -1;

    virtual float FovAngle() const { return 0; }
    virtual float DistanceToAttack() const { return 0; }

    void Start() override { OnVisionStart(); }
    void OnDestroy() override { OnVisionDestroy(); }
    void Update() override { UpdateVision(); }

    // Builds the fan; false (logged, the cone stays off) when the field of view is too narrow.
    bool Initialize();
    void SetColorVision(bool isAttack);
    // Whether the cone's renderer is enabled.
    bool GetEnemyVisionState() const;
    // Straight below the watcher on the ground layers, or its position at height 0.
    engine::Vector3 GetGroundPoint() const;
    // Re-casts every ray now.
    void RebuildVertices();

    engine::MeshRenderer* MeshRenderer() const { return _meshRenderer.Get(); }
    bool IsShouldCheck() const { return isShouldCheck; }
    int Size() const { return _size; }
    float Step() const { return _step; }
    int VertexCount() const { return _vertexCount; }
    const std::vector<engine::Vector3>& Vertices() const { return _vertices; }
    const std::shared_ptr<engine::Mesh>& ConeMesh() const { return _mesh; }
    // The mask the rays are cast against: the editor's mask, except that the default (all
    // layers) leaves out the ground and the watcher's own layers other than Default, so a
    // watcher's body and the floor under the fan never cut it.
    int EffectiveObstacleMask() const { return _rayMask; }
    int RebuildCount() const { return _rebuildCount; }

    // Editor data.
    engine::Ref<engine::Transform> _target;
    engine::Ref<engine::MeshFilter> _meshFilter;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    int _obstacle_mask = AllLayers;
    int _ground_mask = 0;
    engine::Vector3 _positionOffset{0};
    int _precision = 60;
    float _refreshRate = 0.05f;
    std::shared_ptr<engine::Material> _patrolMaterial;
    std::shared_ptr<engine::Material> _attackMaterial;
    float _rayDistance = 10;

protected:
    virtual void OnVisionStart() {}
    virtual void OnVisionDestroy() {}
    virtual void UpdateVision();
    // Places the cone under the watcher, facing its heading without the vertical part.
    void FollowTarget();

    bool isShouldCheck = false;

private:
    static const engine::TypeRegistration reflection;
    int ComputeObstacleMask() const;

    float _timer = 0;
    std::vector<engine::Vector3> _vertices;
    std::vector<engine::Vector3> _rayDirections; // local unit directions, one per ray
    int _size = 0;
    float _step = 0;
    int _vertexCount = 0;
    int _rayMask = AllLayers;
    int _rebuildCount = 0;
    engine::Ref<engine::Transform> _rootTransform;
    std::shared_ptr<engine::Mesh> _mesh;
};

} // namespace qv
