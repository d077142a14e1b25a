#include <gtest/gtest.h>
#include "QvSourceDir.h"
#include "app/RunQuorvalen.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

using qvtest::RunQuorvalen;
using Result = qvtest::QuorvalenResult;
fs::path Executable() { return qvtest::QuorvalenExecutable(); }

class ExecutableTest : public ::testing::Test {
public:
    void SetUp() override {
        if (!fs::exists(Executable())) GTEST_SKIP() << "quorvalen is not built";
        root = fs::temp_directory_path() /
               ("qv_app_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(fs::path(QV_SOURCE_DIR) / "content", root / "content", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root); }
    std::string Args(const std::string& extra = {}) {
        return "--headless --frames 30 --content " + (root / "content").string() + " --data " +
               (root / "data").string() + " --cache " + (root / "cache").string() + " " + extra;
    }
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root / "content" / relative) << text;
    }
    fs::path root;
};

} // namespace

TEST_F(ExecutableTest, RunsTheContentForTheRequestedFrames) {
    const Result result = RunQuorvalen(Args("--seed 7 --screen 720x1280"));
    EXPECT_EQ(result.code, 0) << result.output;
    EXPECT_NE(result.output.find("ran 30 frames"), std::string::npos) << result.output;
    EXPECT_TRUE(fs::is_directory(root / "data"));
}

TEST_F(ExecutableTest, BrokenContentStopsTheRunWithTheFileAndTheReason) {
    struct Case {
        const char* name;
        std::function<void(ExecutableTest&)> breakIt;
        const char* reason;
    };
    const Case cases[] = {
        {"broken JSON", [](ExecutableTest& t) { t.Write("Scenes/Game.scene.json", "{\"roots\": [}"); },
         "content/Scenes/Game.scene.json: not valid JSON"},
        {"missing scene",
         [](ExecutableTest& t) { fs::remove(t.root / "content" / "Scenes" / "Game.scene.json"); },
         "content/build.json: $.scenes[1]: missing scene file 'Scenes/Game.scene.json'"},
        {"missing asset",
         [](ExecutableTest& t) {
             t.Write("StreamingAssets/guids", "0123456789abcdef0123456789abcdefAssets/Resources/Prefabs/Gone.prefab\n");
         },
         "names a missing asset 'Assets/Resources/Prefabs/Gone.prefab'"},
        {"unknown component",
         [](ExecutableTest& t) {
             t.Write("Scenes/Loading.scene.json", R"({"roots": [{"name": "X", "components": [{"type": "Nope"}]}]})");
         },
         "content/Scenes/Loading.scene.json: $.roots[0].components[0]: unknown component class 'Nope'"},
        {"bad build value", [](ExecutableTest& t) { t.Write("build.json", R"({"scenes": "one"})"); },
         "content/build.json: $.scenes: expected a list, found a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root / "content");
        fs::copy(fs::path(QV_SOURCE_DIR) / "content", root / "content", fs::copy_options::recursive);
        c.breakIt(*this);
        const Result result = RunQuorvalen(Args());
        EXPECT_NE(result.code, 0) << result.output;
        EXPECT_EQ(result.output.rfind("quorvalen: ", 0), 0u) << result.output;
        EXPECT_NE(result.output.find(c.reason), std::string::npos) << result.output;
    }
    EXPECT_NE(RunQuorvalen("--headless --frames 1 --content " + (root / "nowhere").string()).code, 0);
    EXPECT_NE(RunQuorvalen(Args("--screen 12by7")).code, 0);
}
