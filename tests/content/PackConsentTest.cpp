// The consent window in the running game: the pack booted as the executable boots it on a fresh
// data folder stops loading at the window; a tap on Accept goes on to the menu with both answers
// stored and the ad network told; the next start goes straight to the menu. The window's texts
// follow the device's language.
#include <gtest/gtest.h>

#include "gameplay/screens/MenuScreen.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/ads/AdMediationStandIn.h"
#include "platform/device/consent/ConsentStandIn.h"
#include "platform/engine/basics/Log.h"
#include "platform/render/SystemInfo.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/TextGenerator.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/Text.h"
#include "services/consent/UserConsentManager.h"
#include "services/consent/window/GDPRWindowController.h"
#include "support/ContentPackBoot.h"
#include "core/content/ComponentUtils.h"

using namespace qv;
using UCM::GDPRWindowController;

namespace {

// Starts the game on an empty data folder with a chosen device language and looks at the consent
// window from outside: its texts, its place on the screen, and what is stored once it is accepted.
// UntilTheWindow stops with the window up, while RunUntil taps Accept by itself, so which one a
// test uses decides whether the window is still there. The language has to be set before the
// start. The answers live in the settings under cons and conscmp, and later starts in the same
// folder find them there.
class PackConsentTest : public qvtest::ContentPackBoot {
protected:
    PackConsentTest() : ContentPackBoot("qv_packconsent") {}
    void SetUp() override {
        ContentPackBoot::SetUp();
        // Comes after the base SetUp, which prepares the folder. The store is static, so answers
        // left in memory by an earlier test would otherwise keep the window from showing.
        engine::SettingsStore::Reload(); // the fresh data folder's (none)
    }
    void TearDown() override {
        // The chosen language is static too and would carry over into the next test.
        engine::SystemInfo::ResetToHost();
        ContentPackBoot::TearDown();
    }
    // Runs without tapping anything until the window shows.
    bool UntilTheWindow(int frames = 300) {
        // Ticks the engine itself because RunUntil would accept the window and close it. Returns
        // at once if the window is already up, and false if it has not come after the given
        // frames.
        for (int i = 0; i < frames && !GDPRWindowController::Current(); ++i) engine->Tick();
        return GDPRWindowController::Current() != nullptr;
    }
    // A missing object, one without a Text and an inactive one all give (hidden), which keeps them
    // apart from a text that is shown but empty.
    static std::string TextOf(GDPRWindowController* window, const std::string& object) {
        engine::Transform* found = ComponentUtils::FindDeepChild(window->transform(), object);
        auto* text = found ? found->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text && found->gameObject()->activeInHierarchy() ? text->text : std::string("(hidden)");
    }
};

TEST_F(PackConsentTest, FirstStartStopsAtTheWindowAcceptGoesToTheMenuAndTheSecondStartGoesStraightThere) {
    engine::SystemInfo::SetDeviceLocale("en-US");
    engine::LogCapture log;
    StartAsTheExecutable();
    // An ASSERT that fails inside the start helper leaves just the helper, so the test has to ask
    // and stop by itself.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(UntilTheWindow());
    // Loading waits for the player: nothing goes on while the window is up.
    Frames(400);
    auto* entry = GameLoading::LoadingGameEntryPoint::Instance();
    EXPECT_FALSE(entry->IsSequenceDone());
    EXPECT_EQ(ScreensManager::Instance()->GetCurrentScreen<MenuScreen>(), nullptr);
    GDPRWindowController* window = GDPRWindowController::Current();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(window, "Header"), "Privacy and terms");
    EXPECT_NE(TextOf(window, "Text").find("Quorvalen Studio"), std::string::npos);
    EXPECT_EQ(engine::EventSystem::current(), window->_eventSystem.Get()) << "the window's own event system takes the taps";
    // Kept across the tap on Accept, so the same ad object is seen without the consent first and
    // with it afterwards.
    auto ads = std::dynamic_pointer_cast<engine::AdMediationStandIn>(engine::DeviceServices::Ads());
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(ads->HasUserConsent());

    // A finger on Accept (RunUntil taps it as a player would).
    ASSERT_TRUE(RunUntil([] { return GameLoading::LoadingGameEntryPoint::Instance()->IsSequenceDone(); }, 1500));
    ASSERT_TRUE(RunUntil([] { return ScreensManager::Instance()->GetCurrentScreen<MenuScreen>() != nullptr; }));
    EXPECT_EQ(GDPRWindowController::Current(), nullptr);
    EXPECT_EQ(engine::SettingsStore::GetInt("cons"), 1);
    EXPECT_EQ(engine::SettingsStore::GetInt("conscmp"), 1) << "the consent layer of a CMP country was answered";
    EXPECT_TRUE(ads->HasUserConsent()) << "the ad network started with the consent";
    EXPECT_NE(engine::EventSystem::current(), nullptr) << "the game's event system is back";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[Ravo User Consent Manager]"), 0);

    // The settings file on disk holds both answers.
    engine::SettingsStore::Reload();
    // The reload has dropped the values held in memory, so a key found now was really written to
    // the file.
    EXPECT_TRUE(engine::SettingsStore::HasKey("cons"));
    EXPECT_TRUE(engine::SettingsStore::HasKey("conscmp"));

    StartAsTheExecutable();
    ASSERT_FALSE(HasFatalFailure());
    bool windowSeen = false;
    // Ticks by hand, since RunUntil would tap a window away and hide that it had come. The window
    // is looked for after each tick, so one that shows for a single frame is caught as well.
    for (int i = 0; i < 1500 && !GameLoading::LoadingGameEntryPoint::Instance()->IsSequenceDone(); ++i) {
        engine->Tick();
        windowSeen = windowSeen || GDPRWindowController::Current() != nullptr;
    }
    EXPECT_TRUE(GameLoading::LoadingGameEntryPoint::Instance()->IsSequenceDone()) << "no tap needed";
    EXPECT_FALSE(windowSeen);
    // Asked for again because the object held above belongs to the first start.
    auto second = std::dynamic_pointer_cast<engine::AdMediationStandIn>(engine::DeviceServices::Ads());
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->HasUserConsent());
}

// The settings popup's two consent entries: the window again (accepting there stores nothing new)
// and the consent layer, lit for a player in a CMP country.
TEST_F(PackConsentTest, TheSettingsEntriesReopenTheWindowAndTheLayer) {
    engine::SystemInfo::SetDeviceLocale("en-US");
    StartAtTheMenu();
    ASSERT_FALSE(HasFatalFailure());
    engine::ScriptedInput& script = engine::InputServer::Get().UseScripted();
    auto* menu = ScreensManager::Instance()->GetCurrentScreen<MenuScreen>();
    ASSERT_TRUE(TapCentre(script, ComponentUtils::FindDeepChild(menu->transform(), "SettingsButton")));
    // Lets the settings popup open and build its entries before they are searched.
    Frames(40);
    auto* popup = ScreensManager::Instance()->GetScreenByName("CommonSettingsPopup");
    ASSERT_NE(popup, nullptr);
    // An entry made from a prefab carries (Clone) after its name, and one placed in the scene does
    // not; either is accepted.
    engine::Transform* privacy = ComponentUtils::FindDeepChild(popup->transform(), "SettingsGdpr(Clone)");
    if (!privacy) privacy = ComponentUtils::FindDeepChild(popup->transform(), "SettingsGdpr");
    engine::Transform* choices = ComponentUtils::FindDeepChild(popup->transform(), "SettingsCmp(Clone)");
    if (!choices) choices = ComponentUtils::FindDeepChild(popup->transform(), "SettingsCmp");
    ASSERT_NE(privacy, nullptr);
    ASSERT_NE(choices, nullptr);

    ASSERT_TRUE(TapCentre(script, privacy));
    GDPRWindowController* window = GDPRWindowController::Current();
    ASSERT_NE(window, nullptr) << "the window shows over the settings";
    // The window lies over the menu without replacing it, so the current screen must be the same
    // object as before.
    EXPECT_EQ(ScreensManager::Instance()->GetCurrentScreen<MenuScreen>(), menu);
    ASSERT_TRUE(TapCentre(script, window->AcceptButton()->transform()));
    EXPECT_EQ(GDPRWindowController::Current(), nullptr);
    EXPECT_EQ(engine::SettingsStore::GetInt("cons"), 1);

    auto sdk = std::dynamic_pointer_cast<engine::ConsentStandIn>(engine::DeviceServices::Consent());
    ASSERT_NE(sdk, nullptr);
    // Layers may already have been shown on the way to the menu, so the tap is judged by the
    // increase of one and not by the total.
    const int shown = sdk->LayersShown();
    ASSERT_TRUE(TapCentre(script, choices));
    EXPECT_EQ(sdk->LayersShown(), shown + 1) << "the layer again";
    EXPECT_TRUE(sdk->LayerShowing());
    // Stands for the player's choice; the layer stays up until it gets an answer.
    sdk->Answer(engine::ConsentInteraction::DenyAll);
    Frames(10);
    EXPECT_FALSE(sdk->LayerShowing());
}

TEST_F(PackConsentTest, TheWindowSpeaksTheDevicesLanguage) {
    // One start per row, with the texts expected for that locale. The two Hebrew rows differ just
    // in the language code, iw being the older one for he, and must read the same. Portuguese has
    // no texts of its own here and falls back to English.
    struct Case {
        const char* locale;
        const char* header;
        const char* accept;
        bool hindiBlock;
    };
    // Hebrew is stored in reading order and shown reversed for the left-to-right text.
    const Case cases[] = {{"de-DE", "Datenschutz und Bedingungen", "Akzeptieren", false},
                          {"he-IL", "םיאנתו תויטרפ", "םיכסמ ינא", false},
                          {"iw-IL", "םיאנתו תויטרפ", "םיכסמ ינא", false},
                          {"hi-IN", "गोपनीयता और शर्तें", "स्वीकार करें", true},
                          {"pt-BR", "Privacy and terms", "Accept", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // Each round must look like a first start, because a stored answer would send the game
        // past the window.
        engine::SettingsStore::DeleteAll();
        engine::SystemInfo::SetDeviceLocale(c.locale);
        StartAsTheExecutable();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(UntilTheWindow());
        GDPRWindowController* window = GDPRWindowController::Current();
        EXPECT_EQ(TextOf(window, "Header"), c.header);
        engine::Transform* accept = ComponentUtils::FindDeepChild(window->transform(), "AcceptButton");
        ASSERT_NE(accept, nullptr);
        // Searched from the button and not from the window, so a Label elsewhere in the window
        // cannot be picked up.
        auto* label = ComponentUtils::FindDeepChild(accept, "Label")->gameObject()->GetComponent<engine::Text>();
        EXPECT_EQ(label->text, c.accept);
        // Both sides must agree: for de-DE the text is shown and the flag is false, for hi-IN it
        // is hidden and the flag is true.
        EXPECT_EQ(TextOf(window, "Text") == "(hidden)", c.hindiBlock) << "Hindi shows its own block instead";
        if (c.hindiBlock) {
            // The studio's name has 16 characters with its space, above the limit of 12, so the
            // block for long names is the one expected.
            engine::Transform* block = ComponentUtils::FindDeepChild(window->transform(), "LongCompanyNameBlock");
            ASSERT_NE(block, nullptr);
            EXPECT_TRUE(block->gameObject()->activeInHierarchy()) << "a company name of 12 characters or more";
            EXPECT_EQ(label->font->name(), "NotoSansDevanagari") << "drawn with the Unicode Devanagari font";
        }
    }
}

// On the three phone sizes of the layout test, in each language of the window: everything it
// draws lies on the screen and every text shows whole inside its rectangle (shaped Hindi has
// fewer glyphs than characters, so the shown text is compared, not the glyph count).
TEST_F(PackConsentTest, TheWindowFitsEveryPhoneSizeInEveryLanguage) {
    const std::pair<int, int> sizes[] = {{1080, 1920}, {720, 1280}, {1440, 3120}};
    // Wrapping can put a line break where the text has a space, so both are removed and just the
    // remaining characters are compared.
    auto squeezed = [](std::string text) {
        std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
        return text;
    };
    for (const char* locale : {"en-US", "de-DE", "he-IL", "hi-IN"})
        for (auto [w, h] : sizes) {
            SCOPED_TRACE(std::string(locale) + " " + std::to_string(w) + "x" + std::to_string(h));
            engine::SettingsStore::DeleteAll();
            engine::SystemInfo::SetDeviceLocale(locale);
            StartAsTheExecutable(w, h);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(UntilTheWindow());
            Frames(3);
            std::vector<engine::Graphic*> graphics =
                GDPRWindowController::Current()->gameObject()->GetComponentsInChildren<engine::Graphic>(false);
            // Guards the loop below, which would pass on an empty list.
            ASSERT_GT(graphics.size(), 8u);
            for (engine::Graphic* graphic : graphics) {
                auto* rect = dynamic_cast<engine::RectTransform*>(graphic->transform());
                ASSERT_NE(rect, nullptr);
                engine::Vector3 c[4];
                rect->GetWorldCorners(c);
                // Corners 0 and 2 are opposite ones, lower left and upper right, so they bound the
                // rectangle. One pixel is allowed for rounding: at 720x1280, x may run from -1 to
                // 721.
                EXPECT_TRUE(c[0].x >= -1 && c[0].y >= -1 && c[2].x <= w + 1 && c[2].y <= h + 1) << graphic->gameObject()->GetName();
                auto* text = dynamic_cast<engine::Text*>(graphic);
                // Other graphics and empty texts are done after the check against the screen
                // edges.
                if (!text || text->text.empty()) continue;
                const engine::TextGenerator& laid = text->cachedTextGenerator();
                EXPECT_EQ(squeezed(laid.VisibleText()), squeezed(text->text)) << text->gameObject()->GetName() << " is cut";
                // Covers what the comparison of characters cannot: a line that is laid out whole
                // but runs wider than its rectangle.
                EXPECT_LE(laid.contentSize().x, rect->rect().width + 1) << text->gameObject()->GetName() << ": " << text->text;
            }
        }
}

} // namespace
