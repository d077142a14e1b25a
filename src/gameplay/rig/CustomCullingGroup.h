#pragma once
// Distance-band culling of objects around a target: each entity gets a sphere in an engine
// culling group and is told its band whenever it changes. The dynamic group may gain and lose
// entities while it runs; the static group's entities are baked into it.

#include <memory>
#include <vector>

#include "core/singletons/EngineUpdateType.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/render/scene/CullingGroup.h"

namespace engine {
class Camera;
class Transform;
class TypeRegistration;
} // namespace engine

namespace qv {

class CullingEntity;

struct CullingDataInfo {
    engine::Ref<engine::Transform> Transform;
    engine::Ref<CullingEntity> Entity;
    // Its sphere follows the transform every update.
    bool IsDynamic = false;
    float Radius = 1.f;

    bool operator==(const CullingDataInfo& other) const {
        return Transform.Get() == other.Transform.Get() && Entity.Get() == other.Entity.Get();
    }
};

class CustomCullingGroupBase : public engine::Behaviour {
public:
    ~CustomCullingGroupBase() override;
    void OnDestroy() override;

    virtual void AddData(const CullingDataInfo& info);
    virtual void Remove(const CullingDataInfo& info);
    // Hands a fresh copy of the spheres to the engine group.
    virtual void RefreshSpheres();
    virtual void CustomUpdate();

    virtual void Initialize(engine::Camera* targetCamera, engine::Transform* target);
    void SetTarget(engine::Transform* target);
    // Releases the engine group and leaves the frame hub; once only.
    void Dispose();

    int Count() const { return static_cast<int>(_currentInfos.size()); }
    bool IsInitialized() const { return static_cast<bool>(_localCullingGroup); }
    engine::CullingGroup* EngineGroup() const { return _localCullingGroup.get(); }

    EngineUpdateType _updateType = EngineUpdateType::Default;
    std::vector<float> _distances;

protected:
    std::vector<engine::BoundingSphere> _boundingSpheres;
    std::vector<CullingDataInfo> _currentInfos;
    std::shared_ptr<std::vector<engine::BoundingSphere>> _boundingSpheresArray;
    std::unique_ptr<engine::CullingGroup> _localCullingGroup;
    bool _isDisposed = false;
    engine::Ref<engine::Transform> _target;

private:
    static const engine::TypeRegistration reflection;
    void OnStateChanged(const engine::CullingGroupEvent& event);
    void Release();
};

class DynamicCustomCullingGroup : public CustomCullingGroupBase {
public:
    void AddData(const CullingDataInfo& info) override;
    void Remove(const CullingDataInfo& info) override;
    void CustomUpdate() override;

private:
    static const engine::TypeRegistration reflection;
    bool _isChanged = false;
};

class StaticCustomCullingGroup : public CustomCullingGroupBase {
public:
    void Initialize(engine::Camera* targetCamera, engine::Transform* target) override;
    // Records every culling entity among its children (what the editor's bake button does).
    void Bake();

    std::vector<CullingDataInfo> _infos;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
