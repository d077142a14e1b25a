/*
 * Exercises the storage layer against real files under the system's temporary folder. The fixture
 * points StorageFolders at a folder of its own and drops what SettingsStore and LegacyStore hold
 * in memory; the tests then write, break off or kill writes and read the results back from disk.
 * The configured folders, the loaded settings, the legacy cache and the AtomicFile interrupt hook
 * are process-wide state, so they are reset around the tests. The date parsing test at the end
 * needs no folder and stands apart from the fixture.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include "platform/engine/runtime/Application.h"
#include "platform/engine/basics/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/LegacyStore.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/StorageFolders.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A fresh data folder per test.
class StorageTest : public ::testing::Test {
protected:
    // The order matters: old files go first, then the folders are configured, and only then are
    // the stores reset, so that neither carries values over from the test before.
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("qv_storage_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run that died before TearDown may have left; a stale settings
        // file would break tests that expect missing keys.
        fs::remove_all(folder);
        std::string error;
        ASSERT_TRUE(StorageFolders::Configure((folder / "data").string(), (folder / "cache").string(), "", error))
            << error;
        SettingsStore::Reload();
        LegacyStore::ClearCache();
    }
    void TearDown() override {
        // The hook outlives the test that sets it. Clearing it here keeps a test that stopped at a
        // failed assertion from breaking the writes of the next one.
        AtomicFile::SetInterruptHookForTesting(nullptr);
        fs::remove_all(folder);
    }
    // Writes directly instead of through AtomicFile, so a test can plant any text, broken JSON
    // included. The temporary stream closes at the end of the statement, so the text is in the
    // file on return.
    void WriteData(const std::string& name, const std::string& text) {
        std::ofstream(fs::path(Application::persistentDataPath()) / name) << text;
    }
    fs::path folder;
};

// The result of Read is dropped, so a failed read shows only in the caller's comparison of the
// text.
std::string ReadFile(const fs::path& path) {
    std::string text;
    AtomicFile::Read(path.string(), text);
    return text;
}

} // namespace

TEST_F(StorageTest, FoldersAreCreatedAndPublished) {
    EXPECT_EQ(Application::persistentDataPath(), (folder / "data").string());
    EXPECT_TRUE(fs::is_directory(folder / "data"));
    EXPECT_TRUE(fs::is_directory(folder / "cache"));
    std::string error;
    // Configuring a second time moves the data folder of the running process. The streaming path
    // is published as given, though the test makes no such folder.
    ASSERT_TRUE(StorageFolders::Configure((folder / "other/").string(), (folder / "cache").string(), "/x/streaming", error));
    EXPECT_EQ(Application::persistentDataPath(), (folder / "other").string()) << "no trailing separator";
    EXPECT_EQ(Application::streamingAssetsPath(), "/x/streaming");
}

TEST_F(StorageTest, SettingsSurviveARestart) {
    EXPECT_FALSE(SettingsStore::HasKey("cons"));
    SettingsStore::SetInt("cons", 1);
    SettingsStore::SetFloat("volume", 0.35f);
    // The inner quotes check that the text is escaped on the way into the file and restored on the
    // way out.
    SettingsStore::SetString("name", "Ana \"A\"");
    SettingsStore::SetInt("gone", 5);
    SettingsStore::DeleteKey("gone");
    EXPECT_EQ(SettingsStore::GetInt("cons"), 1);
    ASSERT_TRUE(SettingsStore::Save());
    EXPECT_TRUE(fs::exists(SettingsStore::FilePath()));

    // Set after Save and before Reload, so it exists in memory alone; its absence below shows that
    // Reload drops memory and reads the file.
    SettingsStore::SetInt("unsaved", 3);
    SettingsStore::Reload(); // what a new process would see
    EXPECT_EQ(SettingsStore::GetInt("cons"), 1);
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat("volume"), 0.35f);
    EXPECT_EQ(SettingsStore::GetString("name"), "Ana \"A\"");
    EXPECT_FALSE(SettingsStore::HasKey("gone"));
    EXPECT_FALSE(SettingsStore::HasKey("unsaved"));
    // A key read as another type gives the default.
    EXPECT_EQ(SettingsStore::GetInt("volume", -1), -1);
    EXPECT_EQ(SettingsStore::GetString("cons", "d"), "d");

    // Saved and reloaded before the check, so the deletion has to reach the file and not just the
    // values in memory.
    SettingsStore::DeleteAll();
    ASSERT_TRUE(SettingsStore::Save());
    SettingsStore::Reload();
    EXPECT_FALSE(SettingsStore::HasKey("cons"));
}

TEST_F(StorageTest, CorruptSettingsFileStartsEmptyAndIsKept) {
    WriteData(SettingsStore::FileName, "{not json");
    // The capture has to exist before Reload, which is where the message is logged.
    LogCapture log;
    SettingsStore::Reload();
    EXPECT_FALSE(SettingsStore::HasKey("anything"));
    EXPECT_TRUE(log.Contains("is not valid JSON"));
    // The unreadable text must survive beside the settings file, under the same path with
    // ".corrupt" added.
    EXPECT_EQ(ReadFile(SettingsStore::FilePath() + ".corrupt"), "{not json");
}

TEST_F(StorageTest, AtomicWriteInterruptedBeforeTheRenameLeavesTheOldFileWhole) {
    const std::string path = (fs::path(Application::persistentDataPath()) / "save.quorvsave").string();
    ASSERT_TRUE(AtomicFile::Write(path, "old contents"));
    for (AtomicFile::Stage stage : {AtomicFile::Stage::TempWritten, AtomicFile::Stage::BeforeRename}) {
        // The hook returns false at the chosen stage and true at the other one; false makes Write
        // stop there and report failure, as if the process had been cut off at that point.
        AtomicFile::SetInterruptHookForTesting([stage](AtomicFile::Stage s) { return s != stage; });
        std::string error;
        EXPECT_FALSE(AtomicFile::Write(path, "new contents that never land", &error));
        EXPECT_EQ(ReadFile(path), "old contents");
    }
    // With the hook still set, the write below would be stopped as well.
    AtomicFile::SetInterruptHookForTesting(nullptr);
    ASSERT_TRUE(AtomicFile::Write(path, "new"));
    EXPECT_EQ(ReadFile(path), "new");
    // A leftover temporary file from the interrupted write does not disturb the next one.
    int files = 0;
    // Adds 1 for each regular file. Two writes were interrupted, yet at most one leftover may lie
    // beside the target, so leftovers cannot pile up.
    for (auto& entry : fs::directory_iterator(Application::persistentDataPath())) files += entry.is_regular_file();
    EXPECT_LE(files, 2);
    // The parent of this path is a regular file, so nothing can be created under it. The write
    // must fail, and a null error pointer is accepted.
    EXPECT_FALSE(AtomicFile::Write((folder / "data" / "save.quorvsave" / "x").string(), "into a file", nullptr));
}

// A process killed while it rewrites files, alone, in a pass or as one batch (every temporary
// file written before any is waited for or renamed), leaves each of them whole: the old version
// or the new one, never a mix or a cut.
TEST_F(StorageTest, AProcessKilledWhileWritingLeavesEveryFileOldOrNew) {
    constexpr int kFiles = 12;
    constexpr std::size_t kSize = 9000; // more than two pages, so a cut would show
    const fs::path data(Application::persistentDataPath());
    // One letter repeated kSize times, 'a' for round 0, 'b' for round 1 and 'a' again for round
    // 26, so a mix of two neighbouring rounds shows up as a second letter.
    auto version = [](int round) { return std::string(kSize, static_cast<char>('a' + round % 26)); };
    auto pathOf = [&data](int i) { return (data / ("Class" + std::to_string(i) + ".quorvsave")).string(); };
    enum class Mode { Alone, InPass, Batch };
    for (const Mode mode : {Mode::Alone, Mode::InPass, Mode::Batch}) {
        SCOPED_TRACE(mode == Mode::Alone ? "alone" : mode == Mode::InPass ? "in a pass" : "as a batch");
        // Gives every file a whole version before the first kill, so a short or missing file
        // afterwards can only come from a broken replacement.
        for (int i = 0; i < kFiles; ++i) ASSERT_TRUE(AtomicFile::Write(pathOf(i), version(0)));
        std::set<char> seen;
        for (int kill = 0; kill < 8; ++kill) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // The child must not leave this loop: if it did, it would go on as a second copy
                // of the test run and its TearDown would delete the folder under the parent.
                for (int round = 1;; ++round) {
                    const std::string bytes = version(round);
                    if (mode == Mode::Batch) {
                        std::vector<AtomicFile::Replacement> files;
                        for (int i = 0; i < kFiles; ++i) files.push_back({pathOf(i), bytes, false, {}});
                        // The outcomes are ignored in the child; the parent judges by the files
                        // alone.
                        AtomicFile::WriteAll(files);
                    } else if (mode == Mode::InPass) {
                        // Lives for one round, so its end, with the folder sync it stands for,
                        // falls inside the stretch that can be killed.
                        AtomicFile::FolderSyncPass pass;
                        for (int i = 0; i < kFiles; ++i) AtomicFile::Write(pathOf(i), bytes);
                    } else {
                        for (int i = 0; i < kFiles; ++i) AtomicFile::Write(pathOf(i), bytes);
                    }
                }
            }
            // Waits 3, 10, 17 and so on up to 52 ms, so the kills land at different points of the
            // writing.
            std::this_thread::sleep_for(std::chrono::milliseconds(3 + 7 * kill));
            ::kill(child, SIGKILL);
            int status = 0;
            // The files may be read only once the child is gone, or it could still be replacing
            // them.
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status));
            for (int i = 0; i < kFiles; ++i) {
                const std::string text = ReadFile(pathOf(i));
                // Stops the test on a wrong size, which also guards text[0] below against an empty
                // text.
                ASSERT_EQ(text.size(), kSize) << pathOf(i) << " after kill " << kill;
                EXPECT_EQ(text.find_first_not_of(text[0]), std::string::npos) << pathOf(i) << " is a mix";
                seen.insert(text[0]);
            }
        }
        // Without this the test could pass with every child killed before its first rename, as all
        // files would still hold 'a'.
        EXPECT_GT(seen.size(), 1u) << "the writer never got a file replaced before it was killed";
    }
}

// In a batch each file gets its own outcome: one whose rename or creation fails keeps its old
// version, reports why and leaves no temporary file, and the others land all the same.
TEST_F(StorageTest, ABatchReportsEachFileAndAFailureLeavesTheOldVersion) {
    const fs::path data(Application::persistentDataPath());
    const std::string first = (data / "a.quorvsave").string();
    const std::string blocked = (data / "b.quorvsave").string(); // a folder with a file in it: no rename over it
    // The parent of this path is the regular file written as first, so its temporary file cannot
    // be created.
    const std::string unreachable = (data / "a.quorvsave" / "under_a_file").string();
    const std::string last = (data / "sub" / "c.quorvsave").string(); // its folder is made
    ASSERT_TRUE(AtomicFile::Write(first, "old a"));
    fs::create_directories(blocked);
    std::ofstream(fs::path(blocked) / "inside") << "x";

    // Counts the process's open handles through /proc, so it needs Linux. The iterator's own
    // handle is counted too, but equally in each call, so comparisons hold.
    auto openFiles = [] {
        int count = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
        return count;
    };
    const int openBefore = openFiles();

    // The last entry repeats the first path. It is the later one that gets refused, so "new a"
    // must be what stays on disk.
    std::vector<AtomicFile::Replacement> files = {
        {first, "new a", false, {}},    {blocked, "new b", false, {}}, {unreachable, "new u", false, {}},
        {last, "new c", false, {}},     {first, "a again", false, {}},
    };
    EXPECT_FALSE(AtomicFile::WriteAll(files));
    struct Expect {
        bool ok;
        const char* error;
    };
    // Matched to files by index, so the two lists must keep the same order.
    const Expect expected[] = {{true, ""}, {false, "cannot replace"}, {false, "cannot create"}, {true, ""},
                               {false, "written twice"}};
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].path);
        EXPECT_EQ(files[i].ok, expected[i].ok) << files[i].error;
        EXPECT_NE(files[i].error.find(expected[i].error), std::string::npos) << files[i].error;
    }
    EXPECT_EQ(ReadFile(first), "new a");
    EXPECT_EQ(ReadFile(last), "new c");
    EXPECT_TRUE(fs::is_directory(blocked));
    // Recursive because one of the targets lies in the "sub" folder.
    for (const auto& entry : fs::recursive_directory_iterator(data))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path() << " left behind";

    // A batch inside a pass leaves the folder sync to the pass and reports the same way.
    AtomicFile::FolderSyncPass pass;
    // The pass stays open until the test ends, so the new contents have to be readable before its
    // folder sync.
    std::vector<AtomicFile::Replacement> again = {{first, "newer a", false, {}}, {last, "newer c", false, {}}};
    EXPECT_TRUE(AtomicFile::WriteAll(again));
    EXPECT_TRUE(again[0].ok && again[1].ok);
    EXPECT_EQ(ReadFile(first), "newer a");

    // The replaced versions are let go after the batch, off the writer's thread.
    for (int i = 0; i < 200 && openFiles() > openBefore; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above polls for up to 200 * 10 ms = 2 s. Fewer handles than at the start is fine;
    // more means some were not closed.
    EXPECT_LE(openFiles(), openBefore) << "a batch left handles open";
}

TEST_F(StorageTest, LegacyReaderGivesTypedValuesOrDefaults) {
    // The values are picked for their edges: 5000000000 is beyond the int limit of 2147483647, and
    // "gold" occurs only nested inside "balances".
    WriteData(LegacyStore::DefaultFile, R"({
        "is_audio_enabled": false,
        "IngameTimeSeconds": 12.5,
        "reward_button_level_number": 7,
        "big": 5000000000,
        "ratio": 0.1,
        "player": "Ana",
        "exit_time": "2024-03-01T10:20:30.5",
        "exit_utc": "2024-03-01T10:20:30+02:00",
        "exit_ticks": {"ticks": 638448852305000000},
        "levels": [1, 2, 3],
        "balances": {"gold": 10, "gems": 2}
    })");
    WriteData("currencies.json", R"({"gold": 99})");

    EXPECT_FALSE(LegacyStore::LoadBool("is_audio_enabled", true));
    EXPECT_FLOAT_EQ(LegacyStore::LoadFloat("IngameTimeSeconds", 0), 12.5f);
    EXPECT_EQ(LegacyStore::LoadInt("reward_button_level_number", 0), 7);
    EXPECT_DOUBLE_EQ(LegacyStore::LoadDouble("ratio", 0), 0.1);
    EXPECT_EQ(LegacyStore::LoadString("player", ""), "Ana");
    EXPECT_EQ(LegacyStore::LoadList<int>("levels", {}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ((LegacyStore::LoadMap<int>("balances", {})), (std::map<std::string, int>{{"gold", 10}, {"gems", 2}}));
    EXPECT_EQ(LegacyStore::LoadInt("gold", 0, "currencies.json"), 99);
    EXPECT_TRUE(LegacyStore::KeyExists("exit_time"));
    // Only top-level keys of the default file count; "gold" sits inside "balances" there and at
    // the top of another file.
    EXPECT_FALSE(LegacyStore::KeyExists("gold"));

    const LegacyDateTime exit = LegacyStore::LoadDateTime("exit_time", {});
    // Ticks are 100 ns units since 0001-01-01: 738945 days of 86400 s plus 37230.5 s (10:20:30.5)
    // make 63844885230.5 s, times 10^7.
    EXPECT_EQ(exit.ticks, 638448852305000000);
    EXPECT_EQ(exit.ToIso(), "2024-03-01T10:20:30.5000000");
    EXPECT_EQ(LegacyStore::LoadDateTime("exit_ticks", {}).ticks, exit.ticks);
    const LegacyDateTime utc = LegacyStore::LoadDateTime("exit_utc", {});
    EXPECT_EQ(utc.kind, LegacyDateTime::Kind::Utc);
    // The +02:00 offset is subtracted, 10:20:30 becoming 08:20:30, and the trailing Z marks the
    // value as UTC.
    EXPECT_EQ(utc.ToIso(), "2024-03-01T08:20:30.0000000Z");

    // Missing keys, missing files and values of another kind read as the default.
    LogCapture log;
    EXPECT_TRUE(LegacyStore::LoadBool("blood_enabled", true));
    EXPECT_EQ(LegacyStore::LoadInt("big", -1), -1);
    EXPECT_EQ(LegacyStore::LoadInt("player", 4), 4);
    EXPECT_EQ(LegacyStore::LoadDateTime("player", LegacyDateTime{42}).ticks, 42);
    EXPECT_EQ(LegacyStore::LoadInt("gold", 3, "nothing.json"), 3);
    // A name that climbs out of the data folder gives the default like a missing file does, but is
    // also logged.
    EXPECT_EQ(LegacyStore::LoadInt("gold", 3, "../outside.json"), 3);
    EXPECT_TRUE(log.Contains("must stay inside the data folder"));
}

TEST(LegacyDateTime, ParsesIsoTextsAndRefusesBrokenOnes) {
    struct Case {
        const char* text;
        bool ok;
        const char* iso;
    };
    // The time may be left out or follow a space, and fractions go down to one tick. 2000 is a
    // leap year and 2023 is not. The whole text has to match, so a bare dot or a stray letter at
    // the end is refused.
    const Case cases[] = {
        {"0001-01-01", true, "0001-01-01T00:00:00.0000000"},
        {"2000-02-29T23:59:59.9999999", true, "2000-02-29T23:59:59.9999999"},
        {"2024-12-31 08:00", true, "2024-12-31T08:00:00.0000000"},
        {"2023-02-29", false, ""},
        {"2024-13-01", false, ""},
        {"2024-01-01T25:00", false, ""},
        {"2024-01-01T10:00:00.", false, ""},
        {"2024-01-01X", false, ""},
        {"yesterday", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LegacyDateTime value;
        EXPECT_EQ(LegacyDateTime::Parse(c.text, value), c.ok);
        // Nothing is promised here about the value after a refused parse.
        if (c.ok) {
            EXPECT_EQ(value.ToIso(), c.iso);
        }
    }
}
