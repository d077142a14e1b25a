// The loading entry point in a scene of its own: the container it picks, the weighted
// progress of its entities, the picture chosen for the screen, steps without a wait.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/objects/GameObject.h"
#include "startup/DummyGameInitializeEntity.h"
#include "startup/loading/LoadScreenLoadingStep.h"
#include "startup/loading/LoadingGameEntryPoint.h"
#include "support/EngineFixture.h"

using namespace qv;
using namespace qv::GameLoading;

namespace {

// An entity that finishes when the test releases it.
struct HeldEntity : GameInitializeEntityBase {
    // Load() stays suspended on this source until the test calls SetResult(), so the test decides
    // between which frames an entity finishes.
    engine::TaskCompletionSource<void> release;
    engine::Task<void> Load() override {
        co_await release.GetTask();
        // Runs after the release, so the base class's own part of the loading cannot complete
        // before the test allows it.
        co_await GameInitializeEntityBase::Load();
    }
};

// The returned entity is still held. The test keeps its own pointer to release it later, while the
// settings share the same object.
std::shared_ptr<HeldEntity> Held(const std::string& name, float weight) {
    auto e = std::make_shared<HeldEntity>();
    e->SetName(name);
    e->_weight = weight;
    return e;
}

// A step that records when it ran and hands the sequence nothing to wait for.
struct MarkStep : CommonLoadingStepImpl {
    // Points at the test's vector and must be set before the step runs, because ProcessStep()
    // dereferences it. The vector has to outlive the step.
    std::vector<std::string>* log = nullptr;
    std::string name;
    StepWait ProcessStep() override {
        // Joins name and frame number, for example "first@12", so one entry shows both the order
        // of the steps and the frame they ran in.
        log->push_back(name + "@" + std::to_string(engine::Time::frameCount()));
        return {};
    }
};

// Refuses its container, which can then be picked only as the fallback when no other container is
// verified.
struct NoVerification : LoadingVerificationImpl {
    bool IsVerified() const override { return false; }
};

class LoadingEntryPoint : public qvtest::EngineFixture {
protected:
    // Returns an entry point that is filled in but still inactive. The order of the containers
    // matters, because the choice between them goes by position.
    LoadingGameEntryPoint* MakeEntryPoint(std::vector<std::shared_ptr<GameInitializeEntityBase>> entities,
                                          std::vector<std::shared_ptr<CommonLoadingContainer>> containers) {
        auto* go = engine::GameObject::Create("LoadingGameEntryPoint");
        // Inactive before the component is added, so that loading cannot begin with empty settings
        // and containers. Each test activates the object once its entities are in place.
        go->SetActive(false);
        auto* entry = go->AddComponent<LoadingGameEntryPoint>();
        auto settings = std::make_shared<GameInitializeSettings>();
        settings->InitializeEntities = std::move(entities);
        entry->_initializeSettings = {settings};
        entry->_loadingContainers = std::move(containers);
        // Subscribed before activation, so the very first report, the 0 of the first frame, is
        // recorded as well.
        entry->OnGameLoading.Subscribe([this](float p) { progress.push_back(p); });
        return entry;
    }
    // With the default verification a container counts as verified. A test passes NoVerification
    // to have it refused.
    static std::shared_ptr<CommonLoadingContainer> Container(std::vector<std::shared_ptr<CommonLoadingStepImpl>> steps,
                                                             std::shared_ptr<LoadingVerificationImpl> verification =
                                                                 std::make_shared<DummyLoadingVerificationImpl>()) {
        auto c = std::make_shared<CommonLoadingContainer>();
        c->_steps = std::move(steps);
        c->_verification = std::move(verification);
        return c;
    }
    std::vector<float> progress;
};

// The two entities share a tenth of the whole progress. With weights 1 and 3 the total is 4, so
// one unit of weight is worth 0.1 / 4 = 0.025.
TEST_F(LoadingEntryPoint, EntitiesEarnTheLoadingSceneShareByWeight) {
    auto light = Held("Light", 1);
    auto heavy = Held("Heavy", 3);
    auto* entry = MakeEntryPoint({light, heavy}, {Container({std::make_shared<MainLoadingStep>()})});
    entry->gameObject()->SetActive(true);
    Frames(1);
    // Both entities are still held, so the first frame reports 0 once and nothing more.
    ASSERT_EQ(progress, (std::vector<float>{0.f}));
    light->release.SetResult();
    Frames(1);
    // Light has weight 1: 1 * 0.025 = 0.025.
    EXPECT_NEAR(entry->CurrentGameLoadProgress(), 0.025f, 1e-6);
    heavy->release.SetResult();
    Frames(2);
    // Heavy adds 3 * 0.025 = 0.075, which brings the sum to the full share of 0.1.
    EXPECT_NEAR(entry->CurrentGameLoadProgress(), 0.1f, 1e-6);
    EXPECT_TRUE(entry->IsSequenceDone()) << "the main step ends with the last entity";
}

// The total weight is 0, so a plain division of the share by it would give infinity, and infinity
// times a weight of 0 would give NaN. The value per weight has to be 0 instead.
TEST_F(LoadingEntryPoint, EntitiesThatWeighNothingEarnNothing) {
    auto a = Held("A", 0);
    auto b = Held("B", 0);
    auto* entry = MakeEntryPoint({a, b}, {Container({std::make_shared<MainLoadingStep>()})});
    entry->gameObject()->SetActive(true);
    Frames(1);
    a->release.SetResult();
    b->release.SetResult();
    Frames(2);
    EXPECT_EQ(entry->ProgressPerWeight(), 0.f);
    // Looks at each recorded report and not just the final progress, since a bad value could also
    // turn up on the way.
    for (float p : progress) EXPECT_TRUE(std::isfinite(p) && p == 0.f) << p;
    // Entities without weight are still waited for and still finish, so the main step can end.
    EXPECT_TRUE(entry->IsSequenceDone());
}

TEST_F(LoadingEntryPoint, ContainerChoiceAndStepsWithoutAWaitRunInOneFrame) {
    std::vector<std::string> log;
    // The steps made here all write to the one log, which is why it is cleared before the second
    // half of the test.
    auto mark = [&](const char* name) {
        auto s = std::make_shared<MarkStep>();
        s->log = &log;
        s->name = name;
        return s;
    };
    // The first verified container is used; with none verified, the last one.
    auto* entry = MakeEntryPoint({Held("Unused", 1)},
                                 {Container({mark("refused")}, std::make_shared<NoVerification>()),
                                  Container({mark("first"), std::make_shared<HideLoadScreenLoadingStep>(), mark("second")}),
                                  Container({mark("later")})});
    entry->gameObject()->SetActive(true);
    Frames(1);
    // Stops the test here if the count is wrong, because the next lines index both entries.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].substr(0, 6), "first@");
    EXPECT_EQ(log[1].substr(0, 7), "second@");
    // "first@" has 6 characters and "second@" has 7, so what remains of each entry is the frame
    // number alone. The hide step between the two must not cost a frame either.
    EXPECT_EQ(log[0].substr(6), log[1].substr(7)) << "no frame between steps that do not wait";

    engine::DestroyImmediate(entry->gameObject());
    log.clear();
    // Forgets the singletons of the first half, after its entry point is gone, so that the second
    // entry point starts without them.
    qv::SingletonRegistry::ResetAll();
    auto* fallback = MakeEntryPoint({Held("Unused", 1)}, {Container({mark("refused")}, std::make_shared<NoVerification>()),
                                                          Container({mark("last")}, std::make_shared<NoVerification>())});
    fallback->gameObject()->SetActive(true);
    Frames(1);
    // A single entry also proves that the refused container before the last one did not run.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].substr(0, 5), "last@");
}

TEST_F(LoadingEntryPoint, PictureNearestTheScreenAspectRatio) {
    auto entries = [](std::vector<float> ratios) {
        std::vector<LoadScreenLoadingStep::LoadingSpriteData> list;
        // Only the ratio takes part in the choice, so the other two members stay empty.
        for (float r : ratios) list.push_back({r, {}, {}});
        return list;
    };
    struct Case {
        std::vector<float> ratios;
        float screen;
        // An index into ratios, or -1 when nothing can be chosen.
        int chosen;
    };
    // In the first case the screen ratio is about 2.22, which is 0.72 from 1.5 and 0.22 from 2.0,
    // so index 1 wins. In the second, both entries are exactly 0.25 from 1.75.
    const std::vector<Case> cases = {
        {{1.5f, 2.0f}, 2400.f / 1080.f, 1},
        {{2.0f, 1.5f}, 1.75f, 0},   // a tie keeps the earlier entry
        {{}, 2.0f, -1},             // no entry: no picture
        {{1.33f}, 0.f, 0},          // a screen without a size still takes the one entry
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadScreenLoadingStep::ChooseSprite(entries(c.ratios), c.screen), c.chosen) << c.screen;
}

} // namespace
