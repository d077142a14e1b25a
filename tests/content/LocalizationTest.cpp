// The pack's localisation tables: English, a right-to-left language and one with a decimal
// comma load, share their terms, and every character of every term is in the pack's fonts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "QvSourceDir.h"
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

} // namespace
