// Screen parts and animation relays as content files carry them: fields by their declared
// names, records inside lists and references to other objects of the same file.
#include <gtest/gtest.h>

#include "core/events/AnimationGroupEventHandler.h"
#include "core/events/AnimationKeysEventHandler.h"
#include "core/events/EventsManager.h"
#include "platform/assets/HierarchyReader.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/HierarchyBuild.h"
#include "support/EngineFixture.h"
#include "ui/ScreenComponentCallerBehaviour.h"
#include "ui/TextUniversal.h"

using namespace qv;

namespace {

// Builds one popup from JSON, wakes it and checks through its components that plain fields, nested
// records and references arrived. The hierarchy reader works in two steps: it creates the objects
// first and fills in their fields second, so a reference may name an id that stands later in the
// text. Read errors gather in the context and must be zero before any behaviour is tried.
class ScreenContentTest : public qvtest::EngineFixture {};

// Ignores the event name, so the name it is subscribed under decides what gets counted.
struct Recorder : IEventHandler {
    int count = 0;
    void OnEvent(const std::string&, const EventParameters&) override { ++count; }
};

TEST_F(ScreenContentTest, PartsAndRelaysReadFromAFileWithoutErrors) {
    // The references point three ways: component 2 to the later component 3, component 4 back to
    // the object that owns it, and component 5 to a component of the child. The null in _handlers
    // has to be accepted as well, without an error being recorded.
    const nlohmann::json root = nlohmann::json::parse(R"({
      "id": 1, "name": "Popup",
      "components": [
        {"type": "AnimationGroupEventHandler", "id": 2, "_handlers": [{"ref": 3}, null]},
        {"type": "AnimationKeysEventHandler", "id": 3, "IsLocked": false,
         "_infos": [{"Key": "Shown", "EventKey": "CommonTransitionAnimationShowed"}]},
        {"type": "ScreenComponentCallerBehaviour", "id": 4, "_isAutomatic": true,
         "_caller": {"_root": {"ref": 1}, "_detectInactive": true, "_shouldClearOnHide": false}},
        {"type": "TextUniversal", "id": 5, "_isUseRTL": false, "_textsGroup": [{"ref": 6}]}],
      "children": [{"id": 10, "name": "Title", "components": [{"type": "TextUniversal", "id": 6}]}]})");
    engine::ReadContext context("Popup.prefab.json");
    engine::HierarchyBuild build;
    engine::HierarchyReader reader(scene, context);
    engine::GameObject* popup = reader.CreateObject(root, "");
    ASSERT_NE(popup, nullptr);
    reader.ReadFields();
    build.CommitAsleep();
    popup->Awaken();
    EXPECT_EQ(context.ErrorCount(), 0) << context.FirstError();

    auto* caller = popup->GetComponent<ScreenComponentCallerBehaviour>();
    ASSERT_NE(caller, nullptr);
    EXPECT_TRUE(caller->IsAutomatic());
    EXPECT_EQ(caller->Caller().Root().Get(), popup);

    Recorder bus;
    EventsManager::Instance()->Subscribe("CommonTransitionAnimationShowed", &bus);
    // "Shown" is only the local key. The group passes it to component 3, whose _infos entry turns
    // it into the bus event the recorder listens for, so a count of 1 covers the whole chain.
    popup->GetComponent<AnimationGroupEventHandler>()->OnEvent("Shown");
    EXPECT_EQ(bus.count, 1) << "the group reached the keys handler named by its reference";

    auto* title = popup->transform()->GetChild(0)->gameObject()->GetComponent<TextUniversal>();
    popup->GetComponent<TextUniversal>()->SetColor({1, 0, 0, 1});
    EXPECT_TRUE(title->IsInitialized()) << "the group member was written through";
}

} // namespace
