#include <gtest/gtest.h>
#include "QvSourceDir.h"
#include "app/RunQuorvalen.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <span>
#include <vector>

#include <nlohmann/json.hpp>

#include "save/SaveContainer.h"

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
    // Starts the executable headless on the test's pack for `frames` frames, its output on the
    // returned stream; `inChild` runs in the child just before the exec.
    FILE* Spawn(const std::string& frames, pid_t& pid, const std::function<void()>& inChild = {}) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return nullptr;
        std::vector<std::string> args = {Executable().string(), "--headless", "--frames", frames,
                                         "--content", (root / "content").string(), "--data", (root / "data").string(),
                                         "--cache", (root / "cache").string()};
        pid = ::fork();
        if (pid < 0) return nullptr;
        if (pid == 0) {
            ::dup2(pipeEnds[1], 1);
            ::dup2(pipeEnds[1], 2);
            ::close(pipeEnds[0]);
            ::close(pipeEnds[1]);
            if (inChild) inChild();
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        return ::fdopen(pipeEnds[0], "r");
    }
    // Replaces the one occurrence of `from` in a content file.
    void Replace(const std::string& relative, const std::string& from, const std::string& to) {
        std::ifstream in(root / "content" / relative);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << relative << ": " << from;
        ASSERT_EQ(text.find(from, at + 1), std::string::npos) << relative << ": " << from << " is there twice";
        text.replace(at, from.size(), to);
        Write(relative, text);
    }
    // Replaces one value of build.json's time settings with the given JSON text.
    void SetTime(const std::string& key, const std::string& value) {
        std::ifstream in(root / "content" / "build.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto at = text.find("\"" + key + "\"");
        ASSERT_NE(at, std::string::npos) << key;
        const auto start = text.find(':', at) + 1;
        const auto end = text.find_first_of(",}", start);
        text.replace(start, end - start, " " + value);
        Write("build.json", text);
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
        // Hostile copies of the pack: each once crashed, hung or hid its reason.
        {"value nested 100,000 deep",
         [](ExecutableTest& t) {
             t.Write("Scenes/Loading.scene.json", R"({"roots": [{"name": "X", "transform": {"type": )" +
                                                      std::string(100000, '[') + std::string(100000, ']') + "}}]}");
         },
         "content/Scenes/Loading.scene.json: $.roots[0].transform.type: unknown transform class [[...]]"},
        {"huge time scale", [](ExecutableTest& t) { t.SetTime("timeScale", "1e30"); },
         "content/build.json: $.time.timeScale: 1e+30 is outside 0 to 100"},
        {"tiny fixed step", [](ExecutableTest& t) { t.SetTime("fixedDeltaTime", "1e-9"); },
         "content/build.json: $.time.fixedDeltaTime: 1e-09 is outside 0.0001 to 1"},
        {"negative maximum frame time", [](ExecutableTest& t) { t.SetTime("maximumDeltaTime", "-1"); },
         "content/build.json: $.time.maximumDeltaTime: -1 is outside 0.0001 to 10"},
        {"number beyond a double",
         [](ExecutableTest& t) { t.Write("Scenes/Game.scene.json", R"({"roots": [{"name": "X", "layer": 1e400}]})"); },
         "content/Scenes/Game.scene.json: not valid JSON: number overflow parsing '1e400'"},
        {"path that climbs out",
         [](ExecutableTest& t) {
             t.Write("Scenes/Loading.scene.json",
                     R"({"roots": [{"name": "X", "components": [{"type": "AudioSource", "clip": {"path": "../../build"}}]}]})");
         },
         "content/Scenes/Loading.scene.json: $.roots[0].components[0].clip: path 'Resources/../../build' climbs out "
         "with '..'"},
        {"link that leads outside",
         [](ExecutableTest& t) {
             std::ofstream(t.root / "outside.asset.json") << R"({"type": "Nope"})";
             fs::create_symlink(t.root / "outside.asset.json", t.root / "content" / "Resources" / "Configs" / "Evil.asset.json");
         },
         "content/Resources/Configs/Evil.asset.json: leads outside the content folder"},
        {"broken reference in a later scene",
         [](ExecutableTest& t) {
             t.Write("Scenes/Game.scene.json",
                     R"({"roots": [{"name": "X", "components": [{"type": "AudioSource", "clip": {"path": "Audio/Gone"}}]}]})");
         },
         "content/Scenes/Game.scene.json: $.roots[0].components[0].clip: missing asset 'Audio/Gone'"},
        {"tiny PNG declaring a huge picture",
         [](ExecutableTest& t) {
             // 69 bytes declaring 16384x16384 RGBA: decoding took a gigabyte before a pixel was read.
             const unsigned char png[] = {
                 0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
                 0x40, 0x00, 0x00, 0x00, 0x40, 0x00, 0x08, 0x06, 0x00, 0x00, 0x00, 0xa9, 0xc8, 0x10, 0x84, 0x00, 0x00, 0x00,
                 0x0c, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x60, 0x60, 0x00, 0x00, 0x00, 0x04, 0x00, 0x01, 0xf6,
                 0x17, 0x38, 0x55, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
             fs::create_directories(t.root / "content" / "Resources" / "Textures");
             fs::create_directories(t.root / "content" / "Resources" / "Sprites");
             std::ofstream(t.root / "content" / "Resources" / "Textures" / "Huge.png", std::ios::binary)
                 .write(reinterpret_cast<const char*>(png), sizeof png);
             t.Write("Resources/Sprites/Huge.sprite.json", R"({"texture": "Textures/Huge"})");
             // Reached from a later scene, through a reference in the short "Path/Name" form.
             t.Write("Scenes/Game.scene.json",
                     R"({"roots": [{"name": "X", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Huge"}]}]})");
         },
         "cannot decode PNG 'content/Resources/Textures/Huge.png': it declares 16384x16384 pixels"},
        // Packs that once loaded and then sat on the loading screen for ever with exit code 0.
        {"next scene past the scene list",
         [](ExecutableTest& t) { t.Replace("Scenes/Loading.scene.json", "\"_nextSceneIndex\": 1", "\"_nextSceneIndex\": 7"); },
         "content/Scenes/Loading.scene.json: $.roots[1].components[0]._nextSceneIndex: scene 7 is not in the scene list "
         "of build.json (2 scenes)"},
        {"game scene without its entry point",
         [](ExecutableTest& t) { t.Write("Scenes/Game.scene.json", R"({"roots": [{"name": "GameManager"}]})"); },
         "content/Scenes/Game.scene.json: no object holds a GameManager, the game scene's entry point"},
        {"level template without its level component",
         [](ExecutableTest& t) {
             // The catalogue's later level links a screen's template instead of a level's.
             t.Replace("Resources/Configs/Levels/Locations.asset.json", "00000000000000000000000000000406",
                       "0000000000000000000000000000010c");
         },
         "content/Resources/Screens/TutorialScreen.prefab.json: the template of level 'vault_core' of the catalogue "
         "'Locations' holds no level component (CommonLevel) on its root object"},
        // Once stopped with "The asset  in not Resource!!": no name, no GUID, no file.
        {"link to a GUID the map does not know",
         [](ExecutableTest& t) {
             t.Replace("Scenes/Loading.scene.json", "00000000000000000000000000000200", "0123456789abcdef0123456789abcdef");
         },
         "content/Scenes/Loading.scene.json: $.roots[1].components[0]._loadingContainers[0]._steps[0]._splashAsset."
         "AssetGuid: GUID 0123456789abcdef0123456789abcdef is not in the GUID map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root / "content");
        fs::copy(fs::path(QV_SOURCE_DIR) / "content", root / "content", fs::copy_options::recursive);
        c.breakIt(*this);
        const Result result = RunQuorvalen(Args());
        // One line, exit code 1: no crash, no hang, no pile of follow-up errors.
        EXPECT_EQ(result.code, 1) << result.output;
        EXPECT_EQ(result.output.rfind("quorvalen: ", 0), 0u) << result.output;
        EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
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
        // A frame count far beyond the load bounds the run should the signal never go.
        pid_t pid = -1;
        FILE* out = Spawn("100000", pid);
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

TEST_F(ExecutableTest, WithoutADisplayTheRunGoesOnHeadlessAndSaysWhyInOneLine) {
    // No display to talk to and no video driver named: SDL can open no window for a player.
    // (Thirty frames: the content finishes loading, so the run ends with nothing pending.)
    const std::string args = "--frames 30 --content " + (root / "content").string() + " --data " +
                             (root / "data").string() + " --cache " + (root / "cache").string();
    const Result result = RunQuorvalen(args, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(result.code, 0) << result.output;
    EXPECT_NE(result.output.find("ran 30 frames"), std::string::npos) << result.output;
    int displayLines = 0;
    std::size_t at = 0;
    while ((at = result.output.find("Display:", at)) != std::string::npos) {
        ++displayLines;
        ++at;
    }
    EXPECT_EQ(displayLines, 1) << result.output;
    EXPECT_NE(result.output.find("no display"), std::string::npos) << result.output;
}

TEST_F(ExecutableTest, AScreenshotNeedsAFrameToWriteAndAWindowToReadItFrom) {
    const std::string shot = (root / "shot.png").string();
    const Result noFrames = RunQuorvalen("--headless --content " + (root / "content").string() + " --data " +
                                         (root / "data").string() + " --screenshot " + shot);
    EXPECT_EQ(noFrames.code, 1) << noFrames.output;
    EXPECT_NE(noFrames.output.find("--screenshot needs --frames N"), std::string::npos) << noFrames.output;
    // Headless runs draw no pixels: the run says so instead of writing an empty picture.
    const Result headless = RunQuorvalen(Args("--screenshot " + shot));
    EXPECT_EQ(headless.code, 1) << headless.output;
    EXPECT_NE(headless.output.find("a screenshot needs a window"), std::string::npos) << headless.output;
    EXPECT_FALSE(fs::exists(shot));
}

// A SIGTERM that is already there when the executable starts (sent while a launcher held it
// blocked) once sat blocked for the whole run, or killed the run outright when it came before
// the handler: it now ends the run through the same pause and quit as later.
TEST_F(ExecutableTest, SignalBeforeTheHandlerStillPausesAndQuits) {
    pid_t pid = -1;
    FILE* out = Spawn("3000", pid, [] {
        sigset_t term;
        sigemptyset(&term);
        sigaddset(&term, SIGTERM);
        ::sigprocmask(SIG_BLOCK, &term, nullptr);
        ::kill(::getpid(), SIGTERM); // pending across exec, before any code of the executable runs
        ::alarm(240);                // a run that never hears of it is ended
    });
    ASSERT_NE(out, nullptr);
    std::string output;
    std::array<char, 4096> line;
    while (std::fgets(line.data(), line.size(), out)) output += line.data();
    std::fclose(out);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("paused before leaving"), std::string::npos) << output;
    EXPECT_EQ(output.find("ran 3000 frames"), std::string::npos) << output;
}

// A data folder nothing can be written to: every save of the run fails, and the run says so
// with a non-zero code after the save errors instead of ending as a success.
TEST_F(ExecutableTest, ARunWhoseEverySaveFailedEndsNonZero) {
    const fs::path data = root / "data";
    fs::create_directories(data);
    // Root writes through permissions; an immutable folder holds it back as well.
    const int fd = ::open(data.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    int flags = 0;
    const bool immutable = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                           (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (!immutable) fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    // Long enough for the game to reach its menu, which saves; the pause on leaving saves again.
    const Result result = RunQuorvalen("--headless --frames 300 --content " + (root / "content").string() + " --data " +
                                       data.string() + " --cache " + (root / "cache").string());
    if (immutable) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    } else {
        fs::permissions(data, fs::perms::owner_all);
    }
    ::close(fd);
    if (!immutable && ::geteuid() == 0) GTEST_SKIP() << "no way to make a folder unwritable for root here";
    EXPECT_NE(result.code, 0) << result.output;
    const std::size_t failedSave = result.output.find("not written");
    const std::size_t verdict = result.output.find("quorvalen: no save file could be written to " + data.string());
    ASSERT_NE(failedSave, std::string::npos) << result.output;
    ASSERT_NE(verdict, std::string::npos) << result.output;
    EXPECT_LT(failedSave, verdict) << result.output;
    EXPECT_NE(result.output.find("progress is lost"), std::string::npos) << result.output;
}

namespace {

nlohmann::json ReadSave(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto decoded = qv::SaveContainer::Decode(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!decoded.IsReadable()) return nullptr;
    return nlohmann::json::parse(*decoded.text, nullptr, false);
}

void WriteSave(const fs::path& file, const nlohmann::json& json) {
    const std::vector<std::uint8_t> bytes = qv::SaveContainer::Encode(json.dump());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()),
                                                                 static_cast<std::streamsize>(bytes.size()));
}

} // namespace

// A statistics file with no levels progress and a location index no play reaches used to send
// the start-up's back-fill of passed levels round the looping catalogue for ever, on every launch.
TEST_F(ExecutableTest, AnImpossibleSavedLocationIndexIsDamageNotAHang) {
    // Frames enough for the loading to end and the first save to be written, for a player who
    // accepted the privacy window on an earlier start (nobody taps here).
    fs::create_directories(root / "data");
    std::ofstream(root / "data" / "settings.json") << R"({"cons": {"int": 1}})";
    const std::string args = "--headless --frames 300 --content " + (root / "content").string() + " --data " +
                             (root / "data").string() + " --cache " + (root / "cache").string();
    ASSERT_EQ(RunQuorvalen(args).code, 0);
    const fs::path statistics = root / "data" / "CommonStatisticsManagerData.quorvsave";
    nlohmann::json saved = ReadSave(statistics);
    ASSERT_TRUE(saved.is_object()) << "the first launch writes the statistics";
    saved["LevelsProgress"] = nlohmann::json::object();
    saved["CurrentLocationIndex"] = std::numeric_limits<int>::max();
    saved["BattlesCount"] = {{"HasValue", true}, {"Value", 41}};
    WriteSave(statistics, saved);

    const Result damaged = RunQuorvalen(args, {}, 120);
    ASSERT_NE(damaged.code, 124) << "the launch hung";
    EXPECT_EQ(damaged.code, 0) << damaged.output;
    EXPECT_NE(damaged.output.find("CurrentLocationIndex 2147483647 is impossible"), std::string::npos)
        << damaged.output;
    const nlohmann::json after = ReadSave(statistics);
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(after["CurrentLocationIndex"], 0) << "back to its default";
    EXPECT_EQ(after["BattlesCount"]["Value"], 41) << "the rest of the file is kept";
}

// A deep link hands its value to the game once it is up: the configured key grants its reward,
// once, also over a second launch with the same link.
TEST_F(ExecutableTest, ADeepLinkGrantsItsRewardOnceOverTwoLaunches) {
    auto premium = [this] {
        std::ifstream in(root / "data" / "PremiumCurrencySaveData.quorvsave");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto at = text.find("\"Balance\":");
        return at == std::string::npos ? -1.0 : std::strtod(text.c_str() + at + 10, nullptr);
    };
    auto run = [this](const std::string& link) {
        return RunQuorvalen("--headless --frames 900 --content " + (root / "content").string() + " --data " +
                            (root / "data").string() + " --cache " + (root / "cache").string() + link);
    };
    // A player who accepted the privacy window on an earlier start (nobody taps here).
    fs::create_directories(root / "data");
    std::ofstream(root / "data" / "settings.json") << R"({"cons": {"int": 1}})";
    Result result = run("");
    ASSERT_EQ(result.code, 0) << result.output;
    const double before = premium();
    ASSERT_GE(before, 0);
    result = run(" --deep-link welcome_gift");
    ASSERT_EQ(result.code, 0) << result.output;
    EXPECT_DOUBLE_EQ(premium(), before + 5);
    result = run(" --deep-link welcome_gift");
    ASSERT_EQ(result.code, 0) << result.output;
    EXPECT_DOUBLE_EQ(premium(), before + 5) << "granted once";
    result = run(" --deep-link nothing_configured");
    ASSERT_EQ(result.code, 0) << result.output;
    EXPECT_DOUBLE_EQ(premium(), before + 5);
}
