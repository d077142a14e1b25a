// The pack's steering pad on the game screen and the enemies' alert sign, on the booted pack.
#include <gtest/gtest.h>
#include "content/PackLevelFixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/state/GameContainer.h"
#include "gameplay/characters/EnemyCharacter.h"
#include "gameplay/conditions/CommonConditionComponentBase.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/input/CommonInputUiController.h"
#include "gameplay/tutorial/CommonTutorialManager.h"
#include "gameplay/tutorial/CommonTutorialMaskPopup.h"
#include "levels/camera/CameraHelpers.h"
#include "platform/engine/basics/Log.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/Screen.h"
#include "ui/screens/ScreensManager.h"

using namespace qv;

namespace {

class PackControlsTest : public qvtest::PackLevelFixture {
protected:
    PackControlsTest() : PackLevelFixture("qv_packcontrols") {}

    static CommonTutorialMaskPopup* MaskPopup() {
        for (const auto& shown : ScreensManager::Instance()->ShowedPopups())
            if (auto* popup = dynamic_cast<CommonTutorialMaskPopup*>(shown.Popup.Get())) return popup;
        return nullptr;
    }
    static bool Active(engine::Transform* t) { return t && t->gameObject()->activeInHierarchy(); }
    // The screen point of a UI object's centre.
    static engine::Vector2 Centre(engine::Transform* t) {
        auto* rect = dynamic_cast<engine::RectTransform*>(t);
        if (!rect) return engine::Vector2(-1);
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        return engine::Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    }
};

// In the training level the pad waits for the steering tutorial; after it, a finger on the game
// brings the pad up where it landed, the stick leans with the drag up to the pad's rim, and the
// pad goes when the finger lifts. The crowd steers from the same finger all the while.
class PackControlsSizesTest : public PackControlsTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    PackControlsSizesTest() {
        bootWidth = GetParam().first;
        bootHeight = GetParam().second;
    }
};

TEST_P(PackControlsSizesTest, TheGameScreensPadShowsWhereTheFingerSteersOnceTheTutorialIsDone) {
    engine::LogCapture log(true);
    LevelBase* level = Play("training_basics");
    ASSERT_NE(level, nullptr);
    auto* game = Screen<GameScreen>();
    ASSERT_NE(game, nullptr);
    engine::Transform* joystick = Named(game, "Joystick");
    ASSERT_NE(joystick, nullptr);
    ASSERT_NE(joystick->GetComponent<CommonInputUiControllerFloating>(), nullptr);
    ASSERT_NE(joystick->GetComponent<CommonConditionUiComponent>(), nullptr);
    engine::Transform* pad = Named(game, "Pad");
    engine::Transform* visual = Named(game, "Visual");
    engine::Transform* stick = Named(game, "Stick");
    ASSERT_TRUE(pad && visual && stick);
    ASSERT_TRUE(RunUntil([] { return MaskPopup() != nullptr; }, 120));
    EXPECT_FALSE(Active(pad)) << "no pad while the tutorial teaches steering";

    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const engine::Vector2 press(w * 0.3f, h * 0.35f);
    engine::ScriptedInput& script = engine::InputServer::Get().UseScripted();
    int frame = engine::Time::frameCount() + 1;
    script.Press(frame, press);
    ASSERT_TRUE(RunUntil([] { return MaskPopup() == nullptr; }, 120)) << "the first touch ends the tutorial";
    EXPECT_FALSE(CommonTutorialManager::Instance()->IsTutorialInProgress.Value());
    EXPECT_TRUE(Active(pad)) << "the pad's conditions hold once the tutorial is done";
    script.Release(engine::Time::frameCount() + 1);
    Seconds(0.2f);
    EXPECT_FALSE(Active(visual)) << "no finger, no pad";

    // A new finger: the pad comes up under it.
    frame = engine::Time::frameCount() + 1;
    script.Press(frame, press);
    Seconds(0.1f);
    ASSERT_TRUE(Active(visual));
    const engine::Vector2 at = Centre(pad);
    EXPECT_NEAR(at.x, press.x, 2.0f);
    EXPECT_NEAR(at.y, press.y, 2.0f);
    EXPECT_NEAR(stick->localPosition().x, 0, 0.01f);

    // A short drag to the right leans the stick as far; a long one stops at the rim (half the
    // pad's 260 units).
    frame = engine::Time::frameCount() + 1;
    const float shortDrag = 40.0f;
    script.Drag(frame, frame + 5, press, press + engine::Vector2(shortDrag, 0));
    Seconds(0.2f);
    EXPECT_GT(stick->localPosition().x, 0.0f) << "the stick leans to the right";
    EXPECT_NEAR(stick->localPosition().y, 0, 0.5f);
    const float shortLean = stick->localPosition().x;
    frame = engine::Time::frameCount() + 1;
    script.Drag(frame, frame + 5, press + engine::Vector2(shortDrag, 0), press + engine::Vector2(w * 0.4f, 0));
    Seconds(0.2f);
    EXPECT_GT(stick->localPosition().x, shortLean);
    EXPECT_NEAR(stick->localPosition().x, 130.0f, 0.5f) << "at most half the pad's width";
    script.Release(engine::Time::frameCount() + 1);
    Seconds(0.2f);
    EXPECT_FALSE(Active(visual));
    EXPECT_NEAR(stick->localPosition().x, 0, 0.01f) << "the stick is back in the middle";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Phones, PackControlsSizesTest,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{540, 960}, std::pair{1242, 2688}));

// The pad is there only in a running level: once the level is lost its conditions fail.
TEST_F(PackControlsTest, ThePadGoesWhenTheLevelEnds) {
    LevelBase* level = Play("training_basics");
    ASSERT_NE(level, nullptr);
    engine::Transform* pad = Named(Screen<GameScreen>(), "Pad");
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(RunUntil([] { return MaskPopup() != nullptr; }, 120));
    const float w = static_cast<float>(engine::Screen::width());
    engine::InputServer::Get().UseScripted().Tap(engine::Time::frameCount() + 1, engine::Vector2(w * 0.5f, w * 0.5f), 2);
    ASSERT_TRUE(RunUntil([] { return MaskPopup() == nullptr; }, 120));
    EXPECT_TRUE(Active(pad));
    level->FinishLevel(false);
    Seconds(0.2f);
    EXPECT_FALSE(Active(pad));
}

// An enemy that has seen the crowd shows its "!" sign, turned to the level's camera.
TEST_F(PackControlsTest, AnAttackingEnemysAlertSignFacesTheCamera) {
    engine::LogCapture log(true);
    LevelBase* level = Play("docks_warehouse");
    ASSERT_NE(level, nullptr);
    const auto enemies = level->GetComponentsInChildren<EnemyCharacter>(false);
    ASSERT_FALSE(enemies.empty());
    // Every enemy's sign turns to the camera; bring the crowd to the first enemy so it attacks.
    EnemyCharacter* enemy = enemies.front();
    engine::Transform* sign = Named(enemy, "Alert");
    ASSERT_NE(sign, nullptr);
    ASSERT_NE(sign->GetComponent<LookAtCameraObject>(), nullptr);
    EXPECT_FALSE(Active(sign)) << "no sign before it sees anyone";
    const engine::Vector3 near = enemy->transform()->position() + enemy->transform()->forward() * 2.5f;
    for (const auto& member : Members(level)) Put(member.Get(), near);
    ASSERT_TRUE(RunUntil([&] { return Active(sign); }, 60 * 5)) << "the enemy attacks";
    Seconds(0.3f);
    engine::Camera* camera = GameContainer::HasInstance() ? GameContainer::Instance()->MainCamera() : nullptr;
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 toCamera = glm::normalize(camera->transform()->position() - sign->position());
    EXPECT_GT(glm::dot(sign->forward(), toCamera), 0.999f) << "the sign faces the camera";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

} // namespace
