// Term tables, the current language and its change event, parameters, right-to-left text and
// translated assets.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/runtime/Application.h"
#include "platform/engine/basics/Log.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/render/assets/Sprite.h"
#include "platform/render/SystemInfo.h"

using namespace engine;

namespace {

// OnlyEnglish has no entry in the Hebrew table, which makes it the term for testing the fallback.
const char* kEnglish = R"({"language": "English", "code": "en",
  "terms": {"Menu/Play": "Play", "Win/Reward": "You got {[COINS]} coins", "Level": "Level {0}",
            "Shop/Flag": "Sprites/flag_en", "OnlyEnglish": "fallback"}})";
const char* kHebrew = R"({"language": "Hebrew", "code": "he",
  "terms": {"Menu/Play": "שחק", "Win/Reward": "קיבלת {[COINS]} מטבעות", "Level": "שלב {0}",
            "Shop/Flag": "Sprites/flag_he"}})";
// Carries a region in its code, so a device set to another region of the same language can be
// matched against it.
const char* kPortuguese = R"({"language": "Portuguese", "code": "pt-PT", "terms": {"Menu/Play": "Jogar"}})";

// The manager's state is static and shared by all tests, so it is reset before and after each one.
// The store's lambdas hold `this`, hence the reset before the fixture goes away.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocalizationManager::Reset();
        saved.clear();
        LocalizationManager::SetLanguageStore([this] { return saved; }, [this](const std::string& c) { saved = c; });
        // Pins the device locale; otherwise the first language would depend on the machine running
        // the test.
        SystemInfo::SetDeviceLocale("en-US");
        ASSERT_TRUE(LocalizationManager::LoadFromJson(kEnglish, "en.json"));
        ASSERT_TRUE(LocalizationManager::LoadFromJson(kHebrew, "he.json"));
    }
    void TearDown() override {
        LocalizationManager::Reset();
        SystemInfo::ResetToHost();
    }
    // Takes the place of the persistent store and holds a language code, not a name: choosing
    // "Hebrew" writes "he".
    std::string saved;
};

TEST_F(LocalizationTest, TermSwitchesLanguageWithOneChangeEvent) {
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");
    EXPECT_EQ(LocalizationManager::GetTranslation("Menu/Play"), "Play");
    EXPECT_FALSE(LocalizationManager::IsRight2Left());
    int changes = 0;
    LocalizationManager::OnLocalizeEvent().Subscribe([&] {
        ++changes;
        EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "he") << "handlers see the new language";
    });

    ASSERT_TRUE(LocalizationManager::SetCurrentLanguage("Hebrew"));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(LocalizationManager::IsRight2Left());
    // The second argument asks for the right-to-left fix. Without it the text comes back in
    // reading order, as it stands in the table.
    EXPECT_EQ(LocalizationManager::GetTranslation("Menu/Play", false), "שחק");
    EXPECT_EQ(LocalizationManager::GetTranslation("Menu/Play", true), "קחש") << "fixed for left-to-right display";
    EXPECT_EQ(saved, "he");

    // A language can be chosen by code as well as by name. Choosing the current one succeeds but
    // raises no event.
    EXPECT_TRUE(LocalizationManager::SetCurrentLanguage("he"));
    EXPECT_EQ(changes, 1) << "the same language again raises nothing";
    LogCapture log;
    // An unknown language is refused, and the current one stays in place.
    EXPECT_FALSE(LocalizationManager::SetCurrentLanguage("Klingon"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "Hebrew");
    // The term is missing in Hebrew, so the English text is used.
    EXPECT_EQ(LocalizationManager::GetTranslation("OnlyEnglish"), "fallback");
    // The last argument reads from the named language without switching to it.
    EXPECT_EQ(LocalizationManager::GetTranslation("Menu/Play", false, 0, true, false, "en"), "Play");
}

TEST_F(LocalizationTest, ParametersInBothStylesAndRightToLeft) {
    // An empty optional means that this source does not know the name.
    LocalizationManager::AddParameterSource([](const std::string& name) -> std::optional<std::string> {
        if (name == "COINS") return "150";
        return std::nullopt;
    });
    EXPECT_EQ(LocalizationManager::GetTranslation("Win/Reward", true, 0, true, true), "You got 150 coins");
    // With the fifth argument off, the parameter marker stays in the text.
    EXPECT_EQ(LocalizationManager::GetTranslation("Win/Reward", true, 0, true, false), "You got {[COINS]} coins");
    EXPECT_EQ(LocalizationManager::Format(LocalizationManager::GetTranslation("Level"), {"7"}), "Level 7");

    LocalizationManager::SetCurrentLanguage("he");
    // The number keeps its reading order inside the reversed sentence.
    EXPECT_EQ(LocalizationManager::GetTranslation("Win/Reward", true, 0, true, true), "תועבטמ 150 תלביק");
    EXPECT_EQ(LocalizationManager::Format(LocalizationManager::GetTranslation("Level", false), {"12"}), "שלב 12");
    // The function passed in knows only OTHER; for COINS it returns nothing, and the value comes
    // from the source registered above.
    EXPECT_EQ(LocalizationManager::ApplyLocalizationParams("{[COINS]}/{[OTHER]}", [](const std::string& n) {
                  return n == "OTHER" ? std::optional<std::string>("x") : std::nullopt;
              }),
              "150/x");
    // A parameter naming a term shows that term's translation, unless localised ones are off.
    const auto play = [](const std::string&) { return std::optional<std::string>("Menu/Play"); };
    // The text stays in reading order although Hebrew is current: filling in parameters does not
    // apply the right-to-left fix.
    EXPECT_EQ(LocalizationManager::ApplyLocalizationParams("[{[BUTTON]}]", play), "[שחק]");
    EXPECT_EQ(LocalizationManager::ApplyLocalizationParams("[{[BUTTON]}]", play, false), "[Menu/Play]");
    EXPECT_EQ(LocalizationManager::ApplyLocalizationParams("{[open {[X]}"), "{[open {[X]}") << "unclosed stays";
}

// These functions work on the text passed to them, so no tables are loaded.
TEST(LocalizationText, ReversalFormatAndWrapping) {
    // Each line is reversed by itself and the line breaks keep their places, including one at the
    // end.
    EXPECT_EQ(LocalizationManager::ReverseText("abc\ndef"), "cba\nfed");
    EXPECT_EQ(LocalizationManager::ReverseText("אב\n"), "בא\n");
    // Plain reversal would give "y 5.21 )x(". Numbers are turned back and brackets mirrored, which
    // leaves "y 12.5 (x)".
    EXPECT_EQ(LocalizationManager::ApplyRTLfix("(x) 12.5 y"), "y 12.5 (x)");
    // With the last argument off, the digits are reversed like any other text.
    EXPECT_EQ(LocalizationManager::ApplyRTLfix("ab 12", 0, false), "21 ba");
    // Lines are broken at 5 characters in reading order and then reversed one by one. Reversing
    // first would put the opening words on the bottom line.
    EXPECT_EQ(LocalizationManager::ApplyRTLfix("aa bb cc", 5), "bb aa\ncc");
    // Rich-text tags survive: a pair trades places, a lone tag stays whole.
    EXPECT_EQ(LocalizationManager::ApplyRTLfix("<color=#f00>ab</color> c<br>"), "<br>c <color=#f00>ba</color>");
    // These angle brackets are not a tag, so they are mirrored like other brackets.
    EXPECT_EQ(LocalizationManager::ApplyRTLfix("a < b > c"), "c < b > a");
    const std::string broken = std::string("a\xE2\x82") + "b"; // a cut-off sequence survives
    // The two stray bytes begin a three-byte UTF-8 sequence. All 4 bytes must still be there after
    // the reversal.
    EXPECT_EQ(LocalizationManager::ReverseText(broken).size(), broken.size());

    // The arguments are already text, so the ":F2" part has no effect. Doubled braces become
    // single ones, and an index without an argument stays as written.
    EXPECT_EQ(LocalizationManager::Format("{0} of {1:F2} {{x}} {2}", {"a", "b"}), "a of b {x} {2}");
    EXPECT_EQ(LocalizationManager::Format("{", {}), "{");
    // An index too large for an integer is left as text.
    EXPECT_EQ(LocalizationManager::Format("{99999999999999999999}", {"a"}), "{99999999999999999999}");
}

TEST_F(LocalizationTest, FirstLanguageComesFromTheDeviceThenFromTheSavedChoice) {
    struct Case {
        const char* locale;
        const char* saved;
        const char* expected;
    };
    // In order: same language with a region; another region of the language; no match, so English;
    // a saved choice beats the device; a saved code with no table is ignored.
    const Case cases[] = {{"he-IL", "", "he"}, {"pt-BR", "", "pt-PT"}, {"de-DE", "", "en"}, {"de-DE", "he", "he"},
                          {"he-IL", "xx", "he"}};
    for (const Case& c : cases) {
        // Forgets the language picked in the previous pass, so each case chooses afresh.
        LocalizationManager::Reset();
        std::string store = c.saved;
        LocalizationManager::SetLanguageStore([&] { return store; }, [&](const std::string& v) { store = v; });
        ASSERT_TRUE(LocalizationManager::LoadFromJson(kEnglish));
        ASSERT_TRUE(LocalizationManager::LoadFromJson(kHebrew));
        ASSERT_TRUE(LocalizationManager::LoadFromJson(kPortuguese));
        SystemInfo::SetDeviceLocale(c.locale);
        // The locale was set after the tables were loaded, so loading must not settle the language
        // before this read.
        EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), c.expected) << c.locale << " saved '" << c.saved << "'";
    }
    EXPECT_EQ(LocalizationManager::GetAllLanguages(), (std::vector<std::string>{"English", "Hebrew", "Portuguese"}));
}

TEST(LocalizationStore, ChoiceIsKeptInTheDataFolder) {
    const auto folder = std::filesystem::temp_directory_path() / "qv_localization_test";
    // Removes what an earlier, interrupted run may have left, since a saved choice there would
    // change the result.
    std::filesystem::remove_all(folder);
    const std::string previous = Application::persistentDataPath();
    Application::SetPersistentDataPath(folder.string());
    LocalizationManager::Reset();
    ASSERT_TRUE(LocalizationManager::LoadFromJson(kEnglish));
    ASSERT_TRUE(LocalizationManager::LoadFromJson(kHebrew));
    SystemInfo::SetDeviceLocale("en-GB");
    LocalizationManager::SetCurrentLanguage("Hebrew");
    // Drops the state in memory. The device locale is English, so Hebrew below can come only from
    // the stored choice.
    LocalizationManager::Reset(); // a new start
    ASSERT_TRUE(LocalizationManager::LoadFromJson(kEnglish));
    ASSERT_TRUE(LocalizationManager::LoadFromJson(kHebrew));
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "Hebrew");
    LocalizationManager::Reset();
    // The data path is process-wide and has to be put back for the tests that follow.
    Application::SetPersistentDataPath(previous);
    SystemInfo::ResetToHost();
    std::filesystem::remove_all(folder);
}

TEST_F(LocalizationTest, TranslatedAssetsGoThroughTheResolver) {
    std::vector<std::string> asked;
    auto flag = std::make_shared<Sprite>();
    // The resolver gets the term's text as the path plus the name of the wanted type. It knows
    // only the Hebrew flag, so the English request gives null.
    LocalizationManager::SetAssetResolver([&](const std::string& path, const std::string& type) -> std::shared_ptr<Object> {
        asked.push_back(type + ":" + path);
        return path == "Sprites/flag_he" ? flag : nullptr;
    });
    LogCapture log;
    EXPECT_EQ(LocalizationManager::GetTranslatedObject<Sprite>("Shop/Flag"), nullptr);
    LocalizationManager::SetCurrentLanguage("he");
    EXPECT_EQ(LocalizationManager::GetTranslatedObject<Sprite>("Shop/Flag"), flag);
    EXPECT_EQ(LocalizationManager::GetTranslatedAssetPath("Shop/Flag"), "Sprites/flag_he") << "paths are never reversed";
    // The resolver ignores the type and returns the sprite here too; the typed getter turns the
    // mismatch into null.
    EXPECT_EQ(LocalizationManager::GetTranslatedObject<Texture2D>("Shop/Flag"), nullptr) << "wrong type";
    // Three entries for four calls: asking for the path alone does not reach the resolver.
    EXPECT_EQ(asked, (std::vector<std::string>{"Sprite:Sprites/flag_en", "Sprite:Sprites/flag_he", "Texture2D:Sprites/flag_he"}));
}

TEST_F(LocalizationTest, BrokenTablesAreReportedAndMissingTermsAreEmpty) {
    LogCapture log;
    // Three ways for a whole table to be refused: text that is not JSON, no language code, and
    // terms that are not an object.
    EXPECT_FALSE(LocalizationManager::LoadFromJson("{not json", "bad.json"));
    EXPECT_FALSE(LocalizationManager::LoadFromJson(R"({"terms": {}})", "nocode.json"));
    EXPECT_FALSE(LocalizationManager::LoadFromJson(R"({"code": "fr", "terms": []})", "list.json"));
    // One bad term does not cost the table: "A" is reported because its value is a number, while
    // "B" loads.
    EXPECT_TRUE(LocalizationManager::LoadFromJson(R"({"code": "fr", "enabled": false, "terms": {"A": 5, "B": "b"}})", "fr.json"));
    EXPECT_EQ(log.Count(LogLevel::Error, "bad.json"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "nocode.json"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "terms/A"), 1);
    // Disabled languages are left out unless the argument is false. The third one is the disabled
    // "fr"; its refused namesake above added nothing.
    EXPECT_EQ(LocalizationManager::GetAllLanguagesCode(), (std::vector<std::string>{"en", "he"}));
    EXPECT_EQ(LocalizationManager::GetAllLanguagesCode(false).size(), 3u);
    // A disabled language can still be read when its code is given.
    EXPECT_EQ(LocalizationManager::GetTranslation("B", false, 0, true, false, "fr"), "b");

    EXPECT_EQ(LocalizationManager::GetTranslation("No/Such"), "");
    EXPECT_EQ(LocalizationManager::GetTranslation("No/Such"), "");
    EXPECT_EQ(log.Count(LogLevel::Warning, "No/Such"), 1) << "reported once";
    std::string out = "stale";
    EXPECT_FALSE(LocalizationManager::TryGetTranslation("No/Such", out));
    // On failure the output is cleared, so a caller does not go on with an old value.
    EXPECT_EQ(out, "");

    LocalizationManager::Reset();
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "") << "no tables, no language";
    EXPECT_EQ(LocalizationManager::GetTranslation("Menu/Play"), "");
}

} // namespace
