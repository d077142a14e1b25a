#pragma once
// Tracks a set of bounding spheres against a camera's view and a reference point's distance
// bands, and reports each sphere whose visibility or band changed. The render server
// evaluates every live group once a frame, after LateUpdate.

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"

namespace engine {

class Camera;
class RenderServer;
class Transform;

struct BoundingSphere {
    Vector3 position{0};
    float radius = 0.f;
};

struct CullingGroupEvent {
    int index = 0;
    bool isVisible = false;
    bool wasVisible = false;
    int currentDistance = 0;
    int previousDistance = 0;
    bool hasBecomeVisible() const { return isVisible && !wasVisible; }
    bool hasBecomeInvisible() const { return !isVisible && wasVisible; }
};

class CullingGroup {
public:
    CullingGroup();
    ~CullingGroup();
    CullingGroup(const CullingGroup&) = delete;
    CullingGroup& operator=(const CullingGroup&) = delete;

    // The group reads the spheres each evaluation, so the owner may move them in place. Only
    // the first `count` are used (all of them when count is negative).
    void SetBoundingSpheres(std::shared_ptr<std::vector<BoundingSphere>> spheres, int count = -1);
    void SetBoundingSphereCount(int count) { _count = count; }
    // Band limits in ascending order: band 0 is nearer than the first, the last band beyond all.
    void SetBoundingDistances(std::vector<float> distances);
    void SetDistanceReferencePoint(Vector3 point);
    // Follows the transform's position (until it is destroyed, then keeps the last point).
    void SetDistanceReferencePoint(Transform* transform);
    Ref<Camera> targetCamera;
    // Called once per sphere whose state changed. The first evaluation of a sphere always
    // reports it (coming from invisible, band 0), so owners learn the starting state.
    std::function<void(const CullingGroupEvent&)> onStateChanged;
    bool enabled = true;

    bool IsVisible(int index) const;
    int GetDistance(int index) const;
    // Indices of spheres in a band (or, with visibleOnly, also visible).
    std::vector<int> QueryIndices(int distanceBand, bool visibleOnly = false) const;

    // Computes the states now and reports changes (the server calls this every frame).
    void Evaluate();
    // Detaches from the server and drops the spheres; the group reports nothing afterwards.
    void Dispose();

private:
    friend class RenderServer;
    struct SphereState {
        bool visible = false;
        int band = 0;
        bool known = false;
    };
    std::shared_ptr<std::vector<BoundingSphere>> _spheres;
    int _count = -1;
    std::vector<float> _distances;
    Vector3 _reference{0};
    Ref<Transform> _referenceTransform;
    std::vector<SphereState> _states;
    RenderServer* _server = nullptr;
};

} // namespace engine
