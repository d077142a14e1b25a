/*
 * Drives the UI without real input or a real camera: tests script pointer, key and text state, and
 * UiFixture feeds it to the UI server frame by frame. A test sets the state, calls Step to run the
 * frame, then checks the widgets. Step also ages the state, so a press turns into a hold and typed
 * text vanishes. The fixture screen is 1000x500, so its centre is (500, 250).
 */
#pragma once
// Shared pieces of the UI tests: an engine with a UI server and a screen, a scripted pointer
// source, a pinhole camera, and helpers to build canvases and rects.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/ICanvasCamera.h"
#include "platform/ui/events/IPointerSource.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/StandaloneInputModule.h"
#include "platform/ui/UiServer.h"
#include "support/EngineFixture.h"

namespace qvtest {

// Pointers for the next frame; a press or release is reported for one frame only.
class ScriptedPointers : public engine::IPointerSource {
public:
    std::vector<engine::PointerState> Pointers() const override { return _frame; }
    std::string TextInput() const override { return text; }
    bool KeyPressed(engine::UiKey key) const override {
        for (auto k : keys)
            if (k == key) return true;
        return false;
    }

    void Press(engine::Vector2 p, int id = 0) { Set(p, id, true, false, true); }
    void Move(engine::Vector2 p, int id = 0) { Set(p, id, false, false, true); }
    void Release(engine::Vector2 p, int id = 0) { Set(p, id, false, true, false); }
    // Id -1 stands for a pointer that is not a touch. It has no release to end it and stays in the
    // list across frames.
    void Hover(engine::Vector2 p) { Set(p, -1, false, false, false, false); }
    void Scroll(engine::Vector2 p, engine::Vector2 delta) {
        Set(p, -1, false, false, false, false);
        _frame.back().scrollDelta = delta;
    }
    // Called after each frame: what was pressed is now just held; released touches go.
    void EndFrame() {
        std::vector<engine::PointerState> next;
        for (auto s : _frame) {
            // A released touch has been seen for its one frame and is dropped. A pointer that is
            // not a touch survives, as a mouse stays on screen.
            if (s.releasedThisFrame && s.isTouch) continue;
            s.pressedThisFrame = s.releasedThisFrame = false;
            s.scrollDelta = engine::Vector2(0);
            next.push_back(s);
        }
        _frame = next;
        // Text and keys last for one frame, whether or not a widget consumed them, so a test sets
        // them again before each step that needs them.
        text.clear();
        keys.clear();
    }

    std::string text;
    std::vector<engine::UiKey> keys;

private:
    // Keeps one record per pointer id and overwrites it in place. A Press followed by a Release
    // with no Step between them therefore leaves only the release, and the press is never
    // reported.
    void Set(engine::Vector2 p, int id, bool pressed, bool released, bool held, bool touch = true) {
        for (auto& s : _frame)
            if (s.pointerId == id) {
                s.position = p;
                s.pressedThisFrame = pressed;
                s.releasedThisFrame = released;
                s.held = held;
                return;
            }
        engine::PointerState s;
        s.pointerId = id;
        s.isTouch = touch && id >= 0;
        s.position = p;
        s.pressedThisFrame = pressed;
        s.releasedThisFrame = released;
        s.held = held;
        _frame.push_back(s);
    }
    std::vector<engine::PointerState> _frame;
};

// A pinhole camera at `position` looking along +Z (no rotation), vertical field of view in degrees.
class PinholeCamera : public engine::Behaviour, public engine::ICanvasCamera {
public:
    engine::Vector2 screen{1000, 500};
    float fov = 60;
    float depth = 0;

    engine::Vector3 Position() const { return transform()->position(); }
    // Distance in pixels from the eye to the image plane. With the defaults it is 250 / tan(30
    // degrees), about 433.
    float Focal() const { return (screen.y * 0.5f) / std::tan(fov * 0.5f * engine::math::Deg2Rad); }
    engine::Vector3 WorldToScreenPoint(engine::Vector3 w) const override {
        // The offset is divided by its depth, so the point must not lie at the camera's own z. For
        // example, an offset of (1, 0, 5) lands at x = 500 + 433 / 5, about 586.6. The returned z
        // is the depth, which ScreenToWorldPoint needs to invert the projection.
        const engine::Vector3 r = w - Position();
        return {screen.x * 0.5f + r.x / r.z * Focal(), screen.y * 0.5f + r.y / r.z * Focal(), r.z};
    }
    engine::Vector3 ScreenToWorldPoint(engine::Vector3 s) const override {
        return Position() + engine::Vector3((s.x - screen.x * 0.5f) / Focal() * s.z, (s.y - screen.y * 0.5f) / Focal() * s.z, s.z);
    }
    engine::CanvasRay ScreenPointToCanvasRay(engine::Vector2 s) const override {
        // The direction is built at depth 1 and then normalised, so the screen centre gives
        // exactly +Z.
        return {Position(), glm::normalize(engine::Vector3((s.x - screen.x * 0.5f) / Focal(), (s.y - screen.y * 0.5f) / Focal(), 1))};
    }
    engine::Quaternion CameraRotation() const override { return engine::Quaternion(1, 0, 0, 0); }
    float CameraDepth() const override { return depth; }
};

class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        // The options are filled in before the base SetUp, which brings up the engine, so the
        // screen size is in place by then.
        serverOptions.width = 1000;
        serverOptions.height = 500;
        serverOptions.dpi = 96;
        EngineFixture::SetUp();
        ui = &engine::UiServer::Get();
        // The server keeps a pointer to this member, so scripted state reaches it without being
        // registered again.
        ui->pointerSource = &pointers;
    }

    // An overlay canvas with a raycaster.
    engine::Canvas* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
        auto* rt = engine::RectTransform::Create(name);
        auto* canvas = rt->gameObject()->AddComponent<engine::Canvas>();
        canvas->sortingOrder = sortingOrder;
        rt->gameObject()->AddComponent<engine::GraphicRaycaster>();
        // Gives the root its screen size at once, so a test can read the sizes of stretched
        // children before any frame has run.
        engine::Canvas::ForceUpdateCanvases();
        return canvas;
    }
    engine::RectTransform* MakeRect(const char* name, engine::Transform* parent, engine::Vector2 anchoredPosition,
                                    engine::Vector2 size) {
        // Anchors and pivot keep their defaults, so the position counts from the parent's centre.
        // A test that changes them afterwards should set position and size again.
        auto* rt = engine::RectTransform::Create(name, parent);
        rt->SetAnchoredPosition(anchoredPosition);
        rt->SetSizeDelta(size);
        return rt;
    }
    engine::Image* MakeImage(const char* name, engine::Transform* parent, engine::Vector2 anchoredPosition, engine::Vector2 size) {
        return MakeRect(name, parent, anchoredPosition, size)->gameObject()->AddComponent<engine::Image>();
    }
    engine::EventSystem* MakeEventSystem() {
        auto* go = engine::GameObject::Create("EventSystem");
        auto* es = go->AddComponent<engine::EventSystem>();
        go->AddComponent<engine::StandaloneInputModule>();
        return es;
    }
    // One frame with the scripted pointers.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            // Runs after every frame, so in Step(10) a press is reported in the first frame and is
            // just a hold in the other nine.
            pointers.EndFrame();
        }
    }

    engine::UiServer* ui = nullptr;
    ScriptedPointers pointers;
};

} // namespace qvtest
