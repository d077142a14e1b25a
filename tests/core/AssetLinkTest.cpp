/*
 * Checks how a path loses its extension and how GUIDs are looked up in a text file named "guids"
 * under the streaming assets path. GuidUtils keeps what it loaded, or that loading failed, from
 * one lookup to the next. The fixture therefore resets it before and after each test, around a
 * temporary folder that stands in for the real path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/content/GuidUtils.h"
#include "core/content/PathUtils.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/basics/Log.h"

using namespace qv;

namespace {

// The cut is at the last dot of the whole string, folders included, so "dir.v2/file" becomes
// "dir". Without a dot the result is empty, not the input.
TEST(PathUtils, RemovePathExtensionTable) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a.b.c", "a.b"},   {"x.y.", "x"},        {".b", ""},        {"a", ""},
        {"", ""},           {"Screens/Menu.prefab", "Screens/Menu"}, {"dir.v2/file", "dir"},
        {"ab", ""},         {"a.bc", "a"},
    };
    for (const auto& c : cases) EXPECT_EQ(PathUtils::RemovePathExtension(c.in), c.out) << c.in;
}

class GuidMap : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("qv_guids_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        previous = engine::Application::streamingAssetsPath();
        engine::Application::SetStreamingAssetsPath(dir.string());
        GuidUtils::Reset();
    }
    void TearDown() override {
        engine::Application::SetStreamingAssetsPath(previous);
        GuidUtils::Reset();
        std::filesystem::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next lookup.
    void Write(const std::string& text) { std::ofstream(dir / "guids", std::ios::binary) << text; }
    std::filesystem::path dir;
    std::string previous;
};

TEST_F(GuidMap, LinesSplitAtThirtyTwoCharactersWithPathsTakenAsTheyAre) {
    const std::string a(32, 'a'), b(32, 'b'), c(32, 'c');
    // The blank line and "short" have fewer than 32 characters and are passed over without an
    // error.
    Write(a + "Assets/Resources/Screens/MenuScreen.prefab\n\n" + b + " Assets/With Space.png\n" + c + "\nshort\n");
    engine::LogCapture capture;
    EXPECT_EQ(GuidUtils::GuidToAssetPath(a), "Assets/Resources/Screens/MenuScreen.prefab");
    EXPECT_EQ(GuidUtils::GuidToAssetPath(b), " Assets/With Space.png");
    EXPECT_EQ(GuidUtils::GuidToAssetPath(c), "");
    // Tells a GUID listed with an empty path from an unknown one; both look up as "".
    EXPECT_TRUE(GuidUtils::GuidMap().count(c));
    EXPECT_EQ(GuidUtils::GuidToAssetPath(std::string(32, 'z')), "");
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
}

TEST_F(GuidMap, MissingFileIsLoggedOnceAndNotRetried) {
    engine::LogCapture capture;
    EXPECT_EQ(GuidUtils::GuidToAssetPath(std::string(32, 'a')), "");
    // The file exists now, but the failed load is remembered until Reset.
    Write(std::string(32, 'a') + "Assets/Resources/X.prefab\n");
    EXPECT_EQ(GuidUtils::GuidToAssetPath(std::string(32, 'a')), "");
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "GuidMapper.Error can't find file : "), 1);
    EXPECT_EQ(GuidUtils::GenerateGuid().size(), 36u);
}

} // namespace
