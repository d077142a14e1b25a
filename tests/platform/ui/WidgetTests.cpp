/*
 * Operates toggles, a slider, an input field and a dropdown through scripted pointers, keys and
 * text, and checks their values and events. Input travels from the pointer script through the
 * event system and the canvas raycaster to the widget under the point, so positions on screen
 * matter. Every input needs a Step before its effect can be checked, while setters act at once.
 */
#include "UiTestSupport.h"

#include "platform/ui/controls/Dropdown.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/controls/ToggleGroup.h"

using namespace engine;

namespace qvtest {

class Widgets : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        es = MakeEventSystem();
        canvas = MakeCanvas();
    }
    // Press and release take a frame each. Without the step between them the release would
    // overwrite the press, and no tap would be seen.
    void Tap(Vector2 p, int id = 0) {
        pointers.Press(p, id);
        Step();
        pointers.Release(p, id);
        Step();
    }
    EventSystem* es = nullptr;
    Canvas* canvas = nullptr;
    Vector2 center{500, 250};
};

TEST_F(Widgets, TogglesInAGroupKeepExactlyOneOn) {
    auto* groupGo = MakeRect("Group", canvas->rectTransform(), {0, 0}, {10, 10});
    auto* group = groupGo->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        auto* t = MakeImage("T", canvas->rectTransform(), {-200.f + 200 * i, 0}, {100, 100})->gameObject()->AddComponent<Toggle>();
        t->SetGroup(group);
        // The index is captured by value because the loop variable is gone when the callback runs.
        // The counters are captured by reference and outlive the taps.
        t->onValueChanged.Subscribe([&changes, i](bool) { ++changes[i]; });
        toggles.push_back(t);
    }
    Step(); // the group starts and turns its first toggle on
    EXPECT_TRUE(toggles[0]->isOn);
    // The toggles are centred at x 300, 500 and 700, so this hits the third one.
    Tap(center + Vector2(200, 0));
    EXPECT_FALSE(toggles[0]->isOn);
    EXPECT_TRUE(toggles[2]->isOn);
    EXPECT_EQ(group->ActiveToggles().size(), 1u);
    // Tapping the one that is on does not leave the group empty.
    Tap(center + Vector2(200, 0));
    EXPECT_TRUE(toggles[2]->isOn);
    group->allowSwitchOff = true;
    Tap(center + Vector2(200, 0));
    EXPECT_FALSE(group->AnyTogglesOn());
    toggles[1]->SetIsOnWithoutNotify(true);
    // The middle toggle was never tapped, so any count here could only come from the group or from
    // the silent setter.
    EXPECT_EQ(changes[1], 0);
}

TEST_F(Widgets, SliderFollowsThePointerAlongItsTrackAndClampsValues) {
    auto* track = MakeImage("Slider", canvas->rectTransform(), {0, 0}, {400, 40});
    auto* slider = track->gameObject()->AddComponent<Slider>();
    auto* fill = MakeRect("Fill", track->transform(), {0, 0}, {0, 0});
    slider->fillRect = fill;
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    float reported = -1;
    slider->onValueChanged.Subscribe([&](float v) { reported = v; });
    // The track spans x 300 to 700, so a press at 600 is at 0.75, or 7.5 on the 0 to 10 scale.
    pointers.Press(center + Vector2(100, 0)); // three quarters along
    Step();
    EXPECT_FLOAT_EQ(slider->value, 8); // 7.5 rounds to 8
    EXPECT_FLOAT_EQ(reported, 8);
    // The fill follows the rounded value and not the pointer: 8 / 10 * 400 = 320, where the raw
    // position would give 300.
    EXPECT_NEAR(fill->rect().width, 320, 1e-3f);
    // The pointer is now at x 0, well outside the track. The drag still belongs to the slider, and
    // the value stops at the minimum.
    pointers.Move(center + Vector2(-500, 0));
    Step();
    EXPECT_FLOAT_EQ(slider->value, 0);
    pointers.Release(center + Vector2(-500, 0));
    Step();
    slider->SetValue(42);
    EXPECT_FLOAT_EQ(slider->value, 10);
    slider->maxValue = slider->minValue; // an empty range has no normalised position to divide by
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0);
}

TEST_F(Widgets, InputFieldTakesTypedTextWhileFocusedAndReportsTheEndOfEditing) {
    auto* box = MakeImage("Input", canvas->rectTransform(), {0, 0}, {300, 60});
    auto* field = box->gameObject()->AddComponent<InputField>();
    auto* label = MakeRect("Label", box->transform(), {0, 0}, {300, 60})->gameObject()->AddComponent<Text>();
    field->textComponent = label;
    field->characterLimit = 5;
    field->contentType = InputField::ContentType::IntegerNumber;
    std::vector<std::string> changes, ends;
    field->onValueChanged.Subscribe([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.Subscribe([&](const std::string& s) { ends.push_back(s); });

    // This text is lost and not queued: the script clears it after the frame, so it cannot turn up
    // once the field gains focus.
    pointers.text = "12";
    Step();
    EXPECT_TRUE(field->text.empty()); // not focused yet
    Tap(center);
    EXPECT_TRUE(field->isFocused());
    // The refused "a" and "-" do not count towards the limit of 5, so all five digits get in.
    pointers.text = "3a4-567";
    Step();
    EXPECT_EQ(field->text, "34567"); // letters and a minus sign after the start are refused
    EXPECT_EQ(label->text, "34567");
    pointers.keys = {UiKey::Backspace};
    Step();
    EXPECT_EQ(field->text, "3456");
    pointers.keys = {UiKey::Return};
    Step();
    EXPECT_FALSE(field->isFocused());
    // Comparing the whole list also shows that editing ended exactly once.
    EXPECT_EQ(ends, std::vector<std::string>{"3456"});
    EXPECT_EQ(changes.back(), "3456");

    // Tapping elsewhere ends editing too.
    Tap(center);
    // Focusing again keeps the old text and typing goes on at its end, so "3456" becomes "34569",
    // just within the limit.
    pointers.text = "9";
    Step();
    Tap({10, 10});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.back(), "34569");
}

TEST_F(Widgets, DropdownOpensAListAndPickingAnItemSetsTheValue) {
    auto* box = MakeImage("Dropdown", canvas->rectTransform(), {0, 100}, {300, 40});
    auto* dropdown = box->gameObject()->AddComponent<Dropdown>();
    auto* caption = MakeRect("Caption", box->transform(), {0, 0}, {300, 40})->gameObject()->AddComponent<Text>();
    dropdown->captionText = caption;
    auto* tmpl = MakeRect("Template", box->transform(), {0, -20}, {300, 120});
    // The template hangs from the dropdown's bottom edge and takes its full width. Size and
    // position are given again because their meaning changed with the anchors and pivot.
    tmpl->SetAnchors({0, 0}, {1, 0});
    tmpl->SetPivot({0.5f, 1});
    tmpl->SetSizeDelta({0, 120});
    tmpl->SetAnchoredPosition({0, 0});
    dropdown->templateRect = tmpl;
    dropdown->AddOptions({"Low", "Medium", "High"});
    int reported = -1;
    dropdown->onValueChanged.Subscribe([&](int v) { reported = v; });
    EXPECT_EQ(caption->text, "Low");

    Tap(center + Vector2(0, 100));
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->list()->childCount(), 3);
    // Items are 40 high under the dropdown's bottom edge (y 330 on screen): the third is at 230..250.
    Tap({500, 245});
    // The tap is 85 below the edge at 330, past two items of 40, so it picks index 2.
    EXPECT_EQ(reported, 2);
    EXPECT_EQ(caption->text, "High");
    EXPECT_FALSE(dropdown->IsExpanded());

    // A tap outside closes it without a change.
    Tap(center + Vector2(0, 100));
    ASSERT_TRUE(dropdown->IsExpanded());
    Tap({50, 50});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value, 2);

    // With three options the last index is 2, so 7 must not become the value.
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->value, 2);
    dropdown->ClearOptions();
    EXPECT_EQ(caption->text, "");
}

} // namespace qvtest
