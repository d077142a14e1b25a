/*
 * Loads assets from the test content pack by path, by GUID and asynchronously, and checks what is
 * built, what is shared and what is released. Templates are loaded once and cached; Instantiate
 * makes copies whose inner references point into the copy, while outside references stay shared.
 * The unloading tests depend on who holds what: a shared pointer or a reachable reference keeps an
 * asset, whereas a local Ref only observes it. Several tests therefore use inner scopes to drop
 * their pointers before they ask for a release.
 */
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ContentFixture.h"
#include "platform/assets/HierarchyReader.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/objects/HierarchyBuild.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Scene.h"

using namespace engine;
using namespace assettest;
namespace fs = std::filesystem;

using ResourcesTest = ContentFixture;

// The expected values come from the build settings in the pack, which the fixture's Content::Open
// has already read.
TEST_F(ResourcesTest, BuildSettingsAreRead) {
    const BuildSettings& build = Content::Build();
    EXPECT_EQ(build.scenes.size(), 3u);
    EXPECT_EQ(build.SceneName(1), "Game");
    EXPECT_EQ(build.BuildIndexOf("Game"), 1);
    EXPECT_EQ(build.LayerByName("Player"), 8);
    EXPECT_FALSE(build.LayersCollide(8, 5));
    EXPECT_TRUE(build.LayersCollide(8, 9));
    EXPECT_FLOAT_EQ(build.time.fixedDeltaTime, 0.01f);
    EXPECT_EQ(build.quality.targetFrameRate, 30);
    EXPECT_EQ(Application::version(), "1.2.3");
}

TEST_F(ResourcesTest, TemplateInstantiatedTwiceGetsItsOwnInternalReferences) {
    auto door = Resources::Load<GameObject>("Prefabs/DoorTemplate");
    ASSERT_NE(door, nullptr);
    Door* templateDoor = door->GetComponent<Door>();
    ASSERT_NE(templateDoor, nullptr);
    EXPECT_EQ(templateDoor->awakeCalls, 0) << "templates are never woken";
    EXPECT_EQ(templateDoor->hinge.Get(), door->transform()->GetChild(0)->gameObject());

    GameObject* a = Instantiate(door);
    // This overload replaces the root's position, so b stands at (10, 0, 0) while a keeps the
    // template's (0, 0, 5).
    GameObject* b = Instantiate(door.get(), Vector3(10, 0, 0), Quaternion(1, 0, 0, 0));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetName(), "Door(Clone)");
    EXPECT_EQ(b->GetName(), "Door(Clone)");
    EXPECT_EQ(a->scene(), scene);
    EXPECT_EQ(a->layer(), 9);
    EXPECT_EQ(a->transform()->position(), Vector3(0, 0, 5));
    EXPECT_EQ(b->transform()->position(), Vector3(10, 0, 0));
    ASSERT_EQ(a->ChildCount(), 1);
    EXPECT_EQ(a->Child(0)->GetName(), "Hinge");
    EXPECT_EQ(a->Child(0)->transform()->localPosition(), Vector3(1, 0, 0));
    auto* panel = dynamic_cast<PanelTransform*>(a->Child(0)->transform());
    ASSERT_NE(panel, nullptr) << "a derived transform kind is kept in the copy";
    EXPECT_EQ(panel->width, 3);
    EXPECT_EQ(a->Child(0)->transform()->parent(), a->transform());

    // Door sits on the root and Lock on its child, and they refer to each other. In each copy both
    // directions have to end on that copy's own objects, not on the template's or the other
    // copy's.
    for (GameObject* clone : {a, b}) {
        Door* d = clone->GetComponent<Door>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->awakeCalls, 1);
        EXPECT_EQ(d->speed, 4);
        EXPECT_EQ(d->hinge.Get(), clone->Child(0));
        EXPECT_EQ(d->self.Get(), clone);
        ASSERT_TRUE(d->lock);
        EXPECT_EQ(d->lock->gameObject(), clone->Child(0));
        EXPECT_EQ(d->lock->door.Get(), d);
        // Outside the template, references stay shared.
        EXPECT_EQ(d->config, templateDoor->config);
    }
    // Guards against both copies sharing one Lock, which checking each copy alone could miss.
    EXPECT_NE(a->GetComponent<Door>()->lock.Get(), b->GetComponent<Door>()->lock.Get());
    EXPECT_EQ(templateDoor->lock->door.Get(), templateDoor) << "the template itself is untouched";

    // A scene object can be copied too; a reference to an object outside the copy stays.
    GameObject* outside = GameObject::Create("Outside");
    a->GetComponent<Door>()->spawn = outside;
    // Copying a copy appends the suffix again, and the second argument becomes the parent of the
    // new root.
    GameObject* c = Instantiate(a, b->transform());
    EXPECT_EQ(c->GetName(), "Door(Clone)(Clone)");
    EXPECT_EQ(c->transform()->parent(), b->transform());
    EXPECT_EQ(c->GetComponent<Door>()->spawn.Get(), outside);
    EXPECT_EQ(c->GetComponent<Door>()->hinge.Get(), c->Child(0));

    // Copying a component hands back the copy's matching component.
    Lock* lockCopy = Instantiate(a->Child(0)->GetComponent<Lock>());
    // Copying a component copies its whole object, so the result sits on a new "Hinge(Clone)" and
    // not on the old one.
    ASSERT_NE(lockCopy, nullptr);
    EXPECT_EQ(lockCopy->gameObject()->GetName(), "Hinge(Clone)");
    // Its door lies outside the copied object, so it still names the original.
    EXPECT_EQ(lockCopy->door.Get(), a->GetComponent<Door>());
}

TEST_F(ResourcesTest, ConfigurationAssetsTextsAndComponentsLoadByPath) {
    auto strong = Resources::Load<DoorConfig>("Configs/Strong door");
    ASSERT_NE(strong, nullptr);
    EXPECT_EQ(strong->GetName(), "Strong door");
    EXPECT_EQ(strong->strength, 5);
    EXPECT_EQ(strong->names, (std::vector<std::string>{"oak", "iron"}));
    EXPECT_EQ(Resources::Load<DoorConfig>("Configs/Strong door"), strong) << "cached";
    // An asset's name need not be the last part of its path: "Weak door" loads as "Weak door
    // config".
    EXPECT_EQ(Resources::Load<DoorConfig>("Configs/Weak door")->GetName(), "Weak door config");
    // Both sides are parsed before they are compared, so spacing and key order in the written text
    // do not matter.
    EXPECT_EQ(nlohmann::json::parse(strong->ToJsonText()),
              nlohmann::json::parse(R"({"type": "DoorConfig", "name": "Strong door", "strength": 5,
                                        "names": ["oak", "iron"]})"));

    auto text = Resources::Load<TextAsset>("Texts/hello");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "hello resources\n");

    // Asking for a component type loads the template and gives the component on its root. Lock
    // sits on the child, so the same path gives null for it.
    auto door = Resources::Load<Door>("Prefabs/DoorTemplate");
    ASSERT_NE(door, nullptr);
    // The template's reference and the direct load meet in the cache: it is the same object, not
    // an equal one.
    EXPECT_EQ(door->config, strong);
    EXPECT_EQ(Resources::Load<Lock>("Prefabs/DoorTemplate"), nullptr) << "only the root's components count";
    EXPECT_EQ(Resources::Load<DoorConfig>("Prefabs/DoorTemplate"), nullptr);

    LogCapture log;
    EXPECT_EQ(Resources::Load<DoorConfig>("Configs/Missing"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "a missing resource is no error";

    auto byGuid = Resources::LoadByGuid<GameObject>("0123456789abcdef0123456789abcdef");
    ASSERT_NE(byGuid, nullptr);
    EXPECT_EQ(byGuid->GetName(), "Door");
    // The GUID leads to the same cached instance as the path did.
    EXPECT_EQ(Resources::LoadByGuid<DoorConfig>("ffffffffffffffffffffffffffffffff"), strong);
}

TEST_F(ResourcesTest, PathsOutsideTheContentFolderAreRefused) {
    // A copy of the pack with a link inside Resources that leads out of it.
    const fs::path work = fs::temp_directory_path() / "qv_confinement";
    std::error_code ec;
    // Clears what an interrupted run may have left behind; a folder that does not exist is no
    // problem, and the error code is not looked at here.
    fs::remove_all(work, ec);
    fs::create_directories(work / "outside");
    fs::copy(fs::path(QV_FIXTURES_DIR) / "content", work / "content", fs::copy_options::recursive);
    std::ofstream(work / "outside" / "secret.txt") << "secret";
    // The link makes "Escape/secret" a path without any "..", so it can be refused only by
    // following the link to where it really leads.
    fs::create_directory_symlink(work / "outside", work / "content" / "Resources" / "Escape", ec);
    ASSERT_FALSE(ec) << ec.message();
    std::string openError;
    // Content now reads from the copied pack instead of the one opened by the fixture.
    ASSERT_TRUE(Content::Open((work / "content").string(), openError)) << openError;

    // The list covers climbing directly, climbing after a valid folder, an absolute path and the
    // link. "../build" is refused although it stays inside the pack, since it leaves the Resources
    // folder.
    const char* paths[] = {"../build", "../../../../etc/passwd", "/etc/passwd", "Texts/../../build", "Escape/secret"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr);
        // Each refusal logs exactly one error, unlike a resource that is merely missing, which
        // logs none.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("outside the content folder") || log.Contains("climbs out with '..'"));
    }
    fs::path resolved;
    std::string error;
    // An ordinary path in the same pack still resolves, so the refusals above are not caused by a
    // broken copy.
    EXPECT_TRUE(Content::Resolve("Resources/Texts/hello.txt", resolved, error)) << error;
    fs::remove_all(work, ec);
}

TEST_F(ResourcesTest, AsyncLoadCompletesOnTheMainThreadInALaterFrame) {
    const auto mainThread = std::this_thread::get_id();
    auto request = Resources::LoadAsync<DoorConfig>("Configs/Strong door");
    // Even a fast load must not complete inside the call, so there is time to attach callbacks
    // before the next frame.
    EXPECT_FALSE(request->isDone());
    bool completedOnMain = false;
    int completions = 0;
    request->OnCompleted([&](AsyncOperation&) {
        completedOnMain = std::this_thread::get_id() == mainThread;
        ++completions;
    });
    bool taskContinued = false;
    request->AsTask().ContinueWith([&](const Task<void>& t) { taskContinued = t.IsCompletedSuccessfully(); });

    // A routine can wait on the request.
    GameObject* host = GameObject::Create("Host");
    auto* door = host->AddComponent<Door>();
    int routineFrame = -1;
    // The request and the frame number are passed as parameters, not captured. A coroutine copies
    // its parameters into its own frame, while captures live in the lambda object, which is a
    // temporary here and gone before the routine resumes. The int reference points to a local that
    // outlives the wait.
    door->StartRoutine([](std::shared_ptr<ResourceRequest> r, int& frame) -> Routine {
        co_yield r;
        frame = Time::frameCount();
    }(request, routineFrame));

    Frames(1);
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(completedOnMain);
    EXPECT_TRUE(taskContinued);
    EXPECT_FLOAT_EQ(request->progress(), 1.f);
    ASSERT_NE(request->GetAsset<DoorConfig>(), nullptr);
    EXPECT_EQ(request->GetAsset<DoorConfig>()->strength, 5);
    // Gives the waiting routine one more frame to resume; it writes the frame number over the
    // initial -1.
    Frames(1);
    EXPECT_GE(routineFrame, 1);

    // A missing asset still completes the request: isDone is true, the asset is null and the error
    // text says why, so waiting code does not hang.
    auto missing = Resources::LoadAsync<DoorConfig>("Configs/None");
    Frames(1);
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->asset, nullptr);
    EXPECT_FALSE(missing->error().empty());
}

// A template read from a file's JSON without the cache (what the fuzz targets read) is the
// template Load makes of the same file; a file without a root is refused.
TEST_F(ResourcesTest, ReadTemplateBuildsWhatLoadBuildsWithoutCachingIt) {
    // The loader's cache is keyed by the full file name, while Load takes the path without
    // "Resources/" and the extension.
    const std::string file = "Resources/Prefabs/DoorTemplate.prefab.json";
    std::ifstream in(Content::Root() / file);
    const nlohmann::json json = nlohmann::json::parse(in);
    ReadContext context(file);
    auto read = Resources::Loader().ReadTemplate(json, "DoorTemplate", "Prefabs/DoorTemplate", context);
    ASSERT_TRUE(read && read->Root());
    EXPECT_EQ(context.ErrorCount(), 0) << context.FirstError();
    EXPECT_FALSE(Resources::Loader().IsCached(file));
    EXPECT_TRUE(Resources::Loader().IsCached("Resources/Configs/Strong door.asset.json")) << "what it names is loaded";

    auto loaded = Resources::Load<GameObject>("Prefabs/DoorTemplate");
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(Resources::Loader().IsCached(file));
    // Load builds a second, separate template, because the one read directly was never put in the
    // cache. The loop below holds both to the same expectations.
    EXPECT_NE(read->Root(), loaded.get());
    for (GameObject* root : {read->Root(), loaded.get()}) {
        Door* door = root->GetComponent<Door>();
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(root->GetName(), "Door");
        EXPECT_FLOAT_EQ(door->speed, 4);
        EXPECT_EQ(door->awakeCalls, 0) << "templates are never woken";
        EXPECT_EQ(door->self.Get(), root);
        EXPECT_EQ(door->hinge.Get(), root->Child(0));
        ASSERT_NE(door->config, nullptr);
        EXPECT_EQ(door->config->strength, 5);
    }
    GameObject* copy = Instantiate(read->Root());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Door>()->awakeCalls, 1);
    // Removes the copy at once, before the template it was made from is released below.
    DestroyImmediate(copy);

    // A Ref does not keep its object alive; it turns empty when the object goes, which makes it a
    // probe for the release on the next line.
    Ref<GameObject> readRoot = read->Root();
    read.reset();
    EXPECT_TRUE(readRoot.IsEmpty()) << "the uncached template's objects go with it";

    ReadContext noRoot("NoRoot.prefab.json");
    // The misspelt key causes two things: it is reported as unknown, and the file is left without
    // a root, so no template is returned.
    EXPECT_EQ(Resources::Loader().ReadTemplate(nlohmann::json{{"rooot", nlohmann::json::object()}}, "NoRoot", "NoRoot", noRoot),
              nullptr);
    EXPECT_GE(noRoot.ErrorCount(), 1) << "the unknown key is reported";
}

TEST_F(ResourcesTest, UnloadUnusedReleasesOnlyWhatNobodyHolds) {
    auto strong = Resources::Load<DoorConfig>("Configs/Strong door");
    Ref<GameObject> templateRoot;
    {
        auto door = Resources::Load<GameObject>("Prefabs/DoorTemplate");
        templateRoot = door.get();
        Resources::Load<TextAsset>("Texts/hello");
    }
    // The three are the configuration asset, the template and the text. The local pointers to the
    // last two are gone, so two are released; the template also uses the configuration, but strong
    // still holds that.
    EXPECT_EQ(Resources::Loader().CachedCount(), 3);
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 2);
    EXPECT_TRUE(templateRoot.IsEmpty()) << "the released template's objects read as destroyed";
    EXPECT_EQ(Resources::Loader().CachedCount(), 1);
    EXPECT_EQ(strong->strength, 5);

    // Unlike the sweep above, this destroys the asset although strong still points to it. The
    // pointer then refers to a dead object, and the next Load makes a new one.
    Resources::UnloadAsset(strong.get());
    EXPECT_FALSE(strong->IsAlive());
    EXPECT_EQ(Resources::Loader().CachedCount(), 0);
    auto again = Resources::Load<DoorConfig>("Configs/Strong door");
    EXPECT_NE(again, strong);
}

// Assets that hold only each other are unused: a configuration asset and a template holding
// each other, and two configuration assets in a ring. They used to stay cached (and leak) for good.
TEST_F(ResourcesTest, UnloadUnusedReleasesAssetsThatHoldOnlyEachOther) {
    Ref<GameObject> loopingRoot;
    std::weak_ptr<LinkConfig> looping, ringA;
    // Only Ring B is held from outside; Ring A is reached through its next field.
    auto ringB = Resources::Load<LinkConfig>("Cycles/Ring B");
    {
        auto config = Resources::Load<LinkConfig>("Cycles/Looping door");
        ASSERT_TRUE(config && config->door);
        // The configuration holds the template, whose LinkHolder holds the configuration. Their
        // shared pointers keep each other's count above zero, so counting alone would never free
        // the pair.
        ASSERT_EQ(config->door->GetComponent<LinkHolder>()->link, config);
        loopingRoot = config->door.get();
        looping = config;
        ASSERT_TRUE(ringB->next && ringB->next->next == ringB);
        ringA = ringB->next;
    }
    // The four are the looping pair and the two ring assets. The first sweep releases the pair and
    // keeps the ring, because ringB is still held here.
    EXPECT_EQ(Resources::Loader().CachedCount(), 4);
    // What is held from outside stays, with everything it reaches.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 2);
    EXPECT_TRUE(loopingRoot.IsEmpty());
    EXPECT_TRUE(looping.expired()) << "the pair is freed, not only forgotten";
    EXPECT_FALSE(ringA.expired());
    EXPECT_EQ(ringB->next->strength, 3);
    // With the last outside pointer gone, the ring is held only by itself and the next sweep frees
    // both parts.
    ringB.reset();
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 2);
    EXPECT_TRUE(ringA.expired());
    EXPECT_EQ(Resources::Loader().CachedCount(), 0);
    // A further sweep finds nothing, so assets are not counted twice.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 0);
}

// A template that reaches another through an object reference (a character naming its ragdoll
// template) keeps it while the first is held; both go once nothing holds either.
TEST_F(ResourcesTest, UnloadUnusedKeepsATemplateReachedThroughAnObjectReference) {
    auto spawner = Resources::Load<Door>("Prefabs/DoorSpawner");
    ASSERT_TRUE(spawner && spawner->spawn);
    // A second Ref, kept outside the spawner, to see whether the door template is still there once
    // the spawner has gone.
    Ref<GameObject> spawned = spawner->spawn;
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 0);
    ASSERT_TRUE(spawner->spawn) << "reached from a held template";
    EXPECT_FLOAT_EQ(spawned->GetComponent<Door>()->speed, 4);
    // The pointer to the component was what held the whole spawner template, and through it the
    // door template and its configuration.
    spawner.reset();
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 3) << "the spawner, the door and the door's configuration";
    EXPECT_TRUE(spawned.IsEmpty());
    EXPECT_EQ(Resources::Loader().CachedCount(), 0);
}

// An object of a running scene that names a template (a spawner holding the template it copies)
// keeps that template loaded; once the object is gone the template goes too.
TEST_F(ResourcesTest, UnloadUnusedKeepsATemplateNamedByASceneObject) {
    GameObject* spawner = GameObject::Create("Spawner");
    Door* door = spawner->AddComponent<Door>();
    Ref<GameObject> templateRoot;
    {
        auto loaded = Resources::Load<GameObject>("Prefabs/DoorTemplate");
        ASSERT_NE(loaded, nullptr);
        templateRoot = loaded.get();
        // spawn is a Ref, which owns nothing. The sweep has to look through the scene's objects to
        // find that the template is still named.
        door->spawn = loaded.get();
    }
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 0);
    ASSERT_TRUE(door->spawn) << "the template a scene object names stays";
    GameObject* copy = Instantiate(door->spawn.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Door(Clone)");

    // Destroys the spawner at once, so the sweep on the next line no longer finds its reference,
    // without a frame in between.
    DestroyImmediate(spawner);
    // Only a lower bound is checked: the template must go, while the copy made above still shares
    // its configuration asset.
    EXPECT_GE(Resources::UnloadUnusedAssets(), 1);
    EXPECT_TRUE(templateRoot.IsEmpty()) << "named by nothing any more";
}

TEST_F(ResourcesTest, RunawayNestingIsRefusedWithoutExhaustingTheStack) {
    nlohmann::json root = {{"name", "leaf"}};
    // Each pass wraps the tree in one more parent, giving 300 levels above the leaf, well past the
    // limit of 200. Moving the tree avoids copying all of it in each pass.
    for (int i = 0; i < 300; ++i) {
        nlohmann::json parent = {{"name", "level"}, {"children", nlohmann::json::array()}};
        parent["children"].push_back(std::move(root));
        root = std::move(parent);
    }
    LogCapture log;
    ReadContext context("deep.scene.json");
    HierarchyBuild build;
    HierarchyReader reader(scene, context);
    // The objects are created first and their fields read afterwards. The outer levels are still
    // built; what lies too deep is left out.
    ASSERT_NE(reader.CreateObject(root, ""), nullptr);
    reader.ReadFields();
    build.CommitAsleep();
    // The refusal is reported once, where the limit is passed, and not again for each of the
    // levels below.
    EXPECT_EQ(context.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("nested deeper than 200 levels"));
}

namespace {
// An engine object that is no Asset, as clips and textures are.
class Beep : public Object {
public:
    std::string bytes;
};
} // namespace

TEST_F(ResourcesTest, RegisteredFileLoadersMakeAnyEngineObject) {
    // The loader is chosen by the file's extension, which the path given to Load leaves out. It
    // only fills in the bytes; the name and the path checked below are supplied by the loading
    // code.
    Resources::RegisterFileLoader(".beep", [](const std::string&, const std::string& bytes, std::string&) {
        auto beep = std::make_shared<Beep>();
        beep->bytes = bytes;
        return std::shared_ptr<Object>(beep);
    });
    auto beep = Resources::Load<Beep>("Texts/sound");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->bytes, "beep");
    EXPECT_EQ(beep->GetName(), "sound");
    EXPECT_EQ(Resources::Loader().PathOf(beep.get()), "Texts/sound");
    WriteContext write;
    // An object that is no Asset can still be written as a reference, because the loader remembers
    // the path it came from.
    EXPECT_EQ(write.AssetReference(beep.get()), nlohmann::json({{"path", "Texts/sound"}}));
}
