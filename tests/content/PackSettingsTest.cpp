// The pack's settings popup, booted as the executable boots it (its servers included) and driven by taps through the
// input path: the menu's gear opens it, the controller fills its list from the container, each
// entry switches its service and shows its state, the popup closes and opens again.
#include <gtest/gtest.h>

#include "core/time/LocalStatisticsSaveData.h"
#include "support/ContentPackBoot.h"

#include <string>

#include "audio/MusicAudioSystem.h"
#include "audio/SfxAudioSystem.h"
#include "core/content/ComponentUtils.h"
#include "gameplay/screens/MenuScreen.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/input/InputServer.h"
#include "platform/input/ScriptedInput.h"
#include "platform/engine/runtime/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/text/Text.h"
#include "services/haptics/TapticManagerSaveData.h"
#include "startup/loading/LoadingGameEntryPoint.h"
#include "ui/screens/ScreensManager.h"
#include "ui/settings/CommonSettingsPopup.h"
#include "ui/settings/CommonSettingsUiController.h"
#include "ui/settings/CommonSettingsUiElement.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/system/SystemStandIns.h"
#include "services/rate/RateManagerSaveData.h"
#include "services/store/InAppManager.h"

using namespace qv;

namespace {

engine::Transform* FindNamed(engine::Transform* root, const std::string& name) {
    return root ? ComponentUtils::FindDeepChild(root, name) : nullptr;
}

class PackSettingsTest : public qvtest::ContentPackBoot {
protected:
    PackSettingsTest() : ContentPackBoot("qv_packsettings") {}

    void SetUp() override {
        ContentPackBoot::SetUp();
        StartAtTheMenu();
        if (HasFatalFailure()) return;
        script = &engine::InputServer::Get().UseScripted();
    }

    bool Tap(engine::Transform* target) { return TapCentre(*script, target); }
    CommonSettingsPopup* Popup() const {
        return dynamic_cast<CommonSettingsPopup*>(ScreensManager::Instance()->GetScreenByName("CommonSettingsPopup"));
    }
    static engine::Color Lamp(CommonSettingsUiElement* element) {
        engine::Transform* lamp = FindNamed(element->transform(), "Lamp");
        auto* image = lamp ? lamp->gameObject()->GetComponent<engine::Image>() : nullptr;
        return image ? image->color : engine::Color::Clear();
    }
    static std::string Label(CommonSettingsUiElement* element) {
        engine::Transform* label = FindNamed(element->transform(), "Label");
        auto* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string();
    }

    engine::ScriptedInput* script = nullptr;
};

TEST_F(PackSettingsTest, TheMenusGearOpensThePopupWhoseEntriesSwitchTheirServices) {
    engine::LogCapture log(true);
    auto* menu = ScreensManager::Instance()->GetCurrentScreen<MenuScreen>();
    ASSERT_TRUE(Tap(FindNamed(menu->transform(), "SettingsButton")));
    CommonSettingsPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(RunUntil([&] { return popup->IsActive; }, 120)) << "the gear opens the settings popup";

    auto* controller = popup->GetComponent<CommonSettingsUiController>();
    ASSERT_NE(controller, nullptr);
    const auto elements = controller->UIElements();
    ASSERT_EQ(elements.size(), 8u);
    engine::Transform* list = FindNamed(popup->transform(), "List");
    const char* labels[] = {"Music", "Sound", "Vibration", "Blood", "Restore purchases", "Rate us", "Privacy choices", "Privacy and terms"};
    for (std::size_t i = 0; i < elements.size(); ++i) {
        EXPECT_EQ(elements[i]->transform()->parent(), list) << "created under the list";
        EXPECT_EQ(Label(elements[i]), labels[i]) << "the term of the entry in the current language";
    }
    const engine::Color on = Lamp(elements[4]); // restoring purchases always reads as on

    // Each tap switches its service; the lamp follows.
    struct Case {
        std::size_t index;
        bool (*state)();
    };
    const Case cases[] = {
        {0, [] { return MusicAudioSystem::Instance()->IsAudioEnabled(); }},
        {1, [] { return SfxAudioSystem::Instance()->IsAudioEnabled(); }},
        {2, [] { return TapticManagerSaveData::IsEnabled; }},
        {3, [] { return LocalStatisticsSaveData::BloodEnabled; }},
    };
    for (const Case& c : cases) {
        const bool before = c.state();
        EXPECT_EQ(Lamp(elements[c.index]) == on, before) << "entry " << c.index << " shows its state";
        ASSERT_TRUE(Tap(elements[c.index]->transform()));
        EXPECT_EQ(c.state(), !before) << "entry " << c.index;
        EXPECT_EQ(Lamp(elements[c.index]) == on, !before) << "entry " << c.index;
        ASSERT_TRUE(Tap(elements[c.index]->transform()));
        EXPECT_EQ(c.state(), before) << "entry " << c.index << " switched back";
    }

    // Restoring asks the store, once it is up; rating opens the store page at once.
    ASSERT_TRUE(RunUntil([] { return InAppManager::Instance()->IsInitialized(); }, 600));
    Frames(120);
    int restored = 0;
    const auto token = InAppManager::Instance()->OnPurchacesRestored.Subscribe([&restored] { ++restored; });
    ASSERT_TRUE(Tap(elements[4]->transform()));
    Frames(120);
    InAppManager::Instance()->OnPurchacesRestored.Unsubscribe(token);
    EXPECT_EQ(restored, 1) << "the store restored";
    auto urls = std::dynamic_pointer_cast<engine::UrlOpenerStandIn>(engine::DeviceServices::Urls());
    ASSERT_NE(urls, nullptr);
    ASSERT_TRUE(Tap(elements[5]->transform()));
    EXPECT_EQ(urls->Opened(), std::vector<std::string>{"market://details?id=com.quorvalen.game"});
    EXPECT_TRUE(RateManagerSaveData::IsGameRated);
    RateManagerSaveData::IsGameRated = false;

    // Closed with music off, opened again: the entry is drawn off at once.
    ASSERT_TRUE(Tap(elements[0]->transform()));
    ASSERT_FALSE(MusicAudioSystem::Instance()->IsAudioEnabled());
    ASSERT_TRUE(Tap(FindNamed(popup->transform(), "CloseButton")));
    ASSERT_TRUE(RunUntil([&] { return !popup->IsActive; }, 120)) << "the close button hides the popup";
    ASSERT_TRUE(Tap(FindNamed(menu->transform(), "SettingsButton")));
    ASSERT_TRUE(RunUntil([&] { return popup->IsActive; }, 120));
    ASSERT_EQ(controller->UIElements().size(), 8u) << "the elements are made once with the popup";
    EXPECT_NE(Lamp(controller->UIElements()[0]), on);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Messages(engine::LogLevel::Error).empty() ? "" : log.Messages(engine::LogLevel::Error).front());
}

} // namespace

// The gear tapped again while the popup is open, the close button tapped twice: one popup, shown
// once, closed once, nothing logged.
TEST_F(PackSettingsTest, OpeningTwiceAndClosingTwiceKeepsOnePopup) {
    engine::LogCapture log(true);
    auto* menu = ScreensManager::Instance()->GetCurrentScreen<MenuScreen>();
    engine::Transform* gear = FindNamed(menu->transform(), "SettingsButton");
    ASSERT_TRUE(Tap(gear));
    CommonSettingsPopup* popup = Popup();
    ASSERT_TRUE(popup && RunUntil([&] { return popup->IsActive; }, 120));
    // The popup covers the gear; a tap there lands on the popup's backdrop.
    ASSERT_TRUE(Tap(gear));
    EXPECT_EQ(ScreensManager::Instance()->ShowedPopups().size(), 1u);
    ASSERT_EQ(popup->GetComponent<CommonSettingsUiController>()->UIElements().size(), 8u);

    engine::Transform* close = FindNamed(popup->transform(), "CloseButton");
    ASSERT_TRUE(Tap(close));
    Tap(close); // hidden already: the tap finds nothing or a hidden button
    ASSERT_TRUE(RunUntil([&] { return !popup->IsActive; }, 120));
    // The second tap lands on what lies under the closed popup (the play button: the training
    // level starts and shows its steering tutorial); no settings popup is left.
    for (const auto& p : ScreensManager::Instance()->ShowedPopups())
        EXPECT_EQ(dynamic_cast<CommonSettingsPopup*>(p.Popup.Get()), nullptr) << p.Popup.Get()->ScreenName();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}
