// Toasts over the game's own content: the configured chain, the shared toast popup's queue and
// its closing, a toast that arrives while the popup hides, and the no-network notification
// whose try-again closes it only once the network is back.
#include <gtest/gtest.h>
#include "QvSourceDir.h"

#include <memory>
#include <string>

#include "core/content/ConfigLookup.h"
#include "core/content/GuidUtils.h"
#include "platform/assets/Content.h"
#include "platform/assets/Resources.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/system/SystemServices.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/text/Text.h"
#include "ui/ContentPack.h"
#include "ui/WidgetsFixture.h"
#include "ui/animated/DynamicUiElementsSequence.h"
#include "ui/screens/ScreensManager.h"
#include "ui/toasts/ToastConfig.h"
#include "ui/toasts/ToastImplementations.h"
#include "ui/toasts/ToastManager.h"
#include "ui/toasts/ToastNotificationPopup.h"
#include "ui/toasts/ToastPopup.h"

using namespace qv;

namespace {

// The tests ask the toast manager for toasts and read the outcome from the popups: the created
// line, the queue and the entry in the screens manager's list. SetUp opens the content, loads the
// toast configuration and installs it as the lookup's answer before the managers are asked for,
// and TearDown undoes this. Time is advanced with Seconds, in steps chosen to land just before or
// just after a line or a fade ends. The network is scripted: Current returns whatever the test
// last put in now.
class ScriptedReachability : public engine::INetworkReachability {
public:
    engine::NetworkReachability now = engine::NetworkReachability::NotReachable;
    engine::NetworkReachability Current() const override { return now; }
};

class ToastTest : public qvtest::WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        const std::string folder = std::string(QV_SOURCE_DIR) + "/content";
        std::string error;
        ASSERT_TRUE(qvtest::OpenContentPack(folder, error)) << error;
        config = engine::Resources::Load<ToastConfig>("Configs/Toasts/ToastConfig");
        ASSERT_NE(config, nullptr);
        // Answers for ToastConfig alone and returns null for other types. The lambda captures the
        // fixture, so TearDown has to remove it before the fixture goes away.
        ConfigLookup::SetProvider([this](std::type_index type, const std::string&) -> std::shared_ptr<engine::ScriptableObject> {
            return type == typeid(ToastConfig) ? config : nullptr;
        });
        // Kept before the replacement below, because the reachability service is shared beyond
        // this test and TearDown puts the old one back.
        previousReachability = engine::DeviceServices::Reachability();
        engine::DeviceServices::SetReachability(network);
        screens = ScreensManager::Instance();
        ASSERT_NE(screens, nullptr);
        toasts = ToastManager::Instance();
        popup = screens->GetScreen<ToastPopup>();
        ASSERT_NE(popup, nullptr);
    }
    // The shared hooks are restored first and the content pack is closed last, after the base
    // fixture has been torn down.
    void TearDown() override {
        engine::DeviceServices::SetReachability(previousReachability);
        ConfigLookup::SetProvider(nullptr);
        WidgetsFixture::TearDown();
        qvtest::CloseContentPack();
    }
    // Gives an empty string unless exactly one live line exists, so comparing it with a text also
    // checks that there is a single line.
    std::string LineText() const {
        if (popup->CreatedElements().size() != 1 || !popup->CreatedElements()[0]) return "";
        return popup->CreatedElements()[0]->_text->text;
    }
    // Being in this list is not the same as being active: a closing popup leaves the list at once
    // but stays active until its fade ends.
    bool InStack(CanvasVisualBase* screen) const {
        for (const auto& entry : screens->ShowedPopups())
            if (entry.Popup.Get() == screen) return true;
        return false;
    }

    std::shared_ptr<ToastConfig> config;
    std::shared_ptr<ScriptedReachability> network = std::make_shared<ScriptedReachability>();
    std::shared_ptr<engine::INetworkReachability> previousReachability;
    ScreensManager* screens = nullptr;
    ToastManager* toasts = nullptr;
    ToastPopup* popup = nullptr;
};

// The order matters as well as the kinds: the textual implementation comes first and the popup one
// second.
TEST_F(ToastTest, TheChainIsACopyOfTheConfiguredOne) {
    ASSERT_EQ(toasts->Implementations().size(), 2u);
    EXPECT_NE(dynamic_cast<TextualToastImplementation*>(toasts->Implementations()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<ToastPopupImplementation*>(toasts->Implementations()[1].get()), nullptr);
    EXPECT_NE(toasts->Implementations()[0], config->Implementations[0]) << "the asset's own objects are not used";
}

TEST_F(ToastTest, OneLineAtATimeEachOnceThenThePopupClosesAfterTheLastLine) {
    toasts->ShowNoVideo();
    // The first request is already on screen, so this one and the next are dropped as duplicates
    // of it.
    toasts->ShowNoVideo();
    toasts->ShowNoVideo();
    EXPECT_TRUE(InStack(popup));
    EXPECT_TRUE(popup->ScreenCanvas()->enabled());
    EXPECT_EQ(LineText(), "No video available right now");
    EXPECT_TRUE(popup->Queue().empty()) << "the toast on screen is not queued again";

    // Of these three requests one is queued: the second repeats a queued toast, and the third
    // repeats the one being shown.
    toasts->ShowNoMainCurrency();
    toasts->ShowNoMainCurrency();
    toasts->ShowNoVideo();
    EXPECT_EQ(popup->Queue().size(), 1u) << "queued once; the toast on screen is ignored";

    Seconds(1.55); // the first line: 1 s shown, 0.5 s hiding
    EXPECT_EQ(LineText(), "Not enough money");
    EXPECT_TRUE(popup->Queue().empty());
    // The second line starts at about 1.5 s and ends at about 3.0 s. This step reaches 2.95 s,
    // just before the end, and the next one 3.1 s, just after it.
    Seconds(1.4);
    EXPECT_TRUE(popup->IsActive && !popup->IsHiding()) << "still showing its last line";
    Seconds(0.15);
    EXPECT_TRUE(popup->CreatedElements().empty());
    EXPECT_FALSE(InStack(popup)) << "closed once the last line had gone";
    // Long enough for the popup's own fade, after which it is no longer active.
    Seconds(0.3);
    EXPECT_FALSE(popup->IsActive);
}

TEST_F(ToastTest, AToastAskedForWhileThePopupHidesShowsWhenItOpensAgain) {
    toasts->ShowNoVideo();
    // A single line is gone after 1.5 s, so 1.55 s lands inside the popup's fade-out, the moment
    // this test needs.
    Seconds(1.55);
    ASSERT_TRUE(popup->IsHiding()) << "the popup fades out after its only line";
    toasts->ShowNoMainCurrency();
    // The request puts the popup back in the list at once, although its fade is still running and
    // the line has to wait.
    EXPECT_TRUE(InStack(popup));
    EXPECT_EQ(popup->Queue().size(), 1u) << "waits for the popup instead of showing on its way out";

    Seconds(0.3);
    EXPECT_TRUE(popup->IsActive);
    EXPECT_FALSE(popup->IsHiding());
    EXPECT_TRUE(popup->ScreenCanvas()->enabled());
    EXPECT_EQ(LineText(), "Not enough money");
    // More than the 1.5 s a line takes, so the reopened popup has shown it and closed again.
    Seconds(1.7);
    EXPECT_FALSE(InStack(popup));
}

// Both outcomes come from the same button; what differs is the value the scripted network returns
// at the moment of the click.
TEST_F(ToastTest, TryAgainClosesTheNoNetworkPopupOnlyOnceTheNetworkIsBack) {
    toasts->ShowNoNetwork();
    auto* notification = screens->GetScreen<ToastNotificationPopup>();
    ASSERT_NE(notification, nullptr);
    ASSERT_TRUE(InStack(notification));
    EXPECT_TRUE(popup->CreatedElements().empty()) << "the textual kind refused the popup record";
    ASSERT_TRUE(notification->_tryAgainButton);
    EXPECT_TRUE(notification->_tryAgainButton->gameObject()->activeSelf()) << "the record asks for try again";

    notification->_tryAgainButton->onClick.Invoke();
    EXPECT_TRUE(InStack(notification));
    EXPECT_TRUE(notification->_claimAnimationSequence->IsRunning()) << "the claim animation shows nothing changed";

    network->now = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    notification->_tryAgainButton->onClick.Invoke();
    EXPECT_FALSE(InStack(notification));
    Seconds(0.3);
    EXPECT_FALSE(notification->IsActive);

    // Shown again, the click is subscribed once: one click, one close.
    network->now = engine::NetworkReachability::NotReachable;
    toasts->ShowNoNetwork();
    ASSERT_TRUE(InStack(notification));
    // The first close used a local network and this one uses a carrier network, so either kind
    // counts as being back.
    network->now = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    notification->_tryAgainButton->onClick.Invoke();
    EXPECT_FALSE(InStack(notification));
}

// A line, or the whole popup, switched off in the middle of a toast ends that toast: the later
// ones still show, once the popup can run a line again.
TEST_F(ToastTest, ALineOrThePopupSwitchedOffMidToastLetsTheQueueMoveOn) {
    // Both passes use the same popup, so the first has to leave it closed with an empty queue; the
    // waits at the end of the loop see to that.
    for (const bool wholePopup : {false, true}) {
        SCOPED_TRACE(wholePopup ? "the popup" : "the line");
        toasts->ShowNoVideo();
        toasts->ShowNoMainCurrency();
        ASSERT_EQ(popup->CreatedElements().size(), 1u);
        ASSERT_EQ(popup->Queue().size(), 1u);
        // Still within the 1 s the line is shown, so the toast is cut off before it starts to
        // hide.
        Seconds(0.5);
        engine::GameObject* off = wholePopup ? popup->gameObject() : popup->CreatedElements()[0]->gameObject();
        off->SetActive(false);
        Frames(2);
        if (wholePopup) {
            EXPECT_EQ(popup->CurrentToast(), nullptr) << "the switched-off toast is over";
            EXPECT_EQ(popup->Queue().size(), 1u) << "the next waits while the popup is off";
            // No frame runs between this and the checks below, so switching the popup on must
            // itself start the waiting toast.
            off->SetActive(true);
        }
        EXPECT_TRUE(popup->Queue().empty());
        EXPECT_EQ(LineText(), "Not enough money");
        Seconds(1.6);
        EXPECT_TRUE(popup->CreatedElements().empty());
        EXPECT_FALSE(InStack(popup)) << "closed after the last line";
        Seconds(0.3);
        toasts->ShowNoVideo();
        EXPECT_EQ(LineText(), "No video available right now") << "a later toast shows";
        // First the line's 1.5 s, then the popup's fade, so the next pass begins with the popup
        // closed.
        Seconds(1.6);
        Seconds(0.3);
        EXPECT_FALSE(InStack(popup));
    }
}

// Three ways to have nothing to show: a null record, a plain base record that no implementation in
// the chain accepts, and an empty slot in the configuration.
TEST_F(ToastTest, RecordsNobodyTakesAndMissingRecordsShowNothing) {
    toasts->ShowToast(nullptr);
    auto unknown = engine::ScriptableObject::CreateInstance<ToastInfoBase>();
    toasts->ShowToast(unknown);
    // Changes the same configuration object the lookup hands out, so the manager needs no
    // rebuilding.
    config->NoVideoAvailableToast = nullptr;
    toasts->ShowNoVideo();
    EXPECT_FALSE(InStack(popup));
    // gtest evaluates the streamed message when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
