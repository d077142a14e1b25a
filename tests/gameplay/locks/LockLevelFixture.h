/*
 * Builds a small running game around one lock level and hands tests the means to play it. SetUp
 * opens the content pack, registers the settings, creates the managers, instantiates the level and
 * swaps in a fake ad network and scripted input; TearDown takes it apart again. A test enters a
 * door, which makes the level's lock controller start an attempt, then runs frames until the state
 * it wants is reached. Touches are scripted for the coming frame and take effect when Frames runs
 * it. The raw pointers are set by SetUp and hold only until the matching TearDown.
 */
#pragma once
// The locks' fixture level: the game's lock screens and transition from a small content pack,
// a level with a lock controller, a camera above the level and the three lock doors, the
// game's sound and haptic settings, and scripted touches. Haptics play as on a recent phone.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/content/ConfigLookup.h"
#include "core/content/GuidUtils.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/flow/LevelsManager.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "gameplay/locks/BaseLockController.h"
#include "gameplay/locks/LockController.h"
#include "gameplay/locks/LockTriggerBase.h"
#include "audio/AudioSystemUnit.h"
#include "gameplay/input/CommonInputReader.h"
#include "platform/assets/Content.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"
#include "platform/engine/objects/Transform.h"
#include "platform/input/InputServer.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/Screen.h"
#include "services/ads/AdvertisementManager.h"
#include "services/haptics/TapticManagerSaveData.h"
#include "support/SavedServicesFixture.h"
#include "ui/screens/ScreensManager.h"

namespace qvtest {

// A rewarded network that has a video ready and grants (or refuses) it after a delay.
class ScriptedNetwork : public qv::AdvertisementImplemantationBase {
public:
    bool ready = true;
    bool grants = true;
    float answerAfter = 0;
    int shows = 0;
    std::string lastPlacement;
    bool IsVideoReady() const override { return ready; }
    // The verdict and the callback are copied when the video is asked for, so changing grants
    // afterwards does not affect a pending answer, and the delayed call needs nothing from this
    // object.
    void ShowVideo(std::function<void(bool)> callback, const std::string& placement) override {
        ++shows;
        lastPlacement = placement;
        const bool verdict = grants;
        qv::DelayManager::Instance()->ExecuteInTimeUnscaled(answerAfter, [callback, verdict] { callback(verdict); });
    }
};

// Some tests call TearDown and SetUp in the middle of their body to get a fresh level, so both
// have to work repeatedly on one test object.
class LockLevelFixture : public SavedServicesFixture {
protected:
    void SetUp() override {
        SavedServicesFixture::SetUp();
        // Installed before the pack is opened, so errors logged while it loads are caught too; the
        // old sink is kept for TearDown to put back.
        _previousSink = engine::Log::SetSink([this](engine::LogLevel level, const std::string& message) {
            if (level == engine::LogLevel::Error) errors.push_back(message);
        });
        engine::Screen::SetResolution(1080, 1920);
        qv::TapticManagerSaveData::IsEnabled = true;
        qv::TapticManagerSaveData::IsFirstLaunch = false;
        std::string error;
        const std::string folder = std::string(QV_FIXTURES_DIR) + "/locks";
        ASSERT_TRUE(engine::Content::Open(folder, error, folder + "/StreamingAssets")) << error;
        engine::Application::SetStreamingAssetsPath(folder + "/StreamingAssets");
        qv::GuidUtils::Reset();
        // The pack's layer of printed buttons, as the executable names its layers.
        engine::LayerMask::SetLayerName(8, "Character");
        sounds = engine::ScriptableObject::CreateInstance<qv::SoundSettings>();
        sounds->_fillingSound = engine::ScriptableObject::CreateInstance<qv::AudioSystemUnit>();
        haptics = engine::ScriptableObject::CreateInstance<qv::TapticSettings>();
        haptics->_simpleLockProgress = qv::ImpactFeedback::Light;
        haptics->_simpleLockProgressComplete = qv::ImpactFeedback::Success;
        haptics->_fingerprintLockScan = qv::ImpactFeedback::Selection;
        haptics->_fingerprintLockOpenNumber = qv::ImpactFeedback::Medium;
        // Answers by type alone and ignores the name; any other type gets null. It is registered
        // before the level is instantiated, as the level's objects may look settings up while
        // waking.
        qv::ConfigLookup::SetProvider([this](std::type_index type, const std::string&) -> std::shared_ptr<engine::ScriptableObject> {
            if (type == typeid(qv::SoundSettings)) return sounds;
            if (type == typeid(qv::TapticSettings)) return haptics;
            return nullptr;
        });
        auto* managerObject = engine::GameObject::Create("CommonLevelsManager");
        levels = managerObject->AddComponent<qv::LevelsManager>();
        ASSERT_EQ(qv::CommonLevelsManager::Instance(), levels);
        screens = qv::ScreensManager::Instance();
        ASSERT_NE(screens, nullptr);
        auto levelTemplate = engine::Resources::Load<engine::GameObject>("Levels/LockLevel");
        ASSERT_TRUE(levelTemplate);
        level = engine::Instantiate(levelTemplate.get())->GetComponent<qv::LevelBase>();
        ASSERT_NE(level, nullptr);
        levels->SetCurrentLevel(level);
        network = std::make_shared<ScriptedNetwork>();
        qv::AdvertisementManager::Instance()->SetImplementation(network);
        script = &engine::InputServer::Get().UseScripted();
        Frames(1);
    }
    void TearDown() override {
        if (qv::AdvertisementManager::HasInstance()) qv::AdvertisementManager::Instance()->SetImplementation(nullptr);
        // Restored before the base tears down, so errors logged from there on go to the previous
        // sink and not into this test's list.
        engine::Log::SetSink(_previousSink);
        SavedServicesFixture::TearDown();
        engine::LayerMask::SetLayerName(8, "");
        // The provider captures this, so it must not stay registered beyond the test.
        qv::ConfigLookup::SetProvider(nullptr);
        engine::Content::Close();
        qv::GuidUtils::Reset();
    }

    // Null both when the level has no child of that name and when the child lacks the component.
    template <typename T> T* Door(const std::string& name) const {
        engine::Transform* found = level->transform()->Find(name);
        return found ? found->GetComponent<T>() : nullptr;
    }
    qv::LockController* Controller() const { return level->GetLockController(); }
    qv::BaseLockController* Lock() const { return Controller()->CurrentLockController(); }
    template <typename T> T* LockAs() const { return dynamic_cast<T*>(Lock()); }
    std::string CurrentScreen() const {
        qv::CanvasVisualBase* screen = screens->CurrentScreen.Value().Get();
        return screen ? screen->ScreenName() : std::string();
    }
    // A player-team member walks into the door.
    void Enter(qv::LockTriggerBase* door) { door->PlayerTeamTrigger(nullptr); }
    // Into the door, then frames until the lock's countdown runs or it ended (a second at most).
    void StartLock(qv::LockTriggerBase* door) {
        Enter(door);
        // The lock may not exist yet in the first frames, hence the null check. If neither state
        // comes within 60 frames the loop just stops, and the caller has to check.
        for (int i = 0; i < 60 && !(Lock() && (Lock()->IsTimerActive() || Lock()->IsEnded())); ++i) Frames(1);
    }
    // Frames until the attempt is over (10 seconds at most).
    void FinishAttempt() {
        for (int i = 0; i < 600 && Controller()->IsAttemptRunning(); ++i) Frames(1);
    }
    // Rounds up to whole frames at 60 a second: 1.4 gives 84 and 0.01 gives 1. The small
    // subtraction keeps a product that floating point left just above a whole number from costing
    // an extra frame.
    void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds * 60.0 - 1e-6))); }
    bool Blocked(qv::ScreenBlockType type) const {
        return (static_cast<int>(screens->CurrentBlockType()) & static_cast<int>(type)) != 0;
    }
    int NextFrame() const { return engine::Time::frameCount() + 1; }

    // The screen point of a world point seen by the level camera.
    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        engine::Camera* camera = engine::Camera::main();
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // A finger goes down on the lock screen's touch area; the press reaches the lock's reader.
    void TouchDown(qv::CommonInputReader* reader, engine::Vector2 at) {
        script->Press(NextFrame(), at);
        Frames(1);
        (void)reader;
    }
    void TouchMove(engine::Vector2 from, engine::Vector2 to, int frames) {
        // The drag covers both end frames: with the counter at 100 and 10 frames it runs from 101
        // to 110, exactly the frames the next call plays.
        script->Drag(NextFrame(), NextFrame() + frames - 1, from, to);
        Frames(frames);
    }
    void TouchUp(qv::CommonInputReader* reader) {
        script->Release(NextFrame());
        Frames(1);
        (void)reader;
    }

    // Not cleared by SetUp, so a test that rebuilds the level still sees errors from earlier
    // rounds.
    std::vector<std::string> errors;
    std::shared_ptr<qv::SoundSettings> sounds;
    std::shared_ptr<qv::TapticSettings> haptics;
    std::shared_ptr<ScriptedNetwork> network;
    qv::LevelsManager* levels = nullptr;
    qv::ScreensManager* screens = nullptr;
    qv::LevelBase* level = nullptr;
    engine::ScriptedInput* script = nullptr;

private:
    engine::Log::Sink _previousSink;
};

} // namespace qvtest
