// A frame of a level's watchers as the game runs them: 100 crowd members walking through a
// field of walls, watched by 40 device view cones and 10 spinning turrets (each with its own
// cone), every cone re-casting its rays at the given refresh interval (0 = every frame, 0.05 s
// is what content uses). Reports the frame time and the cone rays cast per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "app/Servers.h"
#include "gameplay/CrowdLevelBuilder.h"
#include "gameplay/characters/CharacterRig.h"
#include "gameplay/turrets/Turret.h"
#include "gameplay/vision/ObstacleVision.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/renderers/MeshFilter.h"
#include "platform/render/renderers/MeshRenderer.h"

namespace {

using namespace engine;

// Builds a level scene in code and times whole engine ticks over it. A helper makes each cone as
// an inactive child of its watcher and fills in its fields, and the benchmark collects the
// returned pointers in one list. That list first switches the cones on once all watchers stand,
// then serves to add up their rebuild counts. Counts taken before and after the timed loop give
// the rays per frame, so the warm-up frames stay out of the figure.
qv::ObstacleVision* Cone(Transform* watcher, float refreshRate) {
    auto* go = GameObject::Create("Cone");
    go->SetActive(false);
    go->transform()->SetParent(watcher, false);
    go->AddComponent<MeshFilter>();
    auto* vision = go->AddComponent<qv::ObstacleVision>();
    vision->_meshFilter = go->GetComponent<MeshFilter>();
    vision->_meshRenderer = go->AddComponent<MeshRenderer>();
    vision->_target = watcher;
    vision->_currentObstacle = watcher;
    vision->_fovAngle = 90;
    vision->_distanceToAttack = 8;
    vision->_refreshRate = refreshRate;
    return vision;
}

void BM_FortyConesTenTurretsHundredMembers(benchmark::State& state) {
    // The argument is in milliseconds: 50 becomes 0.05 s, and 0 stays 0.
    const float refreshRate = static_cast<float>(state.range(0)) / 1000.f;
    // Declared before the servers and the level, so it is destroyed after them when the function
    // returns.
    Engine eng;
    qv::ServerOptions options;
    qv::ServerSet servers = qv::BuildServers(eng, options);
    eng.Scenes().CreateScene("Bench", 0);
    qvtest::CrowdLevel l = qvtest::CrowdLevel::Build(true);
    for (int i = 0; i < 30; ++i) {
        auto* wall = GameObject::Create("Wall");
        // The remainders scatter the walls over -30 to 30 without a random source, so every run
        // meets the same field. Wall 7 gets x = 67.9 mod 60 - 30 = -22.1.
        wall->transform()->SetPosition({std::fmod(i * 9.7f, 60.f) - 30.f, 1, std::fmod(i * 15.1f, 60.f) - 30.f});
        wall->AddComponent<BoxCollider>()->size = {4, 2, 0.5f};
    }
    std::vector<qvtest::CharacterParts> members;
    for (int i = 0; i < 100; ++i) {
        qvtest::CharacterSpec desc;
        // A 10 by 10 grid with 2 units between neighbours, from -10 to 8 on both axes: member 37
        // stands at x = 4, z = -4.
        desc.position = {(i % 10) * 2.f - 10.f, 0, (i / 10) * 2.f - 10.f};
        desc.withAnimator = false;
        desc.reach = 0.01f;
        members.push_back(qvtest::MakeCharacter(l.level->transform(), desc));
    }
    std::vector<qv::ObstacleVision*> cones;
    for (int i = 0; i < 40; ++i) {
        auto* watcher = GameObject::Create("Camera");
        watcher->transform()->SetParent(l.level->transform(), false);
        watcher->transform()->SetPosition({std::fmod(i * 11.3f, 50.f) - 25.f, 2, std::fmod(i * 17.9f, 50.f) - 25.f});
        watcher->transform()->SetEulerAngles({0, i * 37.f, 0});
        cones.push_back(Cone(watcher->transform(), refreshRate));
    }
    for (int i = 0; i < 10; ++i) {
        auto* go = GameObject::Create("Turret");
        // Kept inactive until its state, body and cone are assigned, so the turret does not wake
        // with those fields unset.
        go->SetActive(false);
        go->transform()->SetParent(l.level->transform(), false);
        go->transform()->SetPosition({i * 5.f - 25.f, 1, 20});
        auto* turret = go->AddComponent<qv::Turret>();
        turret->_stateMoving = qv::TurretState::LoopRotate;
        // The turret turns its own object, and the cone hangs below that object, so the view
        // sweeps with it.
        turret->_body = go->transform();
        qv::ObstacleVision* vision = Cone(go->transform(), refreshRate);
        turret->_obstacleVision = vision;
        cones.push_back(vision);
        go->SetActive(true);
    }
    for (qv::ObstacleVision* cone : cones) cone->gameObject()->SetActive(true);
    l.Initialize();
    eng.RunFrames(2);
    // Sums over the whole life of the cones, so only the difference of two calls describes the
    // timed frames. If all 50 cones rebuilt on each frame, the result would be 50 * 61 = 3050 rays
    // per frame.
    auto rebuilds = [&cones] {
        long total = 0;
        for (qv::ObstacleVision* cone : cones) total += cone->RebuildCount();
        return total;
    };
    const long before = rebuilds();
    long frames = 0;
    for (auto _ : state) {
        eng.Tick();
        ++frames;
    }
    // 61 rays per cone rebuild (90 degrees at precision 60).
    state.counters["raysPerFrame"] = frames ? 61.0 * static_cast<double>(rebuilds() - before) / frames : 0.0;
}
// The fixed iteration count makes both refresh settings play the same 300 frames from the same
// starting layout.
BENCHMARK(BM_FortyConesTenTurretsHundredMembers)->Arg(0)->Arg(50)->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace
