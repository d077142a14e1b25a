/*
 * Loads scenes through SceneLoader from content packs on disk and checks what the engine holds
 * afterwards: objects, references, events, reported errors and the list of open scenes.
 * Synchronous loads are checked right after the call, while asynchronous loads and unloads move
 * forward as the tests run frames with Frames. A local fixture builds a temporary pack around a
 * component whose setter throws, to check that a failed load leaves no scene behind. The
 * serializer is also run on its own, writing a loaded component and reading it back onto another
 * object.
 */
#include "ContentFixture.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/Serializer.h"
#include "platform/reflect/TypeBuilder.h"

using namespace engine;
using namespace assettest;

using SceneLoaderTest = ContentFixture;

TEST_F(SceneLoaderTest, SceneLoadsWithReferencesAssetsAndLayers) {
    int loadedEvents = 0;
    // The handler must be in place before the load, because LoadScene raises the event before it
    // returns.
    engine->Scenes().sceneLoaded.Subscribe([&](Scene*, LoadSceneMode) { ++loadedEvents; });
    Scene* loading = SceneLoader::LoadScene(0);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(SceneLoader::LastErrorCount(), 0) << SceneLoader::LastError();
    EXPECT_EQ(loading->name(), "Loading");
    EXPECT_EQ(loading->buildIndex(), 0);
    EXPECT_EQ(engine->Scenes().GetActiveScene(), loading);
    EXPECT_EQ(engine->Scenes().sceneCount(), 1) << "a single load replaces the test scene";
    EXPECT_EQ(loadedEvents, 1);

    auto roots = loading->GetRootGameObjects();
    ASSERT_EQ(roots.size(), 2u);
    GameObject* entry = roots[0];
    EXPECT_EQ(entry->transform()->position(), Vector3(1, 2, 3));
    Door* door = entry->GetComponent<Door>();
    ASSERT_NE(door, nullptr);
    // No frame has run since the load, so Awake was called inside LoadScene itself.
    EXPECT_EQ(door->awakeCalls, 1);
    EXPECT_EQ(door->speed, 2.5f);
    // The reference in the scene data resolves to the very child object created by this load, not
    // to a copy.
    EXPECT_EQ(door->hinge.Get(), entry->Child(0));
    EXPECT_EQ(entry->Child(0)->layer(), 8);
    EXPECT_EQ(entry->Child(0)->tag(), "Finish");
    ASSERT_NE(door->config, nullptr);
    EXPECT_EQ(door->config->strength, 5);
    ASSERT_TRUE(door->spawn) << "a template referenced by GUID";
    EXPECT_EQ(door->spawn->GetName(), "Door");
    EXPECT_FALSE(roots[1]->activeSelf());
}

TEST_F(SceneLoaderTest, MissingAssetReferenceIsReportedWithFileAndPath) {
    LogCapture log;
    Scene* broken = SceneLoader::LoadScene("Broken");
    ASSERT_NE(broken, nullptr) << "the scene still loads, the field keeps its default";
    EXPECT_EQ(SceneLoader::LastErrorCount(), 1);
    // The message gives the file first, then the JSON path down to the field: first root, first
    // component, its config. That is enough to find the bad entry by hand.
    EXPECT_NE(SceneLoader::LastError().find("content/Scenes/Broken.scene.json: $.roots[0].components[0].config: "
                                            "missing asset 'Configs/Nothing here'"),
              std::string::npos)
        << SceneLoader::LastError();
    EXPECT_EQ(broken->GetRootGameObjects()[0]->GetComponent<Door>()->config, nullptr);
    // An unknown build index is refused outright with null and a log entry, unlike the missing
    // asset above, which costs one field.
    EXPECT_EQ(SceneLoader::LoadScene(7), nullptr);
    EXPECT_TRUE(log.Contains("no scene with build index 7"));
}

TEST_F(SceneLoaderTest, AsyncAdditiveLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto op = SceneLoader::LoadSceneAsync(1, LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    // This has to come before the first frame, or the load could activate during the loop below.
    op->SetAllowSceneActivation(false);
    // Starting below zero lets the first comparison pass even if progress is still 0; after that
    // the loop checks that it never falls.
    float last = -1;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    // While activation is held, the scene can't be found by name, so other code does not see a
    // half-finished load.
    EXPECT_EQ(engine->Scenes().GetSceneByName("Game"), nullptr);

    bool done = false;
    op->OnCompleted([&](AsyncOperation&) { done = true; });
    op->SetAllowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    Scene* game = engine->Scenes().GetSceneByBuildIndex(1);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(engine->Scenes().sceneCount(), 2);
    EXPECT_EQ(engine->Scenes().GetActiveScene(), scene) << "additive loads leave the active scene";
    // The new scene is made active before the old one is unloaded below.
    EXPECT_TRUE(engine->Scenes().SetActiveScene(game));

    auto unload = SceneLoader::UnloadSceneAsync(scene);
    ASSERT_NE(unload, nullptr);
    // Unloading is deferred: the operation is pending when returned and finishes in the next
    // frame.
    EXPECT_FALSE(unload->isDone());
    Frames(1);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(engine->Scenes().sceneCount(), 1);
    LogCapture log;
    EXPECT_EQ(SceneLoader::UnloadSceneAsync(game), nullptr) << "the last scene stays";
    EXPECT_TRUE(log.Contains("last loaded scene"));
}

TEST_F(SceneLoaderTest, SingleAsyncLoadKeepsObjectsThatSurviveSceneLoads) {
    GameObject* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    GameObject* dropped = GameObject::Create("Dropped");
    // The load destroys this object, so its fate is read through a Ref, which turns empty, and not
    // through the raw pointer, which would dangle.
    Ref<GameObject> droppedRef(dropped);
    auto op = SceneLoader::LoadSceneAsync("Game");
    int frames = 0;
    // The cap of ten keeps a load that never completes from hanging the test; the exact count is
    // checked afterwards.
    while (!op->isDone() && frames < 10) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(droppedRef.IsEmpty());
    EXPECT_TRUE(keeper->IsAlive());
    EXPECT_EQ(engine->Scenes().GetActiveScene()->name(), "Game");
    GameObject* root = GameObject::Find("GameRoot");
    ASSERT_NE(root, nullptr);
    // A disabled component is woken once, after all its fields were read, and stays disabled.
    Door* door = root->GetComponent<Door>();
    EXPECT_EQ(door->awakeCalls, 1);
    EXPECT_EQ(door->speedAtAwake, 9);
    EXPECT_FALSE(door->enabled());
    Door* copy = Instantiate(door);
    // The copy counts its own Awake only. Had the source's count of 1 been carried over, this
    // would read 2.
    EXPECT_EQ(copy->awakeCalls, 1);
    EXPECT_EQ(copy->speedAtAwake, 9);
    EXPECT_FALSE(copy->enabled());
}

TEST_F(SceneLoaderTest, ComponentWithReferencesAndAssetsSurvivesAWriteAndRead) {
    SceneLoader::LoadScene(0);
    GameObject* entry = GameObject::Find("Entry");
    Door* door = entry->GetComponent<Door>();
    // References between objects are written as local ids, so each object that may be referred to
    // is registered first. The hinge is the first child, registered as 3, and therefore comes out
    // as {"ref": 3}.
    WriteContext write;
    write.AddLocal(entry, 1);
    write.AddLocal(entry->Child(0), 3);
    // Going through text and back makes the read below start from what a file would hold, not from
    // the writer's in-memory values.
    const nlohmann::json json = nlohmann::json::parse(Serializer::WriteObject(*door, write).dump());
    EXPECT_EQ(json["hinge"], nlohmann::json({{"ref", 3}}));
    EXPECT_EQ(json["config"], nlohmann::json({{"path", "Configs/Strong door"}}));
    EXPECT_EQ(json["spawn"], nlohmann::json({{"path", "Prefabs/DoorTemplate"}}));
    EXPECT_EQ(json["lock"], nullptr);

    GameObject* other = GameObject::Create("Other");
    GameObject* otherHinge = GameObject::Create("OtherHinge");
    auto* reread = other->AddComponent<Door>();
    // The same ids now stand for different objects. Id 3 maps to OtherHinge, so the reread hinge
    // must point there, which proves that references follow the id and not the original object.
    ReadContext read("rewritten");
    read.AddLocal(1, other);
    read.AddLocal(3, otherHinge);
    Serializer::ReadObject(*reread, json, read);
    EXPECT_EQ(read.ErrorCount(), 0) << read.FirstError();
    EXPECT_EQ(reread->hinge.Get(), otherHinge);
    // Assets are written by path, and reading that path gives back the same loaded object, so the
    // pointers match.
    EXPECT_EQ(reread->config, door->config);
    EXPECT_EQ(reread->spawn.Get(), door->spawn.Get());
    EXPECT_EQ(reread->speed, door->speed);
}

namespace {
// Loads another scene in Single mode from its own Update, then keeps using itself.
class SceneSwitcher : public Behaviour {
public:
    int updates = 0;
    Scene* loaded = nullptr;
    void Update() override {
        // The post-increment makes the load happen on the first update only.
        if (updates++ == 0) loaded = SceneLoader::LoadScene("Game");
        // Writes to a member after the load call. This is valid only because the old scene, which
        // owns this component, is kept until the frame ends.
        name = "still here";
    }
    std::string name;
};
} // namespace

TEST_F(SceneLoaderTest, SingleLoadFromComponentCodeUnloadsTheOldSceneAtTheEndOfTheFrame) {
    GameObject* host = GameObject::Create("Switcher");
    auto* switcher = host->AddComponent<SceneSwitcher>();
    // Taken before the frames run, since the raw pointer is no longer usable once the old scene is
    // gone.
    Ref<SceneSwitcher> handle(switcher);
    Frames(1); // Start
    Frames(1); // Update loads the game scene
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_EQ(engine->Scenes().sceneCount(), 1);
    EXPECT_EQ(engine->Scenes().GetActiveScene()->name(), "Game");
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
}

namespace {

class Touchy : public engine::Behaviour {
public:
    int mood() const { return _mood; }
    void SetMood(int value) {
        // Throws before the assignment, so a refused value leaves the old mood in place.
        if (value < 0) throw std::runtime_error("a bad mood");
        _mood = value;
    }

private:
    int _mood = 0;
};
// Registration ties the "mood" key in scene files to SetMood, which is how a value of -1 in the
// JSON raises the exception in the middle of a load.
QV_REFLECT_TYPE(Touchy, engine::Behaviour).Property("mood", &Touchy::mood, &Touchy::SetMood);

// A copy of the test pack with one more scene whose second object's setter throws.
class ThrowingSceneTest : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        qvtest::EngineFixture::SetUp();
        namespace fs = std::filesystem;
        // The process id keeps test processes running side by side out of each other's packs; a
        // leftover folder with the same name is removed first.
        _pack = fs::temp_directory_path() / ("qv_throwing_pack_" + std::to_string(::getpid()));
        fs::remove_all(_pack);
        fs::copy(std::string(QV_FIXTURES_DIR) + "/content", _pack, fs::copy_options::recursive);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Content::Open reads the pack.
        std::ofstream(_pack / "Scenes" / "Throwing.scene.json")
            << R"({"roots": [{"name": "Fine", "components": [{"type": "Touchy", "mood": 1}]},
                             {"name": "Bad", "components": [{"type": "Touchy", "mood": -1}]}]})";
        std::ifstream in(_pack / "build.json");
        auto build = nlohmann::json::parse(in);
        // Appended last, so the build indices of the existing scenes don't shift.
        build["scenes"].push_back("Scenes/Throwing.scene.json");
        std::ofstream(_pack / "build.json") << build.dump();
        std::string error;
        ASSERT_TRUE(Content::Open(_pack.string(), error)) << error;
    }
    void TearDown() override {
        // The engine goes down first, while the content is still open; the files are deleted last.
        qvtest::EngineFixture::TearDown();
        Content::Close();
        std::filesystem::remove_all(_pack);
    }
    std::filesystem::path _pack;
};

TEST_F(ThrowingSceneTest, AThrowingSetterDuringALoadLeavesTheEngineAsItWas) {
    // The second round would expose state left over from the first failure, such as a building
    // flag still set or a scene still listed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int scenesBefore = engine->Scenes().sceneCount();
        EXPECT_THROW(SceneLoader::LoadScene("Throwing", LoadSceneMode::Additive), std::runtime_error);
        EXPECT_FALSE(engine->IsBuildingHierarchy());
        EXPECT_EQ(engine->Scenes().sceneCount(), scenesBefore);
        // Objects made afterwards wake as usual.
        auto* later = GameObject::Create("later")->AddComponent<Touchy>();
        EXPECT_TRUE(later->IsAwake());
    }
}

// The same load started asynchronously: it fails once, logged once, and the frames after it are
// quiet (it used to stay unfinished and throw again on every frame).
TEST_F(ThrowingSceneTest, AnAsyncLoadWhoseReadThrowsFinishesAsFailedOnce) {
    LogCapture log;
    const int scenesBefore = engine->Scenes().sceneCount();
    auto op = SceneLoader::LoadSceneAsync("Throwing", LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    int completions = 0;
    op->OnCompleted([&](AsyncOperation&) { ++completions; });
    // Far more frames than the load needs, so a failure repeated per frame would push the counts
    // below above one.
    Frames(10);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(completions, 1);
    EXPECT_NE(op->error().find("a bad mood"), std::string::npos) << op->error();
    EXPECT_EQ(log.Count(LogLevel::Error, "a bad mood"), 1);
    EXPECT_EQ(engine->Scenes().sceneCount(), scenesBefore);
    EXPECT_FALSE(engine->IsBuildingHierarchy());
}

} // namespace
