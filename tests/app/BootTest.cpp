// The executable booting the content pack headless: from the loading scene through every
// start-up entity to the game scene and the Menu state, the saves written on the first
// launch and only read on the second.
#include <gtest/gtest.h>

#include <fstream>
#include "QvSourceDir.h"
#include "app/RunQuorvalen.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

fs::path Executable() { return qvtest::QuorvalenExecutable(); }

std::map<std::string, fs::file_time_type> SaveFiles(const fs::path& folder) {
    std::map<std::string, fs::file_time_type> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".quorvsave") files[entry.path().filename().string()] = entry.last_write_time();
    return files;
}

class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(Executable())) GTEST_SKIP() << "quorvalen is not built";
        root = fs::temp_directory_path() / ("qv_boot_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        // A player who accepted the privacy window on an earlier start: nobody taps in these runs
        // (the window itself: tests/content/PackConsentTest.cpp).
        fs::create_directories(root / "data");
        std::ofstream(root / "data" / "settings.json") << R"({"cons": {"int": 1}})";
    }
    void TearDown() override { fs::remove_all(root); }
    std::string Args() {
        return "--headless --frames 600 --content " + std::string(QV_SOURCE_DIR) + "/content --data " +
               (root / "data").string() + " --cache " + (root / "cache").string();
    }
    fs::path root;
};

TEST_F(BootTest, BootsThroughEveryStartupEntityToMenuAndKeepsTheSavesOnTheSecondLaunch) {
    const auto [code, output] = qvtest::RunQuorvalen(Args());
    ASSERT_EQ(code, 0) << output;
    EXPECT_NE(output.find("ran 600 frames"), std::string::npos) << output;
    // Both entry points report their entities; the game scene's report holds the scene load.
    EXPECT_NE(output.find("Loading warm up.\tWeight:1."), std::string::npos) << output;
    for (const char* entity : {"Common start", "Consent", "Advertisement", "Post advertisement", "Purchasing",
                               "Cloud services", "Local game"})
        EXPECT_NE(output.find(std::string(entity) + ".\tWeight:"), std::string::npos) << entity << "\n" << output;
    EXPECT_NE(output.find("Main scene loaded for time:"), std::string::npos) << output;
    EXPECT_NE(output.find("GameLoading: Menu reached"), std::string::npos) << output;
    // The first level comes from the content pack's catalogue: its first tutorial level.
    EXPECT_NE(output.find("CommonLevelsManager: built level 'training_basics' (number 1) of location 'Training'"),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
    EXPECT_EQ(output.find("still waits"), std::string::npos) << output;

    const auto first = SaveFiles(root / "data");
    EXPECT_FALSE(first.empty()) << "the first launch writes the save files";

    const auto [secondCode, secondOutput] = qvtest::RunQuorvalen(Args());
    ASSERT_EQ(secondCode, 0) << secondOutput;
    EXPECT_NE(secondOutput.find("GameLoading: Menu reached"), std::string::npos) << secondOutput;
    // The end of a run pauses the game, which saves; that the start writes nothing is checked
    // in process, where the run can be looked at before its end.
    EXPECT_EQ(SaveFiles(root / "data").size(), first.size()) << "the second launch keeps the same save files";
}

} // namespace
