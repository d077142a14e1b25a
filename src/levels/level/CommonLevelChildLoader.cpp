/*
 * Copies extra templates into a level and lets each copy place itself. The loader walks its
 * records in order, instantiates each template under the record's parent and passes the record to
 * the copy's ChildTemplateEntity, whose virtual Load applies it.
 */
#include "levels/level/CommonLevelChildLoader.h"

#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

// Runs after the copy has been parented, so the world position and rotation hold wherever the
// parent stands; the scale remains relative to the parent.
void ChildTemplateEntity::Load(const CommonChildTemplateInfo& info) {
    transform()->SetPosition(info.Position);
    transform()->SetRotation(info.Rotation);
    transform()->SetLocalScale(info.LocalScale);
}

void CommonLevelChildLoader::LoadTemplatesToLevel() {
    // The flag is also a registered field, so a loader whose data already has it set instantiates
    // nothing.
    if (_isTemplatesLoaded) return;
    for (std::size_t i = 0; i < _childTemplateInfos.size(); ++i) {
        const auto& info = _childTemplateInfos[i];
        // One bad record must not stop the rest. The logged index is the zero-based position in
        // _childTemplateInfos.
        if (!info || !info->Template) {
            engine::Log::Error("<color=red>Prefab lose index:" + std::to_string(i) + "</color>");
            continue;
        }
        engine::GameObject* copy = engine::Instantiate(info->Template->gameObject(), info->Parent.Get());
        auto* entity = copy ? copy->GetComponent<ChildTemplateEntity>() : nullptr;
        if (entity) entity->Load(*info);
    }
    // Set even when records were skipped, so those are not tried again by a later call.
    _isTemplatesLoaded = true;
}

QV_REFLECT_RECORD(CommonChildTemplateInfo)
    .Field("Template", &CommonChildTemplateInfo::Template)
    .Field("Parent", &CommonChildTemplateInfo::Parent)
    .Field("Position", &CommonChildTemplateInfo::Position)
    .Field("Rotation", &CommonChildTemplateInfo::Rotation)
    .Field("LocalScale", &CommonChildTemplateInfo::LocalScale);
QV_REFLECT_TYPE(DefaultChildTemplateInfo, CommonChildTemplateInfo);
QV_REFLECT_TYPE(ChildTemplateEntity, engine::Behaviour);
QV_REFLECT_TYPE(CommonLevelChildLoader, engine::Behaviour)
    .Field("_childTemplateInfos", &CommonLevelChildLoader::_childTemplateInfos)
    .Field("_isTemplatesLoaded", &CommonLevelChildLoader::_isTemplatesLoaded)
    .Field("LoadTemplatesToLevelButtonField", &CommonLevelChildLoader::LoadTemplatesToLevelButtonField)
    .Field("UnloadTemplatesFromLevelButtonField", &CommonLevelChildLoader::UnloadTemplatesFromLevelButtonField);

} // namespace qv
