// Skin controllers on characters: which parts a skin shows, what it changes, bones bound by name
// under the character's own skeleton, and spawned skin objects that never pile up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/skins/CharacterSkinController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/assets/Material.h"
#include "platform/render/assets/Mesh.h"
#include "platform/render/renderers/MeshFilter.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "platform/render/renderers/SkinnedMeshRenderer.h"
#include "support/EngineFixture.h"

using namespace qv;

namespace {

class SkinControllers : public qvtest::EngineFixture {
protected:
    static std::shared_ptr<engine::Material> Colour(float r) {
        auto material = std::make_shared<engine::Material>();
        material->SetColor(engine::Color(r, 0, 0, 1));
        return material;
    }
    // A hat-only skin: a mesh and a material for the hat, nothing for the torso.
    static RendererSkinInfo HatOnly(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
        RendererSkinInfo skin;
        RendererSkinElement hat;
        hat.Type = SkinType::Hat;
        hat.Mesh = std::move(mesh);
        hat.Materials = {std::move(material)};
        skin.SkinElements.push_back(hat);
        return skin;
    }
};

// With shouldDisableOther the parts the skin does not name are hidden; without it they stay as
// they were. The plain-mesh controller switches the renderer, the skinned one its object.
TEST_F(SkinControllers, AHatOnlySkinHidesTheRestOnlyWhenAsked) {
    const auto hatMesh = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cylinder);
    const auto red = Colour(1), old = Colour(0.2f);
    for (bool disableOther : {true, false}) {
        engine::GameObject* body = engine::GameObject::Create("Body");
        engine::GameObject* torso = engine::GameObject::Create("Torso");
        engine::GameObject* hat = engine::GameObject::Create("Hat");
        torso->transform()->SetParent(body->transform());
        hat->transform()->SetParent(body->transform());
        auto* torsoRenderer = torso->AddComponent<engine::MeshRenderer>();
        torsoRenderer->SetMaterials({old});
        auto* hatFilter = hat->AddComponent<engine::MeshFilter>();
        auto* hatRenderer = hat->AddComponent<engine::MeshRenderer>();
        hatRenderer->SetEnabled(false);
        auto* plain = body->AddComponent<CharacterMeshRendererSkinController>();
        plain->_skinContainers = {{SkinType::Torso, torsoRenderer, torso->GetComponent<engine::MeshFilter>()},
                                  {SkinType::Hat, hatRenderer, hatFilter}};
        const RendererSkinInfo skin = HatOnly(hatMesh, red);
        plain->SetSkin(&skin, disableOther);
        EXPECT_EQ(torsoRenderer->enabled(), !disableOther) << disableOther;
        EXPECT_EQ(torsoRenderer->sharedMaterial(), old) << "an unnamed part keeps its look";
        EXPECT_TRUE(hatRenderer->enabled());
        EXPECT_EQ(hatFilter->sharedMesh.value(), hatMesh);
        EXPECT_EQ(hatRenderer->sharedMaterial(), red);

        // An element asking to hide its renderer still sets mesh and materials; an empty material
        // list keeps the current ones.
        RendererSkinInfo hidden = HatOnly(nullptr, nullptr);
        hidden.SkinElements[0].Materials.clear();
        hidden.SkinElements[0].ShouldDisableRenderer = true;
        plain->SetSkin(&hidden, disableOther);
        EXPECT_FALSE(hatRenderer->enabled());
        EXPECT_EQ(hatRenderer->sharedMaterial(), red);
        EXPECT_EQ(hatFilter->sharedMesh.value(), hatMesh);

        engine::GameObject* skinned = engine::GameObject::Create("Skinned");
        engine::GameObject* skinnedTorso = engine::GameObject::Create("SkinnedTorso");
        skinnedTorso->transform()->SetParent(skinned->transform());
        auto* skinnedRenderer = skinnedTorso->AddComponent<engine::SkinnedMeshRenderer>();
        auto* controller = skinned->AddComponent<CharacterSkinController>();
        controller->_skinContainers = {{SkinType::Torso, skinnedRenderer}};
        controller->SetSkin(&skin, disableOther);
        EXPECT_EQ(skinnedTorso->activeSelf(), !disableOther);
    }
}

// A source renderer's bones are another object's: the character binds its own bones of the same
// names under its skeleton root.
TEST_F(SkinControllers, BonesAreBoundByNameUnderTheOwnSkeleton) {
    engine::GameObject* source = engine::GameObject::Create("SourceRig");
    engine::GameObject* sourceHip = engine::GameObject::Create("Hip");
    engine::GameObject* sourceSpine = engine::GameObject::Create("Spine");
    sourceHip->transform()->SetParent(source->transform());
    sourceSpine->transform()->SetParent(sourceHip->transform());
    auto* sourceRenderer = source->AddComponent<engine::SkinnedMeshRenderer>();
    sourceRenderer->bones = {sourceHip->transform(), sourceSpine->transform()};

    engine::GameObject* character = engine::GameObject::Create("Character");
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* hip = engine::GameObject::Create("Hip");
    engine::GameObject* spine = engine::GameObject::Create("Spine");
    root->transform()->SetParent(character->transform());
    hip->transform()->SetParent(root->transform());
    spine->transform()->SetParent(hip->transform());
    engine::GameObject* mesh = engine::GameObject::Create("Mesh");
    mesh->transform()->SetParent(character->transform());
    auto* renderer = mesh->AddComponent<engine::SkinnedMeshRenderer>();
    auto* controller = character->AddComponent<CharacterSkinController>();
    controller->_skeletonRoot = root->transform();
    controller->_skinContainers = {{SkinType::Torso, renderer}};

    RendererSkinInfo skin;
    RendererSkinElement torso;
    torso.Type = SkinType::Torso;
    torso.SkinnedMeshRenderer = sourceRenderer;
    skin.SkinElements.push_back(torso);
    controller->SetSkin(&skin, true);
    ASSERT_EQ(renderer->bones.size(), 2u);
    EXPECT_EQ(renderer->bones[0].Get(), hip->transform());
    EXPECT_EQ(renderer->bones[1].Get(), spine->transform());
}

// The popup shows its preview every time it opens: ClearSkin before SetSkin leaves one set of
// spawned hats; Dispose forgets them without destroying them.
TEST_F(SkinControllers, APreviewShownTwiceWearsOneSetOfObjects) {
    engine::GameObject* hatTemplate = engine::GameObject::Create("HatTemplate");
    engine::GameObject* character = engine::GameObject::Create("Preview");
    engine::GameObject* left = engine::GameObject::Create("PointL");
    engine::GameObject* right = engine::GameObject::Create("PointR");
    left->transform()->SetParent(character->transform());
    right->transform()->SetParent(character->transform());
    auto* objects = character->AddComponent<CharacterObjectsSkinController>();
    ObjectSkinContainerInfo container;
    container.SkinType = SkinType::Hat;
    container.SkinPoint = {left->transform(), right->transform()};
    objects->_skinContainers = {container};
    int changed = 0;
    objects->OnSkinContainerChanged.Subscribe([&](ObjectSkinContainerInfo*) { ++changed; });

    ObjectSkinInfo skin;
    skin.SkinElements.push_back({SkinType::Hat, hatTemplate});
    for (int show = 0; show < 2; ++show) {
        objects->ClearSkin();
        objects->Initialize();
        objects->SetSkin(&skin, true);
        Frames(1);
    }
    EXPECT_EQ(left->transform()->childCount(), 1);
    EXPECT_EQ(right->transform()->childCount(), 1);
    ASSERT_EQ(objects->_skinContainers[0].CreatedObjects().size(), 2u);
    EXPECT_GE(changed, 2);

    engine::Ref<engine::GameObject> kept = objects->_skinContainers[0].CreatedObjects()[0];
    objects->Dispose();
    Frames(1);
    EXPECT_TRUE(objects->_skinContainers[0].CreatedObjects().empty());
    EXPECT_TRUE(kept) << "disposing forgets the objects; they go with the character";

    // A null template clears the container and reports nothing.
    objects->SetSkin(&skin, true);
    changed = 0;
    EXPECT_EQ(objects->SetSkin(SkinType::Hat, nullptr, {}), nullptr);
    Frames(1);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(left->transform()->childCount(), 1) << "only the kept one from before";
}

} // namespace
