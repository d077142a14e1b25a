// Animation components read from a template: the controller and timeline load by path from
// their own files, and the copy's animator and director run like ones set up in code.
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/assets/Content.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Opens the "components" pack and loads the hero template anew for each test. Tests read the
// template's own components for the loaded values and instantiate it where something has to run.
class AnimationContentTest : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string error;
        // A fatal failure here ends SetUp and keeps the test body from running, so the tests may
        // use hero without checking it.
        ASSERT_TRUE(Content::Open(std::string(QV_FIXTURES_DIR) + "/components", error)) << error;
        hero = Resources::Load<GameObject>("Prefabs/Hero");
        ASSERT_NE(hero, nullptr);
    }
    void TearDown() override {
        // The template goes first, while the engine and the content are still up. Left to the
        // fixture's destructor, it would be destroyed after both had been shut down.
        hero.reset();
        EngineFixture::TearDown();
        Content::Close();
    }
    std::shared_ptr<GameObject> hero;
};

TEST_F(AnimationContentTest, AnimatorFromATemplateReachesAState) {
    auto* original = hero->GetComponent<Animator>();
    ASSERT_NE(original, nullptr);
    ASSERT_NE(original->runtimeAnimatorController, nullptr);
    EXPECT_EQ(original->runtimeAnimatorController->name, "Hero");
    EXPECT_FLOAT_EQ(original->speed, 2.f);
    EXPECT_TRUE(original->applyRootMotion);
    EXPECT_EQ(original->updateMode, AnimatorUpdateMode::UnscaledTime);

    // The template only carries the values; the copy is what lives in a scene and advances with
    // the frames.
    auto* animator = Instantiate(hero.get())->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->runtimeAnimatorController, original->runtimeAnimatorController); // shared, as in code
    Frames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    animator->SetBool("IsRun", true);
    Frames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Run"));
}

TEST_F(AnimationContentTest, DirectorFromATemplatePlaysItsTimeline) {
    auto* original = hero->GetComponent<PlayableDirector>();
    ASSERT_NE(original, nullptr);
    ASSERT_NE(original->playableAsset, nullptr);
    EXPECT_DOUBLE_EQ(original->playableAsset->duration(), 2.0);
    EXPECT_EQ(original->extrapolationMode, DirectorWrapMode::Loop);
    EXPECT_DOUBLE_EQ(original->initialTime, 0.25);
    EXPECT_EQ(original->state(), PlayState::Paused); // a template never wakes

    // The copy starts without a Play call, while the template's director above is still paused.
    auto* director = Instantiate(hero.get())->GetComponent<PlayableDirector>();
    Frames(3);
    EXPECT_EQ(director->state(), PlayState::Playing);
    EXPECT_GT(director->time(), 0.0);
    EXPECT_EQ(director->playableAsset, original->playableAsset);
}

TEST_F(AnimationContentTest, ControllerStaysLoadedWhileAFieldHoldsIt) {
    // A weak pointer watches the controller without holding it, so what keeps it loaded is the
    // animator field inside the held template.
    std::weak_ptr<RuntimeAnimatorController> controller = hero->GetComponent<Animator>()->runtimeAnimatorController;
    Resources::UnloadUnusedAssets();
    EXPECT_FALSE(controller.expired());
    // Loading the controller file directly gives the asset that owns it, not a text.
    auto file = Resources::Load<Object>("Animators/Hero");
    ASSERT_NE(file, nullptr);
    // The file must load as an engine object other than a plain text, which the failed cast shows.
    EXPECT_EQ(dynamic_cast<TextAsset*>(file.get()), nullptr);
}

} // namespace
