/*
 * Brings the game up in two stages that share the engine: first the engine and servers are made
 * from the pack's build settings, then the first scene is checked and loaded. The pack has to be
 * open before either stage, and the scene stage reports failure through its return value and error
 * text.
 */
#include "app/GameStart.h"

#include "platform/assets/Content.h"
#include "platform/assets/ContentValidator.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/runtime/RuntimeInitialize.h"
#include "startup/StartupContentCheck.h"
#include "platform/render/QualitySettings.h"

namespace qv {

GameStart StartEngine(const ServerOptions& options) {
    const engine::BuildSettings& build = engine::Content::Build();
    engine::EngineSettings settings;
    settings.manualStep = options.headless ? 1.0 / 60.0 : 0.0;
    settings.fixedDeltaTime = build.time.fixedDeltaTime;
    settings.maximumDeltaTime = build.time.maximumDeltaTime;
    GameStart start;
    start.engine = std::make_unique<engine::Engine>(settings);
    start.servers = BuildServers(*start.engine, options);
    // Here a window was asked for but none opened, so the engine was made with a manual step of 0
    // and has to be moved to the fixed clock now.
    if (!start.servers.headlessReason.empty()) {
        // The display server's warning already said why, in one line.
        start.engine->UseManualClock(1.0 / 60.0);
        engine::Application::SetPlatform(engine::RuntimePlatform::Headless);
    }
    start.engine->TimeValues().timeScale = build.time.timeScale;
    engine::Application::SetTargetFrameRate(build.quality.targetFrameRate);
    engine::QualitySettings::SetAntiAliasing(build.quality.antiAliasing);
    return start;
}

bool LoadFirstScene(std::string& error) {
    engine::RuntimeInitialize::Run(engine::RuntimeInitializeLoadType::BeforeSceneLoad);
    // Any content error in what the scenes reach, or while the first scene loads, makes the
    // pack unusable.
    if (!engine::ContentValidator::CheckReachableAssets(error) || !CheckStartupContent(error) ||
        !engine::ContentValidator::LoadFirstScene(error))
        return false;
    // A failed check or load returns before this, though the BeforeSceneLoad registrations have
    // run by then.
    engine::RuntimeInitialize::Run(engine::RuntimeInitializeLoadType::AfterSceneLoad);
    return true;
}

} // namespace qv
