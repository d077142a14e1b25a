/*
 * Checks the object pools: the default pools held by DefaultPoolManager, the optimized pools with
 * their own parents, and the pool for plain C++ objects. A template goes in, an instance comes
 * out, and returning it switches it off and keeps it idle for the next request. Pools are found by
 * object name, which is why the tests care about names, clashes and strays. Several tests destroy
 * objects at awkward moments, such as inside their own callbacks, and use engine::Ref to see
 * whether an object is still alive. Log counts confirm that refusals are reported.
 */
#include <gtest/gtest.h>

#include "core/pools/OptimizedPoolUtils.h"
#include "core/pools/PoolUtils.h"
#include "core/pools/SystemObjectsPool.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "support/EngineFixture.h"

using namespace qv;

namespace {

// Two unrelated component types without IPoolEntity, so the pool switches their whole game object.
// Having two is what allows a name clash between templates of different types.
class PoolCoin : public engine::Behaviour {};
class PoolGem : public engine::Behaviour {};

// Switches itself instead of being deactivated.
class PoolNumber : public engine::Behaviour, public IPoolEntity {
public:
    bool shown = true;
    int switches = 0;
    // Only the flag changes and the game object is left alone, so a test can tell whether the pool
    // used this hook or switched the object itself.
    void SwitchPoolObjectActivity(bool isActive) override {
        shown = isActive;
        ++switches;
    }
};

// Goes back to its pool from its own disable or destroy callback, as pooled effects do.
class PoolSelfReturner : public engine::Behaviour {
public:
    // Shared by all instances and off by default, so setup and teardown don't trigger a return. A
    // test that sets it must clear it again, because static state outlives the fixture.
    static inline bool armed = false;
    static inline bool onDestroy = false;
    void OnDisable() override {
        // The two callbacks exclude each other through onDestroy, so a single destruction leads to
        // one return request, not two.
        if (armed && !onDestroy) PoolUtils::ReturnObject(this);
    }
    void OnDestroy() override {
        if (armed && onDestroy) PoolUtils::ReturnObject(this);
    }
};

// Destroys itself when the pool switches it off.
class PoolSelfDestroyer : public engine::Behaviour {
public:
    static inline bool armed = false;
    void OnDisable() override {
        // The destruction is immediate and happens while ReturnObject is still running, so the
        // pool holds a dead pointer when this callback ends.
        if (armed) engine::DestroyImmediate(gameObject());
    }
};

QV_REFLECT_TYPE(PoolCoin, engine::Behaviour);
QV_REFLECT_TYPE(PoolSelfDestroyer, engine::Behaviour);
QV_REFLECT_TYPE(PoolSelfReturner, engine::Behaviour);
QV_REFLECT_TYPE(PoolGem, engine::Behaviour);
QV_REFLECT_TYPE(PoolNumber, engine::Behaviour);

class Pools : public qvtest::EngineFixture {
protected:
    // A template: an inactive root that no scene shows, as a loaded template is.
    template <typename T> T* Template(const std::string& name, engine::Vector3 scale = engine::Vector3(1)) {
        // The name is also the key of the pool: Pool() looks it up, and two templates with the
        // same name meet in one pool.
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetLocalScale(scale);
        return go->AddComponent<T>();
    }
    DefaultPoolManager::Container* Pool(const std::string& name) {
        // Gives null as long as no pool of that name exists, which tests use to tell a missing
        // pool from an empty one.
        return DefaultPoolManager::Instance()->FindContainer(name);
    }
};

TEST_F(Pools, InstancesBearTheTemplateNameAndFindTheirPoolOnReturn) {
    PoolCoin* source = Template<PoolCoin>("PoolCoin");
    PoolCoin* first = PoolUtils::GetFromPool(source, engine::Vector3(1, 2, 3));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, source);
    // A copy must keep the bare name, because the name leads it back to its pool on return. A
    // suffix such as "(Clone)" would send it to another pool.
    EXPECT_EQ(first->gameObject()->GetName(), "PoolCoin") << "nothing appended";
    EXPECT_EQ(first->transform()->position(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(first->transform()->parent(), nullptr) << "no spawn root: the scene root";

    PoolUtils::ReturnObject(first);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->transform()->parent(), DefaultPoolManager::Instance()->transform());
    ASSERT_NE(Pool("PoolCoin"), nullptr);
    EXPECT_EQ(Pool("PoolCoin")->IdleCount(), 1);

    auto* root = engine::GameObject::Create("Root")->transform();
    root->SetPosition({5, 0, 0});
    // Changes the scale while the object is idle, so the check further down proves that a reused
    // object gets the template's scale back instead of what its last user left.
    first->transform()->SetLocalScale({3, 3, 3});
    PoolCoin* again = PoolUtils::GetFromPool(source, root);
    EXPECT_EQ(again, first) << "reused, not created";
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_EQ(again->transform()->parent(), root);
    // Nothing but the spawn root was passed, so the object sits at the root's own position.
    EXPECT_EQ(again->transform()->position(), engine::Vector3(5, 0, 0));
    EXPECT_EQ(again->transform()->localScale(), engine::Vector3(1)) << "the template's scale again";
    EXPECT_EQ(Pool("PoolCoin")->IdleCount(), 0);
}

TEST_F(Pools, SecondReturnIsRefusedSoNoObjectGoesToTwoUsers) {
    PoolCoin* source = Template<PoolCoin>("PoolCoin");
    PoolCoin* coin = PoolUtils::GetFromPool(source);
    engine::LogCapture log;
    PoolUtils::ReturnObject(coin);
    // A second idle entry for the same coin would hand it to two callers, which the two takes at
    // the end would reveal as a == b.
    PoolUtils::ReturnObject(coin);
    EXPECT_EQ(Pool("PoolCoin")->IdleCount(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "returned twice"), 1);
    PoolCoin* a = PoolUtils::GetFromPool(source);
    PoolCoin* b = PoolUtils::GetFromPool(source);
    EXPECT_NE(a, b);
}

TEST_F(Pools, ObjectReturningItselfWhileItsSpawnRootIsDestroyedGoesWithIt) {
    PoolSelfReturner* source = Template<PoolSelfReturner>("PoolSelfReturner");
    // Runs the four combinations of callback and destruction mode, since an object can ask to be
    // returned from either callback and at either time.
    for (bool fromDestroy : {false, true})
        for (bool immediate : {false, true}) {
            SCOPED_TRACE(std::string(fromDestroy ? "OnDestroy" : "OnDisable") + (immediate ? " immediate" : ""));
            PoolSelfReturner::onDestroy = fromDestroy;
            auto* root = engine::GameObject::Create("SpawnRoot")->transform();
            PoolSelfReturner* spawned = PoolUtils::GetFromPool(source, root);
            ASSERT_NE(spawned, nullptr);
            engine::Ref<PoolSelfReturner> handle(spawned);
            // Remembered because an ordinary return puts the object under the manager. Had the
            // dying object been moved there, the count would be one higher afterwards.
            const int managerChildren = DefaultPoolManager::Instance()->transform()->childCount();
            engine::LogCapture log;
            PoolSelfReturner::armed = true;
            // Destroying the root runs the spawned child's callback, which asks the pool to take
            // the child back in the middle of the destruction. The pool has to refuse, or it would
            // keep an object that is about to vanish.
            if (immediate) engine::DestroyImmediate(root->gameObject());
            else engine::Destroy(root->gameObject());
            // Plain Destroy takes effect later, so a frame must pass before the handle is checked.
            Frames(1);
            PoolSelfReturner::armed = false;
            EXPECT_FALSE(handle);
            EXPECT_EQ(DefaultPoolManager::Instance()->transform()->childCount(), managerChildren);
            auto* pool = Pool("PoolSelfReturner");
            // Either no pool was ever made or it holds nothing; both mean the dying object wasn't
            // stored.
            EXPECT_TRUE(!pool || pool->IdleCount() == 0);
        }
    PoolSelfReturner::onDestroy = false;
    PoolSelfReturner::armed = false;
}

TEST_F(Pools, PreloadCounts) {
    struct Case {
        PoolPreloadType type;
        int idleBefore;
        int idleAfter;
    } cases[] = {{PoolPreloadType::WhenEmpty, 0, 10},  {PoolPreloadType::WhenEmpty, 1, 1},
                 {PoolPreloadType::CountCheck, 0, 10}, {PoolPreloadType::CountCheck, 4, 10},
                 {PoolPreloadType::CountCheck, 10, 10}, {PoolPreloadType::CountCheck, 12, 12}};
    int n = 0;
    for (const Case& c : cases) {
        // A name of its own gives each case a fresh pool, so idle objects of one case can't count
        // in the next.
        const std::string name = "Effect" + std::to_string(n++);
        PoolCoin* source = Template<PoolCoin>(name);
        std::vector<PoolCoin*> taken;
        // All objects are taken before the first is returned. Returning each one right away would
        // hand out the same object again and leave one idle instead of idleBefore.
        for (int i = 0; i < c.idleBefore; ++i) taken.push_back(PoolUtils::GetFromPool(source));
        for (PoolCoin* coin : taken) PoolUtils::ReturnObject(coin);

        PoolPreloadInfo<PoolCoin> info;
        // The aliasing constructor with an empty owner stores the pointer without a reference
        // count, so the template isn't deleted when the info goes away.
        info.PoolObject = std::shared_ptr<PoolCoin>(std::shared_ptr<PoolCoin>{}, source); // not owned
        info.Config.PreloadType = c.type;
        PoolUtils::Initialize(info);
        ASSERT_NE(Pool(name), nullptr);
        EXPECT_EQ(Pool(name)->IdleCount(), c.idleAfter) << name;
    }
}

TEST_F(Pools, PreloadNoneCreatesNoPoolAndDefaultsAreNoneOfTen) {
    PoolPreloadInfo<PoolCoin> info = PoolPreloadInfo<PoolCoin>::Default();
    EXPECT_EQ(info.PoolObject, nullptr);
    EXPECT_EQ(info.Config.PreloadType, PoolPreloadType::None);
    EXPECT_EQ(info.Config.PoolInitializeCount, 10);
    PoolCoin* source = Template<PoolCoin>("Unused");
    info.PoolObject = std::shared_ptr<PoolCoin>(std::shared_ptr<PoolCoin>{}, source);
    PoolUtils::Initialize(info);
    // None stops before a pool is even looked up, so the result is null and not an empty
    // container.
    EXPECT_EQ(Pool("Unused"), nullptr);
}

TEST_F(Pools, PreloadedObjectsWaitSwitchedOffUnderTheManager) {
    PoolNumber* source = Template<PoolNumber>("Number");
    PoolPreloadInfo<PoolNumber> info;
    info.PoolObject = std::shared_ptr<PoolNumber>(std::shared_ptr<PoolNumber>{}, source);
    // Two objects are made ahead of time, so the take below is served from them and must switch
    // one back on.
    info.Config = {PoolPreloadType::WhenEmpty, 2};
    PoolUtils::Initialize(info);
    PoolNumber* number = PoolUtils::GetFromPool(source);
    ASSERT_NE(number, nullptr);
    EXPECT_TRUE(number->shown);
    EXPECT_TRUE(number->gameObject()->activeSelf()) << "an entity switches itself; its object stays on";
    PoolUtils::ReturnObject(number);
    // PoolNumber implements IPoolEntity, so the return goes through its own switch. The game
    // object therefore stays active while the number counts as idle.
    EXPECT_FALSE(number->shown);
    EXPECT_TRUE(number->gameObject()->activeSelf());
}

TEST_F(Pools, TemplatePlacedInASceneIsHandedBackUnchanged) {
    auto* parent = engine::GameObject::Create("Holder")->transform();
    PoolCoin* placed = Template<PoolCoin>("Placed");
    // A parent marks the template as already placed. It is then returned itself instead of a copy,
    // and the requested position and activation are not applied.
    placed->transform()->SetParent(parent);
    placed->gameObject()->SetActive(false);
    EXPECT_EQ(PoolUtils::GetFromPool(placed, engine::Vector3(4, 4, 4)), placed);
    EXPECT_FALSE(placed->gameObject()->activeSelf());
    EXPECT_EQ(placed->transform()->position(), engine::Vector3(0));
}

TEST_F(Pools, SharedNameWithAnotherComponentTypeGivesEmptyAndLeavesThePoolAsItWas) {
    // Both templates are called "Pickup". The coin is taken first, so the pool belongs to the coin
    // template and the gem request finds objects without its component.
    PoolCoin* coinSource = Template<PoolCoin>("Pickup");
    PoolGem* gemSource = Template<PoolGem>("Pickup");
    auto* root = engine::GameObject::Create("Spawned")->transform();
    PoolCoin* coin = PoolUtils::GetFromPool(coinSource);
    PoolUtils::ReturnObject(coin);
    engine::LogCapture log;
    // The first round runs with a coin idle; the take at its end empties the pool, so the second
    // round covers the path where a new copy would be needed. Each round logs one error.
    for (const bool withIdle : {true, false}) {
        SCOPED_TRACE(withIdle);
        // Neither the idle coin nor a new copy of the coin template may end up under the gem's
        // spawn root, switched on, with nobody to give it back.
        EXPECT_EQ(PoolUtils::GetFromPool(gemSource, root), nullptr);
        // Parenting must come after the type check. Otherwise the refused object would remain
        // under the spawn root although the caller got null.
        EXPECT_EQ(root->childCount(), 0);
        EXPECT_EQ(Pool("Pickup")->IdleCount(), withIdle ? 1 : 0);
        if (withIdle) {
            EXPECT_FALSE(coin->gameObject()->activeSelf());
            EXPECT_EQ(PoolUtils::GetFromPool(coinSource), coin) << "the coin is still there for coins";
        }
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "DefaultPoolManager: the pool 'Pickup' holds objects of another template of the same name; nothing is taken"),
              2);
}

TEST_F(Pools, UnknownObjectReturnedStartsItsOwnPool) {
    PoolCoin* stray = Template<PoolCoin>("Stray", engine::Vector3(2));
    // This object never came from a pool, so the return creates one under its name and stores the
    // object there.
    PoolUtils::ReturnObject(stray);
    ASSERT_NE(Pool("Stray"), nullptr);
    EXPECT_EQ(Pool("Stray")->IdleCount(), 1);
    // Passing the stray as its own template finds it idle in that pool, so the very same object
    // comes back and no copy is made.
    PoolCoin* back = PoolUtils::GetFromPool(stray);
    EXPECT_EQ(back, stray);
    EXPECT_EQ(back->transform()->localScale(), engine::Vector3(2));
}

TEST_F(Pools, AnObjectDestroyedByItsOwnSwitchOffIsNotTakenBack) {
    PoolSelfDestroyer* source = Template<PoolSelfDestroyer>("Flash");
    PoolSelfDestroyer* flash = PoolUtils::GetFromPool(source);
    ASSERT_NE(flash, nullptr);
    engine::Ref<PoolSelfDestroyer> ref(flash);
    engine::LogCapture log;
    PoolSelfDestroyer::armed = true;
    // Switching off runs OnDisable, which destroys the object. The pool must check that it is
    // still alive after the switch and before storing it, which is why the idle count stays at 0.
    PoolUtils::ReturnObject(flash);
    PoolSelfDestroyer::armed = false;
    EXPECT_FALSE(ref);
    EXPECT_EQ(Pool("Flash")->IdleCount(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "destroyed while it was switched off"), 1);
    PoolSelfDestroyer* next = PoolUtils::GetFromPool(source);
    ASSERT_NE(next, nullptr) << "a new one is made";
    EXPECT_TRUE(next->gameObject()->activeSelf());
}

TEST_F(Pools, WithThePoolManagerGoneTakingIsALoggedRefusal) {
    PoolCoin* source = Template<PoolCoin>("PoolCoin");
    PoolCoin* coin = PoolUtils::GetFromPool(source);
    // Removes the manager itself; Instance() then gives null and isn't replaced by a new manager
    // on the next access.
    engine::DestroyImmediate(DefaultPoolManager::Instance()->gameObject());
    ASSERT_EQ(DefaultPoolManager::Instance(), nullptr);
    engine::LogCapture log;
    EXPECT_EQ(PoolUtils::GetFromPool(source), nullptr);
    PoolPreloadInfo<PoolCoin> preload;
    preload.Config.PreloadType = PoolPreloadType::WhenEmpty;
    preload.Config.PoolInitializeCount = 2;
    PoolUtils::Initialize(preload);
    // One warning from the take and one from the preload. The preload asked for two objects, so
    // the warning is per call and not per object.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "the pool manager is gone"), 2);
    engine::Ref<PoolCoin> ref(coin);
    PoolUtils::ReturnObject(coin);
    // The pool has nowhere to keep the coin and destroys it, which becomes visible after a frame.
    Frames(1);
    EXPECT_FALSE(ref) << "returning destroys the object instead";
}

TEST_F(Pools, ClearDropsOrDestroysIdleObjects) {
    PoolCoin* source = Template<PoolCoin>("PoolCoin");
    PoolCoin* kept = PoolUtils::GetFromPool(source);
    PoolCoin* gone = PoolUtils::GetFromPool(source);
    engine::Ref<PoolCoin> keptRef(kept), goneRef(gone);
    PoolUtils::ReturnObject(kept);
    // With false the pool only forgets its idle objects: they stay in the scene, switched off, and
    // from here on the pool won't hand them out.
    Pool("PoolCoin")->Clear(false);
    EXPECT_TRUE(keptRef) << "dropped, still in the scene";
    EXPECT_FALSE(kept->gameObject()->activeSelf());
    PoolUtils::ReturnObject(gone);
    // With true the idle objects are destroyed at once; the reference is already empty without a
    // frame passing.
    Pool("PoolCoin")->Clear(true);
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(Pool("PoolCoin")->IdleCount(), 0);
    EXPECT_NE(PoolUtils::GetFromPool(source), kept) << "a dropped object is not handed out";
}

TEST_F(Pools, DestroyedIdleObjectIsSkipped) {
    PoolCoin* source = Template<PoolCoin>("PoolCoin");
    PoolCoin* doomed = PoolUtils::GetFromPool(source);
    PoolUtils::ReturnObject(doomed);
    // No frame passes between this call and the next take, so the pool has to recognise an idle
    // object that is already marked for destruction and make a new one.
    engine::Destroy(doomed->gameObject());
    PoolCoin* fresh = PoolUtils::GetFromPool(source);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(engine::Ref<PoolCoin>(fresh));
}

TEST_F(Pools, OptimizedChoiceWithoutAPoolFallsBackToTheDefaultPools) {
    PoolCoin* source = Template<PoolCoin>("Spark");
    engine::LogCapture log;
    // No optimized pool has been set in this test, so both the take and the later return go to the
    // default pool named "Spark", each with its own warning.
    PoolCoin* spark = OptimizedPoolUtils::GetFromOptimizedPool(source, OptimizedPoolTargetType::Default);
    ASSERT_NE(spark, nullptr);
    PoolUtils::ReturnObject(spark, PoolType::Optimized);
    EXPECT_FALSE(spark->gameObject()->activeSelf());
    ASSERT_NE(Pool("Spark"), nullptr);
    EXPECT_EQ(Pool("Spark")->IdleCount(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No optimized pool is installed"), 2);
}

TEST_F(Pools, OptimizedPoolsKeepTheirParentAndParkReturnedObjects) {
    auto* uiRoot = engine::GameObject::Create("InGameUi")->transform();
    OptimizedPoolConfig config;
    // An entry ties a target type to a parent and a parking position. Returned objects go to local
    // (0, -1000, 0) under that parent.
    config._datas.push_back({OptimizedPoolTargetType::InGameUi, engine::Ref<engine::Transform>(uiRoot), {0, -1000, 0}});
    OptimizedPoolUtils::SetCurrentPool(std::make_shared<OptimizedPoolManager>(config));

    PoolCoin* source = Template<PoolCoin>("Label");
    PoolCoin* label = OptimizedPoolUtils::GetFromOptimizedPool(source, {1, 1, 1}, engine::Quaternion(1, 0, 0, 0),
                                                           OptimizedPoolTargetType::InGameUi);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->transform()->parent(), uiRoot);
    // Unlike a default pool, this one doesn't move the object under the manager, so only position
    // and activity change on return.
    PoolUtils::ReturnObject(label, PoolType::Optimized);
    EXPECT_EQ(label->transform()->parent(), uiRoot) << "keeps its parent";
    EXPECT_EQ(label->transform()->localPosition(), engine::Vector3(0, -1000, 0));
    EXPECT_FALSE(label->gameObject()->activeSelf());
    EXPECT_EQ(OptimizedPoolUtils::GetFromOptimizedPool(source, OptimizedPoolTargetType::InGameUi), label);

    engine::LogCapture log;
    PoolCoin* stray = Template<PoolCoin>("Unpooled");
    // The object has no pool, which is reported, but the return still completes and switches it
    // off.
    OptimizedPoolUtils::ReturnToOptimizedPool(stray);
    EXPECT_TRUE(log.Contains("No pool for object Unpooled when trying to return object! You should create it first"));
    EXPECT_FALSE(stray->gameObject()->activeSelf()) << "the return goes on with a new pool";
}

// A plain object rather than a component, so the pool has no game object to switch and activity
// goes through the interface alone.
class Bullet : public IPoolEntity {
public:
    bool active = false;
    void SwitchPoolObjectActivity(bool isActive) override { active = isActive; }
};

TEST_F(Pools, SystemObjectsPoolCountsOnlyWhatItConstructs) {
    auto* pool = SystemObjectsPool<Bullet>::Instance();
    auto a = pool->GetObject();
    auto b = pool->GetObject();
    EXPECT_TRUE(a->active);
    pool->ReturnObject(a);
    pool->ReturnObject(b);
    EXPECT_FALSE(b->active);
    engine::LogCapture log;
    // b is already idle here. Storing it again would let two later requests share one bullet, so
    // the count stays at 2.
    pool->ReturnObject(b);
    EXPECT_EQ(pool->IdleCount(), 2) << "a second return is ignored";
    // The last one returned is the first one reused: a went in before b, so b comes out first.
    EXPECT_EQ(pool->GetObject(), b) << "newest first";
    EXPECT_EQ(pool->GetObject(), a);
    // Four requests were served by two constructions; reuse doesn't raise this number.
    EXPECT_EQ(pool->Created(), 2);
}

} // namespace
