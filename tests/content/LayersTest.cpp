// The pack's physics layers reach the running game: the names of build.json by number (over the
// built-in ones) and its collision matrix in the physics of an engine built as the executable
// builds it; closing the pack puts the built-in names back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "QvSourceDir.h"
#include "app/Servers.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "platform/assets/Content.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/basics/Log.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"

namespace {

namespace fs = std::filesystem;

// Closing the pack in TearDown also covers a test that an ASSERT ended early, so its layer names
// don't carry over into the next test.
class PackLayers : public ::testing::Test {
protected:
    void TearDown() override { engine::Content::Close(); }
    // Records the loader's message as a failure and hands the result back. An EXPECT in a helper
    // can't stop the calling test, so callers wrap this in ASSERT_TRUE.
    static bool Open(const std::string& folder) {
        std::string error;
        const bool opened = engine::Content::Open(folder, error);
        EXPECT_TRUE(opened) << error;
        return opened;
    }
};

TEST_F(PackLayers, TheGamesLayerNamesAndMatrixComeFromBuildJson) {
    ASSERT_TRUE(Open(QV_SOURCE_DIR "/content"));
    // The mask is compared with 0, not the layer number: Default is layer 0, a valid number, yet
    // its mask has a bit set.
    for (const char* name : {qv::LayerNames::Character, qv::LayerNames::Ground, qv::LayerNames::Ragdoll,
                             qv::LayerNames::PickupObjects, qv::LayerNames::Default})
        EXPECT_NE(engine::LayerMask::GetMask(name), 0) << name;
    EXPECT_EQ(engine::LayerMask::NameToLayer("UI"), 5);
    const engine::BuildSettings& build = engine::Content::Build();
    // The position in the array is the layer number. Blank entries name nothing and are skipped. A
    // name listed twice would fail here, as one name can't give two numbers.
    for (std::size_t i = 0; i < build.layers.size(); ++i)
        if (!build.layers[i].empty()) {
            EXPECT_EQ(engine::LayerMask::NameToLayer(build.layers[i]), static_cast<int>(i));
        }

    engine::Engine game;
    qv::BuildServers(game, qv::ServerOptions{});
    const int character = engine::LayerMask::NameToLayer(qv::LayerNames::Character);
    const int ragdoll = engine::LayerMask::NameToLayer(qv::LayerNames::Ragdoll);
    const int ground = engine::LayerMask::NameToLayer(qv::LayerNames::Ground);
    // Without this, an empty list would let the loop below pass with nothing checked.
    ASSERT_FALSE(build.ignoredCollisions.empty());
    for (const auto& pair : build.ignoredCollisions)
        EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(engine::LayerMask::NameToLayer(pair[0]),
                                                             engine::LayerMask::NameToLayer(pair[1])))
            << pair[0] << " / " << pair[1];
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(character, ground)) << "members stand on the ground";
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(ragdoll, ground)) << "ragdolls fall onto it";

    // Closed here, ahead of TearDown, so that the lookups after it see the names without the pack;
    // -1 is the answer for an unknown name.
    engine::Content::Close();
    EXPECT_EQ(engine::LayerMask::NameToLayer(qv::LayerNames::Character), -1);
    EXPECT_EQ(engine::LayerMask::NameToLayer("UI"), 5) << "the built-in names stay";
}

TEST_F(PackLayers, BlankEntriesKeepBuiltInNamesAndUnknownPairsAreReported) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("qv-layers-" + std::to_string(::getpid()));
    fs::create_directories(root / "Scenes");
    std::ofstream(root / "Scenes" / "A.scene.json") << R"({"roots": []})";
    // Eight blanks put "Mover" at index 8. The pairs are one valid, one with an unknown name and
    // one with a single name. The temporary stream closes at the end of the statement, so the file
    // is complete before Open reads it.
    std::ofstream(root / "build.json") << R"({"scenes": ["Scenes/A.scene.json"],
        "layers": ["", "", "", "", "", "", "", "", "Mover"],
        "ignoredCollisions": [["Mover", "Mover"], ["Mover", "Nowhere"], ["Mover"]]})";
    ASSERT_TRUE(Open(root.string()));
    EXPECT_EQ(engine::LayerMask::NameToLayer("Mover"), 8);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(engine::LayerMask::NameToLayer("UI"), 5);

    std::vector<std::string> errors;
    // Installed after Open, so the errors counted are those logged while the engine is built, used
    // and destroyed in the block below.
    auto previous = engine::Log::SetSink([&](engine::LogLevel level, const std::string& message) {
        if (level == engine::LogLevel::Error) errors.push_back(message);
    });
    {
        engine::Engine game;
        qv::BuildServers(game, qv::ServerOptions{});
        EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(8, 8));
        EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(8, 0));
    }
    // Restored before the ASSERT, which may return early and leave a sink that refers to a
    // destroyed vector.
    engine::Log::SetSink(previous);
    // One error for each bad pair, in the order of the list: the unknown name, then the lone one.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("'Nowhere'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("two layers"), std::string::npos) << errors[1];
    fs::remove_all(root);
}

} // namespace
