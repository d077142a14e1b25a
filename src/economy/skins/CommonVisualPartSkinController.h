#pragma once
// Visual parts of a character that are shown either in the world or inside a screen (a preview
// figure in a popup), such as particle effects: the controller switches every part below it to
// its display mode whenever a skin is put on. A particle part moves its systems to the sorting
// layer and order of that mode and onto the clock the mode needs (a popup runs while the game's
// time is slowed).
//
// Also here: the small mesh-and-materials records a rig tool can copy from one renderer to another.

#include <map>
#include <memory>
#include <vector>

#include "core/math/collections/ValueContainer.h"
#include "core/scene/SortingLayerPicker.h"
#include "economy/skins/CharacterSkinController.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
class ParticleSystemRenderer;
struct TypeRegistration;
} // namespace engine

namespace qv {

enum class CommonSkinVisualPartVisibility { None = 0, Default = 1, Ui = 2 };

class CommonSkinVisualPart;

class CommonSkinVisualPartImpl {
public:
    virtual ~CommonSkinVisualPartImpl() = default;
    virtual void SetVisibilityType(CommonSkinVisualPartVisibility type) = 0;
    // Authoring check with the owning part; nothing in the running game calls it.
    virtual void Validate(CommonSkinVisualPart* owner) { (void)owner; }
};

class CommonSkinVisualPartParticleImpl : public CommonSkinVisualPartImpl {
public:
    struct VisibilityInfo {
        SortingLayerPicker Layer;
        int IndexOffset = 0;
        bool UseUnscaled = false;
    };
    struct OrderingInfo {
        engine::Ref<engine::ParticleSystemRenderer> Renderer;
        int DefaultOrder = 0;
    };
    static VisibilityInfo DefaultPreset() { return {SortingLayerPicker{0}, 0, false}; }
    static VisibilityInfo GuiPreset() { return {SortingLayerPicker{1}, 11, true}; }

    // No entry for the type: nothing changes. The orders each system had when first switched
    // are kept, so switching back and forth never adds offsets up.
    void SetVisibilityType(CommonSkinVisualPartVisibility type) override;
    // Fills missing presets (Default and Ui) and, without systems, takes every system below the owner.
    void Validate(CommonSkinVisualPart* owner) override;

    // Content data.
    std::vector<engine::Ref<engine::ParticleSystem>> _particles;
    ValueContainerByEnum<VisibilityInfo, CommonSkinVisualPartVisibility> _infos;

private:
    std::map<const engine::ParticleSystem*, OrderingInfo> _particlesOrdering;
};

class CommonSkinVisualPart : public engine::Behaviour {
public:
    void SetVisibilityType(CommonSkinVisualPartVisibility type);
    void OnValidate();

    // Content data.
    std::vector<std::shared_ptr<CommonSkinVisualPartImpl>> _impls;

private:
    static const engine::TypeRegistration reflection;
};

class CommonVisualPartSkinController : public CharacterSkinControllerBase {
public:
    void SetSkin(const SkinInfo* skinInfo, bool shouldDisableOther) override;
    const std::vector<engine::Ref<CommonSkinVisualPart>>& CharacterVisuals() const { return _characterVisuals; }

    // Content data.
    CommonSkinVisualPartVisibility _type = CommonSkinVisualPartVisibility::None;

private:
    static const engine::TypeRegistration reflection;
    std::vector<engine::Ref<CommonSkinVisualPart>> _characterVisuals;
};

struct MeshRendererSkinInfo {
    std::shared_ptr<engine::Mesh> Mesh;
    std::vector<std::shared_ptr<engine::Material>> Materials;

    // Fills a missing mesh and a missing (empty) material list from `other`; whether it filled anything.
    bool TrySet(const MeshRendererSkinInfo& other);
};

struct MeshRendererVisualInfo {
    engine::Ref<engine::MeshFilter> MeshFilter;
    engine::Ref<engine::MeshRenderer> MeshRenderer;

    // The filter's shared mesh and the renderer's shared materials (the parts that are set).
    void Apply(const MeshRendererSkinInfo& skinInfo) const;
};

} // namespace qv
