/*
 * Pins down the life of the singleton kinds: how an instance is found or made, which hooks run and
 * when, and what happens when the engine goes away. Small services count their hook calls or
 * append them to a shared list, so order and repetition can be checked. The first Instance() call
 * does the work and later calls return the stored result. Destroying the engine forgets the
 * instances, so a new engine starts empty.
 */
#include <gtest/gtest.h>

#include "core/singletons/Singleton.h"
#include "support/EngineFixture.h"

using namespace qv;

namespace {

// Shared by the plain service and the tests, and cleared in set-up so that entries from an earlier
// test cannot leak in.
std::vector<std::string> g_hooks;

class PlainService : public Singleton<PlainService> {
public:
    bool sawSelfInPost = false;
    void Initialize() override {
        Singleton::Initialize();
        // Records whether the instance was already stored at this moment. The expected 0 means
        // that other code cannot yet see it during Initialize.
        g_hooks.push_back(std::string("init hasInstance=") + (HasInstance() ? "1" : "0"));
    }
    void PostInitialize() override {
        // Calling Instance() here works because the object is stored before this hook. If it were
        // not, the call would start making another one.
        sawSelfInPost = Instance() == this;
        g_hooks.push_back("post");
    }
};

class SceneService : public SingletonComponent<SceneService> {
public:
    int initializes = 0, dummies = 0;
    void Initialize() override { ++initializes; }
    void DummyCall() override { ++dummies; }
};

class AutoService : public SingletonComponentAutoCreate<AutoService> {};
class ResourceService : public SingletonComponentResource<ResourceService> {};

class Singletons : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_hooks.clear();
    }
};

TEST_F(Singletons, PlainInstanceRunsInitializeBeforeStoringAndPostInitializeAfter) {
    PlainService* first = PlainService::Instance();
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"init hasInstance=0", "post"}));
    EXPECT_TRUE(first->sawSelfInPost);
    EXPECT_EQ(PlainService::Instance(), first);
    EXPECT_EQ(g_hooks.size(), 2u) << "no hook runs again";
    // For the plain kind, IsCreated() stays false although the instance exists, unlike the
    // component kind below.
    EXPECT_FALSE(first->IsCreated());
}

TEST_F(Singletons, ComponentKindPrefersTheActiveObjectNamedAfterTheClass) {
    // Created first, so picking the oldest component would return this one instead of the named
    // one.
    auto* decoy = engine::GameObject::Create("Other")->AddComponent<SceneService>();
    auto* named = engine::GameObject::Create("SceneService")->AddComponent<SceneService>();
    // Adding the component does not make it the instance. That happens on the Instance() call that
    // follows.
    EXPECT_FALSE(named->IsCreated());
    EXPECT_EQ(SceneService::Instance(), named);
    EXPECT_NE(SceneService::Instance(), decoy);
    EXPECT_TRUE(named->IsCreated());
    EXPECT_EQ(named->initializes, 1);
    EXPECT_EQ(named->gameObject()->scene(), engine->Scenes().DontDestroyOnLoadScene());
}

TEST_F(Singletons, ComponentKindMakesANewObjectWhenNothingIsFound) {
    SceneService* made = SceneService::Instance();
    ASSERT_NE(made, nullptr);
    // The new object is named after the class, the same name the search prefers.
    EXPECT_EQ(made->GetName(), "SceneService");
    AutoService* autoMade = AutoService::Instance();
    ASSERT_NE(autoMade, nullptr);
    EXPECT_EQ(autoMade->GetName(), "AutoService");
}

TEST_F(Singletons, CreateInitializeEntityReplacesTheInstance) {
    SceneService* original = SceneService::Instance();
    auto* replacement = engine::GameObject::Create("Replacement")->AddComponent<SceneService>();
    // Makes this component the instance directly, without a search, even though another one is
    // already stored. It runs Initialize and DummyCall once each.
    replacement->CreateInitializeEntity();
    EXPECT_EQ(SceneService::Instance(), replacement);
    EXPECT_EQ(replacement->initializes, 1);
    EXPECT_EQ(replacement->dummies, 1);
    EXPECT_TRUE(engine::Ref<SceneService>(original)) << "the earlier one is left alone";
    replacement->CreateInitializeEntity();
    EXPECT_EQ(replacement->initializes, 2) << "made the instance again, initialised again";
}

TEST_F(Singletons, MissingResourceTemplateIsLoggedOnceAndStaysEmpty) {
    engine::LogCapture capture;
    EXPECT_EQ(ResourceService::Instance(), nullptr);
    EXPECT_EQ(ResourceService::Instance(), nullptr);
    // HasInstance() is true although the pointer is null: it reports that the lookup was done.
    // Remembering the failure is why the second call adds no further error.
    EXPECT_TRUE(ResourceService::HasInstance());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error,
                            "No file in \"Resources/Prefabs/\" for singleton named ResourceService"),
              1);
}

TEST_F(Singletons, EachEngineStartsWithoutInstances) {
    PlainService* first = PlainService::Instance();
    SceneService::Instance();
    // The engine is destroyed and a new one started within the same process, so static instance
    // pointers would survive unless they are cleared.
    engine.reset();
    StartEngine();
    EXPECT_FALSE(PlainService::HasInstance());
    EXPECT_FALSE(SceneService::HasInstance());
    (void)first;
    EXPECT_NE(SceneService::Instance(), nullptr);
}

} // namespace

namespace {
class Listener : public engine::Behaviour {
public:
    // Runs while the scene is being torn down, so it asks for the service in the middle of engine
    // shutdown.
    void OnDisable() override { PlainService::Instance()->DummyCall(); }
};

TEST_F(Singletons, ServicesStillAnswerWhileScenesAreTornDownAndAreForgottenAfter) {
    PlainService* service = PlainService::Instance();
    engine::GameObject::Create("Listener")->AddComponent<Listener>();
    // Creating the service has already recorded its hooks. With the list emptied here, any later
    // entry would mean that a second service was made during teardown.
    g_hooks.clear();
    engine.reset();
    EXPECT_TRUE(g_hooks.empty()) << "the disable callback used the live service, it made no new one";
    EXPECT_FALSE(PlainService::HasInstance());
    (void)service;
    // Leaves the fixture with a running engine again, as it had when the test began.
    StartEngine();
}
} // namespace
