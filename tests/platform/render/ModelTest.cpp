// Model files (glTF) become templates with meshes, materials and clips that animator
// controllers name as "Models/X#Clip".
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Content.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/assets/Material.h"
#include "platform/render/renderers/MeshFilter.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "platform/render/assets/Model.h"
#include "platform/render/RenderContentFixture.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ModelTest : public qvtest::RenderContentFixture {};

TEST_F(ModelTest, AGltfFileIsATemplateWithItsHierarchyMeshesAndMaterials) {
    auto root = Resources::Load<GameObject>("Models/Puppet");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), "Puppet");
    Transform* body = root->transform()->Find("Body");
    Transform* arm = root->transform()->Find("Body/Arm");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(arm, nullptr);
    ASSERT_NE(root->transform()->Find("Prop"), nullptr);
    // The file is right-handed; ours is left-handed: x is mirrored.
    EXPECT_EQ(body->localPosition(), Vector3(-1, 2, 3));
    const auto* filter = body->gameObject()->GetComponent<MeshFilter>();
    ASSERT_TRUE(filter && filter->sharedMesh);
    EXPECT_EQ(filter->sharedMesh->vertices().size(), 4u);
    EXPECT_EQ(filter->sharedMesh->triangles().size(), 6u);
    EXPECT_EQ(filter->sharedMesh->normals()[0], Vector3(0, 0, 1));
    // Triangles wind around their normals the way the built-in meshes' do, so they face the
    // same side once drawn.
    const auto winding = [](const Mesh& mesh) {
        const auto& v = mesh.vertices();
        const auto& t = mesh.triangles();
        return glm::dot(glm::cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]), mesh.normals()[t[0]]) > 0;
    };
    EXPECT_EQ(winding(*filter->sharedMesh), winding(*Mesh::GetPrimitive(PrimitiveType::Quad)));
    const auto* renderer = body->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_FALSE(renderer->sharedMaterials.empty());
    EXPECT_EQ(renderer->sharedMaterials[0]->color().r, 1.f);
    EXPECT_EQ(renderer->sharedMaterials[0]->color().g, 0.f);
    EXPECT_NEAR(renderer->sharedMaterials[0]->GetFloat("_Glossiness"), 0.75f, 1e-5f);
    // Parts share the file's material, so copies of the model draw together.
    EXPECT_EQ(arm->gameObject()->GetComponent<MeshRenderer>()->sharedMaterials[0], renderer->sharedMaterials[0]);
    // Nothing of a template is woken or in a scene of the game.
    EXPECT_NE(body->gameObject()->scene(), scene);
}

TEST_F(ModelTest, ItsClipsPlayOnAnInstantiatedCopyThroughAController) {
    auto model = std::dynamic_pointer_cast<Model>(Resources::Loader().Load("Models/Puppet", AssetKind::Template));
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->clips.size(), 1u);
    EXPECT_EQ(model->clips[0]->name, "Wave");
    EXPECT_FLOAT_EQ(model->clips[0]->length, 1.f);

    GameObject* copy = Instantiate(Resources::Load<GameObject>("Models/Puppet"));
    ASSERT_NE(copy, nullptr);
    auto* animator = copy->AddComponent<Animator>();
    animator->runtimeAnimatorController = AnimatorController::FromJson(nlohmann::json::parse(R"({
        "defaultState": "Wave", "states": [{"name": "Wave", "clip": "Models/Puppet#Wave"},
                                           {"name": "Lost", "clip": "Models/Puppet#Nothing"}]})"), "Puppet.controller");
    animator->Update(0.5f);
    Transform* body = copy->transform()->Find("Body");
    Transform* arm = copy->transform()->Find("Body/Arm");
    EXPECT_NEAR(body->localPosition().y, 3.f, 1e-4f);
    EXPECT_NEAR(body->localPosition().x, -1.f, 1e-4f);
    // Half of a quarter turn about z, mirrored with the x axis.
    const Vector3 right = arm->localRotation() * Vector3(1, 0, 0);
    EXPECT_NEAR(right.x, std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(right.y, -std::sqrt(0.5f), 1e-3f);
    // The template itself is not moved by the copy's animation.
    auto root = Resources::Load<GameObject>("Models/Puppet");
    EXPECT_NEAR(root->transform()->Find("Body")->localPosition().y, 2.f, 1e-5f);
}

TEST_F(ModelTest, ABrokenModelFileIsAnErrorNotACrash) {
    EXPECT_EQ(Resources::Load<GameObject>("Models/Broken"), nullptr);
    std::string error;
    EXPECT_EQ(Model::Import(std::string(QV_FIXTURES_DIR) + "/render-content/Resources/Models/Missing.glb", error), nullptr);
    EXPECT_FALSE(error.empty());
}

} // namespace
