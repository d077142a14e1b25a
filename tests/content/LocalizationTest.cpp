// The pack's localisation tables: English, a right-to-left language and one with a decimal
// comma load, share their terms, and every character of every term is in the pack's fonts.
// Every word on the pack's screens comes from a term that every table has.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "QvSourceDir.h"
#include "gameplay/GameContentFixture.h"
#include "gameplay/locks/screens/FinishLockScreen.h"
#include "gameplay/locks/screens/TimerUiComponent.h"
#include "platform/assets/Resources.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/ui/text/Font.h"

namespace {

namespace fs = std::filesystem;
const fs::path Tables = fs::path(QV_SOURCE_DIR) / "content" / "Resources" / "Localization";

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Code points of UTF-8 text; a broken sequence gives U+FFFD, which no table should hold.
std::u32string Decode(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

class PackTables : public ::testing::Test {
protected:
    void SetUp() override {
        engine::LocalizationManager::Reset();
        // The choice of language stays in the test.
        engine::LocalizationManager::SetLanguageStore([] { return std::string(); }, [](const std::string&) {});
    }
    void TearDown() override { engine::LocalizationManager::Reset(); }
};

TEST_F(PackTables, TheThreeLanguagesLoadWithTheSameTerms) {
    std::map<std::string, std::set<std::string>> terms;
    for (const char* name : {"English", "Hebrew", "German"}) {
        const std::string text = Read(Tables / (std::string(name) + ".json"));
        ASSERT_TRUE(engine::LocalizationManager::LoadFromJson(text, name)) << name;
        const nlohmann::json table = nlohmann::json::parse(text);
        for (const auto& [term, value] : table["terms"].items()) terms[name].insert(term);
    }
    EXPECT_EQ(terms["Hebrew"], terms["English"]);
    EXPECT_EQ(terms["German"], terms["English"]);
    ASSERT_TRUE(engine::LocalizationManager::SetCurrentLanguage("he"));
    EXPECT_TRUE(engine::LocalizationManager::IsRight2Left());
    EXPECT_NE(engine::LocalizationManager::GetTranslation("Menu/Play", false), "Tap to play");
    ASSERT_TRUE(engine::LocalizationManager::SetCurrentLanguage("de"));
    EXPECT_FALSE(engine::LocalizationManager::IsRight2Left());
    EXPECT_NE(engine::LocalizationManager::GetTranslation("Game/Speed").find(','), std::string::npos)
        << "the decimal comma of the German table";
}

TEST_F(PackTables, EveryCharacterOfEveryTermIsInTheFonts) {
    const fs::path fonts = fs::path(QV_SOURCE_DIR) / "content" / "Resources" / "Fonts";
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        const std::shared_ptr<engine::Font> font = engine::Font::LoadFromFile((fonts / file).string());
        ASSERT_TRUE(font) << file;
        for (const auto& entry : fs::directory_iterator(Tables)) {
            const nlohmann::json table = nlohmann::json::parse(Read(entry.path()));
            for (const auto& [term, value] : table["terms"].items())
                for (char32_t cp : Decode(value.get<std::string>()))
                    EXPECT_TRUE(font->HasCharacter(cp))
                        << file << " lacks U+" << std::hex << static_cast<unsigned>(cp) << " of " << term << " in "
                        << entry.path().filename();
        }
    }
}

// Whether a text shows a word: a letter outside the "{0:00}" placeholders of a format. Digits,
// punctuation and symbols read the same in every language.
bool HasWord(const std::string& text) {
    int depth = 0;
    for (char32_t cp : Decode(text)) {
        if (cp == U'{') ++depth;
        if (cp == U'}' && depth > 0) --depth;
        if (depth > 0) continue;
        const bool letter = (cp >= U'A' && cp <= U'Z') || (cp >= U'a' && cp <= U'z') ||
                            (cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7) || (cp >= 0x370 && cp <= 0x52F) ||
                            (cp >= 0x590 && cp <= 0x5FF) || (cp >= 0x600 && cp <= 0x6FF);
        if (letter) return true;
    }
    return false;
}

using TermTables = std::map<std::string, std::set<std::string>>;

TermTables PackTerms() {
    TermTables tables;
    for (const auto& entry : fs::directory_iterator(Tables)) {
        const nlohmann::json table = nlohmann::json::parse(Read(entry.path()));
        for (const auto& [term, value] : table["terms"].items()) tables[entry.path().stem().string()].insert(term);
    }
    return tables;
}

// What is wrong with the texts of one screen file: a text that shows a word and is driven by no
// term, a term that some table lacks. A text is driven by the localisation wrapper whose "_text"
// names it, with its term in "_defaultText".
std::vector<std::string> TextsWithoutTerms(const nlohmann::json& screen, const TermTables& tables) {
    std::map<long long, std::string> termOf;  // text id -> term
    std::vector<std::pair<std::string, const nlohmann::json*>> texts;
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& object,
                                                                              const std::string& path) {
        static const nlohmann::json none = nlohmann::json::array();
        const std::string here = path + "/" + object.value("name", "?");
        // References into the screen itself: the texts are kept by pointer.
        for (const nlohmann::json& c : object.contains("components") ? object.at("components") : none) {
            if (c.value("type", "") == "Text") texts.emplace_back(here, &c);
            if (c.value("type", "") == "TextUniversal" && c.contains("_text") && c["_text"].contains("ref"))
                termOf[c["_text"]["ref"].get<long long>()] = c.value("_defaultText", "");
        }
        for (const nlohmann::json& child : object.contains("children") ? object.at("children") : none) walk(child, here);
    };
    walk(screen["root"], "");
    std::vector<std::string> problems;
    for (const auto& [path, text] : texts) {
        const auto term = termOf.find(text->value("id", -1LL));
        if (term == termOf.end() || term->second.empty()) {
            if (HasWord(text->value("text", ""))) problems.push_back(path + ": \"" + text->value("text", "") + "\" has no term");
            continue;
        }
        for (const auto& [table, terms] : tables)
            if (!terms.contains(term->second)) problems.push_back(path + ": " + term->second + " is not in " + table);
    }
    return problems;
}

// A fixture screen with one fault of each kind, and texts that need no term.
TEST(ScreenTexts, AWordWithoutATermOrATermMissingFromATableIsFound) {
    const TermTables tables = {{"English", {"Lock/Skip", "Menu/Play"}}, {"Hebrew", {"Lock/Skip"}}};
    const nlohmann::json screen = nlohmann::json::parse(R"({"root": {"id": 1, "name": "Probe", "components": [],
      "children": [
        {"id": 2, "name": "Skip", "components": [{"type": "Text", "id": 3, "text": "Skip"}]},
        {"id": 4, "name": "Play", "components": [{"type": "Text", "id": 5, "text": "Tap to play"},
                                                  {"type": "TextUniversal", "id": 6, "_text": {"ref": 5}, "_defaultText": "Menu/Play"}]},
        {"id": 7, "name": "Fine", "components": [{"type": "Text", "id": 8, "text": "Skip"},
                                                  {"type": "TextUniversal", "id": 9, "_text": {"ref": 8}, "_defaultText": "Lock/Skip"}]},
        {"id": 10, "name": "Timer", "components": [{"type": "Text", "id": 11, "text": "{0:F1}: 12:30 \u2714"}]},
        {"id": 12, "name": "Hebrew", "components": [{"type": "Text", "id": 13, "text": "\u05d3\u05dc\u05d2"}]},
        {"id": 14, "name": "German", "components": [{"type": "Text", "id": 15, "text": "\u00dc"}]}]}})");
    EXPECT_EQ(TextsWithoutTerms(screen, tables),
              (std::vector<std::string>{"/Probe/Skip: \"Skip\" has no term", "/Probe/Play: Menu/Play is not in Hebrew",
                                        "/Probe/Hebrew: \"\u05d3\u05dc\u05d2\" has no term",
                                        "/Probe/German: \"\u00dc\" has no term"}));
}

TEST(ScreenTexts, EveryWordOnThePacksScreensComesFromATermOfEveryTable) {
    const TermTables tables = PackTerms();
    ASSERT_EQ(tables.size(), 3u);
    int screens = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(QV_SOURCE_DIR) / "content" / "Resources" / "Screens")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        ++screens;
        for (const std::string& problem : TextsWithoutTerms(nlohmann::json::parse(Read(entry.path())), tables))
            ADD_FAILURE() << entry.path().filename().string() << problem;
    }
    EXPECT_GT(screens, 10);
}

// The game screen's info texts come from configuration assets: each names a term of every table
// (the panel's localised text shows its translation).
TEST(ScreenTexts, EveryInfoTextOfTheGameScreenIsATermOfEveryTable) {
    const TermTables tables = PackTerms();
    int texts = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(QV_SOURCE_DIR) / "content" / "Resources" / "Configs")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const nlohmann::json asset = nlohmann::json::parse(Read(entry.path()));
        if (asset.value("type", "") != "GameScreenInfoTextSettings") continue;
        ++texts;
        const std::string term = asset.value("Text", "");
        for (const auto& [table, terms] : tables)
            EXPECT_TRUE(terms.contains(term)) << entry.path().filename() << ": \"" << term << "\" is not in " << table;
    }
    EXPECT_GT(texts, 0) << "the refusing key-card door has its text";
}

// Texts the screens write themselves, as they stand: the lock countdown's format and the lock
// result. Read from the loaded screens, so a value left to its default in code counts too.
class PackScreenFormats : public qvtest::GameContentFixture {};

TEST_F(PackScreenFormats, TextsTheLockScreensWriteHoldNoWord) {
    for (const char* name : {"SimpleLockScreen", "ElectroLockScreen", "FingerprintLockScreen"}) {
        auto screen = engine::Resources::Load<engine::GameObject>(std::string("Screens/") + name);
        ASSERT_NE(screen, nullptr) << name;
        const auto timers = screen->GetComponentsInChildren<qv::TimerUiComponent>(true);
        ASSERT_EQ(timers.size(), 1u) << name;
        EXPECT_FALSE(HasWord(timers[0]->_gameTime)) << name << ": " << timers[0]->_gameTime;
    }
    auto finish = engine::Resources::Load<qv::FinishLockScreen>("Screens/FinishLockScreen");
    ASSERT_NE(finish, nullptr);
    const std::shared_ptr<engine::Font> font =
        engine::Font::LoadFromFile((fs::path(QV_SOURCE_DIR) / "content" / "Resources" / "Fonts" / "DejaVuSans.ttf").string());
    ASSERT_TRUE(font);
    for (const std::string& text : {finish->_winText, finish->_loseText}) {
        EXPECT_FALSE(text.empty());
        EXPECT_FALSE(HasWord(text)) << text;
        for (char32_t cp : Decode(text)) EXPECT_TRUE(font->HasCharacter(cp)) << std::hex << static_cast<unsigned>(cp);
    }
}

} // namespace
