// The two-set object switcher, the inverse on/off element and the screen-component caller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/IScreenComponent.h"
#include "ui/SceneObjectsSwitcher.h"
#include "ui/ScreenBaseShowInfo.h"
#include "ui/ScreenComponentCaller.h"
#include "ui/ScreenComponentCallerBehaviour.h"
#include "ui/SwitchableUiElementBase.h"

using namespace qv;

namespace {

// One journal for the whole process, since parts have no link back to the test; SetUp empties it
// so that entries do not leak between tests.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Writes each call under its object's name, so one list shows the order of calls across several
// parts. Initialize also records whether it was given an info object.
class Part : public engine::Behaviour, public IScreenComponent {
public:
    float order = 0;
    float Order() const override { return order; }
    void Create() override { Journal().push_back(gameObject()->GetName() + ".Create"); }
    void Initialize(const ScreenBaseShowInfo* info) override {
        Journal().push_back(gameObject()->GetName() + (info ? ".Initialize(info)" : ".Initialize"));
    }
    void Show() override { Journal().push_back(gameObject()->GetName() + ".Show"); }
    void Hide() override { Journal().push_back(gameObject()->GetName() + ".Hide"); }
};

// Records the values that reach SetActivity, that is, after the base class has applied the
// inversion.
class Lamp : public SwitchableUiElementBase {
public:
    std::vector<bool> applied;
    void SetActivity(bool isActive) override { applied.push_back(isActive); }
};

class ScreenComponentsTest : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Journal().clear();
    }
    // The order is set after the component is added, so parts must be added before the caller
    // collects them. Children keep the sequence of the calls, which may differ from their order
    // values.
    Part* AddPart(const char* name, engine::GameObject* parent, float order) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        Part* part = go->AddComponent<Part>();
        part->order = order;
        return part;
    }
};

// The null entry in the enabled list stays there throughout, so every switch also checks that
// empty slots are skipped.
TEST_F(ScreenComponentsTest, SwitcherAppliesOnChangeOrWhenForcedAndAfterAFullSwitch) {
    engine::GameObject* on = engine::GameObject::Create("On");
    engine::GameObject* off = engine::GameObject::Create("Off");
    SceneObjectsSwitcher switcher;
    switcher.enabledSceneObjects = {on, nullptr};
    switcher.disabledSceneObjects = {off};

    switcher.SwitchActivity(true);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());

    // Someone else switches the objects; an unforced repeat does not touch them again.
    on->SetActive(false);
    switcher.SwitchActivity(true);
    EXPECT_FALSE(on->activeSelf());
    switcher.SwitchActivity(true, true);
    EXPECT_TRUE(on->activeSelf());

    switcher.SwitchActivity(false);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());

    // A full switch turns both lists the same way and leaves no remembered state. That is why the
    // switch to false below applies, although the last ordinary switch was to false as well.
    switcher.SwitchFullActivity(false);
    EXPECT_FALSE(switcher.IsActive().has_value());
    EXPECT_FALSE(off->activeSelf());
    switcher.SwitchActivity(false);
    EXPECT_TRUE(off->activeSelf()) << "after a full switch the next switch always applies";

    engine::DestroyImmediate(off);
    switcher.SwitchActivity(true); // a destroyed object in the list is skipped
    EXPECT_TRUE(on->activeSelf());
}

// The second switch to true must arrive as false: a repeat check on the value before inversion
// would drop it. SetInverse itself applies nothing, so three switches give three entries.
TEST_F(ScreenComponentsTest, InverseElementReadsSwitchesTheOtherWayRound) {
    auto* lamp = engine::GameObject::Create("Lamp")->AddComponent<Lamp>();
    lamp->SwitchActivity(true);
    lamp->SetInverse(true);
    lamp->SwitchActivity(true);
    lamp->SwitchActivity(false);
    EXPECT_EQ(lamp->applied, (std::vector<bool>{true, false, true}));
}

// B is added before A, so the expected sequence shows sorting by Order and not by place in the
// hierarchy.
TEST_F(ScreenComponentsTest, CallerCollectsInOrderShowsPartByPartAndCollectsAgainAfterAHide) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    AddPart("B", root, 2);
    AddPart("A", root, 1);
    Part* hidden = AddPart("Hidden", root, 0);
    hidden->gameObject()->SetActive(false);

    ScreenComponentCaller caller;
    caller.SetRoot(root);
    caller.Show();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.Create", "B.Create", "A.Initialize", "A.Show",
                                                   "B.Initialize", "B.Show"}))
        << "an empty list is collected and created first; inactive parts are left out";

    // Hide empties the list by default, so the next Show has to collect and create the parts
    // again.
    Journal().clear();
    caller.Hide();
    caller.Show();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.Hide", "B.Hide", "A.Create", "B.Create", "A.Initialize",
                                                   "A.Show", "B.Initialize", "B.Show"}));

    // Kept across a hide, and a part destroyed meanwhile is skipped instead of called.
    Journal().clear();
    caller.SetShouldClearOnHide(false);
    caller.SetDetectInactive(true);
    // Create replaces the list left by the last Show instead of adding to it: the count is 3 with
    // the inactive part, not 5.
    caller.Create();
    EXPECT_EQ(caller.ComponentCount(), 3);
    caller.Hide();
    engine::DestroyImmediate(root->transform()->GetChild(0)->gameObject()); // "B"
    Journal().clear();
    caller.Show();
    // No Create entries, because the list outlived the hide. Hidden comes first with order 0, and
    // it is called although its object is inactive.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"Hidden.Initialize", "Hidden.Show", "A.Initialize", "A.Show"}));
}

TEST_F(ScreenComponentsTest, CallerWithoutRootDoesNothingAndTheBehaviourRunsItOnlyWhenAutomatic) {
    ScreenComponentCaller lonely;
    lonely.Show();
    lonely.Hide();
    EXPECT_EQ(lonely.ComponentCount(), 0);

    engine::GameObject* holder = engine::GameObject::Create("Holder");
    // The holder is inactive during the wiring, so its first activation already finds a root and
    // the automatic setting. That activation creates, initializes and shows the part, and the
    // deactivation hides it.
    holder->SetActive(false);
    AddPart("P", holder, 0);
    auto* behaviour = holder->AddComponent<ScreenComponentCallerBehaviour>();
    behaviour->Caller().SetRoot(holder);
    behaviour->SetAutomatic(true);
    holder->SetActive(true);
    holder->SetActive(false);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"P.Create", "P.Initialize", "P.Show", "P.Hide"}));

    Journal().clear();
    behaviour->SetAutomatic(false);
    holder->SetActive(true);
    EXPECT_TRUE(Journal().empty());
}

} // namespace
