/*
 * Merges a template's light maps into the scene's list and rewires the template's renderers and
 * lights to match. Initialize finds or appends a scene slot for each stored map, which yields a
 * table from template index to scene index, and ApplyRendererInfo translates each renderer's
 * stored index through that table. The scene's list is edited as a local copy and written back
 * only if it grew.
 */
#include "gameplay/rig/TemplateLightmapBakeData.h"

#include <algorithm>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/LightmapSettings.h"
#include "platform/render/assets/Material.h"
#include "platform/render/renderers/Renderer.h"
#include "platform/render/assets/Shader.h"
#include "platform/render/assets/Texture2D.h"

namespace qv {

void TemplateLightmapBakeData::Initialize() {
    // With no renderer entries the lights are left alone too.
    if (_rendererInfos.empty()) return;
    std::vector<engine::LightmapData> maps = engine::LightmapSettings::lightmaps();
    // Maps are only ever appended below, so comparing sizes later is enough to tell whether the
    // list changed.
    const std::size_t sceneCount = maps.size();
    std::vector<int> slots;
    slots.reserve(_lightmapDatas.size());
    for (const TemplateLightmapDataInfo& data : _lightmapDatas) {
        int slot = -1;
        // The last scene map (or map added just now) with the same colour texture.
        for (std::size_t i = 0; i < maps.size(); ++i)
            if (data.Lightmap && maps[i].lightmapColor == data.Lightmap) slot = static_cast<int>(i);
        // An entry without a colour texture never matches and so gets a slot of its own. If the
        // scene has 3 maps, and the template's first is already at 1 while its second is new, the
        // slots become 1 and 3.
        if (slot < 0) {
            slot = static_cast<int>(maps.size());
            maps.push_back({data.Lightmap, data.LightmapDir, data.ShadowMask});
        }
        slots.push_back(slot);
    }
    if (!_lightmapDatas.empty()) {
        // The mode applies to the whole scene, not just this template. One entry without a
        // direction texture is enough to select the non-directional mode.
        const bool directional = std::all_of(_lightmapDatas.begin(), _lightmapDatas.end(),
                                             [](const TemplateLightmapDataInfo& d) { return d.LightmapDir != nullptr; });
        engine::LightmapSettings::SetLightmapsMode(directional ? engine::LightmapsMode::CombinedDirectional
                                                               : engine::LightmapsMode::NonDirectional);
    }
    // The slots refer to the extended list, which may become the scene's list only in the next
    // statement.
    ApplyRendererInfo(slots);
    if (maps.size() != sceneCount) engine::LightmapSettings::SetLightmaps(std::move(maps));
}

void TemplateLightmapBakeData::ApplyRendererInfo(const std::vector<int>& offsetIndices) {
    for (const RendererInfo& info : _rendererInfos) {
        engine::Renderer* renderer = info.renderer.Get();
        if (!renderer) continue;
        // The index is a position in the table, so it must be below the number of stored light
        // maps. A bad one skips this renderer but not the rest.
        if (info.lightmapIndex < 0 || info.lightmapIndex >= static_cast<int>(offsetIndices.size())) {
            engine::Log::Error("TemplateLightmapBakeData on '" + gameObject()->GetName() + "': renderer '" +
                               renderer->gameObject()->GetName() + "' names light map " +
                               std::to_string(info.lightmapIndex) + ", which the data does not hold");
            continue;
        }
        // With the table 1, 3, a stored index of 1 becomes scene index 3. The stored entry is not
        // modified, so applying it again starts from the same value.
        renderer->lightmapIndex = offsetIndices[info.lightmapIndex];
        renderer->lightmapScaleOffset = info.lightmapOffsetScale;
        for (const auto& material : renderer->sharedMaterials) {
            if (!material || !material->shader()) continue;
            // Looks the shader up again by its own name and keeps the current one if the lookup
            // fails. The materials are shared, so the change shows on every renderer that uses
            // them.
            if (auto shader = engine::Shader::Find(material->shader()->GetName())) material->SetShader(shader);
        }
    }
    for (const LightInfo& info : _lightInfos) {
        engine::Light* light = info.light.Get();
        if (!light) continue;
        // The stored integers are cast without a range check, so they must be valid values of the
        // engine's enums.
        light->bakingOutput = {true, static_cast<engine::LightmapBakeType>(info.lightmapBaketype),
                               static_cast<engine::MixedLightingMode>(info.mixedLightingMode), 0, 0};
    }
}

QV_REFLECT_RECORD(TemplateLightmapBakeData::RendererInfo)
    .Field("renderer", &TemplateLightmapBakeData::RendererInfo::renderer)
    .Field("lightmapIndex", &TemplateLightmapBakeData::RendererInfo::lightmapIndex)
    .Field("lightmapOffsetScale", &TemplateLightmapBakeData::RendererInfo::lightmapOffsetScale);
QV_REFLECT_RECORD(TemplateLightmapBakeData::LightInfo)
    .Field("light", &TemplateLightmapBakeData::LightInfo::light)
    .Field("lightmapBaketype", &TemplateLightmapBakeData::LightInfo::lightmapBaketype)
    .Field("mixedLightingMode", &TemplateLightmapBakeData::LightInfo::mixedLightingMode);
QV_REFLECT_RECORD(TemplateLightmapBakeData::TemplateLightmapDataInfo)
    .Field("LightmapIndex", &TemplateLightmapBakeData::TemplateLightmapDataInfo::LightmapIndex)
    .Field("Lightmap", &TemplateLightmapBakeData::TemplateLightmapDataInfo::Lightmap)
    .Field("LightmapDir", &TemplateLightmapBakeData::TemplateLightmapDataInfo::LightmapDir)
    .Field("ShadowMask", &TemplateLightmapBakeData::TemplateLightmapDataInfo::ShadowMask);

// The element types of these three lists are described by the records above.
const engine::TypeRegistration TemplateLightmapBakeData::reflection =
    engine::TypeBuilder<TemplateLightmapBakeData, engine::Behaviour>()
        .Field("_rendererInfos", &TemplateLightmapBakeData::_rendererInfos)
        .Field("_lightInfos", &TemplateLightmapBakeData::_lightInfos)
        .Field("_lightmapDatas", &TemplateLightmapBakeData::_lightmapDatas);

} // namespace qv
