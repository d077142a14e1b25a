// A settings button that opens a popup, through the real screens manager over a small pack:
// the home screen's button is authored with the popup behaviour and the popup's class name.
#include <gtest/gtest.h>

#include <string>

#include "core/content/GuidUtils.h"
#include "platform/assets/Content.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"
#include "ui/WidgetsFixture.h"
#include "ui/screens/ScreenBase.h"
#include "ui/screens/ScreensManager.h"
#include "ui/settings/CommonSettingsPopup.h"
#include "ui/settings/CommonSettingsUiButton.h"
#include "ui/settings/CommonSettingsUiButtonPopupImpl.h"

using namespace qv;

// Follows a settings button from the tap to the popup, with its screens loaded from a fixture
// pack. The fixture opens the pack, shows the home screen and looks up the button among its
// children; each test then invokes the toolkit click, lets time pass and reads the outcome back
// from the manager. One test keeps the authored popup class and taps twice. The other overwrites
// that class on the live button and expects one logged error per tap.
class SettingsHomeScreen : public ScreenBase {};
// The last case of the table below refers to this class by its string name and expects a different
// message from an unknown name, so the name has to resolve through reflection.
QV_REFLECT_TYPE(SettingsHomeScreen, ScreenBase);

namespace {

class SettingsPopupButtonTest : public qvtest::WidgetsFixture {
protected:
    // The pack must be open before the manager is asked for a screen. A failed ASSERT here makes
    // gtest skip the test body, so the bodies can use manager, home and button without checking
    // them again.
    void SetUp() override {
        WidgetsFixture::SetUp();
        std::string error;
        const std::string folder = std::string(QV_FIXTURES_DIR) + "/settings-popup";
        ASSERT_TRUE(engine::Content::Open(folder, error, folder + "/StreamingAssets")) << error;
        engine::Application::SetStreamingAssetsPath(folder + "/StreamingAssets");
        GuidUtils::Reset();
        manager = ScreensManager::Instance();
        ASSERT_NE(manager, nullptr);
        home = manager->ShowScreen<SettingsHomeScreen>();
        ASSERT_NE(home, nullptr);
        Seconds(0.1);
        button = home->GetComponentInChildren<CommonSettingsUiButton>();
        ASSERT_NE(button, nullptr);
    }
    // The base teardown runs while the pack is still open, and the pack closes after it, the
    // reverse of SetUp.
    void TearDown() override {
        WidgetsFixture::TearDown();
        engine::Content::Close();
        GuidUtils::Reset();
    }
    int PopupsShown() const { return static_cast<int>(manager->ShowedPopups().size()); }
    CommonSettingsUiButtonPopupImpl* Impl() const { return dynamic_cast<CommonSettingsUiButtonPopupImpl*>(button->Impl()); }

    ScreensManager* manager = nullptr;
    SettingsHomeScreen* home = nullptr;
    CommonSettingsUiButton* button = nullptr;
};

TEST_F(SettingsPopupButtonTest, ATapOpensTheAuthoredPopupCreatedOnFirstUseAndOnlyOnce) {
    ASSERT_NE(Impl(), nullptr) << "the behaviour and its popup class come from the template";
    EXPECT_EQ(Impl()->_popupType.Name(), "CommonSettingsPopup");
    ASSERT_EQ(manager->ExistedScreens().size(), 1u) << "only the home screen so far";
    int clicks = 0;
    button->OnClickedEvent.Subscribe([&clicks] { ++clicks; });

    button->Button()->onClick.Invoke(); // the player's tap on the toolkit button
    Seconds(0.1);
    EXPECT_EQ(clicks, 1) << "the button's own click event runs before the behaviour";
    ASSERT_EQ(PopupsShown(), 1);
    auto* popup = dynamic_cast<CommonSettingsPopup*>(manager->ShowedPopups()[0].Popup.Get());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsActive);
    EXPECT_EQ(manager->GetCurrentScreen<SettingsHomeScreen>(), home) << "a popup does not replace the screen";
    EXPECT_EQ(manager->ExistedScreens().size(), 2u);

    button->Button()->onClick.Invoke();
    Seconds(0.1);
    EXPECT_EQ(PopupsShown(), 1) << "a second tap keeps the one popup";
    EXPECT_EQ(manager->ExistedScreens().size(), 2u) << "the popup is kept, not made again";
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SettingsPopupButtonTest, AClassThatNamesNoPopupIsLoggedAndOpensNothing) {
    struct Case {
        const char* name;
        const char* popupType;
        const char* logged;
    } cases[] = {
        {"no class chosen", "", "(none)"},
        {"an unknown class", "NoSuchPopup", "NoSuchPopup"},
        {"a class that is no screen", "Button", "Button"},
        {"a screen that is no popup", "SettingsHomeScreen", "not a popup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, because the check below wants exactly one error from this tap,
        // not a running total.
        errors.clear();
        Impl()->_popupType = engine::ClassRef(c.popupType);
        button->Button()->onClick.Invoke();
        Seconds(0.1);
        EXPECT_EQ(PopupsShown(), 0);
        EXPECT_EQ(manager->GetCurrentScreen<SettingsHomeScreen>(), home) << "the screen stays as it was";
        // An ASSERT, since the next line indexes errors[0]; a failure ends the remaining cases
        // too.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
    }
}

} // namespace
