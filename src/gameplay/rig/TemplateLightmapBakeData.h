#pragma once
// Baked light data stored on a template: which light map each of its renderers uses (and where
// in it), how its lights were baked, and the light-map textures. Initialising a copy of the
// template adds the textures the scene does not have yet and points the renderers at them, so
// instantiating the template twice adds its light maps once.

#include <memory>
#include <vector>

#include "core/singletons/IInitable.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Light;
class Renderer;
class Texture2D;
class TypeRegistration;
} // namespace engine

namespace qv {

class TemplateLightmapBakeData : public engine::Behaviour, public IInitable {
public:
    struct RendererInfo {
        engine::Ref<engine::Renderer> renderer;
        int lightmapIndex = 0; // into _lightmapDatas
        engine::Vector4 lightmapOffsetScale{1, 1, 0, 0};
    };
    struct LightInfo {
        engine::Ref<engine::Light> light;
        int lightmapBaketype = 0;
        int mixedLightingMode = 0;
    };
    struct TemplateLightmapDataInfo {
        int LightmapIndex = 0;
        std::shared_ptr<engine::Texture2D> Lightmap;
        std::shared_ptr<engine::Texture2D> LightmapDir;
        std::shared_ptr<engine::Texture2D> ShadowMask;
    };

    void Initialize() override;
    // Points each renderer at the scene slot offsetIndices[its lightmapIndex] and restores the
    // lights' baking output.
    void ApplyRendererInfo(const std::vector<int>& offsetIndices);

    std::vector<RendererInfo> _rendererInfos;
    std::vector<LightInfo> _lightInfos;
    std::vector<TemplateLightmapDataInfo> _lightmapDatas;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
