#pragma once
// A horizontal scroll view on an overlay canvas: a 300x100 viewport at the screen's centre
// over a 500-unit-wide content whose left edge starts at the viewport's left edge.

#include "platform/ui/UiTestSupport.h"
#include "ui/input/CustomPointerInputModule.h"
#include "ui/scroll/CustomScrollRect.h"

namespace scrolltest {

class ScrollFixture : public qvtest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto* es = engine::GameObject::Create("EventSystem");
        es->AddComponent<engine::EventSystem>();
        es->AddComponent<qv::CustomPointerInputModule>();
        canvas = MakeCanvas();
        engine::Image* view = MakeImage("View", canvas->rectTransform(), {0, 0}, {300, 100});
        scroll = view->gameObject()->AddComponent<qv::CustomScrollRect>();
        scroll->vertical = false;
        content = MakeRect("Content", view->transform(), {0, 0}, {500, 0});
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        Step();
    }
    float X() const { return content->anchoredPosition().x; }
    // A drag by one finger through the given horizontal offsets from the centre, a frame each.
    void Drag(std::initializer_list<float> offsets, bool release = true, int finger = 0) {
        pointers.Press(center, finger);
        Step();
        float last = 0;
        for (float dx : offsets) {
            pointers.Move(center + engine::Vector2(dx, 0), finger);
            Step();
            last = dx;
        }
        if (release) {
            pointers.Release(center + engine::Vector2(last, 0), finger);
            Step();
        }
    }

    engine::Vector2 center{500, 250};
    engine::Canvas* canvas = nullptr;
    qv::CustomScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
};

} // namespace scrolltest
