// Visual parts shown in the world or in a screen: a particle part switched to the UI preset
// and back keeps the orders it started with, only the types it has presets for switch it, and
// the controller finds the parts below it on every skin. The mesh-and-materials records fill
// only what is missing.
#include <gtest/gtest.h>

#include <memory>

#include "economy/skins/CommonVisualPartSkinController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/assets/Material.h"
#include "platform/render/assets/Mesh.h"
#include "platform/render/renderers/MeshFilter.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/render/renderers/ParticleSystemRenderer.h"
#include "support/EngineFixture.h"

using namespace qv;

namespace {

class SkinVisualParts : public qvtest::EngineFixture {
protected:
    // A figure with a visual part holding two particle systems (sorting orders 3 and 7).
    void SetUp() override {
        EngineFixture::SetUp();
        figure = engine::GameObject::Create("Figure");
        engine::GameObject* sparkles = engine::GameObject::Create("Sparkles");
        sparkles->transform()->SetParent(figure->transform());
        part = sparkles->AddComponent<CommonSkinVisualPart>();
        impl = std::make_shared<CommonSkinVisualPartParticleImpl>();
        part->_impls.push_back(impl);
        for (int order : {3, 7}) {
            engine::GameObject* o = engine::GameObject::Create("System");
            o->transform()->SetParent(sparkles->transform());
            auto* system = o->AddComponent<engine::ParticleSystem>();
            system->renderer()->sortingOrder = order;
            systems.push_back(system);
        }
        part->OnValidate();
        controller = figure->AddComponent<CommonVisualPartSkinController>();
    }
    int Order(int i) const { return systems[i]->renderer()->sortingOrder; }
    int Layer(int i) const { return systems[i]->renderer()->sortingLayerID; }

    engine::GameObject* figure = nullptr;
    CommonSkinVisualPart* part = nullptr;
    std::shared_ptr<CommonSkinVisualPartParticleImpl> impl;
    std::vector<engine::ParticleSystem*> systems;
    CommonVisualPartSkinController* controller = nullptr;
};

TEST_F(SkinVisualParts, AValidatedParticlePartTakesItsSystemsAndBothPresets) {
    ASSERT_EQ(impl->_particles.size(), 2u);
    ASSERT_EQ(impl->_infos._infos.size(), 2u);
    CommonSkinVisualPartParticleImpl::VisibilityInfo ui;
    ASSERT_TRUE(impl->_infos.TryGetValue(CommonSkinVisualPartVisibility::Ui, ui));
    EXPECT_EQ(ui.Layer.id, 1);
    EXPECT_EQ(ui.IndexOffset, 11);
    EXPECT_TRUE(ui.UseUnscaled);
}

// UI, UI again, then the world: the offsets never add up and the world look is the first one.
TEST_F(SkinVisualParts, SwitchingToTheUiAndBackRestoresTheOrders) {
    controller->_type = CommonSkinVisualPartVisibility::Ui;
    RendererSkinInfo skin;
    controller->SetSkin(&skin, true);
    ASSERT_EQ(controller->CharacterVisuals().size(), 1u);
    EXPECT_EQ(Order(0), 14);
    EXPECT_EQ(Order(1), 18);
    EXPECT_EQ(Layer(0), 1);
    EXPECT_TRUE(systems[0]->main.useUnscaledTime);
    controller->SetSkin(&skin, true);
    EXPECT_EQ(Order(0), 14) << "a second switch does not add the offset again";
    controller->_type = CommonSkinVisualPartVisibility::Default;
    controller->SetSkin(nullptr, true);
    EXPECT_EQ(Order(0), 3);
    EXPECT_EQ(Order(1), 7);
    EXPECT_EQ(Layer(1), 0);
    EXPECT_FALSE(systems[1]->main.useUnscaledTime);
}

// A type without a preset changes nothing, and a controller of type None does not touch its parts.
TEST_F(SkinVisualParts, OnlyPresetTypesSwitchAPart) {
    impl->_infos._infos.erase(impl->_infos._infos.begin()); // no Default preset left
    part->SetVisibilityType(CommonSkinVisualPartVisibility::Default);
    EXPECT_EQ(Order(0), 3);
    controller->_type = CommonSkinVisualPartVisibility::None;
    controller->SetSkin(nullptr, true);
    EXPECT_TRUE(controller->CharacterVisuals().empty());
    EXPECT_EQ(Order(1), 7);
}

TEST_F(SkinVisualParts, MeshRecordsFillOnlyWhatIsMissing) {
    const auto cube = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube);
    const auto red = std::make_shared<engine::Material>();
    MeshRendererSkinInfo empty;
    MeshRendererSkinInfo full{cube, {red}};
    EXPECT_TRUE(empty.TrySet(full));
    EXPECT_EQ(empty.Mesh, cube);
    EXPECT_EQ(empty.Materials.size(), 1u);
    EXPECT_FALSE(empty.TrySet(MeshRendererSkinInfo{})) << "nothing missing, nothing filled";
    MeshRendererSkinInfo own{engine::Mesh::CreatePrimitive(engine::PrimitiveType::Sphere), {}};
    EXPECT_TRUE(own.TrySet(full));
    EXPECT_NE(own.Mesh, cube) << "a mesh it has stays";

    engine::GameObject* o = engine::GameObject::Create("Body");
    MeshRendererVisualInfo visual{o->AddComponent<engine::MeshFilter>(), o->AddComponent<engine::MeshRenderer>()};
    visual.Apply(full);
    EXPECT_EQ(static_cast<const std::shared_ptr<engine::Mesh>&>(visual.MeshFilter->sharedMesh), cube);
    EXPECT_EQ(visual.MeshRenderer->sharedMaterial(), red);
}

} // namespace
