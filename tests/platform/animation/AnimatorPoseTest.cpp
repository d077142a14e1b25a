// Clips pose the parts under an animator: transform curves by path, the active flag and
// material properties, cross-faded through transitions.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/assets/Material.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Idle raises the body from 1 to 2 over a second and swings the arm; Run leans the body
// forward, hides the hat and reddens the body; neither keys what the other keys alone.
const char* Controller = R"({
  "parameters": [{"name": "IsRun", "type": "Bool"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": {"name": "Idle", "length": 1, "loop": true, "curves": [
       {"path": "Body", "property": "localPosition.y", "keys": [{"time": 0, "value": 1, "inTangent": 1, "outTangent": 1},
                                                             {"time": 1, "value": 2, "inTangent": 1, "outTangent": 1}]},
       {"path": "Body/Arm", "property": "localEulerAngles.z", "keys": [{"time": 0, "value": 0, "inTangent": 90, "outTangent": 90},
                                                                       {"time": 1, "value": 90, "inTangent": 90, "outTangent": 90}]}]},
     "transitions": [{"to": "Run", "conditions": [{"parameter": "IsRun", "mode": "If"}], "duration": 0.5}]},
    {"name": "Run", "clip": {"name": "Run", "length": 1, "loop": true, "curves": [
       {"path": "Body", "property": "localPosition.y", "keys": [{"time": 0, "value": 5}, {"time": 1, "value": 5}]},
       {"path": "Body", "property": "localEulerAngles.x", "keys": [{"time": 0, "value": 30}, {"time": 1, "value": 30}]},
       {"path": "Body/Hat", "property": "active", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 0}]},
       {"path": "Body", "property": "material._Color.g", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 0}]},
       {"path": "Body", "property": "material._Color.b", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 0}]},
       {"path": "Missing/Part", "property": "localScale.x", "keys": [{"time": 0, "value": 3}]}]}}
  ]})";

class AnimatorPoseTest : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        character = GameObject::Create("Character");
        body = CreatePrimitive(PrimitiveType::Cube, "Body");
        body->transform()->SetParent(character->transform(), false);
        body->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
        arm = GameObject::Create("Arm");
        arm->transform()->SetParent(body->transform(), false);
        hat = GameObject::Create("Hat");
        hat->transform()->SetParent(body->transform(), false);
        animator = character->AddComponent<Animator>();
        animator->runtimeAnimatorController = AnimatorController::FromJson(nlohmann::json::parse(Controller), "Hero.controller");
    }
    float BodyY() const { return body->transform()->localPosition().y; }

    std::shared_ptr<Material> shared = Material::Create("Standard");
    GameObject* character = nullptr;
    GameObject* body = nullptr;
    GameObject* arm = nullptr;
    GameObject* hat = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorPoseTest, AClipPosesItsPartsByPathAsItPlays) {
    animator->Update(0.5f);
    EXPECT_NEAR(BodyY(), 1.5f, 1e-4f);
    EXPECT_NEAR(arm->transform()->localEulerAngles().z, 45.f, 0.01f);
    animator->Update(0.75f); // loops round to 0.25
    EXPECT_NEAR(BodyY(), 1.25f, 1e-4f);
    // Idle keys nothing of the hat or the material: they stay as built, shared.
    EXPECT_TRUE(hat->activeSelf());
    EXPECT_EQ(body->GetComponent<MeshRenderer>()->sharedMaterials[0], shared);
}

TEST_F(AnimatorPoseTest, ATransitionCrossFadesAndWhatOnlyOneClipKeysFadesFromItsRestValue) {
    animator->Update(0.5f); // Idle at 0.5: body 1.5, arm 45
    animator->SetBool("IsRun", true);
    animator->Update(0.25f); // the transition starts (Idle 0.75, weight 0)
    ASSERT_TRUE(animator->IsInTransition());
    animator->Update(0.25f); // weight 0.5: Idle at 1.0 (wraps to 0) and Run
    ASSERT_TRUE(animator->IsInTransition());
    // Idle's body is back at 1 (time 0 of the loop), Run's at 5.
    EXPECT_NEAR(BodyY(), 3.f, 1e-3f);
    // The lean only Run keys is halfway from the body's rest rotation (none).
    EXPECT_NEAR(body->transform()->localEulerAngles().x, 15.f, 0.05f);
    // The hat's active flag switches at the half-way point.
    EXPECT_FALSE(hat->activeSelf());
    // Material colour curves write the body's own copy; the shared material is untouched.
    const auto own = body->GetComponent<MeshRenderer>()->sharedMaterials[0];
    EXPECT_NE(own, shared);
    EXPECT_NEAR(own->color().g, 0.5f, 1e-3f);
    EXPECT_NEAR(own->color().r, 1.f, 1e-3f);
    EXPECT_FLOAT_EQ(shared->color().g, 1.f);

    animator->Update(0.5f); // the blend is over: Run alone
    ASSERT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(BodyY(), 5.f, 1e-4f);
    EXPECT_NEAR(body->transform()->localEulerAngles().x, 30.f, 0.05f);
    EXPECT_NEAR(own->color().b, 0.f, 1e-4f);
}

TEST_F(AnimatorPoseTest, PartsThatGoOrComeLaterAreHandledAsTheyAre) {
    animator->Update(0.25f);
    // The arm is destroyed mid-play: the pose skips it from then on.
    DestroyImmediate(arm);
    animator->Update(0.25f);
    EXPECT_NEAR(BodyY(), 1.5f, 1e-4f);
    // A new arm of the same name is found and animated.
    GameObject* newArm = GameObject::Create("Arm");
    newArm->transform()->SetParent(body->transform(), false);
    animator->Update(0.25f);
    EXPECT_NEAR(newArm->transform()->localEulerAngles().z, 67.5f, 0.01f);
    // The animator itself going mid-frame stops everything with it.
    Destroy(character);
    Frames(2);
}

TEST(AnimationClipCurves, PropertiesAreReadOrRefused) {
    struct Case {
        const char* property;
        bool ok;
        CurveKind kind;
        int component;
        const char* material;
    } cases[] = {
        {"localPosition.z", true, CurveKind::Position, 2, ""},
        {"localRotation.w", true, CurveKind::Rotation, 3, ""},
        {"localEulerAngles.y", true, CurveKind::EulerAngles, 1, ""},
        {"localScale.x", true, CurveKind::Scale, 0, ""},
        {"active", true, CurveKind::Active, 0, ""},
        {"material._Color.a", true, CurveKind::MaterialColor, 3, "_Color"},
        {"material._Glossiness", true, CurveKind::MaterialFloat, 0, "_Glossiness"},
        {"localPosition.w", false, CurveKind::Position, 0, ""},
        {"localPosition", false, CurveKind::Position, 0, ""},
        {"localScale.xy", false, CurveKind::Position, 0, ""},
        {"material.", false, CurveKind::Position, 0, ""},
        {"material._Color.q", false, CurveKind::Position, 0, ""},
        {"material..r", false, CurveKind::Position, 0, ""},
        {"position.x", false, CurveKind::Position, 0, ""},
    };
    for (const Case& c : cases) {
        ClipCurve curve;
        ASSERT_EQ(curve.SetProperty(c.property), c.ok) << c.property;
        if (!c.ok) continue;
        EXPECT_EQ(curve.kind, c.kind) << c.property;
        EXPECT_EQ(curve.component, c.component) << c.property;
        EXPECT_EQ(curve.materialProperty, c.material) << c.property;
    }
    // In a clip file, an unknown property drops only its curve.
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({"name": "X", "curves": [
        {"path": "A", "property": "localPosition.q", "keys": [{"time": 0, "value": 1}]},
        {"path": "A", "property": "localScale.y", "keys": [{"time": 0, "value": 2}]}]})"));
    ASSERT_EQ(clip->curves.size(), 1u);
    EXPECT_EQ(clip->curves[0].kind, CurveKind::Scale);
    EXPECT_FLOAT_EQ(clip->curves[0].curve.Evaluate(0), 2.f);
}

} // namespace
