#pragma once
// Instantiates further templates into a level when it initialises, each at its authored place.

#include <memory>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Transform;
}

namespace qv {

class ChildTemplateEntity;

class CommonChildTemplateInfo {
public:
    virtual ~CommonChildTemplateInfo() = default;
    std::shared_ptr<ChildTemplateEntity> Template;
    engine::Ref<engine::Transform> Parent;
    engine::Vector3 Position{0};
    engine::Quaternion Rotation{1, 0, 0, 0};
    engine::Vector3 LocalScale{1};
};

class DefaultChildTemplateInfo : public CommonChildTemplateInfo {};

// The component at the root of a child template.
class ChildTemplateEntity : public engine::Behaviour {
public:
    virtual std::shared_ptr<CommonChildTemplateInfo> DefaultInfoInstance() const {
        return std::make_shared<DefaultChildTemplateInfo>();
    }
    virtual void FillInfo(CommonChildTemplateInfo&) {}
    // Places the object at the record's world position and rotation and local scale.
    virtual void Load(const CommonChildTemplateInfo& info);
    virtual void Unload() {}
};

class CommonLevelChildLoader : public engine::Behaviour {
public:
    // Once: a second call loads nothing. A record without a template is logged and skipped.
    void LoadTemplatesToLevel();
    void UnloadTemplatesFromLevel() {}
    bool IsTemplatesLoaded() const { return _isTemplatesLoaded; }

    // Editor data.
    std::vector<std::shared_ptr<CommonChildTemplateInfo>> _childTemplateInfos;
    bool _isTemplatesLoaded = false;
    bool LoadTemplatesToLevelButtonField = false;
    bool UnloadTemplatesFromLevelButtonField = false;
};

} // namespace qv
