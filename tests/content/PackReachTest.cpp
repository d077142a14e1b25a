// Parts of the game a player meets in the booted pack: a level that a crowd running straight
// loses, the level manager's slow-down at a level's end, the fingerprint lock's animations
// (keys sinking and coming back, hint slots popping, the paper pulsing, the display shaking on a
// wrong code) and the menu's location strip with the level number and the bonus badge.
#include <gtest/gtest.h>
#include "content/PackLevelFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/autoplay/LockSolvers.h"
#include "gameplay/characters/CharacterBase.h"
#include "gameplay/characters/HealthComponent.h"
#include "gameplay/common/DamageInfo.h"
#include "gameplay/crowd/CrowdController.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/hazards/DamageTrigger.h"
#include "gameplay/locks/LockController.h"
#include "gameplay/locks/LockTriggerBase.h"
#include "gameplay/locks/fingerprint/ClickableButtonsController.h"
#include "gameplay/locks/fingerprint/FingerPrintButton.h"
#include "gameplay/locks/fingerprint/FingerPrintHintElement.h"
#include "gameplay/locks/fingerprint/FingerPrintLockController.h"
#include "gameplay/movement/CrowdMoveController.h"
#include "gameplay/props/BreakableObject.h"
#include "gameplay/screens/FinishLoseScreen.h"
#include "gameplay/screens/FinishWinScreen.h"
#include "gameplay/locks/screens/TutorialScreen.h"
#include "gameplay/triggers/FinishTrigger.h"
#include "gameplay/tutorial/CommonTutorialManager.h"
#include "gameplay/tutorial/CommonTutorialManagerSaveData.h"
#include "gameplay/tutorial/CommonTutorialMaskPopup.h"
#include "gameplay/tutorial/LevelTutorialStarter.h"
#include "levels/CommonStatisticsManagerData.h"
#include "levels/info/CommonLocationProgressUiController.h"
#include "levels/info/CommonLocationProgressUiElement.h"
#include "levels/info/CommonLocationUiSideElement.h"
#include "platform/animation/Animator.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Scene.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/assets/Resources.h"
#include "platform/render/Screen.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/text/Text.h"

using namespace qv;

namespace {

class PackReachTest : public qvtest::PackLevelFixture {
protected:
    PackReachTest() : PackLevelFixture("qv_packreach") {}

    // Holds a finger on the game screen and pushes it straight up the screen, as a player who
    // only ever runs forward; ticks until done holds or the frames run out.
    template <typename F> bool RunStraight(F&& done, int frames) {
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        const engine::Vector2 anchor(w * 0.5f, h * 0.4f);
        engine::ScriptedInput& script = engine::InputServer::Get().UseScripted();
        const int start = engine::Time::frameCount() + 1;
        script.Press(start, anchor);
        script.Drag(start + 1, start + 10, anchor, anchor + engine::Vector2(0, 0.08f * w));
        return RunUntil(std::forward<F>(done), frames);
    }

    static CommonTutorialMaskPopup* MaskPopup() {
        for (const auto& shown : ScreensManager::Instance()->ShowedPopups())
            if (auto* popup = dynamic_cast<CommonTutorialMaskPopup*>(shown.Popup.Get())) return popup;
        return nullptr;
    }

    static engine::Transform* Named(engine::Transform* root, const std::string& name) {
        return root ? ComponentUtils::FindDeepChild(root, name) : nullptr;
    }
};

TEST_F(PackReachTest, ACrowdRunningStraightAlongTheLedgeDiesOnTheLaserGate) {
    engine::LogCapture log(true);
    LevelBase* level = Play("rooftops_ledge");
    ASSERT_NE(level, nullptr);
    const std::vector<engine::Ref<CharacterBase>> members = Members(level);
    ASSERT_EQ(members.size(), 6u);
    DamageTrigger* gate = nullptr;
    for (DamageTrigger* trap : level->GetComponentsInChildren<DamageTrigger>(false))
        if (trap->gameObject()->GetName() == "LaserGate") gate = trap;
    ASSERT_NE(gate, nullptr);
    const float gateZ = gate->transform()->position().z;
    // How far the living members got.
    float furthest = 0;
    const bool lost = RunStraight([&] {
        for (const auto& member : members)
            if (member && member->IsAlive()) furthest = std::max(furthest, member->transform()->position().z);
        return Screen<FinishLoseScreen>() != nullptr || Screen<FinishWinScreen>() != nullptr;
    }, 60 * 40);
    ASSERT_TRUE(lost) << "the level ended";
    EXPECT_NE(Screen<FinishLoseScreen>(), nullptr) << "running straight loses the ledge";
    EXPECT_EQ(Alive(members), 0);
    EXPECT_LT(furthest, gateZ + 1.0f) << "nobody got past the gate";
    EXPECT_GT(furthest, gateZ - 1.5f) << "the crowd got as far as the gate";
    EXPECT_TRUE(gate->TriggerCollider() && gate->TriggerCollider()->enabled()) << "the gate stayed on: its pad is off the way";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The training level: the mask popup with the steering hand comes up when the level starts and
// goes at the first drag, for good; the level's door explains its pin lock before the lock's
// countdown runs.
TEST_F(PackReachTest, TheTrainingLevelTeachesSteeringInTheMaskPopupAndItsDoorExplainsItsLock) {
    engine::LogCapture log(true);
    LevelBase* level = Play("training_basics");
    ASSERT_NE(level, nullptr);
    ASSERT_NE(Find<LevelTutorialStarter>(level), nullptr);
    ASSERT_TRUE(RunUntil([] { return MaskPopup() != nullptr; }, 120)) << "the steering tutorial shows";
    Seconds(0.5f); // it has come in
    CommonTutorialMaskPopup* popup = MaskPopup();
    engine::Transform* hand = Named(popup->transform(), "TutorialHand(Clone)");
    if (!hand) hand = Named(popup->transform(), "TutorialHand");
    ASSERT_NE(hand, nullptr) << "the hand element is under the popup";
    auto* handRect = dynamic_cast<engine::RectTransform*>(hand);
    ASSERT_NE(handRect, nullptr);
    EXPECT_EQ(handRect->anchorMin(), engine::Vector2(0.5f, 0));
    EXPECT_FLOAT_EQ(handRect->anchoredPosition().y, 420);
    EXPECT_TRUE(CommonTutorialManager::Instance()->IsTutorialInProgress.Value());

    // The popup takes no touch: the finger it asks for goes down on the game, ends the tutorial
    // and steers the crowd.
    const float startZ = level->GetCrowdController()->GetCrowdMoveController()->transform()->position().z;
    RunStraight([] { return MaskPopup() == nullptr; }, 60);
    EXPECT_EQ(MaskPopup(), nullptr) << "the first touch completes the tutorial";
    Seconds(1.0f);
    EXPECT_GT(level->GetCrowdController()->GetCrowdMoveController()->transform()->position().z, startZ + 1.0f);
    engine::InputServer::Get().UseScripted().Release(engine::Time::frameCount() + 1);
    ASSERT_TRUE(RunUntil([] { return MaskPopup() == nullptr; }, 120))
        << "the first drag completes the tutorial; done " << !CommonTutorialManager::Instance()->Data()->CanShowTutorial.GetValueSave("steer", true)
        << " in progress " << CommonTutorialManager::Instance()->IsTutorialInProgress.Value();
    EXPECT_FALSE(CommonTutorialManager::Instance()->IsTutorialInProgress.Value());
    EXPECT_FALSE(CommonTutorialManager::Instance()->Data()->CanShowTutorial.GetValueSave("steer", true));

    // On to the door: its lock's tutorial first, the lock (and its countdown) after its close.
    LockTriggerBase* door = Find<LockTriggerBase>(level);
    ASSERT_NE(door, nullptr);
    LockController* locks = level->GetLockController();
    RunStraight([&] { return Screen<TutorialScreen>() != nullptr; }, 60 * 10);
    ASSERT_NE(Screen<TutorialScreen>(), nullptr) << "the tutorial door explains its lock";
    engine::InputServer::Get().UseScripted().Release(engine::Time::frameCount() + 1);
    EXPECT_TRUE(Named(Screen<TutorialScreen>()->transform(), "SimpleArt")->gameObject()->activeSelf());
    ASSERT_NE(locks->CurrentLockController(), nullptr);
    Seconds(1.0f);
    EXPECT_FALSE(locks->CurrentLockController()->IsTimerActive()) << "no countdown behind the tutorial";
    ASSERT_TRUE(Tap("Close"));
    ASSERT_TRUE(RunUntil([&] { return locks->CurrentLockController() && locks->CurrentLockController()->IsTimerActive(); }));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // Played again, the level asks for the tutorial no more.
    locks->SkipCurrentLock();
    level = Play("training_basics");
    ASSERT_NE(level, nullptr);
    Seconds(1.0f);
    EXPECT_EQ(MaskPopup(), nullptr);
}

TEST_F(PackReachTest, TheEndOfALevelSlowsTimeUntilItsScreenShows) {
    struct Case {
        bool win;
        float scale; // the pack's level manager's time scale while the end plays out
    };
    for (const Case& c : {Case{true, 0.35f}, Case{false, 0.35f}}) {
        SCOPED_TRACE(c.win ? "win" : "lose");
        LevelBase* level = Play("training_basics");
        ASSERT_NE(level, nullptr);
        EndLevel(level, c.win);
        if (HasFatalFailure()) return;
        float lowest = 1;
        int slowFrames = 0;
        const bool shown = RunUntil([&] {
            lowest = std::min(lowest, engine::Time::timeScale());
            slowFrames += engine::Time::timeScale() < 0.99f ? 1 : 0;
            return (c.win ? Screen<FinishWinScreen>() != nullptr : Screen<FinishLoseScreen>() != nullptr);
        }, 600);
        ASSERT_TRUE(shown);
        EXPECT_NEAR(lowest, c.scale, 0.01f);
        // 0.8 s of real time at 60 frames a second, less the switch in.
        EXPECT_GE(slowFrames, 40);
        engine->Tick();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the screen comes with the time back to normal";
        ASSERT_TRUE(Tap(c.win ? "NextButton" : "RestartButton"));
        RunUntil([&] { return Screen<MenuScreen>() != nullptr; });
    }
}

TEST_F(PackReachTest, TheFingerprintLockAnimatesItsKeysHintsPaperAndDisplay) {
    engine::LogCapture log(true);
    LevelBase* level = Play("vault_lobby");
    ASSERT_NE(level, nullptr);
    LockTriggerBase* door = Find<LockTriggerBase>(level);
    ASSERT_NE(door, nullptr);
    for (const auto& member : Members(level)) Put(member.Get(), door->transform()->position());
    LockController* locks = level->GetLockController();
    ASSERT_TRUE(RunUntil([&] {
        BaseLockController* lock = locks->CurrentLockController();
        return locks->IsAttemptRunning() && lock && lock->IsTimerActive();
    })) << "the lock is being played";
    engine::Ref<FingerPrintLockController> lock(dynamic_cast<FingerPrintLockController*>(locks->CurrentLockController()));
    ASSERT_TRUE(lock);
    // Every key of the pack's lock has its press animation.
    for (const auto& button : lock->_fingerPrintButtons) {
        ASSERT_TRUE(button);
        engine::Animator* animator = button->gameObject()->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr) << button->gameObject()->GetName();
        EXPECT_NE(animator->runtimeAnimatorController, nullptr);
    }
    ASSERT_FALSE(lock->CreatedHints().empty());
    engine::Transform* paper = Named(lock->transform(), "Paper");
    engine::Transform* code = Named(lock->transform(), "Code");
    ASSERT_NE(paper, nullptr);
    ASSERT_NE(code, nullptr);

    // The scanner finds the prints (the autoplay's player does it by touch); each slot pops.
    autoplay::FingerprintSolver solver(lock.Get());
    engine::ScriptedInput& script = engine::InputServer::Get().UseScripted();
    float biggestHint = 0;
    const auto allShown = [&] {
        for (const auto& hint : lock->CreatedHints())
            if (!hint || hint->IsDefault()) return false;
        return true;
    };
    ASSERT_TRUE(RunUntil([&] {
        solver.Step(script, engine::Time::frameCount() + 1);
        for (const auto& hint : lock->CreatedHints())
            if (hint) biggestHint = std::max(biggestHint, hint->transform()->localScale().x);
        return lock && lock->_clickableButtonsController->CanTrackClick();
    }, 60 * 20)) << "every print was found";
    ASSERT_TRUE(allShown());
    // The scanner's finger comes up before the keypad is pressed.
    script.Release(engine::Time::frameCount() + 1);
    Seconds(0.5f);
    EXPECT_GT(biggestHint, 1.2f) << "a revealed slot popped";
    float paperLow = 10, paperHigh = 0;
    Seconds(1.0f);
    for (int frame = 0; frame < 60; ++frame) {
        engine->Tick();
        paperLow = std::min(paperLow, paper->localScale().x);
        paperHigh = std::max(paperHigh, paper->localScale().x);
    }
    EXPECT_GT(paperHigh - paperLow, 0.05f) << "the found paper pulses";

    // A key sinks when pressed and comes back; the next press sinks it again (the up animation
    // told it through the event bus that it is free).
    FingerPrintButton* key = nullptr;
    for (const auto& button : lock->_fingerPrintButtons)
        if (button && lock->CurrentCode().find(static_cast<char>('0' + button->Index())) == std::string::npos) key = button.Get();
    ASSERT_NE(key, nullptr);
    engine::Transform* look = Named(key->transform(), "Look");
    ASSERT_NE(look, nullptr);
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        float deepest = 0;
        const engine::Vector2 at = autoplay::ScreenOfWorld(key->transform()->position());
        script.Press(engine::Time::frameCount() + 1, at);
        for (int frame = 0; frame < 12; ++frame) {
            engine->Tick();
            deepest = std::min(deepest, look->localPosition().z);
        }
        EXPECT_LT(deepest, -0.08f) << "the key sank; typed '" << lock->EnteredCode() << "', state Pressed "
                                   << key->gameObject()->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().IsName("Pressed")
                                   << " down " << key->IsDown();
        script.Release(engine::Time::frameCount() + 1);
        Seconds(0.4f);
        EXPECT_NEAR(look->localPosition().z, 0.0f, 1e-3f) << "the key came back";
    }
    // The two presses typed the wrong digit twice; enter shakes the display.
    ASSERT_NE(lock->EnteredCode(), lock->CurrentCode());
    const float restX = code->localPosition().x;
    float widest = 0;
    script.Tap(engine::Time::frameCount() + 1, autoplay::ScreenOfWorld(lock->_enterGameButton->transform()->position()));
    for (int frame = 0; frame < 30; ++frame) {
        engine->Tick();
        widest = std::max(widest, std::abs(code->localPosition().x - restX));
    }
    EXPECT_GT(widest, 5.0f) << "the display shook";
    EXPECT_FALSE(lock->IsEnded()) << "a wrong code does not end the lock";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// A crate the crowd runs into breaks: its look goes, its pieces fly and its break effect bursts
// where it stood (the crate's own effect never played).
TEST_F(PackReachTest, ACrateTheCrowdRunsIntoBreaksWithItsEffect) {
    engine::LogCapture log(true);
    LevelBase* level = Play("docks_arrival");
    ASSERT_NE(level, nullptr);
    BreakableObject* crate = nullptr;
    for (BreakableObject* candidate : level->GetComponentsInChildren<BreakableObject>(false))
        if (candidate->transform()->position().z > 15) crate = candidate;
    ASSERT_NE(crate, nullptr);
    engine::Ref<BreakableObject> held(crate);
    // The coins on the way spin on their own (a quarter second: 45 degrees about the up axis).
    engine::Transform* coin = Named(level->transform(), "Coin");
    ASSERT_NE(coin, nullptr);
    engine::Transform* coinLook = Named(coin, "Look");
    const engine::Quaternion before = coinLook->rotation();
    Seconds(0.25f);
    EXPECT_NEAR(glm::degrees(glm::angle(coinLook->rotation() * glm::inverse(before))), 45.0f, 2.0f);
    const engine::Vector3 at = crate->transform()->position();
    auto* own = Named(crate->transform(), "BreakEffect")->gameObject()->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(own, nullptr);
    // The crowd is put in line with the crate, a few steps before it, and runs on.
    level->GetCrowdController()->GetCrowdMoveController()->transform()->SetPosition(engine::Vector3(at.x, 0, at.z - 4));
    const std::vector<engine::Ref<CharacterBase>> members = Members(level);
    for (std::size_t i = 0; i < members.size(); ++i)
        Put(members[i].Get(), engine::Vector3(at.x - 0.4f + 0.4f * float(i % 3), 0, at.z - 4.5f - 0.5f * float(i / 3)));
    engine::ParticleSystem* burst = nullptr;
    ASSERT_TRUE(RunStraight([&] {
        if (!burst)
            for (engine::Scene* scene : engine::Engine::Get().Scenes().LoadedScenes())
                for (engine::GameObject* root : scene->GetRootGameObjects())
                    for (auto* effect : root->GetComponentsInChildren<engine::ParticleSystem>(false))
                        if (effect != own && effect->gameObject()->GetName().rfind("BreakEffect", 0) == 0 &&
                            effect->isPlaying())
                            burst = effect;
        return held && held->IsBroken() && burst;
    }, 60 * 4)) << "the crate broke with its effect";
    EXPECT_LT(glm::length(burst->transform()->position() - at), 0.01f) << "where the crate stood";
    EXPECT_FALSE(own->isPlaying());
    EXPECT_EQ(Named(crate->transform(), "object"), nullptr) << "the crate's look went";
    engine::InputServer::Get().UseScripted().Release(engine::Time::frameCount() + 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The menu's strip as a player sees it level after level (from wherever this process's saved
// progress stands): one marker per level of the current location, those before the offered one
// done, the offered one lit, the location's picture first and the next location's last; the
// level number and, on a bonus level only, the badge. Each win moves the lit marker on.
TEST_F(PackReachTest, TheMenuShowsTheLocationStripTheLevelNumberAndTheBonusBadge) {
    engine::LogCapture log(true);
    CommonLocationsSettings* catalogue = manager->CurrentLocationsSettings();
    ASSERT_NE(catalogue, nullptr);
    std::string previousLocation;
    int previousIndex = -1;
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(RunUntil([&] {
            return manager->CurrentLevel() && manager->CurrentLevel()->CurrentState() == CommonLevelState::Initialized &&
                   Screen<MenuScreen>() != nullptr;
        })) << "the menu offers a level";
        Seconds(0.5f);
        CommonLocationInfo* location = catalogue->CurrentLocation();
        CommonLocationInfo* next = catalogue->NextLocation();
        ASSERT_NE(location, nullptr);
        ASSERT_NE(next, nullptr);
        const int current = CommonStatisticsManagerData::CurrentLocationLevelIndex;
        const int count = location->LevelsCount();
        ASSERT_LT(current, count);
        if (previousIndex >= 0) {
            if (location->LocationName == previousLocation) EXPECT_EQ(current, previousIndex + 1) << "the win moved the lit marker on";
            else EXPECT_EQ(current, 0) << "a new location starts at its first marker";
        }
        previousLocation = location->LocationName;
        previousIndex = current;

        MenuScreen* menu = Screen<MenuScreen>();
        engine::Transform* strip = Named(menu->transform(), "LocationProgress");
        ASSERT_NE(strip, nullptr);
        std::vector<CommonLocationProgressUiElement*> markers;
        for (auto* marker : strip->gameObject()->GetComponentsInChildren<CommonLocationProgressUiElement>(false))
            markers.push_back(marker);
        ASSERT_EQ(static_cast<int>(markers.size()), count);
        for (int i = 0; i < count; ++i) {
            auto* image = Named(markers[i]->transform(), "Main")->gameObject()->GetComponent<engine::Image>();
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(Named(markers[i]->transform(), "Done")->gameObject()->activeSelf(), i < current) << "marker " << i;
            EXPECT_EQ(image->color.r > 0.9f && image->color.g > 0.8f && image->color.b < 0.5f, i == current)
                << "marker " << i << " is the offered level";
            EXPECT_EQ(Named(markers[i]->transform(), "LevelPicture")->gameObject()->activeSelf(),
                      location->LevelInfos[i].Type == "Bonus")
                << "a bonus level's marker carries the star";
        }
        std::vector<engine::Image*> pictures;
        const auto sides = strip->gameObject()->GetComponentsInChildren<CommonLocationImageUiElement>(false);
        for (auto* side : sides)
            pictures.push_back(Named(side->transform(), "Picture")->gameObject()->GetComponent<engine::Image>());
        ASSERT_EQ(pictures.size(), 2u);
        ASSERT_NE(location->LocationSprite, nullptr);
        EXPECT_EQ(pictures.front()->sprite, location->LocationSprite);
        EXPECT_EQ(pictures.back()->sprite, next->LocationSprite);
        EXPECT_GT(sides.back()->transform()->GetSiblingIndex(), markers.back()->transform()->GetSiblingIndex())
            << "the next location's picture ends the strip";

        const CommonLevelInfo& info = location->LevelInfos[current];
        auto* number = Named(menu->transform(), "MenuLevelNumber")->gameObject()->GetComponent<engine::Text>();
        EXPECT_EQ(number->text, "Level " + std::to_string(manager->CurrentLevel()->LevelIndex() + 1));
        EXPECT_EQ(Named(menu->transform(), "BonusBadge")->gameObject()->activeSelf(), info.Type == "Bonus");
        if (step == 2) break;

        // The level is won as a player wins it, and the win screen leads on to the next menu.
        ASSERT_TRUE(Tap("StartButton"));
        ASSERT_TRUE(RunUntil([&] { return Screen<GameScreen>() != nullptr; }));
        auto* level = manager->GetCurrentLevel<LevelBase>();
        FinishTrigger* finish = Find<FinishTrigger>(level);
        ASSERT_NE(finish, nullptr);
        for (const auto& member : Members(level)) Put(member.Get(), finish->transform()->position());
        ASSERT_TRUE(RunUntil([&] { return Screen<FinishWinScreen>() != nullptr; }, 600));
        Seconds(1.0f);
        ASSERT_TRUE(Tap("NextButton"));
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

} // namespace
