/*
 * Runs the save store on a folder of real files through installs, launches, saves, failures and
 * interrupted writes, and checks the files' text, the fields in memory and the order of the hooks.
 * The first Instance call of a test is its first launch; Relaunch starts the next one on the same
 * files. Many test fields are class-wide and outlive a store, so the fixture sets them back to
 * known values. Failed writes are made by putting a folder where a file belongs, or by an
 * AtomicFile hook that stops a write at a chosen stage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "core/singletons/MainGameComponent.h"
#include "platform/engine/runtime/Application.h"
#include "platform/storage/AtomicFile.h"
#include "save/ChangeableValueSave.h"
#include "save/QuorvalenSave.h"
#include "save/SaveDataBuilder.h"
#include "support/SaveFolderFixture.h"

namespace fs = std::filesystem;
using namespace qv;

namespace {

// Hook calls in the order they came. Relaunch empties the list just before the store starts, so
// afterwards it holds the calls of that one launch.
std::vector<std::string> g_hooks;

class BaseTestSaveData : public QuorvalenSaveData {
public:
    int _shared = 1;      // saved, declared in the base
    int _hiddenName = 2;  // the derived class declares the same name: the derived one wins
    static int BaseStatic; // a base's class-wide field is not saved by the derived class
};
int BaseTestSaveData::BaseStatic = 0;

// Has one field for each saving rule: class-wide, non-public, observable, hidden from the base,
// and unmarked. Its hooks record themselves in g_hooks.
class LevelTestSaveData : public BaseTestSaveData {
public:
    static int Coins;
    static int PrivateCounter; // registered as non-public: never saved
    ChangeableValue<int> _completed;
    int _hiddenName = 20;
    int _notSaved = 5;

    // A bool goes through to_string as a number, so the entry reads "create first=1" when no
    // readable file was found for the class and "create first=0" when one was loaded.
    void Create() override { g_hooks.push_back("create first=" + std::to_string(IsFirstCreate())); }
    void LoadFinish() override { g_hooks.push_back("loaded"); }
    void SaveMigrate() override { g_hooks.push_back("migrate"); }
    void SaveApplicationUpdate(const AppVersion& a, const AppVersion& b) override {
        g_hooks.push_back("update " + a.Version() + "->" + b.Version());
    }
};
int LevelTestSaveData::Coins = 0;
int LevelTestSaveData::PrivateCounter = 0;

// _hiddenName is registered here and again in the derived class, so the derived class's field list
// meets the same name twice and has to choose one.
QV_SAVE_DATA(BaseTestSaveData, QuorvalenSaveData)
    .Field("_shared", &BaseTestSaveData::_shared)
    .Field("_hiddenName", &BaseTestSaveData::_hiddenName)
    .Static("BaseStatic", &BaseTestSaveData::BaseStatic);
// The false marks PrivateCounter as non-public, and FieldNone leaves _notSaved without the save
// mark. Either is enough to keep a field out of the file.
QV_SAVE_DATA(LevelTestSaveData, BaseTestSaveData)
    .Static("Coins", &LevelTestSaveData::Coins)
    .Static("PrivateCounter", &LevelTestSaveData::PrivateCounter, false)
    .Field("_completed", &LevelTestSaveData::_completed)
    .Field("_hiddenName", &LevelTestSaveData::_hiddenName)
    .Field("_notSaved", &LevelTestSaveData::_notSaved, engine::FieldNone);

// Holds floating-point fields, alone and in a list, for the test of non-finite numbers. Gems is a
// plain neighbour that must still load when the others are refused.
class WalletTestSaveData : public QuorvalenSaveData {
public:
    static double Balance;
    static float Rate;
    static std::vector<double> History;
    static int Gems;
};
double WalletTestSaveData::Balance = 0;
// Starts at 1 and not 0, so a test can tell a kept default from a value that was read as zero.
float WalletTestSaveData::Rate = 1;
std::vector<double> WalletTestSaveData::History{};
int WalletTestSaveData::Gems = 0;

QV_SAVE_DATA(WalletTestSaveData, QuorvalenSaveData)
    .Static("Balance", &WalletTestSaveData::Balance)
    .Static("Rate", &WalletTestSaveData::Rate)
    .Static("History", &WalletTestSaveData::History)
    .Static("Gems", &WalletTestSaveData::Gems);

// Every test begins as version 1.9 with no hook calls recorded. The store does not start in SetUp
// but at the test's first Instance call, so a test can prepare things before it.
class SaveStore : public qvtest::SaveFolderFixture {
protected:
    SaveStore() : SaveFolderFixture("qv_save") {}
    void SetUp() override {
        SaveFolderFixture::SetUp();
        engine::Application::SetVersion("1.9");
        g_hooks.clear();
    }
    void TearDown() override {
        SaveFolderFixture::TearDown();
        // The hook is global and some tests leave theirs installed, so it is taken off here to
        // keep it from counting or stopping the writes of a later test.
        engine::AtomicFile::SetInterruptHookForTesting(nullptr);
    }
    // Without this a test could find the 42 it had set itself still in Coins and take it for a
    // value read from the file. The values match the definitions above, with Rate at 1.
    void ResetStatics() override {
        LevelTestSaveData::Coins = 0;
        LevelTestSaveData::PrivateCounter = 0;
        BaseTestSaveData::BaseStatic = 0;
        WalletTestSaveData::Balance = 0;
        WalletTestSaveData::Rate = 1;
        WalletTestSaveData::History.clear();
        WalletTestSaveData::Gems = 0;
    }
    // A new process of the given version on the same folder.
    QuorvalenSave* Relaunch(const std::string& version) {
        // The version has to be set before the store starts, because the start compares it with
        // the saved one to decide on the update hook.
        engine::Application::SetVersion(version);
        SaveFolderFixture::Relaunch();
        // Cleared before Instance, not after it: the load, create and update hooks run inside that
        // call, and a later clear would lose them.
        g_hooks.clear();
        return QuorvalenSave::Instance();
    }
    // A file is named after the type's registered name, which for the store's own classes includes
    // dots, as in "Quorvalen.Save.OwnQuorvalenSaveData.quorvsave".
    std::string FileOf(const std::string& fullName) const { return (folder / (fullName + ".quorvsave")).string(); }
    // Both test classes saved holding 10, then changed to 11 in memory.
    static void SaveTensThenSetElevens(QuorvalenSave* store) {
        store->GetData<BaseTestSaveData>()->_shared = 10;
        LevelTestSaveData::Coins = 10;
        // A failed ASSERT only returns from this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(store->SaveAll());
        store->GetData<BaseTestSaveData>()->_shared = 11;
        LevelTestSaveData::Coins = 11;
    }
};

TEST_F(SaveStore, FieldListFollowsTheMarkerAndNearestDeclarationRules) {
    auto* store = QuorvalenSave::Instance();
    const auto& infos = store->Infos();
    // The list holds an entry for each registered save class, so the one under test is looked up
    // by its type name.
    auto it = std::find_if(infos.begin(), infos.end(), [](auto& i) { return i.Type->name == "LevelTestSaveData"; });
    ASSERT_NE(it, infos.end());
    std::vector<std::string> names;
    for (auto* f : it->Fields) names.push_back(f->name);
    // Own fields come first, then inherited ones. PrivateCounter is missing as non-public,
    // _notSaved as unmarked and BaseStatic as a class-wide field of the base, while _hiddenName
    // appears once.
    EXPECT_EQ(names, (std::vector<std::string>{"Coins", "_completed", "_hiddenName", "_shared"}));
    // The derived "_hiddenName" (20) is the one written.
    EXPECT_EQ(SavedText("LevelTestSaveData"), R"({"Coins":0,"_completed":{"HasValue":false,"Value":0},"_hiddenName":20,"_shared":1})");
}

TEST_F(SaveStore, FreshInstallMigratesAndWritesEveryFile) {
    auto* store = QuorvalenSave::Instance();
    // Nothing was saved in the folder before, so the start counts as a migration, stamps the
    // current version and writes all files without a SaveAll from the test.
    EXPECT_TRUE(store->IsMigrationLaunch());
    EXPECT_EQ(OwnQuorvalenSaveData::SaveVersion, "1.9");
    // No "loaded" entry, since there was no file to read. Creation comes before migration, so
    // SaveMigrate can work on an object that has been set up.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"create first=1", "migrate"}));
    EXPECT_TRUE(store->GetData<LevelTestSaveData>()->IsFirstCreate());
    // A class with no saved fields still gets a file, holding an empty object.
    EXPECT_EQ(SavedText("Quorvalen.Save.QuorvalenSaveData"), "{}");
    EXPECT_EQ(SavedText("Quorvalen.Save.OwnQuorvalenSaveData"), R"({"SaveVersion":"1.9"})");
    EXPECT_EQ(store->GetData<BaseTestSaveData>() != nullptr, true);
    EXPECT_EQ(store->GetData<QuorvalenSaveData>() != nullptr, true);
}

TEST_F(SaveStore, SecondLaunchReadsEverythingAndWritesNothing) {
    auto* store = QuorvalenSave::Instance();
    LevelTestSaveData::Coins = 42;
    // The value matters for the time check below: an observable saved without a value reads back
    // holding one, its text then differs, and the next launch would rewrite the file.
    store->GetData<LevelTestSaveData>()->_completed.SetValue(7);
    store->SaveAll();
    const auto stamp = fs::last_write_time(FileOf("LevelTestSaveData"));

    store = Relaunch("1.9");
    EXPECT_FALSE(store->IsMigrationLaunch());
    EXPECT_EQ(LevelTestSaveData::Coins, 42);
    EXPECT_EQ(store->GetData<LevelTestSaveData>()->_completed.Value(), 7);
    // On a launch with a file the fields are loaded before Create runs, so Create already sees the
    // saved values.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"loaded", "create first=0"}));
    // An unchanged write time shows that the launch did not write the file again, even with the
    // same text.
    EXPECT_EQ(fs::last_write_time(FileOf("LevelTestSaveData")), stamp);
}

TEST_F(SaveStore, VersionUpdatesCompareNumbers) {
    QuorvalenSave::Instance();
    // As text "1.10" sorts before "1.9"; as numbers 10 is greater than 9, so this launch is an
    // update.
    auto* store = Relaunch("1.10");
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"loaded", "create first=0", "update 1.9->1.10"}));
    EXPECT_EQ(OwnQuorvalenSaveData::SaveVersion, "1.10");
    (void)store;
    Relaunch("1.10.0");
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"loaded", "create first=0"})) << "1.10.0 is not newer than 1.10";
    Relaunch("1.2");
    // The 1.2 launch reads the version from the file, so this also shows that the 1.10.0 launch
    // before it had left "1.10" there.
    EXPECT_EQ(OwnQuorvalenSaveData::SaveVersion, "1.10") << "an older application changes nothing";
}

TEST_F(SaveStore, PauseWritesAfterTheExitSubscribersAndQuitWritesNothing) {
    auto* store = QuorvalenSave::Instance();
    // The subscriber changes the field during the event, so the 99 can reach the file on pause
    // only if the event is raised before the class's text is made.
    store->OnExitSavingEvent.Subscribe([] { LevelTestSaveData::Coins = 99; });
    Frames(1);
    engine->NotifyPause(true);
    Frames(1);
    EXPECT_NE(SavedText("LevelTestSaveData").find(R"("Coins":99)"), std::string::npos);
    LevelTestSaveData::Coins = 5;
    engine->NotifyPause(false);
    Frames(1);
    engine->NotifyQuit();
    EXPECT_NE(SavedText("LevelTestSaveData").find(R"("Coins":99)"), std::string::npos);
}

TEST_F(SaveStore, AFailedWriteOfOneClassLeavesTheOthersWrittenAndIsReportedWithItsReason) {
    auto* store = QuorvalenSave::Instance();
    fs::remove(FileOf("LevelTestSaveData"));
    // The folder appears while the store is running. It makes the write fail and is not moved
    // aside, unlike a folder that was already there at the start.
    fs::create_directories(FileOf("LevelTestSaveData")); // cannot be replaced by a file
    LevelTestSaveData::Coins = 3;
    OwnQuorvalenSaveData::SaveVersion = "1.9";
    engine::LogCapture capture;
    EXPECT_FALSE(store->SaveAll());
    EXPECT_FALSE(store->Save<LevelTestSaveData>());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Can't save. NO SPACE!"), 0) << "the disk is not full";
    // Two reports, one from SaveAll and one from the single Save, which shows that a failed class
    // is tried again each time and not skipped.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "LevelTestSaveData not written: cannot replace"), 2);
    EXPECT_EQ(SavedText("Quorvalen.Save.OwnQuorvalenSaveData"), R"({"SaveVersion":"1.9"})");
    // BaseStatic comes first although it was registered last: class-wide fields are written before
    // the object's own. The base class saves its own _hiddenName, 2.
    EXPECT_EQ(SavedText("BaseTestSaveData"), R"({"BaseStatic":0,"_shared":1,"_hiddenName":2})");
    EXPECT_TRUE(store->Save<BaseTestSaveData>());
    // The folder is empty, so a plain remove clears it, and the next pass succeeds.
    fs::remove(FileOf("LevelTestSaveData"));
    EXPECT_TRUE(store->SaveAll());
}

TEST_F(SaveStore, ThrowingPreSavingSubscriberStillLetsEveryFileBeWritten) {
    auto* store = QuorvalenSave::Instance();
    // A pass skips classes whose text and file are unchanged. With the files gone each class has
    // to be written, and the subscribers throw in the middle of real work.
    for (const auto& info : store->Infos()) fs::remove(info.FilePath);
    store->OnPreSavingEvent.Subscribe([](IQuorvalenSaveData*) { throw std::runtime_error("subscriber"); });
    store->OnAllPreSavingEvent.Subscribe([] { throw std::runtime_error("subscriber"); });
    engine::LogCapture capture;
    EXPECT_TRUE(store->SaveAll());
    for (const auto& info : store->Infos()) EXPECT_TRUE(fs::is_regular_file(info.FilePath)) << info.FilePath;
}

// The store's own file holds only the version; when it is damaged the other files still hold
// the player's data, and the start must not take that for a fresh install.
TEST_F(SaveStore, DamagedVersionFileIsNoFreshInstallAndResetsNothing) {
    // Five ways to lose the version: an empty file, one cut in half, foreign bytes, a folder in
    // its place, and no file at all.
    const std::function<void(const std::string&)> damages[] = {
        [](const std::string& path) { std::ofstream(path, std::ios::binary | std::ios::trunc); },
        [](const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2); },
        [](const std::string& path) { std::ofstream(path, std::ios::binary | std::ios::trunc) << "\x01\x02garbage"; },
        [](const std::string& path) {
            // The file must go first, because a folder cannot be created over it.
            fs::remove(path);
            fs::create_directories(path);
        },
        [](const std::string& path) { fs::remove(path); },
    };
    int round = 0;
    for (const auto& damage : damages) {
        SCOPED_TRACE("damage " + std::to_string(round++));
        // Each round starts with a launch on the files the last one repaired, then saves known
        // values, so the damage is the only thing wrong.
        auto* store = Relaunch("1.9");
        LevelTestSaveData::Coins = 12;
        store->GetData<LevelTestSaveData>()->_completed.SetValue(5);
        ASSERT_TRUE(store->SaveAll());
        const std::string own = FileOf("Quorvalen.Save.OwnQuorvalenSaveData");
        damage(own);
        engine::LogCapture capture;
        store = Relaunch("1.9");
        // A migration here would treat a returning player as new. The store must tell the cases
        // apart by the other classes' files, which still load.
        EXPECT_FALSE(store->IsMigrationLaunch());
        EXPECT_EQ(g_hooks, (std::vector<std::string>{"loaded", "create first=0"})) << "no migration hook";
        EXPECT_EQ(LevelTestSaveData::Coins, 12);
        EXPECT_EQ(store->GetData<LevelTestSaveData>()->_completed.Value(), 5);
        EXPECT_NE(SavedText("LevelTestSaveData").find(R"("Coins":12)"), std::string::npos);
        EXPECT_EQ(SavedText("Quorvalen.Save.OwnQuorvalenSaveData"), R"({"SaveVersion":"1.9"})") << "written again";
        EXPECT_EQ(capture.Count(engine::LogLevel::Error, "saved version is missing or unreadable"), 1);
        // A kept copy would stay for the next round. Where the damage was a plain removal there
        // may be none, and remove_all accepts a missing path.
        fs::remove_all(own + ".corrupt");
    }
}

TEST_F(SaveStore, UnreadableClassFileIsKeptOnceAsCorruptWhenReplaced) {
    QuorvalenSave::Instance();
    for (bool folderInItsPlace : {false, true}) {
        SCOPED_TRACE(folderInItsPlace ? "a folder" : "garbage");
        const std::string path = FileOf("LevelTestSaveData");
        // Clears what the previous round left. It takes remove_all because the path may be a file
        // or a folder, and an old copy could be mistaken for this round's.
        fs::remove_all(path);
        fs::remove_all(path + ".corrupt");
        if (folderInItsPlace) fs::create_directories(path);
        else std::ofstream(path, std::ios::binary) << "garbage";
        engine::LogCapture capture;
        auto* store = Relaunch("1.9");
        EXPECT_EQ(capture.Count(engine::LogLevel::Error, folderInItsPlace ? "a folder is in its place" : "LevelTestSaveData"), 1);
        // The unreadable file is set aside when a save replaces it, not when it is found, so the
        // field is changed here to give the save something to write.
        LevelTestSaveData::Coins = 4;
        EXPECT_TRUE(store->SaveAll());
        EXPECT_NE(SavedText("LevelTestSaveData").find(R"("Coins":4)"), std::string::npos);
        if (folderInItsPlace) {
            // What stood in the way is moved whole, so a folder stays a folder; the other branch
            // checks that a file keeps its bytes.
            EXPECT_TRUE(fs::is_directory(path + ".corrupt"));
        } else {
            std::ifstream in(path + ".corrupt", std::ios::binary);
            EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "garbage");
        }
        // By now the file in place is a good one. A second copy made here would overwrite the only
        // trace of the damaged data.
        LevelTestSaveData::Coins = 6;
        EXPECT_TRUE(store->SaveAll());
        EXPECT_TRUE(fs::exists(path + ".corrupt")) << "kept, not replaced by the next save";
    }
}

TEST_F(SaveStore, LeftoversOfInterruptedWritesAreRemovedAtStart) {
    QuorvalenSave::Instance();
    // The clean-up takes a save file's name followed by ".tmp" and digits. The two files below
    // each miss one half of that pattern and must stay.
    const std::string leftover = FileOf("LevelTestSaveData") + ".tmp4242";
    std::ofstream(leftover) << "half";
    std::ofstream(folder / "notes.tmp17") << "not ours";
    std::ofstream(FileOf("LevelTestSaveData") + ".tmpx") << "not a pid";
    Relaunch("1.9");
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(folder / "notes.tmp17"));
    EXPECT_TRUE(fs::exists(FileOf("LevelTestSaveData") + ".tmpx"));
}

TEST_F(SaveStore, ACrashBeforeTheRenameKeepsTheOldFileLoadable) {
    auto* store = QuorvalenSave::Instance();
    LevelTestSaveData::Coins = 10;
    store->SaveAll();
    LevelTestSaveData::Coins = 11;
    // Returning false stops the write at that stage: the new text is in the temporary file and the
    // old file has not been touched.
    engine::AtomicFile::SetInterruptHookForTesting([](engine::AtomicFile::Stage s) {
        return s != engine::AtomicFile::Stage::BeforeRename;
    });
    engine::LogCapture capture;
    store->SaveAll();
    // Taken off before the relaunch, so the new launch writes normally, as a fresh process would.
    engine::AtomicFile::SetInterruptHookForTesting(nullptr);
    Relaunch("1.9");
    EXPECT_EQ(LevelTestSaveData::Coins, 10);
}

// A pass writes a class only when its text changed or its file is not the one last written; a
// launch that changes nothing writes nothing.
TEST_F(SaveStore, APassWritesOnlyTheClassesWhoseFilesWouldChange) {
    auto* store = QuorvalenSave::Instance();
    int writes = 0;
    // Counts finished temporary files, one for each class written, and returns true so that the
    // writes go on.
    engine::AtomicFile::SetInterruptHookForTesting([&writes](engine::AtomicFile::Stage s) {
        writes += s == engine::AtomicFile::Stage::TempWritten ? 1 : 0;
        return true;
    });
    EXPECT_TRUE(store->SaveAll());
    EXPECT_EQ(writes, 0) << "the fresh install's pass wrote everything already";

    LevelTestSaveData::Coins = 5;
    EXPECT_TRUE(store->SaveAll());
    // Only Coins changed, so the other classes are compared and skipped.
    EXPECT_EQ(writes, 1);
    EXPECT_NE(SavedText("LevelTestSaveData").find(R"("Coins":5)"), std::string::npos);

    writes = 0;
    fs::remove(FileOf("Quorvalen.Save.QuorvalenSaveData"));
    // The class's text is the same, but the file has grown by one byte. The store has to look at
    // the file too, or it would leave the foreign content in place.
    std::ofstream(FileOf("BaseTestSaveData"), std::ios::app) << " "; // replaced from outside
    EXPECT_TRUE(store->SaveAll());
    // One write for the removed file and one for the altered one.
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(SavedText("Quorvalen.Save.QuorvalenSaveData"), "{}");

    // An observable value saved without a value reads back holding one, so the first launch
    // after the install rewrites those classes once; the launches after it write nothing.
    store = Relaunch("1.9");
    EXPECT_TRUE(store->SaveAll());
    // The count restarts after the one rewrite that the first launch may need, so what follows
    // measures a settled folder.
    writes = 0;
    store = Relaunch("1.9");
    EXPECT_TRUE(store->SaveAll());
    EXPECT_TRUE(store->SaveExit());
    EXPECT_EQ(writes, 0);
}

// One pass syncs the folder once, after its files; a pass cut short in the middle leaves every
// file whole, old or new, and the next pass writes what the cut one did not.
TEST_F(SaveStore, APassCutShortLeavesEachFileOldOrNewAndTheNextPassFinishesIt) {
    auto* store = QuorvalenSave::Instance();
    ASSERT_NO_FATAL_FAILURE(SaveTensThenSetElevens(store));
    int renames = 0;
    engine::AtomicFile::SetInterruptHookForTesting([&renames](engine::AtomicFile::Stage s) {
        // Stages other than BeforeRename pass without being counted. The first rename gives 1 < 2
        // and goes on; the second gives 2 < 2 and is stopped, as any later one would be.
        return s != engine::AtomicFile::Stage::BeforeRename || ++renames < 2;
    });
    {
        engine::LogCapture capture;
        EXPECT_FALSE(store->SaveAll());
    }
    engine::AtomicFile::SetInterruptHookForTesting(nullptr);
    // Classes not in the discovery order are written by name: BaseTestSaveData, then LevelTestSaveData.
    EXPECT_NE(SavedText("BaseTestSaveData").find(R"("_shared":11)"), std::string::npos);
    // Its rename was the second, so the file still holds the text of the earlier full save.
    EXPECT_NE(SavedText("LevelTestSaveData").find(R"("Coins":10)"), std::string::npos);
    EXPECT_TRUE(store->SaveAll());
    EXPECT_NE(SavedText("LevelTestSaveData").find(R"("Coins":11)"), std::string::npos);
    Relaunch("1.9");
    EXPECT_EQ(LevelTestSaveData::Coins, 11);
}

// The files of a pass are renamed after all of them were written: a rename that fails then is
// still reported as that class's failure, the store does not take the file for written, and the
// next pass writes it again.
TEST_F(SaveStore, ARenameThatFailsAtTheEndOfAPassIsReportedAndRetried) {
    auto* store = QuorvalenSave::Instance();
    ASSERT_NO_FATAL_FAILURE(SaveTensThenSetElevens(store));
    // Something puts a folder where the class's file is: nothing can be renamed over it.
    fs::remove(FileOf("LevelTestSaveData"));
    fs::create_directories(FileOf("LevelTestSaveData"));
    // With a file inside, the folder is not empty, so it cannot be cleared by a plain remove; the
    // test uses remove_all later.
    std::ofstream(fs::path(FileOf("LevelTestSaveData")) / "inside") << "x";
    // The counters run on from the start of the store, so the test compares differences and not
    // totals.
    const auto before = store->FileWrites();
    {
        engine::LogCapture capture;
        EXPECT_FALSE(store->SaveAll());
        EXPECT_EQ(capture.Count(engine::LogLevel::Error, "LevelTestSaveData not written: cannot replace"), 1);
        EXPECT_EQ(capture.Count(engine::LogLevel::Error, "BaseTestSaveData"), 0);
    }
    // Two classes changed and one of them failed: 2 tried equals 1 written plus 1.
    EXPECT_EQ(store->FileWrites().tried - before.tried, store->FileWrites().written - before.written + 1);
    EXPECT_NE(SavedText("BaseTestSaveData").find(R"("_shared":11)"), std::string::npos);
    // A failed rename must also take its temporary file away, or each failed pass would leave one
    // more in the folder.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path() << " left behind";

    fs::remove_all(FileOf("LevelTestSaveData"));
    // The text is the same as in the failed pass. Had the store recorded it as written, this pass
    // would skip the class and Coins would come back as 10.
    EXPECT_TRUE(store->SaveAll());
    EXPECT_NE(SavedText("LevelTestSaveData").find(R"("Coins":11)"), std::string::npos);
    Relaunch("1.9");
    EXPECT_EQ(LevelTestSaveData::Coins, 11);
}

TEST_F(SaveStore, UnreadableFileIsLoggedAndTreatedAsMissingButNotDeleted) {
    QuorvalenSave::Instance();
    { std::ofstream(FileOf("LevelTestSaveData"), std::ios::binary) << "garbage"; }
    engine::LogCapture capture;
    auto* store = Relaunch("1.9");
    // First creation is decided for each class by its own file, so this class counts as new
    // although the others were loaded.
    EXPECT_TRUE(store->GetData<LevelTestSaveData>()->IsFirstCreate());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "LevelTestSaveData"), 1);
    std::ifstream in(FileOf("LevelTestSaveData"), std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, "garbage") << "left alone until the next successful save";

    // An extra key is ignored, a value that does not convert keeps the default.
    SaveJsonWriter w;
    w.BeginObject();
    // 1 shifted by 40 is 1099511627776, too large for the int field, so Coins keeps 0 and is not
    // cut down to some other number.
    w.Write("Coins", std::int64_t(1) << 40);
    w.Write("Unknown", 1);
    // An inherited field is read from the derived class's file into the derived object; it loads
    // although the field before it was refused.
    w.Write("_shared", 8);
    w.EndObject();
    ASSERT_TRUE(BinaryFileProxy().Save(w.Text(), FileOf("LevelTestSaveData")).ok);
    store = Relaunch("1.9");
    EXPECT_EQ(LevelTestSaveData::Coins, 0);
    EXPECT_EQ(store->GetData<LevelTestSaveData>()->_shared, 8);
}

TEST_F(SaveStore, NonFiniteNumbersAreRefusedOnReadWithAWarningNamingTheFileAndTheField) {
    QuorvalenSave::Instance();
    // The full path is kept because the warnings are expected to begin with it.
    const std::string file = FileOf("WalletTestSaveData");
    // What the writer never writes but a damaged or edited file holds.
    ASSERT_TRUE(BinaryFileProxy()
                    .Save(R"({"Balance":1e400,"Rate":"NaN","History":[5,"-Infinity"],"Gems":12})", file)
                    .ok);
    engine::LogCapture capture;
    auto* store = Relaunch("1.9");
    EXPECT_EQ(WalletTestSaveData::Balance, 0);
    EXPECT_EQ(WalletTestSaveData::Rate, 1);
    // One bad element refuses the whole list: the 5 is dropped too, so no shortened list is taken
    // for the saved one.
    EXPECT_TRUE(WalletTestSaveData::History.empty());
    EXPECT_EQ(WalletTestSaveData::Gems, 12) << "the other fields are read";
    for (const char* field : {"Balance", "Rate", "History"})
        EXPECT_EQ(capture.Count(engine::LogLevel::Warning,
                                file + ": WalletTestSaveData." + field + " holds a number that is not finite"),
                  1)
            << field;
    // The refused fields hold finite defaults again, so saving replaces the bad numbers in the
    // file.
    ASSERT_TRUE(store->SaveAll());
    EXPECT_EQ(SavedText("WalletTestSaveData").find("Infinity"), std::string::npos) << SavedText("WalletTestSaveData");
}

TEST_F(SaveStore, RemoveFilesDeletesOnlySaveFiles) {
    QuorvalenSave::Instance();
    { std::ofstream(folder / "other.txt") << "x"; }
    QuorvalenSave::RemoveQuorvalenFiles();
    int left = 0;
    // Each match adds 1. The search looks for the suffix anywhere in the name, so copies and
    // temporary files made from a save file's name are counted as well.
    for (auto& e : fs::directory_iterator(folder)) left += e.path().filename().string().find(".quorvsave") != std::string::npos;
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(fs::exists(folder / "other.txt"));
}

} // namespace
