// Cost of one frame-hub pass moving 200 world-object markers, half of them pinned off-screen.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/singletons/MainGameComponent.h"
#include "core/state/GameContainer.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/render/scene/Camera.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/Screen.h"
#include "ui/markers/TransformWorldObjectConnectorUiElement.h"
#include "ui/markers/WorldObjectConnectorTransformTarget.h"

namespace {

// Times a whole engine frame with 200 markers in the scene, so the result holds the rest of the
// frame's work as well as the markers.
void BM_MarkersFramePass200(benchmark::State& state) {
    using namespace engine;
    Engine eng;
    eng.Scenes().CreateScene("Bench", 0);
    Screen::SetResolution(1080, 1920);
    qv::MainGameComponent::Instance();
    GameObject* cameraObject = GameObject::Create("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    // The orthographic size is half the view height, so 960 matches the 1920-pixel screen. With
    // the camera at (540, 960), one world unit is one pixel and the world origin falls on the
    // bottom left corner.
    camera->orthographicSize = 960;
    cameraObject->transform()->SetPosition({540, 960, 0});
    // The container has to exist before the next line reaches it through Instance to hand over the
    // camera.
    GameObject::Create("GameContainer")->AddComponent<qv::GameContainer>()->CreateInitializeEntity();
    qv::GameContainer::Instance()->SetMainCamera(camera);

    std::vector<Transform*> targets;
    // Odd targets stay inside the 1080 by 1920 view: number 1 stands at (104, 108) and number 199
    // at (896, 1692). Even ones share x = -200 and differ only in height.
    for (int i = 0; i < 200; ++i) {
        GameObject* t = GameObject::Create("Target");
        // Every other target lies left of the screen.
        t->transform()->SetPosition({i % 2 ? 100.f + 4.f * i : -200.f, 100.f + 8.f * i, 10});
        auto* target = t->AddComponent<qv::WorldObjectConnectorTransformTarget>();
        GameObject* m = GameObject::Create("Marker");
        GameObject* point = GameObject::Create("Point");
        point->transform()->SetParent(m->transform(), false);
        qv::TransformWorldObjectConnectorUiElement::Settings s;
        s.targetPoint = point->transform();
        s.canBeOffscreen = true;
        s.offscreenOffset = 20;
        s.borderSize = 50;
        s.positionLerpFactor = 10;
        auto* marker = m->AddComponent<qv::TransformWorldObjectConnectorUiElement>();
        // The settings go in before Initialize ties the marker to its target.
        marker->Setup(s);
        marker->Initialize(target);
        targets.push_back(t->transform());
    }
    float wobble = 0;
    for (auto _ : state) {
        // The step is +1 on the first pass and -1 on the next, so target 0, one of the off-screen
        // ones, moves between x = -200 and -199 without drifting. The other targets stand still.
        wobble = wobble > 0 ? -1.f : 1.f;
        targets[0]->SetPosition(targets[0]->position() + Vector3(wobble, 0, 0));
        eng.RunFrames(1);
    }
    state.counters["markers"] = 200;
}
BENCHMARK(BM_MarkersFramePass200)->Unit(benchmark::kMicrosecond);

} // namespace
