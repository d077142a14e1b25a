#pragma once
// Scripted touches reaching the game as on a phone: the input server's scripted driver, the UI's
// event system over an overlay canvas, and a screen-wide pointer listener feeding drag readers.

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Time.h"
#include "platform/input/InputServer.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/StandaloneInputModule.h"
#include "ui/buttons/ButtonPointerListener.h"

namespace qvtest {

struct TouchScreen {
    engine::ScriptedInput* script = nullptr;
    qv::ButtonPointerListener* listener = nullptr;

    // Down and up keys "GameDown" and "GameUp".
    static TouchScreen Build() {
        TouchScreen t;
        t.script = &engine::InputServer::Get().UseScripted();
        auto* es = engine::GameObject::Create("EventSystem");
        es->AddComponent<engine::EventSystem>();
        es->AddComponent<engine::StandaloneInputModule>();
        auto* rt = engine::RectTransform::Create("Canvas");
        rt->gameObject()->AddComponent<engine::Canvas>();
        rt->gameObject()->AddComponent<engine::GraphicRaycaster>();
        auto* area = engine::RectTransform::Create("TouchArea", rt);
        area->SetAnchorMin({0, 0});
        area->SetAnchorMax({1, 1});
        area->SetSizeDelta({0, 0});
        area->gameObject()->AddComponent<engine::Image>();
        t.listener = area->gameObject()->AddComponent<qv::ButtonPointerListener>();
        t.listener->SetKeys("GameDown", "GameUp");
        engine::Canvas::ForceUpdateCanvases();
        return t;
    }
    // Delivered in the next frame.
    static int Next() { return engine::Time::frameCount() + 1; }
    void Press(engine::Vector2 p) const { script->Press(Next(), p); }
    void Move(engine::Vector2 p) const { script->Move(Next(), p); }
    void Release() const { script->Release(Next()); }
};

} // namespace qvtest
