// A copy made by Instantiate must hold exactly what writing the original and reading it back
// would give: every field, references inside the copy landing on the copy's own objects and
// every other reference shared. Checked by writing original and copy side by side over the
// authored content of several packs, so every field kind a content file uses is covered.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/assets/Content.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/HierarchyBuild.h"
#include "platform/engine/objects/Scene.h"
#include "platform/reflect/SerializeContext.h"
#include "platform/reflect/Serializer.h"
#include "platform/reflect/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

void Collect(const GameObject* go, std::vector<const Object*>& objects, std::vector<const Component*>& components) {
    objects.push_back(go);
    for (const auto& c : go->AllComponents()) {
        if (!c->IsAlive() || !TypeRegistry::Get().TypeOf(*c)) continue;
        objects.push_back(c.get());
        components.push_back(c.get());
    }
    for (int i = 0; i < go->ChildCount(); ++i)
        if (const GameObject* child = go->Child(i); child && child->IsAlive()) Collect(child, objects, components);
}

// The hierarchy as JSON, its own objects numbered in walk order, so an original and a faithful
// copy write the same text; references leaving the hierarchy are named by instance id.
nlohmann::json WriteHierarchy(const GameObject* root) {
    std::vector<const Object*> objects;
    std::vector<const Component*> components;
    Collect(root, objects, components);
    WriteContext context;
    context.KeepExternals = true;
    for (std::size_t i = 0; i < objects.size(); ++i) context.AddLocal(objects[i], static_cast<long long>(i + 1));
    nlohmann::json out = nlohmann::json::array();
    for (const Component* c : components) out.push_back({{"type", c->TypeName()}, {"fields", Serializer::WriteObject(*c, context)}});
    nlohmann::json externals = nlohmann::json::array();
    for (const Object* o : context.Externals()) externals.push_back(o ? o->GetInstanceID() : 0);
    nlohmann::json assets = nlohmann::json::array();
    for (const auto& a : context.ExternalAssets()) assets.push_back(reinterpret_cast<std::uintptr_t>(a.get()));
    return {{"components", out}, {"externals", externals}, {"assets", assets}};
}

struct CopyCase {
    const char* name;
    const char* pack;  // under the fixtures folder, or "" for the game's own content
    const char* scene; // loaded, its roots copied; or null
    const char* prefab; // loaded as a template and copied; or null
};
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

const CopyCase kCases[] = {
    {"PhysicsScene", "components", "Physics", nullptr},
    {"AudioScene", "components", "Audio", nullptr},
    {"AnimatedTemplate", "components", nullptr, "Prefabs/Hero"},
    {"RenderScene", "render-content", "Stage", nullptr},
    {"EffectTemplate", "render-content", nullptr, "Prefabs/Spark"},
    {"DoorTemplate", "content", nullptr, "Prefabs/DoorTemplate"},
    {"GameMusicTemplate", "", nullptr, "Prefabs/MusicAudioSystem"},
    {"GameSfxTemplate", "", nullptr, "Prefabs/SfxAudioSystem"},
};

class InstantiateCopy : public qvtest::EngineFixture, public ::testing::WithParamInterface<CopyCase> {
protected:
    void TearDown() override {
        qvtest::EngineFixture::TearDown();
        Content::Close();
    }
};

TEST_P(InstantiateCopy, CopyWritesAsTheOriginal) {
    const CopyCase& c = GetParam();
    const std::string pack = *c.pack ? std::string(QV_FIXTURES_DIR) + "/" + c.pack : std::string(QV_FIXTURES_DIR) + "/../../content";
    std::string error;
    ASSERT_TRUE(Content::Open(pack, error)) << error;
    std::vector<GameObject*> originals;
    std::shared_ptr<GameObject> held;
    if (c.scene) {
        Scene* loaded = SceneLoader::LoadScene(c.scene);
        ASSERT_NE(loaded, nullptr);
        originals = loaded->GetRootGameObjects();
    } else {
        held = Resources::Load<GameObject>(c.prefab);
        ASSERT_NE(held, nullptr);
        originals.push_back(held.get());
    }
    ASSERT_FALSE(originals.empty());
    int compared = 0;
    for (GameObject* original : originals) {
        const nlohmann::json before = WriteHierarchy(original);
        // Compared before the copy wakes: what its Awake makes of the fields is its own affair.
        GameObject* copy = nullptr;
        nlohmann::json after;
        {
            HierarchyBuild build; // the copy hands its root to this outer build
            copy = Instantiate(original);
            after = copy ? WriteHierarchy(copy) : nlohmann::json();
            build.Commit();
        }
        ASSERT_NE(copy, nullptr) << original->GetName();
        EXPECT_EQ(after, before) << original->GetName();
        EXPECT_EQ(WriteHierarchy(original), before) << "the original is untouched: " << original->GetName();
        compared += static_cast<int>(before["components"].size());
    }
    EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Assets, InstantiateCopy, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
