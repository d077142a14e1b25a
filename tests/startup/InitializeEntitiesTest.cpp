/*
 * Checks how GameManager runs a list of initialize entities: the order prerequisites impose, the
 * events at the end, and the errors for bad lists, cycles and stalls. It also covers the config
 * registry, entities that run without a manager, and asset links. A test builds an inactive
 * manager, subscribes to its events and then activates it; loading starts with StartLoading or,
 * failing that, on the first frame. Recorder entities write start and end lines to a log owned by
 * the test, which shows the order. Time is driven by Frames, with 60 frames to the second, so the
 * 60 s stall report is reached by counting frames.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/content/GuidUtils.h"
#include "core/content/ResourceAssetLink.h"
#include "platform/assets/Content.h"
#include "platform/assets/Resources.h"
#include "platform/engine/runtime/Application.h"
#include "platform/reflect/TypeBuilder.h"
#include "startup/AssetGameInitializeEntity.h"
#include "startup/DummyGameInitializeEntity.h"
#include "startup/GameManager.h"
#include "startup/InitializeEntityChecks.h"
#include "support/EngineFixture.h"

using namespace qv;
using namespace qv::GameLoading;

// Start-up components of the fixture template "Prefabs/StartupServices".
class StartupServiceA : public SingletonComponent<StartupServiceA> {
public:
    // Counts calls, so a test can tell one set-up from a repeated one.
    int initializes = 0;
    void Initialize() override { ++initializes; }
};
class StartupServiceB : public SingletonComponent<StartupServiceB> {
public:
    // LoadingAwait stays pending until the test sets this result, which keeps the entity that
    // started the component unfinished for as long as the test wants.
    engine::TaskCompletionSource<void> ready;
    engine::Task<void> LoadingAwait() override { return ready.GetTask(); }
};
// Reads the registry in its Awake, as a service of the game scene may.
class EarlyRegistryReader : public engine::Behaviour {
public:
    // Awake runs inside AddComponent on an active object, so the result can be read as soon as
    // that call returns.
    bool found = false;
    void Awake() override { found = qv::GameManager::GetConfig<CommonGameConfig>() != nullptr; }
};
QV_REFLECT_TYPE(EarlyRegistryReader, engine::Behaviour);
QV_REFLECT_TYPE(StartupServiceA, engine::Behaviour);
QV_REFLECT_TYPE(StartupServiceB, engine::Behaviour);

namespace {

class ConfigA : public engine::ScriptableObject {};
// Derives from ConfigA so that the lookup test can tell a match on the exact class from a match on
// a base class.
class ConfigB : public ConfigA {};

// Entity that logs when its work starts and ends. The log pointer has no check, so it must be set
// before the entity can load.
struct Recorder : GameInitializeEntityBase {
    std::vector<std::string>* log = nullptr;
    bool holdBack = false;
    engine::TaskCompletionSource<void> release;
    engine::Task<void> Load() override {
        log->push_back("start " + GetName());
        // Suspends between the two log lines until the test sets release. Without holdBack nothing
        // here waits, and both lines are written within the same TryLoad call.
        if (holdBack) co_await release.GetTask();
        co_await GameInitializeEntityBase::Load();
        log->push_back("end " + GetName());
    }
};

// The name set here is the one that log lines and error reports show, so tests can match on it.
template <typename T> std::shared_ptr<T> Make(const std::string& name) {
    auto e = std::make_shared<T>();
    e->SetName(name);
    return e;
}

class Entities : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string error;
        ASSERT_TRUE(engine::Content::Open(std::string(QV_FIXTURES_DIR) + "/content", error)) << error;
        engine::Application::SetStreamingAssetsPath(std::string(QV_FIXTURES_DIR) + "/content/StreamingAssets");
        // Resetting here and in TearDown keeps a guid map built from other content out of these
        // tests, and theirs out of later ones.
        GuidUtils::Reset();
    }
    void TearDown() override {
        // The engine is torn down while the content pack is still open, so objects made from the
        // pack do not outlive it.
        EngineFixture::TearDown();
        engine::Content::Close();
        GuidUtils::Reset();
    }
    // Returns a manager on an inactive object, so its Awake has not run when the fields are filled
    // in. The caller adds configs and subscribes to events first and then activates the object.
    // The list is passed on as it is, with empty or repeated entries, and one CommonGameConfig is
    // registered, which EarlyRegistryReader looks for.
    GameManager* MakeManager(std::vector<std::shared_ptr<GameInitializeEntityBase>> entities, bool log = true) {
        auto* go = engine::GameObject::Create("GameManager");
        go->SetActive(false);
        auto* manager = go->AddComponent<GameManager>();
        auto settings = std::make_shared<GameInitializeSettings>();
        settings->InitializeEntities = std::move(entities);
        manager->_initializeSettings = {settings};
        manager->_isLogAvailable = log;
        manager->_gameConfigs = {std::make_shared<CommonGameConfig>()};
        return manager;
    }
};

TEST_F(Entities, PrerequisitesStartTheirDependentsOnlyAfterTheFinishingCall) {
    std::vector<std::string> log;
    auto a = Make<Recorder>("A");
    auto b = Make<Recorder>("B");
    a->log = b->log = &log;
    b->_awaitEntities = {a};
    // B is listed first, so it is already waiting when A finishes.
    auto* manager = MakeManager({b, a});
    int loaded = 0;
    manager->OnLoadedEvent.Subscribe([&] { ++loaded; });
    manager->gameObject()->SetActive(true);
    // Starts loading at once instead of on the first frame. A finishes inside this call, and B,
    // although already waiting, must not run until the next frame.
    GameManager::Instance()->StartLoading();
    EXPECT_EQ(log, (std::vector<std::string>{"start A", "end A"})) << "B does not start inside A's finishing call";
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start A", "end A", "start B", "end B"}));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(manager->AwaitEntities(), 0);
}

TEST_F(Entities, SynchronousEntityFinishesInsideTryLoadAndFinishedPrerequisitePassesAtOnce) {
    std::vector<std::string> log;
    auto done = Make<DummyGameInitializeEntity>("Done");
    // TryLoad works without a manager. The entity has no delay, so it is finished when the call
    // returns.
    done->TryLoad();
    EXPECT_TRUE(done->IsFinished());
    auto later = Make<Recorder>("Later");
    later->log = &log;
    later->_awaitEntities = {done};
    // No frame is run after this: a prerequisite that has already finished does not put its
    // dependent off to the next frame.
    later->TryLoad();
    EXPECT_EQ(log, (std::vector<std::string>{"start Later", "end Later"}));
}

TEST_F(Entities, DummyDelayWaitsRealMilliseconds) {
    struct Case {
        int delay;
        // At 60 frames a second 1500 ms is 90 frames. Zero and negative delays finish inside
        // TryLoad, so the loop below does not run for them.
        int framesToFinish;
    } cases[] = {{-1, 0}, {0, 0}, {1500, 90}};
    for (const auto& c : cases) {
        auto e = Make<DummyGameInitializeEntity>("Dummy");
        e->_dummyDelay = c.delay;
        // With the time scale at 0 a delay counted in game time would never end, so finishing
        // proves that real time is used.
        engine::Time::SetTimeScale(0);
        e->TryLoad();
        int frames = 0;
        // The cap of 200 frames turns a delay that never ends into a failed check instead of a
        // hang.
        while (!e->IsFinished() && frames < 200) {
            Frames(1);
            ++frames;
        }
        EXPECT_NEAR(frames, c.framesToFinish, 1) << c.delay;
    }
}

TEST_F(Entities, TimingReportUsesFiveDecimalsAndIsLogged) {
    auto e = Make<DummyGameInitializeEntity>("Config step");
    e->_name = "Config step";
    e->_weight = 0.5f;
    e->TryLoad();
    EXPECT_EQ(e->ToString(), "Config step.\tWeight:0.5. Time: 0.00000");
    auto one = Make<DummyGameInitializeEntity>("One");
    one->_name = "One";
    auto* manager = MakeManager({one});
    manager->gameObject()->SetActive(true);
    // The loading report is logged at Info, so the minimum level is lowered before the frame that
    // writes it and put back to Warning afterwards.
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    engine::LogCapture capture;
    Frames(1); // the first frame: the manager starts its own entities (game scene opened directly)
    EXPECT_TRUE(manager->IsAutoLoad());
    EXPECT_EQ(capture.Count(engine::LogLevel::Info, "GameLoading: Game Loaded. Time:"), 1);
    EXPECT_TRUE(capture.Contains("One.\tWeight:1. Time: 0.00000"));
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    // Index 0 puts the X in front of the text already gathered, which begins with G.
    manager->AddLoadingData("X", 0);
    EXPECT_EQ(manager->LoadingData().substr(0, 2), "XG");
}

TEST_F(Entities, AutoLoadRaisesLoadedThenFullyLoaded) {
    auto* manager = MakeManager({Make<DummyGameInitializeEntity>("One")});
    std::vector<std::string> log;
    manager->OnLoadedEvent.Subscribe([&] { log.push_back("loaded"); });
    manager->OnGameFullLoadedEvent.Subscribe([&] { log.push_back("full"); });
    GameManager::OnStartEvent().Subscribe([&] { log.push_back("start event"); });
    manager->gameObject()->SetActive(true);
    // StartLoading is not called, so the manager has to start by itself within these frames. The
    // start event comes before the list is done, and the full event only after the loaded one.
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"start event", "loaded", "full"}));
}

TEST_F(Entities, EmptyAndRepeatedEntriesAreReportedAndLoadingStillFinishes) {
    auto one = Make<DummyGameInitializeEntity>("One");
    auto two = Make<DummyGameInitializeEntity>("Two");
    // Four entries but only two entities to run: the empty one and the second mention of One must
    // not be added to the number waited for, or it would never reach 0.
    auto* manager = MakeManager({one, nullptr, two, one});
    int loaded = 0;
    manager->OnLoadedEvent.Subscribe([&] { ++loaded; });
    engine::LogCapture capture;
    manager->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(manager->AwaitEntities(), 0);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "an empty initialize entity is listed"), 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "One is listed more than once"), 1);
    // 61 seconds of frames, past the 60 s limit, show that neither bad entry leaves the list
    // waiting.
    Frames(61 * 60);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "still waits"), 0);
}

TEST_F(Entities, RegistryReadBeforeTheSceneExistsIsRefusedAndTheSceneStillLoads) {
    engine::LogCapture capture;
    EXPECT_EQ(GameManager::GetConfig<ConfigA>(), nullptr); // a service asks too early
    EXPECT_EQ(GameManager::Instance(), nullptr);
    // The two reads above, one through GetConfig and one through Instance, account for the two
    // errors.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "read before the game scene's entry point exists"), 2);
    EXPECT_FALSE(GameManager::HasInstance()) << "no empty entry point was made in its place";
    EXPECT_EQ(engine::GameObject::Find("GameManager"), nullptr);
    auto* manager = MakeManager({Make<DummyGameInitializeEntity>("One")});
    auto music = Make<ConfigA>("Music config");
    // Added before activation, while the manager has not yet run its Awake.
    manager->_gameConfigs.push_back(music);
    std::vector<std::string> log;
    manager->OnLoadedEvent.Subscribe([&] { log.push_back("loaded"); });
    manager->OnGameFullLoadedEvent.Subscribe([&] { log.push_back("full"); });
    manager->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"loaded", "full"}));
    EXPECT_EQ(GameManager::Instance(), manager);
    EXPECT_EQ(GameManager::GetConfig<ConfigA>(), music);
}

// The game scene opened on its own, with a service reading the registry in its Awake after the
// manager's object exists but before the manager's first frame: the manager once took that read
// for the loading scene's hand-over and never loaded anything.
TEST_F(Entities, RegistryReadInAnAwakeBeforeTheManagersFirstFrameStillLetsItLoad) {
    auto* manager = MakeManager({Make<DummyGameInitializeEntity>("One")});
    std::vector<std::string> log;
    manager->OnLoadedEvent.Subscribe([&] { log.push_back("loaded"); });
    manager->OnGameFullLoadedEvent.Subscribe([&] { log.push_back("full"); });
    manager->gameObject()->SetActive(true);
    // Order matters here: the manager's object is already active, but no frame has run, so the
    // read falls just between the two.
    auto* reader = engine::GameObject::Create("Early reader")->AddComponent<EarlyRegistryReader>();
    EXPECT_TRUE(reader->found);
    engine::LogCapture capture;
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"loaded", "full"}));
    // Still true after the early read, so the read was not taken as a sign that someone else would
    // start the loading.
    EXPECT_TRUE(manager->IsAutoLoad());
    EXPECT_EQ(manager->AwaitEntities(), 0);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
}

TEST_F(Entities, ConfigLookupByExactClassAndNameKey) {
    auto* manager = MakeManager({});
    auto music = Make<ConfigA>("Music config");
    auto sfx = Make<ConfigA>("Sfx config");
    auto derived = Make<ConfigB>("Derived");
    manager->_gameConfigs.push_back(music);
    manager->_gameConfigs.push_back(sfx);
    manager->_gameConfigs.push_back(derived);
    manager->gameObject()->SetActive(true);
    GameManager::Instance()->DummyCall();
    struct Case {
        const char* key;
        std::shared_ptr<ConfigA> expected;
    } cases[] = {{"Music", music}, {"Sfx", sfx}, {"Nothing", music}, {"", music}};
    // The key Music picks the asset named Music config and Sfx picks Sfx config. A key that
    // matches no name, such as Nothing, falls back to the first asset registered for the class,
    // here music.
    for (const auto& c : cases) EXPECT_EQ(GameManager::GetConfig<ConfigA>(c.key), c.expected) << c.key;
    EXPECT_EQ(GameManager::GetConfig<ConfigB>("anything"), derived) << "one asset is returned for every key";
    engine::LogCapture capture;
    // Every registered config derives from ScriptableObject, yet asking for the base finds none,
    // because the class must match exactly.
    EXPECT_EQ(GameManager::GetConfig<engine::ScriptableObject>(), nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Config not found"), 1);
    EXPECT_NE(GameManager::Instance()->GameSetupConfig(), nullptr);
}

TEST_F(Entities, AssetEntityRunsTheTemplatesStartupComponentsInOrder) {
    auto entity = Make<AssetGameInitializeEntity>("Services");
    // The fixture's guid map resolves this guid to Prefabs/StartupServices, the template that
    // carries components A and B.
    entity->_asset.AssetGuid = std::string(32, 'a');
    entity->_initializeEntitySearchType = TemplateGameInitializeEntityBase::InitializeEntitySearchType::Child;
    entity->TryLoad();
    // Gives the template time to load and A to initialize. B then holds the entity open until its
    // ready result is set.
    for (int i = 0; i < 3; ++i) Frames(1);
    ASSERT_NE(StartupServiceA::Instance(), nullptr);
    EXPECT_EQ(StartupServiceA::Instance()->initializes, 1);
    EXPECT_FALSE(entity->IsFinished()) << "waits for the second component's set-up";
    StartupServiceB::Instance()->ready.SetResult();
    Frames(1);
    EXPECT_TRUE(entity->IsFinished());
    EXPECT_EQ(entity->LoadingInfo(), "StartupServices");
}

TEST_F(Entities, TemplateWithoutStartupComponentsIsReportedAndStillFinishes) {
    auto entity = Make<TemplateGameInitializeEntity>("Empty");
    entity->_template = engine::Resources::Load<engine::GameObject>("Prefabs/NoStartupComponents");
    ASSERT_NE(entity->_template, nullptr);
    engine::LogCapture capture;
    // A template with nothing to start is an error in the log, not a reason to stay unfinished,
    // since entities that wait for this one would then never start.
    entity->TryLoad();
    Frames(1);
    EXPECT_TRUE(entity->IsFinished());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "should have component which nested from IGameInitializeEntity"), 1);
}

TEST_F(Entities, CyclesAndStallsAreReportedByName) {
    auto a = Make<Recorder>("Alpha");
    auto b = Make<Recorder>("Beta");
    std::vector<std::string> log;
    a->log = b->log = &log;
    a->_awaitEntities = {b};
    // Closes the ring: Alpha needs Beta and Beta needs Alpha, so neither can start and the log
    // stays empty to the end.
    b->_awaitEntities = {a};
    auto* manager = MakeManager({a, b});
    engine::LogCapture capture;
    manager->gameObject()->SetActive(true);
    Frames(1);
    // The cycle is found at the start, long before the stall report, and the path is written out
    // until it returns to its first name.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "wait for each other"), 1);
    EXPECT_TRUE(capture.Contains("Alpha -> Beta -> Alpha"));
    // Takes the run past 60 s. The stall report then lists both entities and what each is waiting
    // for, and it appears once, not on each later frame.
    Frames(61 * 60);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "still waits after 60 s for: Alpha, Beta"), 1);
    EXPECT_TRUE(capture.Contains("(Alpha waits for Beta; Beta waits for Alpha)"));
    EXPECT_TRUE(log.empty());
    // The test's own configuration holds the two in a ring; let them go.
    a->_awaitEntities.clear();
    b->_awaitEntities.clear();
}

// An entity both entry points list: the loading scene's list finished it (or is still running
// it) when the game scene's list starts. It runs once and counts once for each list; the game
// scene's list once waited for it for ever, and the 60 s report named nothing.
TEST_F(Entities, AnEntityListedByBothEntryPointsRunsOnceAndCountsForEach) {
    std::vector<std::string> log;
    auto common = Make<Recorder>("Common start");
    auto slow = Make<Recorder>("Slow");
    common->log = slow->log = &log;
    slow->holdBack = true;
    common->TryLoad(); // the loading scene's list
    // Suspends on its release with only the start line written, so it is still running when the
    // manager's list begins.
    slow->TryLoad();
    ASSERT_TRUE(common->IsFinished());
    auto local = Make<Recorder>("Local game");
    local->log = &log;
    local->_awaitEntities = {common}; // finished elsewhere: not reported as unlisted
    auto* manager = MakeManager({common, slow, local});
    int loaded = 0;
    manager->OnLoadedEvent.Subscribe([&] { ++loaded; });
    engine::LogCapture capture;
    manager->gameObject()->SetActive(true);
    Frames(2);
    // Common start is already finished and counted off, and Local game could run because of that,
    // so of the three only Slow is left.
    EXPECT_EQ(manager->AwaitEntities(), 1) << "only the one still running is waited for";
    slow->release.SetResult();
    Frames(2);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(manager->AwaitEntities(), 0);
    // One start line each, although both entities were started by hand and then listed again: a
    // second start joins the first run instead of repeating the work.
    EXPECT_EQ(std::count(log.begin(), log.end(), "start Common start"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "start Slow"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "end Local game"), 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0) << "nothing finished twice";
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);

    // A list still waiting when all it lists has finished once names what it waits for.
    EXPECT_EQ(InitializeEntityChecks::ReportUnfinished("GameManager", {common}, 60.f), 1);
    EXPECT_TRUE(capture.Contains("GameManager still waits after 60 s for: Common start (Common start finished without "
                                 "this list hearing of it)"));
}

// A prerequisite the list does not hold, that nothing else has started, is reported at the start.
TEST_F(Entities, PrerequisiteTheListDoesNotHoldIsReportedAtOnce) {
    auto common = Make<DummyGameInitializeEntity>("Common start");
    auto local = Make<DummyGameInitializeEntity>("Local game");
    // The prerequisite is neither in the manager's list nor started by a TryLoad. Had it already
    // finished elsewhere, as in the test above, it would not be reported.
    local->_awaitEntities = {common};
    auto* manager = MakeManager({local});
    engine::LogCapture capture;
    manager->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "initialize entity Local game waits for Common start, which "
                                                     "GameManager does not list and nothing has started; it will never finish"),
              1);
    // The report does not drop the wait: Local game is still counted, so loading does not end.
    EXPECT_EQ(manager->AwaitEntities(), 1);
}

TEST_F(Entities, StallReportNamesTheEntityWhoseServiceNeverAnswers) {
    auto silent = Make<Recorder>("Ad network wait");
    auto after = Make<Recorder>("After ads");
    std::vector<std::string> log;
    silent->log = after->log = &log;
    silent->holdBack = true; // the awaited service never answers
    after->_awaitEntities = {silent};
    auto* manager = MakeManager({silent, after, Make<DummyGameInitializeEntity>("Quick")});
    engine::LogCapture capture;
    manager->gameObject()->SetActive(true);
    // 59 seconds of frames stay under the limit, and the 2 more seconds below cross it once.
    Frames(59 * 60);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "still waits"), 0) << "no report before its time";
    Frames(2 * 60);
    // The report separates the entity stuck in its own work from the one merely waiting behind it.
    // Quick has finished and is not named.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error,
                            "still waits after 60 s for: Ad network wait, After ads (Ad network wait is in its own "
                            "work; After ads waits for Ad network wait)"),
              1);
    // The stall report gives nothing up: a late answer still finishes the held entity, then its
    // dependent, and the count drops to 0.
    silent->release.SetResult();
    Frames(2);
    EXPECT_EQ(manager->AwaitEntities(), 0) << "loading goes on once the service answers";
}

TEST_F(Entities, AssetLinksResolveThroughTheGuidMap) {
    ResourceAssetLink link(std::string(32, 'a'));
    EXPECT_EQ(link.ResourcePath(), "Prefabs/StartupServices");
    EXPECT_EQ(link.Name(), "StartupServices");
    EXPECT_EQ(link.AssetType(), ResourceAssetLink::AssetTypeKind::GameObject);
    int calls = 0;
    link.LoadAsync([&] { ++calls; });
    // The first load is asynchronous, so the callback must not run before a frame has passed.
    EXPECT_EQ(calls, 0);
    Frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(link.IsLoaded());
    link.LoadAsync([&] { ++calls; });
    EXPECT_EQ(calls, 2) << "a loaded link calls back inline";
    // With the asset loaded there is nothing to wait for, so the routine is null and the task is
    // already completed.
    EXPECT_EQ(link.LoadAsyncRoutine(), nullptr);
    EXPECT_TRUE(link.LoadAsyncTask().IsCompleted());
    link.Unload();
    // Unload does not turn this link back into an unloaded one.
    EXPECT_TRUE(link.IsLoaded());

    ResourceAssetLink picture(std::string(32, 'b'));
    engine::LogCapture capture;
    bool released = false;
    // An asset outside Resources cannot be loaded, but the callback still runs inline, so a caller
    // waiting on it is let go, and the error names the asset.
    picture.LoadAsync([&] { released = true; });
    EXPECT_TRUE(released);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "The asset NotAResource in not Resource!!"), 1);

    ResourceAssetLink text(std::string(32, 'c'));
    // Read without a LoadAsync before it, so the link has to fetch the asset on demand.
    EXPECT_NE(text.LoadedAsset(), nullptr);
    EXPECT_EQ(text.GetLoadedAssetAs<StartupServiceA>(), nullptr) << "not a template";
}

} // namespace
