// On-screen joysticks drawing a drag reader's drag, fed through the UI's event system.
#include <gtest/gtest.h>

#include "gameplay/input/CommonInputReader.h"
#include "gameplay/input/CommonInputUiController.h"
#include "gameplay/input/CommonInputUiElement.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTestSupport.h"
#include "ui/buttons/ButtonPointerListener.h"

using namespace qv;
using engine::Vector3;

namespace {

// Fixture with a reader and a draggable stick element at (500, 250), the middle of the screen, on
// a 200 x 200 background. Controller links the two.
class JoystickTest : public qvtest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp(); // a 1000 x 500 screen
        MakeEventSystem();
        auto* canvas = MakeCanvas();
        auto* area = MakeImage("TouchArea", canvas->transform(), {0, 0}, {1000, 500});
        area->gameObject()->AddComponent<ButtonPointerListener>()->SetKeys("Stick", "Stick");
        reader = engine::GameObject::Create("Reader")->AddComponent<CommonInputReader>();
        // One key serves press and release alike, matching the listener's two equal keys above.
        reader->_downEventKey = reader->_upEventKey = "Stick";
        // Updates with the frame, not the physics step, so a single Step after a move is enough
        // for the stick to follow.
        reader->_updateType = EngineUpdateType::Default;

        auto* elementRect = engine::RectTransform::Create("Joystick");
        elementRect->SetPosition({500, 250, 0});
        element = elementRect->gameObject()->AddComponent<CommonInputUiElementDrag>();
        element->_rectTransform = elementRect;
        auto* background = engine::RectTransform::Create("Background", elementRect);
        background->SetSizeDelta({200, 200});
        element->_backgroundImage = background->gameObject()->AddComponent<engine::Image>();
        element->_stick = engine::RectTransform::Create("Stick", elementRect);
        engine::Canvas::ForceUpdateCanvases();
    }
    // Makes a joystick of type T and links it to element and reader before Create and Show. The
    // tests never initialise the reader themselves: the joystick does that, and Hide undoes it.
    template <typename T> T* Controller() {
        auto* c = engine::GameObject::Create("Controller")->AddComponent<T>();
        c->_inputUiElement = element;
        c->_inputReader = reader;
        c->Create();
        c->Show();
        return c;
    }
    CommonInputReader* reader = nullptr;
    CommonInputUiElementDrag* element = nullptr;
};

TEST_F(JoystickTest, FixedStickFollowsTheFingerFromItsCentreUpToHalfTheBackground) {
    auto* joystick = Controller<CommonInputUiControllerFixed>();
    EXPECT_EQ(joystick->ControllerPosition(), engine::Vector2(500, 250));
    pointers.Press({550, 250});
    Step();
    EXPECT_TRUE(joystick->IsInputPressed());
    // 560 - 500 = 60: the offset counts from the stick's centre. Counted from the press at 550 it
    // would be 10.
    pointers.Move({560, 250});
    Step();
    EXPECT_NEAR(element->_stick->localPosition().x, 60, 1e-3f) << "inside the background the stick is where the finger is";
    pointers.Move({800, 250});
    Step();
    EXPECT_NEAR(element->_stick->localPosition().x, 100, 1e-3f) << "300 px out over a 200 px background: 100 px";
    pointers.Release({800, 250});
    Step();
    EXPECT_FALSE(joystick->IsInputPressed());
    EXPECT_EQ(element->_stick->localPosition(), Vector3(0)) << "letting go centres the stick";

    pointers.Press({600, 250});
    Step();
    // The finger is still down and no Step follows, so the release has to happen inside Hide.
    joystick->Hide();
    EXPECT_FALSE(joystick->IsInputPressed()) << "hiding ends the drag through the joystick's own release";
    EXPECT_FALSE(reader->IsInitialized());
}

TEST_F(JoystickTest, FloatingStickJumpsToThePressAndTheReturningOneComesBack) {
    auto* joystick = Controller<CommonInputUiControllerFloatingFixed>();
    // Remembered before the press, because the press moves the whole element and not just the
    // stick.
    const engine::Vector2 start = element->_rectTransform->anchoredPosition();
    pointers.Press({200, 100});
    Step();
    EXPECT_EQ(element->transform()->position(), Vector3(200, 100, 0));
    // The element now stands at (200, 100), so the stick's offset is 150 - 100 = 50 in y.
    pointers.Move({200, 150});
    Step();
    EXPECT_NEAR(element->_stick->localPosition().y, 50, 1e-3f);
    pointers.Release({200, 150});
    Step();
    // The lift brings the element itself back to where it stood before the press.
    EXPECT_EQ(element->_rectTransform->anchoredPosition(), start);
    joystick->Hide();
}

} // namespace
