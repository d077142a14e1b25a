// The debug panel of development builds, booted as the executable boots the pack and driven by
// taps: its button top left opens it (a drag only moves the button), and each command acts on
// the running game (coins into the coin panel and the save, the day clock, the no-ads state,
// the frame rate, the language, a level by name, the test ads, the consent reset hook). Also
// the haptics demo it opens, with the pattern editor on the pack's demo pattern.
#include <gtest/gtest.h>

#include "QvBuildOptions.h"
#if QV_DEVELOPMENT_TOOLS

#include "content/PackLevelFixture.h"

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/currencies/CurrencyHandlers.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/ShareSheet.h"
#include "platform/device/Vibrator.h"
#include "platform/device/ads/AdMediationStandIn.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Application.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/render/SystemInfo.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Dropdown.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/text/Text.h"
#include "save/QuorvalenSave.h"
#include "services/CommonDateManager.h"
#include "services/ads/AdvertisementManager.h"
#include "services/ads/AdvertisementManagerSaveData.h"
#include "services/debug/MarketingBuilder.h"
#include "services/consent/UserConsentManager.h"
#include "services/debug/MarketingHooks.h"
#include "services/debug/MarketingManager.h"
#include "services/haptics/TapticManager.h"
#include "services/haptics/TapticManagerSaveData.h"
#include "services/haptics/editor/DemoTaptic.h"
#include "services/haptics/editor/TapticCreateUiController.h"
#include "ui/screens/CommonUniversalScreen.h"

using namespace qv;

namespace {

// Boots the pack, waits on the menu until the debug panel is filled, then works the panel by taps
// and reads the effect from the running game's managers, save and logs. The helpers find an entry
// by its label, cast its widget to the kind they need and tap its button, so a changed label or
// widget kind fails there with the label in the message. Tests call Open before they use an entry.
// The operating system string and the consent hook are static state that outlives a test, so the
// fixture sets or clears them around the base class's boot and shutdown.
class PackDebugPanelTest : public qvtest::PackLevelFixture {
protected:
    PackDebugPanelTest() : PackLevelFixture("qv_packdebug") {}

    void SetUp() override {
        // A phone that plays haptics, so the editor's Play reaches the vibrator.
        engine::SystemInfo::SetOperatingSystem("Android OS 13 / API-33 (TQ3A.230901.001)");
        // The operating system is set before this call because the pack boots in it and should see
        // the phone from the start.
        PackLevelFixture::SetUp();
        // A fatal assertion leaves just the function it stands in, so SetUp has to ask after each
        // call and stop by itself.
        if (HasFatalFailure()) return;
        SettleOnTheMenu();
        if (HasFatalFailure()) return;
        // An existing panel is not enough: the tests look entries up by label, so the wait lasts
        // until one can be found. Panel() can be null while polling, hence the test before the
        // lookup.
        ASSERT_TRUE(RunUntil([] { return Panel() && Panel()->ElementByLabel("Choose level"); }, 60)) << "the builder filled the panel";
    }
    void TearDown() override {
        // A test may leave a lambda here that refers to its own local counter. Clearing it before
        // the base shutdown keeps it from being called once that local is gone.
        MarketingHooks::SetConsentReset(nullptr);
        PackLevelFixture::TearDown();
        engine::SystemInfo::ResetToHost();
    }
    // Gives null while there is no instance, so a wait can poll it. The other helpers dereference
    // the result and need the panel to exist.
    static MarketingManager* Panel() { return MarketingManager::HasInstance() ? MarketingManager::Instance() : nullptr; }
    static engine::RectTransform* MenuButton() { return Panel()->GetMarketingMenuElement()->Rect(); }
    // Null means that no entry has the label or that the entry has no widget. A dynamic_cast of
    // null is null as well, so a caller's one ASSERT_NE covers both cases and a widget of the
    // wrong kind.
    static UiElementBase* Ui(const std::string& label) {
        ElementBase* entry = Panel()->ElementByLabel(label);
        return entry ? entry->GetUiElementBase() : nullptr;
    }
    // As in the other void helpers, a failed ASSERT returns from the helper alone: the failure is
    // recorded, but the calling test runs on.
    void Open() {
        ASSERT_TRUE(TapOn(MenuButton(), 6));
        ASSERT_TRUE(Panel()->IsSettingsActive()) << "a tap on the button opens the panel";
    }
    // Types the text into the entry's field and presses its apply button.
    void Apply(const std::string& label, const std::string& text) {
        auto* field = dynamic_cast<FieldUiElement*>(Ui(label));
        ASSERT_NE(field, nullptr) << label;
        field->Field()->SetText(text);
        ASSERT_TRUE(TapOn(dynamic_cast<engine::RectTransform*>(field->ApplyButton()->transform()), 6)) << label;
    }
    // Reverses whatever state the toggle has instead of setting a given one, so a test that needs
    // the old state back calls it twice.
    void Flip(const std::string& label) {
        auto* toggle = dynamic_cast<ToggleUiElement*>(Ui(label));
        ASSERT_NE(toggle, nullptr) << label;
        ASSERT_TRUE(TapOn(dynamic_cast<engine::RectTransform*>(toggle->Toggle()->transform()), 6)) << label;
    }
    // Finds the option by its shown text, so tests don't depend on the order of the list. If two
    // options had the same text, the later one would be taken.
    void Choose(const std::string& label, const std::string& option) {
        auto* list = dynamic_cast<EnumUiElement*>(Ui(label));
        ASSERT_NE(list, nullptr) << label;
        engine::Dropdown* dropdown = list->Dropdown();
        // Stays -1 when no option matches, and the ASSERT_GE then stops before SetValue gets a bad
        // index.
        int index = -1;
        for (std::size_t i = 0; i < dropdown->options.size(); ++i)
            if (dropdown->options[i].text == option) index = static_cast<int>(i);
        ASSERT_GE(index, 0) << option << " is one of the options of " << label;
        dropdown->SetValue(index);
        ASSERT_TRUE(TapOn(dynamic_cast<engine::RectTransform*>(list->ApplyButton()->transform()), 6)) << label;
    }
    // Needs no cast, because the apply button belongs to the base widget; it therefore serves
    // entries of different kinds.
    void Press(const std::string& label) {
        UiElementBase* ui = Ui(label);
        ASSERT_NE(ui, nullptr) << label;
        ASSERT_TRUE(TapOn(dynamic_cast<engine::RectTransform*>(ui->ApplyButton()->transform()), 6)) << label;
    }
    // Reads the text the player sees, not the balance behind it. A missing panel, amount or text
    // component gives a marker string, so a comparison fails with a readable message instead of a
    // null access.
    static std::string CoinPanel() {
        auto* universal = ScreensManager::Instance()->GetUniversalScreen<CommonUniversalScreen>();
        engine::Transform* panel = Named(universal, "MainPanel");
        engine::Transform* amount = panel ? ComponentUtils::FindDeepChild(panel, "Amount") : nullptr;
        engine::Text* text = amount ? amount->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no coin panel>";
    }
    // Feeds the failure message of the error count checks; with no error captured it gives an
    // empty string, as front() needs a non-empty list.
    static std::string FirstError(const engine::LogCapture& log) {
        const auto errors = log.Messages(engine::LogLevel::Error);
        return errors.empty() ? "" : errors.front();
    }
};

// Drops the fraction to match the coin panel's whole numbers: 250.0 becomes "250", where
// std::to_string on the double would give "250.000000".
std::string Whole(double value) { return std::to_string(static_cast<long long>(value)); }

TEST_F(PackDebugPanelTest, TheButtonTopLeftOpensThePanelWithEveryEntryInOrder) {
    engine::LogCapture log(true);
    engine::RectTransform* button = MenuButton();
    engine::Vector3 corners[4];
    button->GetWorldCorners(corners);
    // The far corner is measured for each side, the right edge here and the bottom edge next, so
    // the whole button must lie in the top left. On a screen 1000 wide the right edge has to stay
    // below 250.
    EXPECT_LT(corners[2].x, engine::Screen::width() * 0.25f) << "left";
    EXPECT_GT(corners[0].y, engine::Screen::height() * 0.75f) << "top";
    EXPECT_FALSE(Panel()->IsSettingsActive());

    std::vector<std::string> labels;
    for (const auto& entry : Panel()->Elements()) labels.push_back(entry->Label);
    const std::vector<std::string> expected{"Menu button visibility", "Ui visibility", "Add money", "Add premium", "Max fps",
                                            "FPS counter", "Ads disabling (FALSE = ENABLED)", "Language", "DEBUG DATE",
                                            "Add date DAYS", "Add date HOURS", "Add date MINUTES", "Clear DATE",
                                            "LOCAL DEBUG", "Choose level", "Haptics editor", "Reset consent"};
    // Comparing whole lists makes a missing, additional or swapped entry fail, so a new panel
    // entry has to be added to the expected list at its place.
    EXPECT_EQ(labels, expected);
    // Each entry shows its label through the widget of its kind.
    EXPECT_NE(dynamic_cast<ToggleUiElement*>(Ui("FPS counter")), nullptr);
    EXPECT_NE(dynamic_cast<FieldUiElement*>(Ui("Max fps")), nullptr);
    EXPECT_NE(dynamic_cast<EnumUiElement*>(Ui("Language")), nullptr);
    EXPECT_NE(dynamic_cast<LabelUiElement*>(Ui("DEBUG DATE")), nullptr);
    EXPECT_EQ(Ui("Add money")->Label(), "Add money");
    EXPECT_EQ(Ui("Add money")->Value(), "0");
    EXPECT_EQ(Ui("Menu button visibility")->Value(), "True");

    Open();
    EXPECT_FALSE(MenuButton()->gameObject()->activeInHierarchy()) << "the button hides while the panel is open";
    ASSERT_TRUE(TapOn(dynamic_cast<engine::RectTransform*>(Panel()->GetMarketingSettingsElement()->CloseButton()->transform()), 6));
    EXPECT_FALSE(Panel()->IsSettingsActive());
    EXPECT_TRUE(MenuButton()->gameObject()->activeInHierarchy());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << FirstError(log);
}

TEST_F(PackDebugPanelTest, ADragMovesTheButtonWithoutOpeningThePanelAndAnInvisibleButtonStillOpensIt) {
    engine::RectTransform* button = MenuButton();
    const engine::Vector3 before = button->position();
    const engine::Vector2 from(before.x, before.y);
    // The target lies to the right of and below the start, since y grows upwards here and the
    // button begins near the top left.
    const engine::Vector2 to(from.x + 300, from.y - 400);
    auto& input = engine::InputServer::Get().UseScripted();
    // The script starts one frame ahead, so the press is not set for a frame that is already
    // running.
    const int frame = engine::Time::frameCount() + 1;
    input.Press(frame, from);
    input.Drag(frame + 1, frame + 20, from, to);
    input.Release(frame + 21, to, 0);
    // With the press at now + 1, the release falls on now + 22. Twenty-six ticks pass it and leave
    // four frames for the button to settle.
    for (int i = 0; i < 26; ++i) engine->Tick();
    EXPECT_FALSE(Panel()->IsSettingsActive()) << "a drag is no tap";
    // The drag begins at the button's own position, so the button should end where the pointer
    // does, with 2 pixels of tolerance.
    EXPECT_NEAR(button->position().x, to.x, 2.f);
    EXPECT_NEAR(button->position().y, to.y, 2.f);
    EXPECT_TRUE(Panel()->GetMarketingMenuElement()->Button()->interactable) << "taps work again after the drag";

    // Hidden by its own entry, the button still takes the tap that opens the panel.
    Open();
    Flip("Menu button visibility");
    EXPECT_EQ(Ui("Menu button visibility")->Value(), "False");
    Press("Clear DATE"); // any button: the panel stays open
    ASSERT_TRUE(TapOn(dynamic_cast<engine::RectTransform*>(Panel()->GetMarketingSettingsElement()->CloseButton()->transform()), 6));
    // Alpha is read after closing because the button is inactive while the panel is open. At 0 it
    // is drawn invisible, yet the Open that follows must still hit it.
    EXPECT_FLOAT_EQ(Panel()->GetMarketingMenuElement()->CanvasGroup()->alpha, 0.f);
    Open();
}

TEST_F(PackDebugPanelTest, AddMoneyRaisesTheCoinPanelAndTheSavedBalance) {
    engine::LogCapture log(true);
    // The starting balances are read, not assumed to be zero, and all later checks are relative to
    // them.
    const double before = MainMoneyHandler::Instance()->Balance();
    const double premium = PremiumMoneyHandler::Instance()->Balance();
    ASSERT_EQ(CoinPanel(), Whole(before));
    Open();
    Apply("Add money", "100");
    EXPECT_DOUBLE_EQ(MainMoneyHandler::Instance()->Balance(), before + 100);
    // The balance is checked right after the tap, but the panel's text is given time to reach the
    // new amount.
    EXPECT_TRUE(RunUntil([&] { return CoinPanel() == Whole(before + 100); }, 240)) << CoinPanel();
    Apply("Add premium", "2.5");
    EXPECT_DOUBLE_EQ(PremiumMoneyHandler::Instance()->Balance(), premium + 2.5);

    // Letters: the error, and nothing added.
    Apply("Add money", "abc");
    // The capture counts over the whole test, so this first bad input makes 1 and the next one 2.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Can't parse value"), 1);
    EXPECT_DOUBLE_EQ(MainMoneyHandler::Instance()->Balance(), before + 100);
    // Many number parsers accept this text as a valid double, so it needs a case apart from plain
    // letters. A NaN in the balance would turn every later sum into NaN.
    Apply("Add money", "nan");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Can't parse value"), 2);
    EXPECT_DOUBLE_EQ(MainMoneyHandler::Instance()->Balance(), before + 100) << "no NaN reaches the balance";

    // The coins are in the save: another launch on the same data folder finds them.
    QuorvalenSave::Instance()->SaveAll();
    StartAsTheExecutable();
    // The balance is read only after the new launch has finished its loading sequence.
    ASSERT_TRUE(RunUntil([] { return GameLoading::LoadingGameEntryPoint::Instance()->IsSequenceDone(); }));
    EXPECT_DOUBLE_EQ(MainMoneyHandler::Instance()->Balance(), before + 100);
}

TEST_F(PackDebugPanelTest, TheDateEntriesShiftTheDayClockAndClearDateRemovesTheShift) {
    CommonDateManager* date = CommonDateManager::Instance();
    Open();
    const struct {
        const char* label;
        const char* text;
        // The change expected from this entry alone, in hours: 30 minutes is 0.5, one day is 24.
        double hours;
    } cases[] = {{"Add date HOURS", "-2", -2}, {"Add date DAYS", "1", 24}, {"Add date MINUTES", "30", 0.5},
                 {"Add date HOURS", "1.5", 0} /* no whole number: the default, 0 */};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + c.text);
        // Read anew for each case, because the shifts add up and only the difference made by this
        // entry is compared.
        const engine::DateTime before = date->Now();
        Apply(c.label, c.text);
        // The clock runs on during the tap, so 0.01 hours, or 36 seconds, are allowed.
        EXPECT_NEAR((date->Now() - before).TotalHours(), c.hours, 0.01);
    }
    const engine::DateTime shifted = date->Now();
    Press("Clear DATE");
    // The four shifts sum to -2 + 24 + 0.5 + 0 = 22.5 hours, so clearing must move the clock back
    // by that much.
    EXPECT_NEAR((shifted - date->Now()).TotalHours(), 24 - 2 + 0.5, 0.01) << "the offset is gone";
}

TEST_F(PackDebugPanelTest, TogglesFrameRateLanguageAndLevelActOnTheGame) {
    engine::LogCapture log(true);
    Open();
    // The no-ads toggle starts at the saved flag; flipping it disables ads.
    EXPECT_EQ(Ui("Ads disabling (FALSE = ENABLED)")->Value(), AdvertisementManagerSaveData::IsAdsDisabled ? "True" : "False");
    // The flips below reverse the state, so the checks hold only if ads start enabled.
    ASSERT_FALSE(AdvertisementManager::Instance()->IsAdsDisabled());
    Flip("Ads disabling (FALSE = ENABLED)");
    EXPECT_TRUE(AdvertisementManager::Instance()->IsAdsDisabled());
    Flip("Ads disabling (FALSE = ENABLED)");
    EXPECT_FALSE(AdvertisementManager::Instance()->IsAdsDisabled());

    Apply("Max fps", "30");
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    // Vertical sync would pace the frames by the display, so the cap of 30 is checked together
    // with sync being off.
    EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);

    Flip("Ui visibility");
    EXPECT_FALSE(ScreensManager::Instance()->IsUiActive());
    // This flip is itself a tap, so it also shows that the panel still takes taps while the game's
    // UI is hidden.
    Flip("Ui visibility");
    EXPECT_TRUE(ScreensManager::Instance()->IsUiActive());

    Choose("Language", "German");
    EXPECT_EQ(engine::LocalizationManager::CurrentLanguage(), "German");
    // Puts the language back so the steps that follow run in English.
    Choose("Language", "English");

    // The level list names every level; choosing one builds it.
    auto* levels = dynamic_cast<EnumUiElement*>(Ui("Choose level"));
    const auto names = MarketingBuilder::LevelNames();
    // With two names or more, the last one, taken as the target, is not also the first in the
    // list.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(levels->Dropdown()->options.size(), names.size());
    const std::string target = names.back();
    int selected = 0, created = 0;
    Panel()->Builder()->OnDebugLevelSelected.Subscribe([&] { ++selected; });
    Panel()->Builder()->OnDebugLevelCreated.Subscribe([&] { ++created; });
    Choose("Choose level", target);
    // Both events must have fired once by the time Choose returns, while the level itself is
    // waited for below.
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(RunUntil([&] {
        // The name is compared last: creation must be over and a level must exist before
        // CurrentLevel() may be dereferenced.
        return !manager->IsCreatingLevel() && manager->CurrentLevel() && manager->CurrentLevel()->Name() == target;
    })) << target;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << FirstError(log);
}

TEST_F(PackDebugPanelTest, TheTestAdButtonsAndTheConsentResetLiveOnThePanel) {
    Open();
    // The pack's consent manager registered its reset: the player's stored answer goes.
    ASSERT_TRUE(MarketingHooks::HasConsentReset());
    // Without a stored answer to begin with, the check after the press would pass even if the
    // reset did nothing.
    ASSERT_TRUE(UserConsentManager::GdprConsent()) << "the boot accepted the consent window";
    Press("Reset consent");
    EXPECT_FALSE(UserConsentManager::GdprConsent());
    // Without a registered command the button says so.
    MarketingHooks::SetConsentReset(nullptr);
    {
        engine::LogCapture log(false);
        Press("Reset consent");
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no service registered a consent reset"), 1);
    }
    int resets = 0;
    MarketingHooks::SetConsentReset([&] { ++resets; });
    Press("Reset consent");
    EXPECT_EQ(resets, 1);

    auto sdk = std::dynamic_pointer_cast<engine::AdMediationStandIn>(engine::DeviceServices::Ads());
    ASSERT_NE(sdk, nullptr);
    // The rewarded test ad (the interstitial has the config's conditions, which a fresh game
    // does not meet yet).
    ASSERT_TRUE(RunUntil([] { return AdvertisementManager::Instance()->CurrentAdvertisement()->IsVideoReady(); }, 600));
    engine::Transform* settings = Panel()->GetMarketingSettingsElement()->transform();
    ASSERT_TRUE(TapOn(ComponentUtils::FindDeepChild(settings, "TestRewarded"), 6));
    EXPECT_TRUE(RunUntil([&] { return sdk->Overlay().visible; }, 240)) << "the test video is up";
    EXPECT_EQ(sdk->Overlay().kind, engine::AdKind::Rewarded);
    EXPECT_NE(ComponentUtils::FindDeepChild(settings, "TestInterstitial"), nullptr);
}

TEST_F(PackDebugPanelTest, AnEntryRemovingItselfInItsCallbackAndAnUnknownKindAreSafe) {
    engine::LogCapture log(false);
    MarketingManager* panel = Panel();
    const std::size_t before = panel->Elements().size();
    int pressed = 0;
    // Declared empty before the element is made so the lambda can capture it by reference; by the
    // time of the press it holds the finished element.
    std::shared_ptr<ButtonElement> self;
    self = std::make_shared<ButtonElement>("Remove me", [&] {
        ++pressed;
        // Must come before the reset: get() on an emptied pointer gives null, and the entry would
        // stay in the panel.
        panel->RemoveElement(self.get());
        self.reset(); // the panel's hold is the last one now
    });
    panel->AddElement(self);
    ASSERT_EQ(panel->Elements().size(), before + 1);
    Open();
    Seconds(0.2f); // the column lays the new entry out
    Press("Remove me");
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(panel->Elements().size(), before);
    EXPECT_EQ(panel->ElementByLabel("Remove me"), nullptr);
    // Lets frames pass after the removal, so anything still holding the removed entry or its
    // widget would get to use it within the test.
    Seconds(0.2f);
    panel->RemoveElement(nullptr); // unknown entries are ignored

    // The smallest possible entry, reporting a kind for which the panel has no widget. AddElement
    // must log one error and keep its list as it was.
    struct Odd : ElementBase {
        Odd() : ElementBase("Odd") {}
        FeatureType Type() const override { return FeatureType::None; }
    };
    panel->AddElement(std::make_shared<Odd>());
    EXPECT_EQ(panel->Elements().size(), before) << "a kind without a template is left out";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no widget template"), 1);
}

TEST_F(PackDebugPanelTest, TheHapticsEditorPlaysAndSharesThePackPattern) {
    engine::LogCapture log(true);
    // Vibrator and share sheet keep static records of requests, so both are emptied for the counts
    // below to start from zero.
    engine::Vibrator::Reset();
    engine::ShareSheet::Reset();
    Open();
    Press("Haptics editor");
    DemoTapticScreen* demo = DemoTapticScreen::Open();
    ASSERT_NE(demo, nullptr);
    auto* editor = demo->GetComponent<TapticCreateUiController>();
    ASSERT_NE(editor, nullptr);
    // The pack's pattern: 0, 0 and 0.5 s; the total is its last time, the marks at 0, 0 and 1.
    EXPECT_FLOAT_EQ(editor->CurrentTime(), 0.5f);
    ASSERT_EQ(editor->Elements().size(), 3u);
    // A mark's Time() is a share of the total, not seconds: 0.5 s of a 0.5 s total is 1.
    EXPECT_FLOAT_EQ(editor->Elements()[2]->Time(), 1.f);

    // A total of 2 s and a mark moved to the middle give an element at 1 s.
    engine::InputField* total = editor->_time.Get();
    total->SetText("2");
    EXPECT_FLOAT_EQ(editor->CurrentTime(), 2.f);
    TapticCreateUiElementBase* mark = editor->Elements()[2].Get();
    engine::Vector3 corners[4];
    editor->_createRoot->GetWorldCorners(corners);
    // Halfway between two opposite corners is the centre. The same array is then filled again with
    // the mark's corners, so this point has to be worked out first.
    const engine::Vector2 middle((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    mark->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    const engine::Vector2 at((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    auto& input = engine::InputServer::Get().UseScripted();
    const int frame = engine::Time::frameCount() + 1;
    input.Press(frame, at);
    input.Drag(frame + 1, frame + 15, at, middle);
    input.Release(frame + 16, middle, 0);
    // The release is set for now + 17, so twenty ticks cover the whole drag.
    for (int i = 0; i < 20; ++i) engine->Tick();
    EXPECT_NEAR(mark->Time(), 0.5f, 0.01f);
    EXPECT_TRUE(mark->IsSelected());

    ASSERT_TRUE(TapOn(Named(demo, "Share"), 6));
    // Guards the back() call on the next line, which needs at least one element.
    ASSERT_FALSE(editor->TapticInfo()->Elements.empty());
    // The share of 0.5 times the 2 s total gives 1 s. The tolerance doubles with it, from 0.01 of
    // the total to 0.02 s.
    EXPECT_NEAR(editor->TapticInfo()->Elements.back().Time, 1.f, 0.02f);
    const auto shared = engine::ShareSheet::Requests();
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].path, engine::Application::temporaryCachePath() + "/NewTapticInfo.json");
    const auto json = nlohmann::json::parse(shared[0].contents);
    EXPECT_EQ(json["IsUnscaled"], true);
    ASSERT_EQ(json["Elements"].size(), 3u);
    EXPECT_EQ(json["Elements"][2]["Impact"], 2);

    // Play: the pattern reaches the vibrator.
    ASSERT_TRUE(TapticManager::Instance()->CanPlayTaptic());
    engine::Vibrator::Reset();
    ASSERT_TRUE(TapOn(Named(demo, "Play"), 6));
    // The last element is due at about 1 s, so 1.5 s is long enough for all three requests.
    Seconds(1.5f);
    EXPECT_EQ(engine::Vibrator::Requests().size(), 3u);

    // A total that is no number: play and share do nothing.
    total->SetText("abc");
    engine::Vibrator::Reset();
    ASSERT_TRUE(TapOn(Named(demo, "Share"), 6));
    ASSERT_TRUE(TapOn(Named(demo, "Play"), 6));
    Seconds(1.f);
    // The share sheet was not emptied since the valid share, so 1 means no new request. The
    // vibrator was, so it must be empty.
    EXPECT_EQ(engine::ShareSheet::Requests().size(), 1u);
    EXPECT_TRUE(engine::Vibrator::Requests().empty());

    // Removing a mark, and adding one from the drop-down.
    ASSERT_TRUE(TapOn(Named(mark, "Remove"), 6));
    EXPECT_EQ(editor->Elements().size(), 2u);
    editor->_selectType->Dropdown()->SetValue(2); // Heavy
    ASSERT_TRUE(TapOn(dynamic_cast<engine::RectTransform*>(editor->_selectType->ApplyButton()->transform()), 6));
    EXPECT_EQ(editor->Elements().size(), 3u);

    // A pattern without elements starts the editor at one second; one whose last time is 0
    // puts its marks at the start instead of dividing by zero.
    editor->_tapticInfo = engine::ScriptableObject::CreateInstance<ComplexTapticInfo>();
    // Create rebuilds the editor from the pattern, so the pattern has to be assigned first, here
    // and below.
    editor->Create();
    EXPECT_FLOAT_EQ(editor->CurrentTime(), 1.f);
    EXPECT_EQ(total->text, "1");
    auto still = engine::ScriptableObject::CreateInstance<ComplexTapticInfo>();
    still->Elements = {{0.f, ImpactFeedback::Light}};
    editor->_tapticInfo = still;
    editor->Create();
    EXPECT_FLOAT_EQ(editor->CurrentTime(), 0.f);
    EXPECT_FLOAT_EQ(editor->Elements().back()->Time(), 0.f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << FirstError(log);
    // The demo is closed last, because the editor, its total field and its marks are read up to
    // this point.
    demo->Close();
}

} // namespace

#endif
