#include <gtest/gtest.h>
#include "QvSourceDir.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The executable sits one folder above the test binaries.
fs::path Executable() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "quorvalen"; }

struct Result {
    int code = -1;
    std::string output;
};

Result RunQuorvalen(const std::string& arguments) {
    const std::string command = Executable().string() + " " + arguments + " 2>&1";
    Result result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    const int status = ::pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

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

// Leaving the game is a pause first (the save store writes on a pause, never on quit): the end
// of the requested frames and SIGTERM/SIGINT while the game runs both pause, then leave with 0.
TEST_F(ExecutableTest, LeavingPausesFirst) {
    const Result byFrames = RunQuorvalen(Args());
    EXPECT_EQ(byFrames.code, 0) << byFrames.output;
    const std::size_t paused = byFrames.output.find("paused before leaving");
    EXPECT_NE(paused, std::string::npos) << byFrames.output;
    EXPECT_LT(paused, byFrames.output.find("ran 30 frames")) << byFrames.output;

    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        // A frame count far beyond the load bounds the run should the signal never go.
        std::vector<std::string> args = {Executable().string(), "--headless", "--frames", "100000",
                                         "--content", (root / "content").string(), "--data", (root / "data").string(),
                                         "--cache", (root / "cache").string()};
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::dup2(pipeEnds[1], 1);
            ::dup2(pipeEnds[1], 2);
            ::close(pipeEnds[0]);
            ::close(pipeEnds[1]);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        FILE* out = ::fdopen(pipeEnds[0], "r");
        ASSERT_NE(out, nullptr);
        // The signal goes once the game scene has loaded, inside the player loop.
        std::string output;
        bool signalled = false;
        std::array<char, 4096> line;
        while (std::fgets(line.data(), line.size(), out)) {
            output += line.data();
            if (!signalled && output.find("Game Loaded") != std::string::npos) {
                ::kill(pid, signal);
                signalled = true;
            }
        }
        std::fclose(out);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(signalled) << output;
        ASSERT_TRUE(WIFEXITED(status)) << output;
        EXPECT_EQ(WEXITSTATUS(status), 0) << output;
        EXPECT_NE(output.find("paused before leaving"), std::string::npos) << output;
        EXPECT_NE(output.find("quorvalen: ran "), std::string::npos) << output;
    }
}
