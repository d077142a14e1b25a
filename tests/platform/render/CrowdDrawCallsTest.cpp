// A level-sized frame: animated crowd characters, props and a HUD come to a handful of draw
// calls, because identical mesh and material pairs share one instanced draw.
#include <gtest/gtest.h>

#include "platform/render/HeadlessRenderDriver.h"
#include "platform/display/DisplayServer.h"
#include "platform/render/RenderServer.h"
#include "platform/ui/UiServer.h"
#include "support/CrowdScene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class CrowdDrawCalls : public qvtest::EngineFixture {};

TEST_F(CrowdDrawCalls, TwoHundredAnimatedCharactersThreeHundredPropsAndAHudStayUnderSixtyDraws) {
    DisplayServer::Get().screen.width = 1080;
    DisplayServer::Get().screen.height = 1920;
    const qvtest::CrowdScene scene = qvtest::CrowdScene::Build();
    Transform* arm = scene.animators[1]->transform()->Find("Body/ArmL");
    ASSERT_NE(arm, nullptr);
    const Quaternion before = arm->localRotation();
    Frames(20); // the run has taken over and swings the arms
    const auto* driver = RenderServer::Get().DriverAs<HeadlessRenderDriver>();
    const RenderFrame& frame = driver->lastFrame();
    ASSERT_EQ(frame.views.size(), 1u);
    // The whole crowd (6 parts a character) and most props are in view.
    EXPECT_GE(frame.views[0].items.size(), 200u * 6u + 200u);
    EXPECT_FALSE(frame.canvases.empty());
    EXPECT_LE(driver->lastDrawCalls(), 60);
    EXPECT_GT(driver->lastDrawCalls(), 6);
    // The running characters move their arms; the draw count does not grow with it.
    EXPECT_NE(arm->localRotation(), before);
}

} // namespace
