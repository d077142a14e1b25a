#pragma once
// The content pack booted in process as the executable boots it: fresh data and cache folders
// of the test's own, the pack opened, an engine with the default settings. Tests load the
// loading scene and tick the engine themselves, or call StartAsTheExecutable() to have the
// engine, its servers, the start-up registrations and the first scene made as main() makes them.

#include <gtest/gtest.h>
#include "QvSourceDir.h"

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameStart.h"
#include "gameplay/screens/MenuScreen.h"
#include "platform/assets/Content.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/runtime/Time.h"
#include "platform/input/InputServer.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/storage/StorageFolders.h"
#include "services/consent/window/GDPRWindowController.h"
#include "startup/loading/LoadingGameEntryPoint.h"
#include "ui/screens/ScreensManager.h"

namespace qvtest {

class ContentPackBoot : public ::testing::Test {
protected:
    explicit ContentPackBoot(std::string prefix) : _prefix(std::move(prefix)) {}

    void SetUp() override {
        root = std::filesystem::temp_directory_path() / (_prefix + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::string error;
        ASSERT_TRUE(engine::StorageFolders::Configure((root / "data").string(), (root / "cache").string(), "", error)) << error;
        ASSERT_TRUE(engine::Content::Open(std::string(QV_SOURCE_DIR) + "/content", error)) << error;
        engine = std::make_unique<engine::Engine>(engine::EngineSettings{});
    }
    // Remakes the engine and its servers (headless) and loads the first scene, with the start-up
    // registrations around it: what main() runs.
    void StartAsTheExecutable(int width = 1080, int height = 1920) {
        engine.reset();
        qv::ServerOptions options;
        options.width = width;
        options.height = height;
        qv::GameStart start = qv::StartEngine(options);
        engine = std::move(start.engine);
        servers = start.servers;
        if (beforeFirstScene) beforeFirstScene();
        std::string error;
        ASSERT_TRUE(qv::LoadFirstScene(error)) << error;
    }

    // Boots as the executable does and runs until the menu has settled (it takes taps then).
    void StartAtTheMenu(int width = 1080, int height = 1920) {
        StartAsTheExecutable(width, height);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil([] { return qv::GameLoading::LoadingGameEntryPoint::Instance()->IsSequenceDone(); }));
        ASSERT_TRUE(RunUntil([] { return qv::ScreensManager::Instance()->GetCurrentScreen<qv::MenuScreen>() != nullptr; }));
        Frames(30);
    }
    // Ticks until done() holds or the frames run out; whether it holds. A first start stops at
    // the consent window: its Accept is tapped as a player would.
    template <typename F> bool RunUntil(F&& done, int frames = 1200) {
        for (int frame = 0; frame < frames && !done(); ++frame) {
            AcceptConsentWindow();
            engine->Tick();
        }
        return done();
    }
    // Taps Accept on the consent window when one shows (a few frames after it came up); whether
    // it tapped.
    bool AcceptConsentWindow() {
        qv::UCM::GDPRWindowController* window = qv::UCM::GDPRWindowController::Current();
        engine::Button* accept = window ? window->AcceptButton() : nullptr;
        auto* rect = accept ? dynamic_cast<engine::RectTransform*>(accept->transform()) : nullptr;
        if (!rect || !rect->gameObject()->activeInHierarchy()) {
            _consentSeen = -1;
            return false;
        }
        const int now = engine::Time::frameCount();
        if (_consentSeen < 0) _consentSeen = now;
        if (now - _consentSeen < 5 || now < _consentTapped + 10) return false;
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        engine::InputServer::Get().UseScripted().Tap(
            now + 1, engine::Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f), 2);
        _consentTapped = now;
        return true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick();
    }
    // Taps the middle of the object's rectangle through the scripted input, as a finger would, and
    // lets the UI answer; false when it is no shown rectangle.
    bool TapCentre(engine::ScriptedInput& script, engine::Transform* target) {
        auto* rect = dynamic_cast<engine::RectTransform*>(target);
        if (!rect || !rect->gameObject()->activeInHierarchy()) return false;
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        const engine::Vector2 centre((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
        script.Tap(engine::Time::frameCount() + 1, centre, 2);
        Frames(20);
        return true;
    }

    void TearDown() override {
        engine.reset();
        engine::Content::Close();
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
    std::unique_ptr<engine::Engine> engine;
    qv::ServerSet servers;
    // Runs once the engine and its servers exist, before the first scene (a test installs a
    // device service of its own here).
    std::function<void()> beforeFirstScene;

private:
    std::string _prefix;
    int _consentSeen = -1;
    int _consentTapped = -100;
};

} // namespace qvtest
