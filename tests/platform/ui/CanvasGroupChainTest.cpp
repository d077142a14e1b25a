// The canvas groups an element keeps between frames follow every change of what lies above it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// root > middle > leaf, with a group on the root (alpha 0.5) and one on the middle (0.8); a
// second root, other, with a group of alpha 0.25 that is not interactable.
struct Tree {
    GameObject* root = GameObject::Create("Root");
    GameObject* middle = GameObject::Create("Middle");
    GameObject* leaf = GameObject::Create("Leaf");
    GameObject* other = GameObject::Create("Other");
    CanvasGroup* rootGroup = root->AddComponent<CanvasGroup>();
    CanvasGroup* middleGroup = middle->AddComponent<CanvasGroup>();
    CanvasGroup* otherGroup = other->AddComponent<CanvasGroup>();
    Tree() {
        middle->transform()->SetParent(root->transform(), false);
        leaf->transform()->SetParent(middle->transform(), false);
        rootGroup->alpha = 0.5f;
        middleGroup->alpha = 0.8f;
        otherGroup->alpha = 0.25f;
        otherGroup->interactable = false;
    }
};

struct ChainCase {
    std::string name;
    std::function<void(Tree&)> change;
    float alpha;
    bool interactable;
};

class CanvasGroupChainTest : public qvtest::EngineFixture {};

} // namespace

TEST_F(CanvasGroupChainTest, KeptGroupsFollowEveryChangeAbove) {
    const ChainCase cases[] = {
        {"nothing changes", [](Tree&) {}, 0.4f, true},
        {"alpha of a group above", [](Tree& t) { t.rootGroup->alpha = 0.25f; }, 0.2f, true},
        {"interactable of a group above", [](Tree& t) { t.middleGroup->interactable = false; }, 0.4f, false},
        {"a group switched off", [](Tree& t) { t.middleGroup->SetEnabled(false); }, 0.5f, true},
        {"a group that ignores its parents", [](Tree& t) { t.middleGroup->ignoreParentGroups = true; }, 0.8f, true},
        {"a group added on the element", [](Tree& t) { t.leaf->AddComponent<CanvasGroup>()->alpha = 0.5f; }, 0.2f, true},
        {"a group added between", [](Tree& t) {
             t.middle->AddComponent<CanvasGroup>()->interactable = false;
         }, 0.4f, false},
        {"a group removed at once", [](Tree& t) { DestroyImmediate(t.middleGroup); }, 0.5f, true},
        {"the element moved under another root", [](Tree& t) { t.leaf->transform()->SetParent(t.other->transform(), false); },
         0.25f, false},
        {"the middle moved under another root", [](Tree& t) {
             t.middle->transform()->SetParent(t.other->transform(), false);
         }, 0.2f, false},
        {"the element moved to the top", [](Tree& t) { t.leaf->transform()->SetParent(nullptr, false); }, 1.f, true},
        {"an object put between", [](Tree& t) {
             GameObject* between = GameObject::Create("Between");
             between->AddComponent<CanvasGroup>()->alpha = 0.5f;
             between->transform()->SetParent(t.middle->transform(), false);
             t.leaf->transform()->SetParent(between->transform(), false);
         }, 0.2f, true},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        CanvasGroupChain chain;
        // Asked once before the change, as an element does every frame.
        EXPECT_FLOAT_EQ(chain.EffectiveAlpha(tree.leaf), 0.4f);
        EXPECT_TRUE(chain.AllowsInteraction(tree.leaf));
        c.change(tree);
        EXPECT_FLOAT_EQ(chain.EffectiveAlpha(tree.leaf), c.alpha);
        EXPECT_EQ(chain.AllowsInteraction(tree.leaf), c.interactable);
        // The same answers as a fresh lookup.
        EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(tree.leaf), c.alpha);
        EXPECT_EQ(CanvasGroup::GroupsAllowInteraction(tree.leaf), c.interactable);
        const Ref<GameObject> leaf(tree.leaf); // may have left the two trees
        DestroyImmediate(tree.root);
        DestroyImmediate(tree.other);
        if (leaf) DestroyImmediate(leaf.Get());
    }
}

// A group destroyed the ordinary way (at the end of the frame) stops counting at once.
TEST_F(CanvasGroupChainTest, AGroupDestroyedAtTheFramesEndStopsCountingAtOnce) {
    Tree tree;
    CanvasGroupChain chain;
    EXPECT_FLOAT_EQ(chain.EffectiveAlpha(tree.leaf), 0.4f);
    Destroy(tree.middleGroup);
    EXPECT_FLOAT_EQ(chain.EffectiveAlpha(tree.leaf), 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(chain.EffectiveAlpha(tree.leaf), 0.5f);
}
