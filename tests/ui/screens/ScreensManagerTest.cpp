// The screens manager over a content pack of screen templates: creation by class name, the
// current screen, the popup stack, the universal screen, the block flags, and the cases where
// a show or a block arrives while a screen is still hiding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/content/GuidUtils.h"
#include "core/events/StateMachineCustomBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/assets/Content.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/events/BaseRaycaster.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/assets/Resources.h"
#include "ui/IScreenComponent.h"
#include "ui/SwitchableUiElementBase.h"
#include "ui/screens/FpsCounterScreen.h"
#include "ui/ContentPack.h"
#include "ui/WidgetsFixture.h"
#include "ui/buttons/ButtonPointerListener.h"
#include "ui/controls/TweenScaleScreenControlElement.h"
#include "ui/screens/CommonPopupController.h"
#include "ui/screens/ScreensManager.h"
#include "ui/screens/UiBlocker.h"

using namespace qv;

// Empty subclasses are enough here, because the tests tell screens apart by class name: the name
// picks the template, and whatever differs between two screens (fade, sorting order, use of the
// universal screen) comes from that template. MissingTestScreen is the one that has no template,
// for the failed lookups.
class MenuTestScreen : public ScreenBase {};
class ShopTestScreen : public ScreenBase {};
class PlainTestScreen : public ScreenBase {};
class UniversalTestScreen : public ScreenBase {};
class MissingTestScreen : public ScreenBase {};
// Reward, Info and Notice are the popups that can be covered, so they are raised over each other
// and count towards nesting. FixedPopup keeps its own order and does not count.
class RewardPopup : public PopupBase {};
class InfoPopup : public PopupBase {};
class NoticePopup : public PopupBase {};
class FixedPopup : public PopupBase {};
// The frame-rate display of the frame-rate screen's template.
class FpsLamp : public SwitchableUiElementBase {
public:
    // Holds the last value handed to SetActivity, so a test can see that the frame-rate switch
    // reached the display and not just the screen around it.
    bool on = false;
    void SetActivity(bool isActive) override { on = isActive; }
};
QV_REFLECT_TYPE(MenuTestScreen, ScreenBase);
QV_REFLECT_TYPE(ShopTestScreen, ScreenBase);
QV_REFLECT_TYPE(PlainTestScreen, ScreenBase);
QV_REFLECT_TYPE(UniversalTestScreen, ScreenBase);
QV_REFLECT_TYPE(MissingTestScreen, ScreenBase);
QV_REFLECT_TYPE(RewardPopup, PopupBase);
QV_REFLECT_TYPE(InfoPopup, PopupBase);
QV_REFLECT_TYPE(NoticePopup, PopupBase);
QV_REFLECT_TYPE(FixedPopup, PopupBase);
QV_REFLECT_TYPE(FpsLamp, SwitchableUiElementBase);

namespace {

// Must agree with the fade in the fixture templates. The usual wait of kFade + 0.05 is 0.30 s,
// just past one 0.25 s fade; a longer fade in the templates would leave screens still hiding where
// the tests expect them gone.
constexpr double kFade = 0.25; // the animated templates fade over this long

// Follows a screen's one-shot events into a shared journal, subscribing again after each.
struct Journal {
    // One list for all the watched screens, so that it shows the order of events between two
    // screens as well as within one.
    std::vector<std::string> lines;
    // The callbacks keep a pointer to this journal, so it has to outlive any event the watched
    // screens can still raise.
    void Watch(CanvasVisualBase* screen) {
        const std::string name = screen->ScreenName();
        WatchShown(screen, name);
        WatchHide(screen, name);
    }
    // An event drops its subscriber once it has fired, so the callback subscribes again for the
    // next show. The name is captured by value and the screen through a Ref, so the line is
    // written even if the screen is gone, and only a living screen is subscribed to again.
    void WatchShown(CanvasVisualBase* screen, std::string name) {
        engine::Ref<CanvasVisualBase> ref(screen);
        screen->OnShown.Subscribe([this, ref, name] {
            lines.push_back(name + " shown");
            if (ref) WatchShown(ref.Get(), name);
        });
    }
    // Renews the hide subscription alone. Calling Watch from here would add a second shown
    // subscription at each hide, and later shows would be written twice.
    void WatchHide(CanvasVisualBase* screen, std::string name) {
        engine::Ref<CanvasVisualBase> ref(screen);
        screen->OnHide.Subscribe([this, ref, name] {
            lines.push_back(name + " hidden");
            if (ref) WatchHide(ref.Get(), name);
        });
    }
};

class ScreensManagerTest : public qvtest::WidgetsFixture {
protected:
    // The content pack is opened before the manager is fetched, as the tests expect it to hold two
    // screens from the start. A failed ASSERT here ends SetUp, and gtest then skips the test body,
    // so no test runs with a null manager.
    void SetUp() override {
        WidgetsFixture::SetUp();
        std::string error;
        const std::string folder = std::string(QV_FIXTURES_DIR) + "/screens";
        ASSERT_TRUE(qvtest::OpenContentPack(folder, error)) << error;
        manager = ScreensManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    // The reverse of SetUp: the base fixture is torn down while the content pack is still open,
    // and the pack is closed last.
    void TearDown() override {
        WidgetsFixture::TearDown();
        qvtest::CloseContentPack();
    }
    // Makes a hide end inside the call that asks for it, so a test can check the result without
    // stepping time. Each call returns a new record, which lets a test change further fields of
    // its own copy, as the "keep" records do.
    static std::shared_ptr<ScreenBaseHideInfo> Instant() {
        auto hide = std::make_shared<ScreenBaseHideInfo>();
        hide->ShouldHideWithAnimation = false;
        return hide;
    }
    // Reads the canvas, which is a separate thing from IsActive. The tests check both where a
    // screen has to be drawn as well as counted as open.
    static bool Visible(CanvasVisualBase* screen) { return screen->ScreenCanvas()->enabled(); }
    // Looks the popup up by identity in the manager's stack. A popup leaves the stack when its
    // hide starts, so this can be false while IsActive is still true for the length of the fade.
    bool InStack(CanvasVisualBase* popup) const {
        for (const auto& entry : manager->ShowedPopups())
            if (entry.Popup.Get() == popup) return true;
        return false;
    }

    ScreensManager* manager = nullptr;
};

} // namespace

TEST_F(ScreensManagerTest, ScreensAreCreatedOnFirstUseByClassNameAndKept) {
    // This count of two is the base for the later ones: the frame-rate screen makes it 3, and
    // preloading every template ends at 9.
    ASSERT_EQ(manager->ExistedScreens().size(), 2u) << "the universal screen and the blocker at start";
    auto* universal = manager->GetUniversalScreen<UniversalTestScreen>();
    ASSERT_NE(universal, nullptr);
    EXPECT_FALSE(universal->IsActive);
    ASSERT_NE(manager->Blocker(), nullptr);

    auto* menu = manager->GetScreen<MenuTestScreen>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->gameObject()->GetName(), "MenuTestScreen");
    EXPECT_EQ(menu->SnakeCaseScreenName(), "menu_test_screen");
    EXPECT_EQ(menu->transform()->parent()->gameObject()->GetName(), "Screens");
    EXPECT_FALSE(menu->IsActive);
    EXPECT_FALSE(Visible(menu)) << "created hidden";
    // -1 stands for a screen that is not shown. A popup goes back to it after its hide, as the
    // test of shows arriving during a hide checks.
    EXPECT_EQ(menu->NestingIndex, -1);
    EXPECT_EQ(manager->GetScreen<MenuTestScreen>(), menu) << "one instance per class";
    EXPECT_TRUE(manager->HasAsset<MenuTestScreen>());
    EXPECT_FALSE(manager->HasAsset<MissingTestScreen>());

    // Both calls below fail on the same class, so only the first message is compared and the
    // number of messages is left open.
    errors.clear();
    EXPECT_EQ(manager->GetScreen<MissingTestScreen>(), nullptr);
    EXPECT_EQ(manager->ShowScreen<MissingTestScreen>(), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), "Can't find screen MissingTestScreen");
    errors.clear();
    // A different failure from the missing template: CanvasGroup is an existing class that is not
    // a screen, so the message is about its base class. The list was cleared just above, which
    // makes the count of exactly one meaningful.
    EXPECT_EQ(manager->ShowScreen(engine::ClassRef("CanvasGroup")), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("CanvasGroup must derived from CanvasVisualBase. Or:\n"), std::string::npos);

    // A class chosen by name in content shows like any other.
    auto* plain = manager->ShowScreen(engine::ClassRef("PlainTestScreen"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(manager->CurrentScreen.Value().Get(), plain);
    EXPECT_TRUE(Visible(plain));
    EXPECT_EQ(plain->NestingIndex, 2) << "its desired index with no popup open";
}

TEST_F(ScreensManagerTest, OneCurrentScreenAndTheOrderOfAChange) {
    Journal journal;
    auto* menu = manager->GetScreen<MenuTestScreen>();
    auto* shop = manager->GetScreen<ShopTestScreen>();
    journal.Watch(menu);
    journal.Watch(shop);
    int currentChanges = 0;
    // Unlike a screen's own events, this subscription stays after it fires, so one subscriber is
    // enough to count all the changes of the current screen.
    manager->GetScreenListener()->OnConditionRefresh.Subscribe([&] { ++currentChanges; });

    bool menuCallback = false;
    // No record is passed, yet ShowData is already filled when the callback runs: the manager
    // supplies a default record before it starts the show.
    manager->ShowScreen<MenuTestScreen>(nullptr, [&] {
        menuCallback = true;
        EXPECT_EQ(menu->ShowData()->ShouldShowWithAnimation, true) << "a default record";
    });
    EXPECT_TRUE(menuCallback) << "the callback runs when the show starts";
    EXPECT_EQ(manager->GetCurrentScreen<MenuTestScreen>(), menu);
    EXPECT_TRUE(menu->raycaster->enabled());
    Seconds(kFade + 0.05);

    // Only starts the menu's hide. The shop waits for the end of that hide, so for the length of
    // the fade the menu is still current and the shop is not active.
    manager->ShowScreen<ShopTestScreen>();
    EXPECT_TRUE(menu->IsHiding());
    EXPECT_FALSE(menu->raycaster->enabled()) << "input goes off when the hide starts";
    EXPECT_EQ(manager->CurrentScreen.Value().Get(), menu) << "still current while it hides";
    EXPECT_FALSE(shop->IsActive);
    Seconds(kFade + 0.05);
    EXPECT_FALSE(menu->IsActive);
    EXPECT_FALSE(Visible(menu));
    EXPECT_EQ(manager->CurrentScreen.Value().Get(), shop);
    // The 0.30 s step covers the menu's 0.25 s hide and leaves 0.05 s, so the shop's show has to
    // be reported well within the time of a second fade for its line to be here.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"MenuTestScreen shown", "MenuTestScreen hidden", "ShopTestScreen shown"}));
    // The current screen is emptied between the two: the menu's show gives 1, the end of its hide
    // gives 2 and the shop's show gives 3. A listener therefore has to cope with a moment without
    // a current screen.
    EXPECT_EQ(currentChanges, 3) << "menu, empty, shop";

    // Showing the current screen again hides it, waits for the end of that frame and shows it.
    journal.lines.clear();
    auto again = std::make_shared<ScreenBaseShowInfo>();
    manager->ShowScreen<ShopTestScreen>(again);
    Seconds(kFade + 0.05);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"ShopTestScreen hidden", "ShopTestScreen shown"}));
    // Compares pointers: the show that waited for the hide uses the caller's own record, not a
    // default one made when it finally runs.
    EXPECT_EQ(shop->ShowData(), again);
    EXPECT_TRUE(shop->IsActive);

    // Without a current screen the hide calls back at once.
    manager->HideScreen(shop, Instant());
    EXPECT_EQ(manager->CurrentScreen.Value().Get(), nullptr);
    bool called = false;
    manager->HideCurrentScreen([&] { called = true; });
    EXPECT_TRUE(called);
}

TEST_F(ScreensManagerTest, ShowsAndBlocksArrivingWhileAScreenHides) {
    auto* menu = manager->GetScreen<MenuTestScreen>();
    auto* shop = manager->GetScreen<ShopTestScreen>();
    auto* plain = manager->GetScreen<PlainTestScreen>();
    manager->ShowScreen(menu);
    Seconds(kFade + 0.05);

    // Two requests during one animated hide: the newer one wins, the older one's callback is dropped.
    bool shopCallback = false, plainCallback = false;
    // Both requests come while the menu fades, and only one can be kept for the end of its hide.
    // The second replaces the first together with its callback, so the shop is never activated in
    // between.
    manager->ShowScreen(shop, nullptr, [&] { shopCallback = true; });
    manager->ShowScreen(plain, nullptr, [&] { plainCallback = true; });
    Seconds(kFade + 0.05);
    EXPECT_FALSE(menu->IsActive);
    EXPECT_FALSE(shop->IsActive);
    EXPECT_TRUE(plain->IsActive);
    EXPECT_EQ(manager->CurrentScreen.Value().Get(), plain);
    EXPECT_FALSE(shopCallback);
    EXPECT_TRUE(plainCallback);
    // The plain screen's hide ends within this call, so the shop is active on return. After the
    // menu, whose hide fades, the same request had to wait.
    manager->ShowScreen(shop);
    EXPECT_TRUE(shop->IsActive);
    EXPECT_FALSE(shopCallback) << "the dropped callback does not come back on a later show";

    // A show of a screen that is still hiding is kept for the end of its hide.
    Seconds(kFade + 0.05);
    // No record is given and the hide still fades, so there is time for the next show to arrive in
    // the middle of it.
    manager->HideScreen(shop);
    ASSERT_TRUE(shop->IsHiding());
    manager->ShowScreen(shop);
    Seconds(kFade + 0.05);
    EXPECT_TRUE(shop->IsActive);
    EXPECT_FALSE(shop->IsHiding());
    EXPECT_TRUE(Visible(shop));
    EXPECT_EQ(manager->CurrentScreen.Value().Get(), shop);

    // A block asked for while the blocker is still fading out brings it back when the fade ends.
    PopupBase* blocker = manager->Blocker();
    manager->BlockUi(ScreenBlockType::Ad);
    Seconds(kFade + 0.05);
    // With its last flag lifted the blocker begins to fade out, and the flag set again two lines
    // below finds it in that fade. The flag changes at once; the blocker cannot be shown until its
    // hide has ended.
    manager->UnBlockUi(ScreenBlockType::Ad);
    ASSERT_TRUE(blocker->IsHiding());
    manager->BlockUi(ScreenBlockType::Ad);
    // One frame is far less than the fade, so the blocker is back in the stack while its old hide
    // still plays. It is visible and settled only after the wait that follows.
    Frames(1);
    EXPECT_TRUE(InStack(blocker)) << "flags and blocker agree at the end of the frame";
    Seconds(kFade + 0.05);
    EXPECT_TRUE(blocker->IsActive);
    EXPECT_FALSE(blocker->IsHiding());
    EXPECT_TRUE(Visible(blocker));
    manager->UnBlockUi(ScreenBlockType::Ad);
    Seconds(kFade + 0.05);
    EXPECT_FALSE(blocker->IsActive);
    EXPECT_FALSE(InStack(blocker));

    // A popup that closes itself inside its own show leaves the stack and the nesting as they were.
    manager->ShowPopup<InfoPopup>(nullptr, [&] { manager->HidePopup<InfoPopup>(); });
    // The callback runs as the show starts, so the hide above happened in the middle of ShowPopup.
    // A show that counted itself after its callback would leave the nesting index at 1 with
    // nothing open.
    auto* info = manager->GetScreen<InfoPopup>();
    EXPECT_FALSE(info->IsActive);
    EXPECT_TRUE(manager->ShowedPopups().empty());
    EXPECT_EQ(manager->NestingIndex.Value(), 0);
    EXPECT_EQ(info->NestingIndex, -1);
    manager->ShowPopup<InfoPopup>();
    EXPECT_EQ(manager->NestingIndex.Value(), 1) << "the counters still work afterwards";
    // The index drops in this call, with no time stepped: a popup stops counting as soon as its
    // hide begins.
    manager->HidePopup(info);
    EXPECT_EQ(manager->NestingIndex.Value(), 0);
}

TEST_F(ScreensManagerTest, PopupStackCoversNestsAndCloses) {
    manager->ShowScreen<MenuTestScreen>();
    auto* reward = manager->ShowPopup<RewardPopup>();
    auto* info = manager->ShowPopup<InfoPopup>();
    auto* notice = manager->ShowPopup<NoticePopup>();
    auto* fixed = manager->ShowPopup<FixedPopup>();
    ASSERT_TRUE(reward && info && notice && fixed);
    // Each popup that can be covered goes 10 above the highest such popup already open: 10, then
    // 10 + 10 = 20, then 20 + 10 = 30.
    EXPECT_EQ(reward->SortingOrder(), 10);
    EXPECT_EQ(info->SortingOrder(), 20);
    EXPECT_EQ(notice->SortingOrder(), 30);
    EXPECT_EQ(fixed->SortingOrder(), 50) << "a popup that cannot be covered keeps its order";
    EXPECT_EQ(manager->NestingIndex.Value(), 3) << "the fixed popup does not nest";
    EXPECT_EQ(notice->NestingIndex, 3);
    // It takes the index of the moment, 3, without raising it, so a popup can share its
    // NestingIndex with the one below.
    EXPECT_EQ(fixed->NestingIndex, 3);

    // Opening an open popup only moves it to the top of its siblings.
    bool called = false;
    manager->ShowPopup(reward, nullptr, [&] { called = true; });
    // The popup is already open, so no new show starts and the callback passed with it is dropped.
    // The stack does not get a second entry either.
    EXPECT_FALSE(called);
    EXPECT_EQ(reward->transform()->GetSiblingIndex(), reward->transform()->parent()->childCount() - 1);
    EXPECT_EQ(manager->ShowedPopups().size(), 4u);

    // Closing the middle one (not on top) lowers the nesting index; the others keep theirs.
    auto closed = manager->AwaitClosePopups();
    EXPECT_FALSE(closed.IsCompleted());
    manager->HidePopup(info, Instant());
    // From 3 down to 2. A popup's own NestingIndex is the value from when it was opened and is not
    // renumbered, so Notice still says 3 while the manager says 2.
    EXPECT_EQ(manager->NestingIndex.Value(), 2);
    EXPECT_EQ(notice->NestingIndex, 3);
    EXPECT_EQ(info->SortingOrder(), 10) << "its authored order is back after its hide";
    EXPECT_EQ(reward->SortingOrder(), 10);
    EXPECT_EQ(notice->SortingOrder(), 30);
    // Info comes back above the highest popup that can be covered: Notice at 30 gives 30 + 10 =
    // 40. The fixed popup at 50 is left out of that sum, or the result would be 60.
    manager->ShowPopup(info);
    EXPECT_EQ(info->SortingOrder(), 40);

    // The close button closes its popup while it is shown.
    reward->closeButtons.front()->onClick.Invoke();
    // Checked before any time passes: the popup is out of the stack once the button is pressed,
    // while IsActive and its sorting order follow at the end of the fade.
    EXPECT_FALSE(InStack(reward));
    Seconds(kFade + 0.05);
    EXPECT_FALSE(reward->IsActive);
    EXPECT_EQ(reward->SortingOrder(), 10);

    // The shared close-all task completes when the last popup leaves through HidePopup.
    EXPECT_EQ(manager->AwaitClosePopups().IsValid(), true);
    EXPECT_FALSE(closed.IsCompleted());
    // Copied into a list of its own, since each hide changes the manager's stack, which must not
    // be walked at the same time.
    for (PopupBase* p : std::vector<PopupBase*>{info, notice}) manager->HidePopup(p, Instant());
    EXPECT_FALSE(closed.IsCompleted()) << "the fixed popup is still open";
    manager->HidePopup(fixed, Instant());
    EXPECT_TRUE(closed.IsCompleted());
    // With nothing open there is nothing to wait for, so the call returns a task that is already
    // completed and a caller does not hang.
    EXPECT_TRUE(manager->AwaitClosePopups().IsCompleted());
    EXPECT_EQ(manager->NestingIndex.Value(), 0);
}

TEST_F(ScreensManagerTest, UniversalScreenGoesWithItsScreensAndPopups) {
    auto* universal = manager->GetUniversalScreen<UniversalTestScreen>();
    int universalHides = 0;
    // The event is one-shot, so the function subscribes itself again each time. It refers to
    // itself and to the counter by reference, so both have to live as long as the screen can still
    // start a hide.
    std::function<void()> count = [&] {
        ++universalHides;
        universal->OnStartHide.Subscribe(count);
    };
    universal->OnStartHide.Subscribe(count);

    auto* menu = manager->ShowScreen<MenuTestScreen>();
    EXPECT_TRUE(universal->IsActive);
    // The universal screen sits one above the screen it goes with: the menu is at 0, so it gets 0
    // + 1 = 1.
    EXPECT_EQ(manager->UniversalScreenOrder.Value(), menu->SortingOrder() + 1);
    EXPECT_EQ(universal->SortingOrder(), 1);
    Seconds(kFade + 0.05);

    // Menu to shop: both have it, so it stays up.
    manager->ShowScreen<ShopTestScreen>();
    Seconds(kFade + 0.05);
    EXPECT_TRUE(universal->IsActive);
    EXPECT_EQ(universalHides, 0);

    // A popup with it takes it above itself.
    auto* reward = manager->ShowPopup<RewardPopup>();
    // The reward popup opens at 10, which takes the universal screen to 11. Once the popup is gone
    // its order is worked out from the current screen again.
    EXPECT_EQ(universal->SortingOrder(), reward->SortingOrder() + 1);
    manager->HidePopup(reward, Instant());
    EXPECT_EQ(universal->SortingOrder(), 1) << "back over the current screen";

    // Shop to a screen without it: hidden at once when the shop's hide starts.
    manager->ShowScreen<PlainTestScreen>();
    EXPECT_FALSE(universal->IsActive);
    EXPECT_EQ(universalHides, 1);
    // Past the shop's fade the plain screen has become current. The second check shows that its
    // arrival does not bring the universal screen back.
    Seconds(kFade + 0.05);
    EXPECT_FALSE(universal->IsActive);
}

TEST_F(ScreensManagerTest, BlockFlagsAreSetAndLiftedByTheirOwners) {
    PopupBase* blocker = manager->Blocker();
    struct Case {
        ScreenBlockType flag;
        const char* name;
    };
    // Each flag is tried alone, so CurrentBlockType must equal it exactly. The wait at the end of
    // each round lets the blocker finish its fade; without it the next flag would arrive during
    // the previous hide, which is a case tested elsewhere.
    for (const Case& c : {Case{ScreenBlockType::Default, "Default"}, Case{ScreenBlockType::Custom1, "Custom1"},
                          Case{ScreenBlockType::Custom2, "Custom2"}, Case{ScreenBlockType::Custom3, "Custom3"},
                          Case{ScreenBlockType::CMP, "CMP"}, Case{ScreenBlockType::Ad, "Ad"},
                          Case{ScreenBlockType::Transition, "Transition"}}) {
        SCOPED_TRACE(c.name);
        manager->BlockUi(c.flag);
        EXPECT_TRUE(InStack(blocker));
        EXPECT_EQ(manager->CurrentBlockType(), c.flag);
        manager->UnBlockUi(c.flag);
        EXPECT_EQ(manager->CurrentBlockType(), ScreenBlockType::None);
        EXPECT_FALSE(InStack(blocker));
        Seconds(kFade + 0.05);
        EXPECT_FALSE(blocker->IsActive);
    }
    // None carries no flag, so there is nothing to hold and the blocker must not appear.
    manager->BlockUi(ScreenBlockType::None);
    EXPECT_FALSE(InStack(blocker));

    // Ad then Default: one blocker; lifting Ad keeps it for Default.
    auto* reward = manager->ShowPopup<RewardPopup>();
    manager->BlockUi(ScreenBlockType::Ad);
    manager->BlockUi(ScreenBlockType::Default);
    // Counts the entries rather than asking InStack, which would also be true if the second flag
    // had pushed the blocker again.
    int blockers = 0;
    for (const auto& entry : manager->ShowedPopups()) blockers += entry.Popup.Get() == blocker;
    EXPECT_EQ(blockers, 1);
    manager->UnBlockUi(ScreenBlockType::Ad);
    EXPECT_TRUE(InStack(blocker));

    // Another popup's hide leaves the reward popup's Default block alone; the reward's own lifts it.
    manager->ShowPopup<InfoPopup>();
    manager->HidePopup<InfoPopup>(Instant());
    EXPECT_EQ(manager->CurrentBlockType(), ScreenBlockType::Default);
    EXPECT_TRUE(InStack(blocker));
    auto keep = Instant();
    // Turns off the unblocking part of a hide. The popup still closes at once, but the Default
    // flag must outlast it until it is lifted by hand.
    keep->ShouldUnBlockUiOnHide = false;
    manager->HidePopup(reward, keep);
    EXPECT_EQ(manager->CurrentBlockType(), ScreenBlockType::Default) << "a hide told not to unblock";
    manager->UnBlockUi(ScreenBlockType::Default);
    manager->ShowPopup(reward);
    // Naming the popup makes it the holder of this block, so its ordinary hide on the next line
    // lifts the flag with no UnBlockUi call.
    manager->BlockUi(ScreenBlockType::Default, reward);
    manager->HidePopup(reward, Instant());
    EXPECT_EQ(manager->CurrentBlockType(), ScreenBlockType::None);
    EXPECT_FALSE(InStack(blocker));
}

// A Default block taken without naming a screen once belonged to whatever popup was on top, whose
// hide lifted a block it never took (a currency fly's, the win screen's); with nothing shown no
// hide ever lifted it. Each hold is lifted by whoever took it: its token, or the named screen.
TEST_F(ScreensManagerTest, ADefaultBlockIsLiftedOnlyByWhoeverTookIt) {
    PopupBase* blocker = manager->Blocker();
    auto* reward = manager->ShowPopup<RewardPopup>();
    // Taken without a screen, so the returned token is the only thing tied to this hold. The popup
    // that happens to be open has no claim on it.
    const ScreensManager::BlockToken fly = manager->BlockUi(ScreenBlockType::Default);
    manager->HidePopup(reward, Instant());
    EXPECT_EQ(manager->CurrentBlockType(), ScreenBlockType::Default) << "the top popup's hide leaves the fly's block";
    EXPECT_TRUE(InStack(blocker));

    // A screen's own hold goes with its hide; the fly's stays until the fly lifts it.
    auto* info = manager->ShowPopup<InfoPopup>();
    // This hold has two ways out, its token and the hide of the named popup. The hide comes first
    // here and uses the hold up.
    const ScreensManager::BlockToken own = manager->BlockUi(ScreenBlockType::Default, info);
    manager->HidePopup(info, Instant());
    EXPECT_EQ(manager->CurrentBlockType(), ScreenBlockType::Default);
    // The fly's hold is still there under the same flag. If a spent token simply took one off a
    // count of Default holds, this call would lift the fly's block.
    manager->UnBlockUi(own); // lifted already: nothing more happens
    EXPECT_EQ(manager->CurrentBlockType(), ScreenBlockType::Default);
    manager->UnBlockUi(fly);
    EXPECT_EQ(manager->CurrentBlockType(), ScreenBlockType::None);
    EXPECT_FALSE(InStack(blocker));

    // Nothing shown: the token still lifts it, and two holders keep the flag until both let go.
    const ScreensManager::BlockToken first = manager->BlockUi(ScreenBlockType::Default);
    const ScreensManager::BlockToken second = manager->BlockUi(ScreenBlockType::Default);
    manager->UnBlockUi(first);
    EXPECT_EQ(manager->CurrentBlockType(), ScreenBlockType::Default);
    manager->UnBlockUi(second);
    EXPECT_EQ(manager->CurrentBlockType(), ScreenBlockType::None);

    // A screen that took a hold and is destroyed can no longer lift it: it goes by the frame's end.
    auto* notice = manager->ShowPopup<NoticePopup>();
    // Hold, hide, show, hide: the first hide uses up the popup's hold for good. The second hide is
    // told not to unblock, so the flag being None afterwards can only be the first one's doing.
    manager->BlockUi(ScreenBlockType::Default, notice);
    manager->HidePopup(notice, Instant());
    manager->ShowPopup(notice);
    auto keep = Instant();
    keep->ShouldUnBlockUiOnHide = false;
    manager->HidePopup(notice, keep);
    EXPECT_EQ(manager->CurrentBlockType(), ScreenBlockType::None) << "its first hide lifted it";
    // Taken while the popup is already hidden, so no hide is left to lift it. With its owner
    // destroyed, the manager has to notice the dead holder by itself within the frames stepped
    // below.
    manager->BlockUi(ScreenBlockType::Default, notice);
    engine::Destroy(notice->gameObject());
    Frames(2);
    EXPECT_EQ(manager->CurrentBlockType(), ScreenBlockType::None);
    Seconds(kFade + 0.05);
    EXPECT_FALSE(InStack(blocker));
}

// A coverable popup reopened while its hide still plays: the hide's end puts the authored order
// back, and the kept show once stayed there, under the popup it had been raised above.
TEST_F(ScreensManagerTest, APopupReopenedDuringItsHideKeepsTheOrderItWasGiven) {
    // The three popups get 10, 20 and 30, so Reward is on top at an order that differs from its
    // authored one. That difference is what the rest of the test relies on.
    manager->ShowScreen<MenuTestScreen>();
    auto* info = manager->ShowPopup<InfoPopup>();
    auto* notice = manager->ShowPopup<NoticePopup>();
    auto* reward = manager->ShowPopup<RewardPopup>();
    ASSERT_EQ(reward->SortingOrder(), 30);
    manager->HidePopup(reward); // animated
    ASSERT_TRUE(reward->IsHiding());
    // The popup is still hiding, so this show is kept. The hide's end puts the authored 10 back,
    // and the kept show must then set 30 again (Notice's 20 + 10); at 10 the popup would open
    // below Notice.
    manager->ShowPopup(reward);
    Seconds(kFade + 0.05);
    EXPECT_TRUE(reward->IsActive);
    EXPECT_FALSE(reward->IsHiding());
    EXPECT_TRUE(InStack(reward));
    EXPECT_EQ(reward->SortingOrder(), 30);
    EXPECT_GT(reward->SortingOrder(), notice->SortingOrder());
    EXPECT_GT(notice->SortingOrder(), info->SortingOrder());
    // Its next hide ends at its authored order, as always.
    manager->HidePopup(reward, Instant());
    EXPECT_EQ(reward->SortingOrder(), reward->SourceSorting());
}

// HideCurrentScreen while a change is under way once ended with the incoming screen shown but
// not current, and the next change then left two screens active.
TEST_F(ScreensManagerTest, HidingTheCurrentScreenDuringAChangeLeavesOneCurrentScreen) {
    auto* menu = manager->ShowScreen<MenuTestScreen>();
    Seconds(kFade + 0.05);
    auto* shop = manager->GetScreen<ShopTestScreen>();
    auto* plain = manager->GetScreen<PlainTestScreen>();
    manager->ShowScreen(shop); // the menu's hide plays
    ASSERT_TRUE(menu->IsHiding());
    bool hidden = false;
    // The menu is already on its way out and the shop is waiting. The call must join that hide and
    // report its end, without dropping the shop or clearing the current screen after the shop has
    // taken its place.
    manager->HideCurrentScreen([&] { hidden = true; });
    Seconds(kFade + 0.05);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(menu->IsActive);
    EXPECT_TRUE(shop->IsActive);
    EXPECT_EQ(manager->CurrentScreen.Value().Get(), shop);
    manager->ShowScreen(plain);
    // 0.6 s, enough for two fades in a row, so a screen left active here is really stuck and not
    // just late.
    Seconds(2 * kFade + 0.1);
    EXPECT_EQ(manager->CurrentScreen.Value().Get(), plain);
    int active = 0;
    // Counts the active screens directly, because CurrentScreen alone can look right while an
    // older screen is still open beneath it.
    for (CanvasVisualBase* screen : std::vector<CanvasVisualBase*>{menu, shop, plain}) active += screen->IsActive ? 1 : 0;
    EXPECT_EQ(active, 1);
    EXPECT_TRUE(plain->IsActive);
}

TEST_F(ScreensManagerTest, UiInputVisibilityAndNestingListener) {
    int nestingRefreshes = 0;
    manager->GetNestingListener()->OnConditionRefresh.Subscribe([&] { ++nestingRefreshes; });
    std::vector<bool> activity;
    manager->OnUiActivityChanged.Subscribe([&](bool active) { activity.push_back(active); });

    manager->SetIsUiActive(false);
    // The interface is hidden through the alpha of the main canvas group, so no screen is closed
    // and turning it on again needs no new show.
    EXPECT_EQ(manager->MainCanvasGroup()->alpha, 0.0f);
    EXPECT_FALSE(manager->IsUiActive());
    manager->SetIsUiActive(true);
    EXPECT_EQ(manager->MainCanvasGroup()->alpha, 1.0f);
    EXPECT_EQ(activity, (std::vector<bool>{false, true}));

    manager->SetActiveEventSystem(false);
    EXPECT_FALSE(manager->EventSystem()->gameObject()->activeSelf());
    manager->SetActiveEventSystem(true);
    EXPECT_TRUE(manager->EventSystem()->gameObject()->activeSelf());

    manager->ShowPopup<InfoPopup>();
    manager->ShowPopup<NoticePopup>();
    // Info is below Notice, and closing it still refreshes the listener: what counts is that the
    // index changes, not which popup leaves.
    manager->HidePopup<InfoPopup>(Instant());
    EXPECT_EQ(nestingRefreshes, 3) << "1, 2, 1";

    // One popup kept at a time by the popup controller.
    CommonPopupController controller;
    controller.ShowPopup<RewardPopup>(nullptr);
    auto* reward = manager->GetScreen<RewardPopup>();
    EXPECT_EQ(controller.CurrentPopup(), reward);
    // The controller keeps one popup, so opening Info first closes Reward. That hide is immediate,
    // which is why Reward can be checked as inactive with no wait.
    controller.ShowPopup<InfoPopup>(nullptr);
    EXPECT_FALSE(InStack(reward)) << "the kept popup closed without animation";
    EXPECT_FALSE(reward->IsActive);
    EXPECT_EQ(controller.CurrentPopup(), manager->GetScreen<InfoPopup>());
    // Closed through the manager, not the controller. The controller has to learn of it from the
    // popup's own hide, or it would go on holding a closed popup.
    manager->HidePopup<InfoPopup>(Instant());
    EXPECT_EQ(controller.CurrentPopup(), nullptr) << "forgotten when its own hide starts";
    bool called = false;
    controller.CloseCurrent([&] { called = true; }, true);
    EXPECT_TRUE(called) << "nothing kept: called back at once";
}

TEST_F(ScreensManagerTest, ScreenLifecycleWithoutTheManagersOrder) {
    auto* plain = manager->GetScreen<PlainTestScreen>();
    auto* menu = manager->GetScreen<MenuTestScreen>();

    // One-shot events: a subscriber added during one hide is not called by the next.
    int hides = 0;
    plain->OnHide.Subscribe([&] { ++hides; });
    // From here the screens are driven directly, in the order they need: Initialize with a record
    // or null, then Show, then HideScreen. The manager takes no part, so neither the current
    // screen nor the popup stack is checked.
    plain->Initialize(nullptr);
    plain->Show();
    plain->HideScreen(nullptr);
    EXPECT_EQ(hides, 1) << "no record: the hide ends before HideScreen returns";
    plain->Show();
    plain->HideScreen(nullptr);
    EXPECT_EQ(hides, 1);

    // An animated screen keeps its input during the hide when told so; off at the end in any case.
    menu->_shouldTurnOffRaycasterBeforeAnimating = false;
    menu->Initialize(std::make_shared<ScreenBaseShowInfo>());
    menu->Show();
    Seconds(kFade + 0.05);
    menu->HideScreen(std::make_shared<ScreenBaseHideInfo>());
    // The opposite of the change from menu to shop, where the raycaster goes off as soon as the
    // hide starts. Here it stays on for the fade and is off only when the hide ends.
    EXPECT_TRUE(menu->raycaster->enabled());
    EXPECT_TRUE(menu->IsActive);
    Seconds(kFade + 0.05);
    EXPECT_FALSE(menu->raycaster->enabled());
    EXPECT_FALSE(menu->IsActive);

    // Always-immediate screens ignore the animation of the record.
    menu->_shouldAlwaysHideWithoutAnimation = true;
    menu->Show();
    // The record is a default one and so asks for animation. The screen's own setting wins, and
    // the hide ends inside the call.
    menu->HideScreen(std::make_shared<ScreenBaseHideInfo>());
    EXPECT_FALSE(menu->IsActive);

    // A hide left to its owner waits for InvokeHideCallback.
    plain->Show();
    plain->ManualControlHideCallback = true;
    plain->HideScreen(Instant());
    // Even an immediate hide record does not end the hide while its owner holds it. The screen
    // stays active until the call below.
    EXPECT_TRUE(plain->IsActive);
    plain->InvokeHideCallback();
    EXPECT_FALSE(plain->IsActive);
    // Cleared by the hide it applied to, so an owner has to set it again before each hide it wants
    // to end itself.
    EXPECT_FALSE(plain->ManualControlHideCallback);
}

TEST_F(ScreensManagerTest, AnimatorHideThatNeverLeavesItsStateEndsAfterTheLongestClip) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("Show", engine::AnimatorControllerParameterType::Trigger);
    controller->AddParameter("Hide", engine::AnimatorControllerParameterType::Trigger);
    // No transition leads out of Idle, so the Hide trigger can never move the animator on. The
    // hide would wait for good without a time limit.
    controller->AddState("Idle", 0.4f, true).AddBehaviour<StateMachineCustomBehaviour>();
    // Never entered in the first half, but at 0.75 s it is the longest clip and so sets the limit.
    // At 0.6 s, past Idle's 0.4 s, the screen must still be hiding; at 0.9 s it must be gone.
    controller->AddState("Outro", 0.75f);
    auto* plain = manager->GetScreen<PlainTestScreen>();
    auto* animator = plain->gameObject()->AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = controller;
    plain->animators = {animator};
    Frames(1);

    engine::LogCapture capture;
    plain->Initialize(std::make_shared<ScreenBaseShowInfo>());
    plain->Show();
    plain->HideScreen(std::make_shared<ScreenBaseHideInfo>());
    EXPECT_TRUE(plain->IsHiding()) << "waiting for the hide state to be left";
    Seconds(0.6);
    EXPECT_TRUE(plain->IsHiding());
    Seconds(0.3);
    EXPECT_FALSE(plain->IsActive);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "never left its state"), 1);

    // With a way out of the state the first exit ends the hide.
    controller->states[0].transitions.push_back({"Outro", {{engine::AnimatorConditionMode::If, "Hide", 0}}});
    // The transition was added to a controller already in use, so the animator is bound again and
    // given a frame before the next show.
    animator->Rebind();
    Frames(1);
    plain->Show();
    plain->HideScreen(std::make_shared<ScreenBaseHideInfo>());
    // 0.5 s is short of the 0.75 s limit, so a screen that is gone by now was ended by leaving the
    // state. The warning count staying at 1 says the same.
    Seconds(0.5);
    EXPECT_FALSE(plain->IsActive);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "never left its state"), 1);
}

TEST_F(ScreensManagerTest, PreloadingCreatesEachScreenInTurnAndStallsWhileTimeStands) {
    ASSERT_EQ(manager->ExistedScreens().size(), 2u);
    // Created ahead of the preload, to show later that the preload passes over a screen that
    // exists instead of making a second one.
    auto* info = manager->GetScreen<InfoPopup>();
    // With scaled time stopped, three seconds of frames must add nothing: the count stays at 2 + 1
    // = 3. The scale is put back to 1 before the remaining steps.
    engine::Time::SetTimeScale(0);
    manager->LoadAllScreensAsync();
    Seconds(3);
    EXPECT_EQ(manager->ExistedScreens().size(), 3u) << "the half-second steps run on scaled time";
    engine::Time::SetTimeScale(1);
    // A screen takes two half-second steps, so 1.2 s has room for one of them: 3 + 1 = 4. The ten
    // seconds after that are more than the five still missing need.
    Seconds(1.2);
    EXPECT_EQ(manager->ExistedScreens().size(), 4u) << "one screen a second";
    Seconds(10);
    EXPECT_EQ(manager->ExistedScreens().size(), 9u) << "every template once, the one made before included";
    EXPECT_EQ(manager->GetScreen<InfoPopup>(), info);
    for (const auto& screen : manager->ExistedScreens()) EXPECT_FALSE(screen->IsActive);
}

namespace {
// A screen part that writes its calls into a journal.
class RecordingPart : public engine::Behaviour, public IScreenComponent {
public:
    // Set by the test after the component is added. Until then it is null and calls are not
    // written down.
    std::vector<std::string>* journal = nullptr;
    float order = 0;
    float Order() const override { return order; }
    void Create() override { Note("create"); }
    void Initialize(const ScreenBaseShowInfo*) override { Note("initialize"); }
    void Show() override { Note("show"); }
    void Hide() override { Note("hide"); }

private:
    void Note(const char* what) {
        if (journal) journal->push_back(gameObject()->GetName() + " " + what);
    }
};
} // namespace

TEST_F(ScreensManagerTest, PartsFollowTheScreenInOrderAndPressesEndWithIt) {
    std::vector<std::string> journal;
    auto* root = MakeRect("Panel");
    auto* canvas = root->gameObject()->AddComponent<engine::Canvas>();
    auto* screen = root->gameObject()->AddComponent<PlainTestScreen>();
    screen->screenCanvas = canvas;
    auto addPart = [&](const char* name, float order, bool active) {
        // The object is made and wired first and switched on or off last, so an inactive part has
        // its journal too. Its absence from the list then means it was not called, not that it
        // could not write.
        auto* rt = MakeRect(name, root);
        auto* part = rt->gameObject()->AddComponent<RecordingPart>();
        part->journal = &journal;
        part->order = order;
        rt->gameObject()->SetActive(active);
        return part;
    };
    // Added before Early on purpose: a screen that called its parts in the order they were added
    // would put Late first.
    addPart("Late", 100, true);
    addPart("Early", 0, true);
    addPart("Asleep", 0, false);
    auto* shownObject = engine::GameObject::Create("ShownWithScreen");
    screen->showObjectsSwitcher.enabledSceneObjects = {shownObject};
    auto* listener = MakeRect("Stick", root)->gameObject()->AddComponent<ButtonPointerListener>();
    screen->_pointerListeners = {listener};
    auto* elementRect = MakeRect("Element", root);
    auto* group = elementRect->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* element = elementRect->gameObject()->AddComponent<TweenScaleScreenControlElement>();
    element->SetCanvasGroup(group);
    element->Setup(0, 0, 1, 1, 0.1f);
    screen->controlElements = {element};

    // The screen collects what it works with here, so the parts, switcher, listeners and control
    // elements all have to be in place before this call.
    screen->Create();
    EXPECT_EQ(journal, (std::vector<std::string>{"Early create", "Late create"})) << "by order; inactive parts left out";
    EXPECT_FALSE(canvas->enabled());
    EXPECT_FALSE(shownObject->activeSelf());
    journal.clear();
    screen->Initialize(nullptr);
    screen->Show();
    // The calls go phase by phase: every part is initialized before the first one is shown, so a
    // part may count on the others being ready in its Show.
    EXPECT_EQ(journal, (std::vector<std::string>{"Early initialize", "Late initialize", "Early show", "Late show"}));
    EXPECT_TRUE(canvas->enabled());
    EXPECT_TRUE(shownObject->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(element->IsShowed) << "revealed with its screen";

    int ups = 0;
    // OnUp belongs to the class and not to one listener, so it would outlast this test. The
    // callback uses a local counter, which is why it is unsubscribed by its token further down.
    auto upToken = ButtonPointerListener::OnUp.Subscribe([&](const std::string&, ButtonPointerListener*) { ++ups; });
    engine::PointerEventData press(nullptr);
    press.pointerId = 2;
    // The press is left held, with no matching release from the test. The hide has to raise the
    // missing up event itself, or the control would stay pressed on a screen nobody can see.
    listener->ProcessPointerDown(press, ButtonPointerListener::CurrentControlType::Ui);
    journal.clear();
    // No record is passed, so the whole hide is over when the call returns and everything below
    // can be checked without a wait.
    screen->HideScreen(nullptr);
    ButtonPointerListener::OnUp.Unsubscribe(upToken);
    EXPECT_EQ(journal, (std::vector<std::string>{"Early hide", "Late hide"}));
    EXPECT_EQ(ups, 1) << "no press outlives its screen";
    EXPECT_EQ(listener->PointersCounts(), 0);
    EXPECT_FALSE(element->IsShowed);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(canvas->enabled());
    EXPECT_FALSE(shownObject->activeSelf());
}

TEST_F(ScreensManagerTest, FrameRateScreenAndTemplatesPassedForTheirScreens) {
    manager->SetIsFpsCounterAvailable(true);
    ASSERT_EQ(manager->ExistedScreens().size(), 3u);
    // The screen just created is the last in the list. The cast then confirms that the switch made
    // the frame-rate screen and not some other one.
    auto* fps = dynamic_cast<FpsCounterScreen*>(manager->ExistedScreens().back().Get());
    ASSERT_NE(fps, nullptr);
    EXPECT_TRUE(fps->IsActive) << "shown on its own";
    // It is shown beside the manager's order: neither the current screen nor a popup, so it cannot
    // push a screen out or hold up a wait for all popups to close.
    EXPECT_EQ(manager->CurrentScreen.Value().Get(), nullptr);
    EXPECT_TRUE(manager->ShowedPopups().empty());
    auto* lamp = dynamic_cast<FpsLamp*>(fps->_switchableUiElement.Get());
    ASSERT_NE(lamp, nullptr);
    EXPECT_TRUE(lamp->on);
    // Switching off is checked through the lamp, and the list stays at 3: the screen is kept for
    // the next time it is switched on.
    manager->SetIsFpsCounterAvailable(false);
    EXPECT_FALSE(lamp->on);
    EXPECT_EQ(manager->ExistedScreens().size(), 3u) << "created once";

    // A template handed in stands for the screen made from it.
    auto asset = engine::Resources::Load<engine::GameObject>("Screens/InfoPopup");
    ASSERT_NE(asset, nullptr);
    // The component passed in belongs to the loaded template. The manager uses it only to tell
    // which screen is meant and returns its own instance, the one GetScreen gives.
    auto* shown = manager->ShowPopup(asset->GetComponent<InfoPopup>());
    EXPECT_EQ(shown, manager->GetScreen<InfoPopup>());
    // The instance hangs under a parent in the scene, which shows that the template itself was not
    // put on display.
    EXPECT_NE(shown->transform()->parent(), nullptr);
    EXPECT_TRUE(shown->IsActive);
}
