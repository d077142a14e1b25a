#pragma once
// An event system with the game's input module over an overlay canvas, scripted touches, a
// log of pointer notifications and a count of release notices.

#include <string>
#include <vector>

#include "platform/ui/events/EventInterfaces.h"
#include "platform/ui/UiTestSupport.h"
#include "ui/input/CustomPointerInputModule.h"

namespace inputtest {

// Logs the pointer notifications its object gets as "<name>.down", ".up", ".click".
class PointerLog : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(engine::PointerEventData&) override { log->push_back(GetName() + ".down"); }
    void OnPointerUp(engine::PointerEventData&) override { log->push_back(GetName() + ".up"); }
    void OnPointerClick(engine::PointerEventData&) override { log->push_back(GetName() + ".click"); }
};

class InputFixture : public qvtest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto* go = engine::GameObject::Create("EventSystem");
        go->AddComponent<engine::EventSystem>();
        module = go->AddComponent<qv::CustomPointerInputModule>();
        canvas = MakeCanvas();
        qv::CustomPointerInputModule::OverridePressResult = {};
        qv::CustomPointerInputModule::OnMouseRelease.Subscribe([this] { ++releases; });
    }
    void TearDown() override {
        qv::CustomPointerInputModule::OnMouseRelease.Clear();
        UiFixture::TearDown();
    }
    void Tap(engine::Vector2 at, engine::Vector2 releaseAt) {
        pointers.Press(at);
        Step();
        pointers.Release(releaseAt);
        Step();
    }

    engine::Vector2 center{500, 250};
    qv::CustomPointerInputModule* module = nullptr;
    engine::Canvas* canvas = nullptr;
    std::vector<std::string> log;
    int releases = 0;
};

} // namespace inputtest
