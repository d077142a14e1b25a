// The state switchers, scroll view, marker and settings parts as content files author them.
#include <gtest/gtest.h>

#include "platform/assets/HierarchyReader.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/HierarchyBuild.h"
#include "support/EngineFixture.h"
#include "ui/markers/TransformWorldObjectConnectorUiController.h"
#include "ui/markers/TransformWorldObjectConnectorUiElement.h"
#include "ui/scroll/CustomScrollRect.h"
#include "ui/scroll/ScrollContentController.h"
#include "ui/settings/CommonSettingsUiController.h"
#include "ui/switchers/GameStateSwitchableUiElement.h"

using namespace qv;

namespace {

// Reads a screen with three children from JSON, commits it, then checks typed fields, references
// and some behaviour of the parts. Children are found by their position in the file: 0 is the
// content, 1 the marker and 2 the object that depends on the game state. The build and the reader
// live in an inner block, so the checks run on objects that have outlived both.
class ScreenPartsContentTest : public qvtest::EngineFixture {};

TEST_F(ScreenPartsContentTest, PartsReadFromAFileWithoutErrors) {
    // Id 11 belongs to the transform of Content and not to the object, which is 10. The links also
    // run in a circle: the scroll rect names transform 11 as its content, while component 12 on
    // that same object names the scroll rect. Reading fields after all the objects exist is what
    // lets both ends resolve.
    const nlohmann::json root = nlohmann::json::parse(R"({
      "id": 1, "name": "Screen", "transform": {"type": "RectTransform", "sizeDelta": [300, 100]},
      "components": [
        {"type": "CustomScrollRect", "id": 2, "content": {"ref": 11}, "vertical": false, "movementType": 2,
         "m_StretchingMultiplier": 1.1, "_fullScreenScroll": true, "HackHorizontalArea": 0.25},
        {"type": "CommonSettingsUiController", "id": 3, "_delayBetweenElementsShow": 0.05,
         "_infos": [{"State": 2, "Root": {"ref": 11}}]},
        {"type": "TransformWorldObjectConnectorUiController", "id": 4, "_rootRect": {"ref": 11}, "_type": "Enemies",
         "_elementTemplate": {"ref": 21}, "_targetsRoot": {"ref": 11}, "_isInstantiateAsFirstSibling": true}],
      "children": [
        {"id": 10, "name": "Content", "transform": {"type": "RectTransform", "id": 11, "sizeDelta": [500, 100]},
         "components": [{"type": "ScrollContentController", "id": 12, "_scroll": {"ref": 2}, "_focusSpeed": 2,
                         "_focuserNormalizeBorders": [0.1, 0.9]}]},
        {"id": 20, "name": "Marker", "components": [
          {"type": "TransformWorldObjectConnectorUiElement", "id": 21, "_canBeOffscreen": true, "_clampType": 2,
           "_offscreenOffset": 20, "_borderSize": 50, "_positionLerpFactor": 10, "_updateType": 1}]},
        {"id": 30, "name": "MenuOnly", "components": [{"type": "GameStateSwitchableUiElement", "id": 31, "_activeStates": [1, 3]}]}]})");
    engine::ReadContext context("Screen.prefab.json");
    // Declared outside the block because the checks below still need it once the build has ended.
    engine::GameObject* screen = nullptr;
    {
        engine::HierarchyBuild build;
        engine::HierarchyReader reader(scene, context);
        screen = reader.CreateObject(root, "");
        ASSERT_NE(screen, nullptr);
        reader.ReadFields();
        build.AddRoot(screen);
        build.Commit();
    }
    EXPECT_EQ(context.ErrorCount(), 0) << context.FirstError();

    auto* scroll = screen->GetComponent<CustomScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->vertical) << "the toolkit's own fields";
    // Enumerations are written as numbers in content: the 2 in the file must arrive as Clamped.
    EXPECT_EQ(scroll->movementType, CustomScrollRect::MovementType::Clamped);
    EXPECT_FLOAT_EQ(scroll->stretchingMultiplier(), 1.1f);
    EXPECT_TRUE(scroll->FullScreenScroll());
    EXPECT_FLOAT_EQ(scroll->HackHorizontalArea, 0.25f);
    engine::Transform* content = screen->transform()->GetChild(0);
    EXPECT_EQ(scroll->content.Get(), content);

    auto* element = screen->transform()->GetChild(2)->gameObject()->GetComponent<GameStateSwitchableUiElement>();
    ASSERT_NE(element, nullptr);
    // The file lists states 1 and 3 as active. Shop is among them and Game is not, so the object
    // is first left on and then switched off.
    element->ApplyNewState(GameState::Shop);
    EXPECT_TRUE(element->gameObject()->activeSelf());
    element->ApplyNewState(GameState::Game);
    EXPECT_FALSE(element->gameObject()->activeSelf());

    auto* markers = screen->GetComponent<TransformWorldObjectConnectorUiController>();
    ASSERT_NE(markers, nullptr);
    markers->Create();
    // Both _rootRect and _targetsRoot name Content, so the expected numbers are its size of 500 by
    // 100 and not the screen's 300 by 100. The extents hold the full size here, not half of it.
    EXPECT_EQ(markers->Bounds().extents, engine::Vector3(500, 100, 0));
    EXPECT_NE(markers->Template(), nullptr);
}

} // namespace
