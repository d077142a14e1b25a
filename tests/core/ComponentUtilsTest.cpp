/*
 * Checks helpers for finding transforms by name, for cleaning object names and for assigning a
 * property on a real change, plus a component that is driven by a controller. The search tests
 * build a small tree in which two nodes share a name at different depths, so the result reveals
 * the search order. The assignment helpers report through their return value whether they wrote.
 * The controller test follows one component through Initialize, Dispose and the destruction of its
 * controller.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "core/singletons/ComponentControllerBase.h"
#include "core/content/ComponentUtils.h"
#include "core/content/CustomSetPropertyUtility.h"
#include "platform/engine/objects/GameObject.h"
#include "support/EngineFixture.h"

using qv::ComponentUtils;
using qv::CustomSetPropertyUtility;

namespace {

class ComponentUtilsTest : public qvtest::EngineFixture {
protected:
    // Children are attached in call order, which fixes the sibling order that the depth-first
    // expectations rely on. The false argument keeps the local placement instead of the world one.
    engine::Transform* Make(const char* name, engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, scene);
        if (parent) go->transform()->SetParent(parent, false);
        return go->transform();
    }
};

TEST_F(ComponentUtilsTest, DeepChildIsFoundBreadthFirstAndInactiveTooWhileTheSubstringSearchSkipsInactive) {
    // root
    //   a
    //     target        (deep)
    //   b               (inactive)
    //     hidden_marker
    //   target          (near)
    engine::Transform* root = Make("root");
    engine::Transform* a = Make("a", root);
    engine::Transform* deep = Make("target", a);
    engine::Transform* b = Make("b", root);
    engine::Transform* hidden = Make("hidden_marker", b);
    engine::Transform* near = Make("target", root);
    b->gameObject()->SetActive(false);

    // The deep target hangs below a, the first child, but sits at level two; near is at level one
    // and wins.
    EXPECT_EQ(ComponentUtils::FindDeepChild(root, "target"), near) << "nearer levels come first";
    EXPECT_EQ(ComponentUtils::FindDeepChild(a, "target"), deep);
    EXPECT_EQ(ComponentUtils::FindDeepChild(root, "hidden_marker"), hidden) << "inactive children count";
    // The start node itself takes part in the search.
    EXPECT_EQ(ComponentUtils::FindDeepChild(root, "root"), root);
    EXPECT_EQ(ComponentUtils::FindDeepChild(root, "targ"), nullptr) << "whole names only";
    EXPECT_EQ(ComponentUtils::FindDeepChild(nullptr, "x"), nullptr);

    // The walk goes down through a before it reaches the later sibling, so the deeper node is met
    // first.
    EXPECT_EQ(ComponentUtils::FindChildRecursively(root, "targ"), deep) << "depth first";
    // The marker was not switched off itself; its inactive parent b is enough to hide it from this
    // search.
    EXPECT_EQ(ComponentUtils::FindChildRecursively(root, "marker"), nullptr)
        << "inactive children are skipped";
    EXPECT_EQ(ComponentUtils::FindChildRecursively(root, "oo"), root);
    EXPECT_EQ(ComponentUtils::FindChildRecursively(nullptr, "x"), nullptr);
}

TEST_F(ComponentUtilsTest, OriginalNameDropsCloneMarks) {
    // Marks are removed repeatedly, with or without a space before them, and outer blanks are
    // trimmed. A name made up of nothing but the mark ends up empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Coin(Clone)", "Coin"}, {"Coin (Clone)", "Coin"}, {"Coin(Clone)(Clone)", "Coin"},
        {"  Coin  ", "Coin"},    {"(Clone)", ""},          {"Coin", "Coin"},
    };
    for (const auto& [name, original] : cases) {
        engine::Transform* t = Make(name);
        EXPECT_EQ(ComponentUtils::OriginalName(t->gameObject()), original) << name;
    }
    EXPECT_EQ(ComponentUtils::OriginalName(nullptr), "");
}

TEST(CustomSetProperty, AssignsOnlyOnARealChange) {
    engine::Color color(0.5f, 0.25f, 1.0f, 1.0f);
    // The blue channel carries the real difference here, about 1.2e-7 after rounding; 0.5 + 1e-8
    // rounds back to 0.5 in float. Such drift counts as no change, while 0.1 in alpha does count.
    EXPECT_FALSE(CustomSetPropertyUtility::SetColor(color, {0.5f + 1e-8f, 0.25f, 1.0f - 1e-7f, 1.0f}));
    EXPECT_EQ(color, engine::Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_TRUE(CustomSetPropertyUtility::SetColor(color, {0.5f, 0.25f, 1.0f, 0.9f}));
    EXPECT_FLOAT_EQ(color.a, 0.9f);
    // NaN compares unequal to any number, so it must register as a change. It comes last because
    // color holds it afterwards.
    engine::Color nan(std::numeric_limits<float>::quiet_NaN(), 0, 0, 0);
    EXPECT_TRUE(CustomSetPropertyUtility::SetColor(color, nan));

    int value = 3;
    EXPECT_FALSE(CustomSetPropertyUtility::SetStruct(value, 3));
    EXPECT_TRUE(CustomSetPropertyUtility::SetStruct(value, 4));
    EXPECT_EQ(value, 4);

    // Here other holds the same number as first but is a different object. Replacing one with the
    // other returns true, so pointers are compared by identity and not by what they point to.
    auto first = std::make_shared<int>(1), same = first, other = std::make_shared<int>(1);
    std::shared_ptr<int> current;
    // Null over null is no change, whereas clearing a set pointer at the end is one.
    EXPECT_FALSE(CustomSetPropertyUtility::SetClass(current, std::shared_ptr<int>()));
    EXPECT_TRUE(CustomSetPropertyUtility::SetClass(current, first));
    EXPECT_FALSE(CustomSetPropertyUtility::SetClass(current, same));
    EXPECT_TRUE(CustomSetPropertyUtility::SetClass(current, other));
    EXPECT_TRUE(CustomSetPropertyUtility::SetClass(current, std::shared_ptr<int>()));
    EXPECT_EQ(current, nullptr);
}

struct Controller : engine::Behaviour {};
// Records how often each hook runs and what Main() returned inside the first one.
struct Driven : qv::ComponentControllerBase<Controller> {
    int initialized = 0, disposed = 0;
    Controller* mainDuringInitialize = nullptr;
    void InitializeImpl() override {
        ++initialized;
        // Read within the hook on purpose: the controller has to be in place before InitializeImpl
        // runs, or an override could not use it.
        mainDuringInitialize = Main();
    }
    void DisposeImpl() override { ++disposed; }
};

TEST_F(ComponentUtilsTest, ControlledComponentHoldsItsControllerWithoutDangling) {
    engine::GameObject* go = engine::GameObject::Create("driven", scene);
    auto* controller = go->AddComponent<Controller>();
    auto* driven = go->AddComponent<Driven>();
    driven->Initialize(controller);
    EXPECT_EQ(driven->mainDuringInitialize, controller);
    driven->Dispose();
    EXPECT_EQ(driven->disposed, 1);
    EXPECT_EQ(driven->Main(), controller) << "Dispose keeps the controller";
    engine::Destroy(controller);
    // The component outlives its controller, and Main() then gives null instead of a pointer to a
    // destroyed object.
    EXPECT_EQ(driven->Main(), nullptr);
}

} // namespace
