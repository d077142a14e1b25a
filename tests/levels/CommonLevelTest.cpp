/*
 * Follows levels from initialising through start and finish to disposal, and checks which
 * listeners and entities hear of it and in what order. A Recorder placed on the level's object or
 * on a child writes down the calls it gets, so a test can compare the whole sequence at the end.
 * Several tests destroy the level or an entity midway, where the remaining calls must stop or pass
 * it by. The child loader is tested through the same initialising step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/CommonLevel.h"
#include "levels/level/CommonLevelChildLoader.h"
#include "levels/level/ICommonLevelEntity.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/objects/GameObject.h"
#include "support/EngineFixture.h"

using namespace qv;

namespace {

class Levels : public qvtest::EngineFixture {};

TEST_F(Levels, StateEventsOnlyOnChangeAndDisposeOnce) {
    auto* level = engine::GameObject::Create("Level")->AddComponent<CommonLevel>();
    std::vector<CommonLevelState> seen;
    int disposed = 0;
    level->OnLevelStateChanged.Subscribe([&](CommonLevelState s) { seen.push_back(s); });
    level->OnLevelDisposed.Subscribe([&] {
        // A listener that reads the level during this event must already find it disposed.
        EXPECT_EQ(level->CurrentState(), CommonLevelState::Disposed) << "the state changes first";
        ++disposed;
    });
    level->SetCurrentState(CommonLevelState::Initialized);
    // Setting the state it already has raises no event, so Initialized is seen once.
    level->SetCurrentState(CommonLevelState::Initialized);
    level->SetCurrentState(CommonLevelState::Started);
    level->Dispose();
    // The second Dispose changes no state and does not raise OnLevelDisposed again.
    level->Dispose();
    EXPECT_EQ(seen, (std::vector<CommonLevelState>{CommonLevelState::Initialized, CommonLevelState::Started,
                                                   CommonLevelState::Disposed}));
    EXPECT_EQ(disposed, 1);
}

} // namespace


namespace {

// Writes the calls a level makes into a list owned by the test. The pointer must be set before the
// level is initialised, since the methods use it without a check, and the list must outlive the
// calls.
struct Recorder : engine::Behaviour, ICommonLevelEntity {
    std::vector<std::string>* calls = nullptr;
    void LevelInitialize() override { calls->push_back("init"); }
    void LevelDispose() override { calls->push_back("dispose"); }
    void LevelStart() override { calls->push_back("start"); }
    void LevelFinish(bool isWin) override { calls->push_back(isWin ? "win" : "lose"); }
};

TEST_F(Levels, TypeFlagsTutorialAndFinishFollowTheLevelsSettings) {
    struct Case {
        const char* type;
        bool boss, normal, bonus;
    } cases[] = {{"Boss", true, false, false}, {"Normal", false, true, false}, {"Bonus", false, false, true},
                 {"bonus", false, false, false}};
    for (const Case& c : cases) {
        auto* level = engine::GameObject::Create("Level")->AddComponent<CommonLevel>();
        level->_levelType = c.type;
        level->Initialize();
        EXPECT_EQ(level->IsBossLevel(), c.boss) << c.type;
        EXPECT_EQ(level->IsNormalLevel(), c.normal) << c.type;
        EXPECT_EQ(level->IsBonusLevel(), c.bonus) << c.type;
    }

    auto* level = engine::GameObject::Create("Level")->AddComponent<CommonLevel>();
    // This reading fixes the answer as false, so the type set on the next line comes too late to
    // change it.
    EXPECT_FALSE(level->IsTutorial());
    level->_tutorialType = "Default";
    EXPECT_FALSE(level->IsTutorial()) << "the first reading stays for the level's life";

    std::vector<std::string> calls;
    // Added before Initialize, so the entity is there when the level first calls its entities.
    auto* entity = level->gameObject()->AddComponent<Recorder>();
    entity->calls = &calls;
    int finished = 0;
    level->OnLevelFinished.Subscribe([&](std::shared_ptr<CommonLevelFinishInfo> info) {
        ++finished;
        EXPECT_TRUE(info->IsWin);
    });
    level->Initialize();
    level->StartLevel();
    level->FinishLevel(true);
    // The first result stands: this call raises no event, does not reach the entity and leaves
    // IsWin true.
    level->FinishLevel(false);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(level->FinishInfo()->IsWin);
    EXPECT_FLOAT_EQ(level->Progress(), 1);
    EXPECT_TRUE(level->IsLevelFinished());
    level->Dispose();
    // Entities are told of this second Dispose too, so their LevelDispose must cope with being
    // called twice.
    level->Dispose();
    EXPECT_EQ(calls, (std::vector<std::string>{"init", "start", "win", "dispose", "dispose"}))
        << "a second Dispose only tells the entities again";
    EXPECT_EQ(level->CurrentState(), CommonLevelState::Disposed);
}

// A level or one of its entities destroyed by a listener: nothing of it is called or read after
// (the sanitizer build reports freed memory otherwise).
TEST_F(Levels, ALevelDestroyedInItsOwnStateChangeEndsTheFinishThere) {
    // The first pass destroys the level inside StartLevel, the second inside FinishLevel.
    for (const CommonLevelState doomedAt : {CommonLevelState::Started, CommonLevelState::Finished}) {
        auto* level = engine::GameObject::Create("Level")->AddComponent<CommonLevel>();
        // Turns false once the level is destroyed, which the raw pointer cannot show.
        engine::Ref<CommonLevel> ref(level);
        std::vector<std::string> calls;
        auto* entity = level->gameObject()->AddComponent<Recorder>();
        entity->calls = &calls;
        int finished = 0;
        level->OnLevelFinished.Subscribe([&](std::shared_ptr<CommonLevelFinishInfo>) { ++finished; });
        engine::GameObject* go = level->gameObject();
        // The object pointer and the state are captured by value, so the listener does not have to
        // read the level to find what to destroy.
        level->OnLevelStateChanged.Subscribe([go, doomedAt](CommonLevelState state) {
            if (state == doomedAt) engine::DestroyImmediate(go);
        });
        level->Initialize();
        level->StartLevel();
        // In the first pass the level is already gone here, and a call through the raw pointer
        // would touch freed memory.
        if (ref) level->FinishLevel(true);
        EXPECT_FALSE(ref);
        EXPECT_EQ(finished, 0);
        // The state event comes before the entities are told. Destroyed at Started, the entity has
        // heard only init; destroyed at Finished, it has heard init and start but no win, and
        // OnLevelFinished is not raised.
        const std::vector<std::string> expected = doomedAt == CommonLevelState::Started
                                                      ? std::vector<std::string>{"init"}
                                                      : std::vector<std::string>{"init", "start"};
        EXPECT_EQ(calls, expected) << "no entity hears of the level after it went";
    }
}

TEST_F(Levels, AnEntityDestroyedDuringPlayIsNotCalledAtTheFinish) {
    auto* level = engine::GameObject::Create("Level")->AddComponent<CommonLevel>();
    std::vector<std::string> calls, goneCalls;
    auto* kept = level->gameObject()->AddComponent<Recorder>();
    kept->calls = &calls;
    auto* child = engine::GameObject::Create("Guard");
    // The child joins the level before Initialize, so its entity is called along with the one on
    // the level itself.
    child->transform()->SetParent(level->transform(), false);
    child->AddComponent<Recorder>()->calls = &goneCalls;
    level->Initialize();
    level->StartLevel();
    // The entity goes after it has heard start. The finish and the dispose must pass it by and
    // still reach the one that is kept.
    engine::DestroyImmediate(child);
    level->FinishLevel(false);
    level->Dispose();
    EXPECT_EQ(calls, (std::vector<std::string>{"init", "start", "lose", "dispose"}));
    EXPECT_EQ(goneCalls, (std::vector<std::string>{"init", "start"}));
}

TEST_F(Levels, ChildLoaderSkipsAMissingTemplateAndLoadsOnce) {
    auto* level = engine::GameObject::Create("Level")->AddComponent<CommonLevel>();
    auto* loader = level->gameObject()->AddComponent<CommonLevelChildLoader>();
    // The level reaches the loader through this field, and Initialize then loads the templates.
    level->_levelChildLoader = loader;
    auto* templateObject = engine::GameObject::Create("Crate");
    templateObject->SetActive(false);
    auto* entity = templateObject->AddComponent<ChildTemplateEntity>();
    // This shared pointer shares ownership with an empty one, so it points at the entity without
    // owning it. Letting it go deletes nothing, and the engine remains the owner of the component.
    std::shared_ptr<ChildTemplateEntity> shared(std::shared_ptr<ChildTemplateEntity>{}, entity);
    for (int i = 0; i < 4; ++i) {
        auto info = std::make_shared<DefaultChildTemplateInfo>();
        // The entry at index 2 keeps a null template, which is the index the error below must
        // name.
        if (i != 2) info->Template = shared;
        info->Parent = level->transform();
        info->Position = {static_cast<float>(i), 0, 0};
        loader->_childTemplateInfos.push_back(info);
    }
    engine::LogCapture capture;
    level->Initialize();
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Prefab lose index:2"), 1);
    // Four entries less the one without a template. The assertion also keeps GetChild(2) within
    // range.
    ASSERT_EQ(level->transform()->childCount(), 3);
    // The gap closes up: the children come from entries 0, 1 and 3, so the third one stands at x =
    // 3.
    EXPECT_FLOAT_EQ(level->transform()->GetChild(2)->position().x, 3);
    // Initialize has already loaded the templates, so a direct call adds no copies.
    loader->LoadTemplatesToLevel();
    EXPECT_EQ(level->transform()->childCount(), 3) << "loaded once";
}

} // namespace

namespace {

// An entity whose object goes during the level (destroyed at once, or by the end of a frame) is
// no longer told anything; the others still are. Under the sanitizer a call into the freed
// entity would stop the run.
TEST_F(Levels, AnEntityWhoseObjectWentIsSkipped) {
    for (const bool immediate : {true, false}) {
        // Names the pass in a failure message, since both run the same checks.
        SCOPED_TRACE(immediate ? "destroyed at once" : "destroyed by the frame's end");
        auto* level = engine::GameObject::Create("Level")->AddComponent<CommonLevel>();
        std::vector<std::string> kept, gone;
        auto* stays = level->gameObject()->AddComponent<Recorder>();
        stays->calls = &kept;
        engine::GameObject* child = engine::GameObject::Create("Goes");
        child->transform()->SetParent(level->transform(), false);
        auto* goes = child->AddComponent<Recorder>();
        goes->calls = &gone;
        level->Initialize();
        if (immediate) engine::DestroyImmediate(child);
        else {
            // Destroy only marks the object, which goes by the end of the frame, so one frame must
            // pass before the level starts.
            engine::Destroy(child);
            Frames(1);
        }
        level->StartLevel();
        level->FinishLevel(false);
        level->Dispose();
        EXPECT_EQ(kept, (std::vector<std::string>{"init", "start", "lose", "dispose"}));
        // The entity went between Initialize and StartLevel, so init is the one call it may have
        // had.
        EXPECT_EQ(gone, std::vector<std::string>{"init"});
        // The recorder on the level points at a list local to this pass, so the level is removed
        // before that list goes out of scope.
        engine::Destroy(level->gameObject());
        Frames(1);
    }
}

} // namespace
