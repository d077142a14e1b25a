// Built only in a configuration without development tools (the release preset), and run by CI
// on that build: the tools hidden behind the switch are not in what ships. The test links the
// whole game as the executable does and looks in two places: the class registry (content could
// still name a tool) and the executable's bytes (the tools' own texts).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "QvBuildOptions.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Application.h"
#include "platform/reflect/TypeRegistry.h"
#include "services/debug/MarketingBuilder.h"
#include "support/EngineFixture.h"

static_assert(QV_DEVELOPMENT_TOOLS == 0, "this test belongs to a build without development tools");

namespace {

// The texts are kept reversed here, so that this test's own binary does not hold them whole.
std::string Unreversed(std::string text) {
    std::reverse(text.begin(), text.end());
    return text;
}

std::vector<char> Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool Holds(const std::vector<char>& bytes, const std::string& text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

// Each tool by its classes, and by texts only the tool has.
const struct Tool {
    const char* what;
    std::vector<const char*> classes;
    std::vector<const char*> reversedTexts;
} Tools[] = {
    {"the debug panel",
     {"MarketingManager", "MarketingMenuElement", "MarketingSettingsElement", "UiElementsContainer", "UiElementBase",
      "ToggleUiElement", "FieldUiElement", "EnumUiElement", "LabelUiElement"},
     {"ytilibisiv nottub uneM", "yenom ddA", "SRUOH etad ddA", "level esoohC", "eulav esrap t'naC"}},
    {"the test ad buttons", {"TestAdButtonBase", "TestAdInterstitialButton", "TestAdRewardedButton"}, {"tset_gubed"}},
    {"the consent reset", {}, {"tnesnoc teseR", "teser tnesnoc a deretsiger ecivres on"}},
    {"the consent test screen", {"TestUserConsent"}, {}},
    {"the haptics pattern editor",
     {"TapticCreateUiController", "TapticCreateUiElementBase", "SingleTapticCreateUiElement",
      "TapticCreateElementListener", "DemoTapticScreen", "DemoTapticCallButton", "DemoTapticLoopButton",
      "DemoTapticCustomVibration"},
     {"nosj.ofnIcitpaTweN"}},
    {"the effect pictures", {}, {"stohs-tceffe--", " :tohs tceffe"}},
};

} // namespace

TEST(ReleaseBuild, DevelopmentToolsAreOff) {
    EXPECT_FALSE(engine::Application::developmentTools());
}

TEST(ReleaseBuild, NoToolIsRegisteredForContent) {
    const engine::TypeRegistry& registry = engine::TypeRegistry::Get();
    // The game's classes are there: the check would pass on an empty registry otherwise.
    ASSERT_NE(registry.Find("MarketingBuilder"), nullptr);
    ASSERT_NE(registry.Find("TapticManagerSaveData"), nullptr);
    for (const Tool& tool : Tools)
        for (const char* name : tool.classes) EXPECT_EQ(registry.Find(name), nullptr) << tool.what << ": " << name;
}

TEST(ReleaseBuild, TheExecutableHoldsNoToolsText) {
    for (const std::string& path : {std::string(QV_EXECUTABLE), std::string("/proc/self/exe")}) {
        SCOPED_TRACE(path);
        const std::vector<char> bytes = Bytes(path);
        ASSERT_GT(bytes.size(), 100000u);
        // A text every build has, so a failed read or a wrong file cannot pass.
        ASSERT_TRUE(Holds(bytes, Unreversed("DIORDNA DNA SOI NO YLNO KROW SNOITACIFITON")));
        for (const Tool& tool : Tools)
            for (const char* reversed : tool.reversedTexts)
                EXPECT_FALSE(Holds(bytes, Unreversed(reversed))) << tool.what << ": " << Unreversed(reversed);
    }
}

// The game scene places a builder in every build: without the tools it takes away a manager
// object (one an older scene might still hold) and itself, and makes nothing.
class ReleaseBuilder : public qvtest::EngineFixture {};

TEST_F(ReleaseBuilder, RemovesTheManagerAndItselfAndStops) {
    auto* manager = engine::GameObject::Create("MarketingManager");
    auto* holder = engine::GameObject::Create("MarketingBuilder");
    holder->AddComponent<qv::LocalMarketingBuilder>();
    const engine::Ref<engine::GameObject> managerRef(manager), holderRef(holder);
    Frames(3);
    EXPECT_FALSE(managerRef);
    EXPECT_FALSE(holderRef);
    EXPECT_EQ(engine::GameObject::Find("MarketingManager"), nullptr);
}
