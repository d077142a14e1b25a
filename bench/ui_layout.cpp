// Cost of a full layout rebuild of a 500-element screen and of one raycast over it.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/Servers.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/UiServer.h"

namespace {

// Handles to the built screen. The pointers own nothing: the objects belong to the engine's scene,
// so a Screen must not be used after its engine is gone.
struct Screen {
    engine::RectTransform* root = nullptr;
    engine::RectTransform* list = nullptr;
    engine::EventSystem* eventSystem = nullptr;
    int elements = 0;
};

// 50 rows in a vertical group; each row a horizontal group with an icon, a label, a price
// text and a button of 2 (image + text) plus 3 decorations: 10 elements a row.
Screen Build() {
    using namespace engine;
    Screen s;
    s.root = RectTransform::Create("Canvas");
    s.root->gameObject()->AddComponent<Canvas>();
    auto* scaler = s.root->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    s.root->gameObject()->AddComponent<GraphicRaycaster>();
    s.list = RectTransform::Create("List", s.root);
    // The anchors stretch the list over the whole canvas, which makes the size delta below
    // relative to the parent: zero means exactly as large as the canvas. The layout benchmark
    // relies on this when it sets a delta of -40 to make the list 40 units narrower.
    s.list->SetAnchors({0, 0}, {1, 1});
    s.list->SetSizeDelta({0, 0});
    auto* column = s.list->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 4;
    column->padding = {8, 8, 8, 8};
    for (int r = 0; r < 50; ++r) {
        auto* row = RectTransform::Create("Row", s.list);
        row->gameObject()->AddComponent<Image>();
        auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        h->spacing = 6;
        h->childForceExpandWidth = false;
        // The parent is an argument because not everything hangs directly under the row: BuyText
        // goes inside Buy, which gives the layout one more level to walk.
        auto add = [&](const char* name, Transform* parent) { return RectTransform::Create(name, parent); };
        add("Icon", row)->gameObject()->AddComponent<Image>();
        auto* label = add("Label", row)->gameObject()->AddComponent<Text>();
        label->SetText("Item number " + std::to_string(r));
        label->fontSize = 28;
        auto* price = add("Price", row)->gameObject()->AddComponent<Text>();
        // The tags are part of the string, so this text also carries markup: row 4 gets
        // "<b>100</b> coins".
        price->SetText("<b>" + std::to_string(r * 25) + "</b> coins");
        auto* buy = add("Buy", row);
        buy->gameObject()->AddComponent<Image>();
        buy->gameObject()->AddComponent<Button>();
        buy->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 160;
        add("BuyText", buy)->gameObject()->AddComponent<Text>()->SetText("Buy");
        for (int d = 0; d < 3; ++d) add("Deco", row)->gameObject()->AddComponent<Image>();
        s.elements += 10;
    }
    auto* es = GameObject::Create("EventSystem");
    s.eventSystem = es->AddComponent<EventSystem>();
    // This comes last, when the whole tree exists. The first layout is then done before any timing
    // starts, and the raycast benchmark, which never rebuilds the layout itself, finds its
    // elements already placed.
    Canvas::ForceUpdateCanvases();
    return s;
}

void BM_LayoutRebuild500Elements(benchmark::State& state) {
    engine::Engine eng;
    qv::BuildServers(eng, {});
    eng.Scenes().CreateScene("Bench", 0);
    // Build creates game objects and components, so the engine, its servers and a scene have to be
    // there first.
    Screen s = Build();
    bool wide = false;
    for (auto _ : state) {
        // A resize drives every row and child again.
        wide = !wide;
        // The width delta alternates between -40 on the first pass and 0 on the second, so each
        // rebuild starts from a size that differs from the last one.
        s.list->SetSizeDelta({wide ? -40.f : 0.f, 0});
        // The immediate rebuild keeps the work inside the timed iteration; a deferred one would
        // fall into a later frame, and this loop runs none.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(s.list);
    }
    state.counters["elements"] = s.elements;
}
BENCHMARK(BM_LayoutRebuild500Elements)->Unit(benchmark::kMicrosecond);

void BM_RaycastAllOver500Elements(benchmark::State& state) {
    engine::Engine eng;
    qv::BuildServers(eng, {});
    eng.Scenes().CreateScene("Bench", 0);
    Screen s = Build();
    // The event data is made once and reused, so the loop times the raycast and not the setup of
    // the pointer.
    engine::PointerEventData data(s.eventSystem);
    data.position = {900, 990}; // over a row
    std::vector<engine::RaycastResult> hits;
    for (auto _ : state) {
        s.eventSystem->RaycastAll(data, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    // The counter shows how many elements the pointer met. A zero here would mean that the
    // benchmark had timed only misses.
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_RaycastAllOver500Elements)->Unit(benchmark::kMicrosecond);

} // namespace
