// The switchable family: each member's on and off (and inverted), the animated member with its
// only-change and shared force flag, the click-driven button, the elements switched by drags
// and the state table.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/content/ScriptableImpactInfo.h"
#include "gameplay/input/CommonInputReader.h"
#include "platform/animation/Animator.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/text/Text.h"
#include "ui/RichText.h"
#include "ui/TextUniversal.h"
#include "support/TouchArea.h"
#include "ui/WidgetsFixture.h"
#include "ui/animated/DynamicUiElement.h"
#include "ui/animated/DynamicUiElementsSequence.h"
#include "ui/buttons/DynamicScaleComponent.h"
#include "ui/buttons/FeedbackButtons.h"
#include "ui/switchable/SwitchableByInputUiElement.h"
#include "ui/switchable/SwitchableUiComponentElements.h"
#include "ui/switchable/SwitchableUiDynamicElement.h"
#include "ui/switchable/SwitchableUiGraphicElements.h"
#include "ui/switchable/SwitchableUiImage.h"
#include "ui/switchable/SwitcherValueContainer.h"
#include "ui/tweens/visual/FadeUiTweenSettings.h"

using namespace qv;
using engine::Color;
using engine::GameObject;

namespace {

// Checks UI elements that share one SwitchActivity call and turn something visible on or off with
// it. A table-driven test puts the simple elements through one common sequence, each case bringing
// its own targets and a probe that reads them back. The tests of the animated element run a real
// fade and step time forward to tell playing from snapping; they share a static force flag, which
// teardown clears. The rest drive the switching from clicks, from touches fed to an input reader,
// or from a state value looked up in a table.
const char* kTerms = R"({"language": "English", "code": "en", "terms": {"On": "Sound on", "Off": "Sound off"}})";

class SwitchableElementsTest : public qvtest::WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        engine::LocalizationManager::Reset();
        // The reader returns no stored language and the writer drops what it gets, so a language
        // choice can neither come in from outside the test nor be left behind by it.
        engine::LocalizationManager::SetLanguageStore([] { return std::string(); }, [](const std::string&) {});
        ASSERT_TRUE(engine::LocalizationManager::LoadFromJson(kTerms, "terms"));
    }
    void TearDown() override {
        // The flag is static and outlives the test. A test that stops on a failed ASSERT while it
        // is set would otherwise make the next test's fades snap.
        SwitchableUiDynamicElement::IsChangeForce().SetValue(false);
        WidgetsFixture::TearDown();
        engine::LocalizationManager::Reset();
    }

    // A dynamic element fading its own canvas group in over 0.2 s, inside a show sequence.
    DynamicUiElementsSequence* FadeSequence(const char* name, engine::CanvasGroup** group) {
        GameObject* go = MakeRect(name)->gameObject();
        *group = go->AddComponent<engine::CanvasGroup>();
        auto* element = go->AddComponent<DynamicUiElement>();
        auto fade = std::make_shared<FadeUiTweenSettings>();
        fade->Duration = 0.2f;
        fade->Ease = 1;
        fade->HideEase = 1;
        // The settings object is shared with the element, and its duration and easing are already
        // filled in when it is added.
        element->AnimationsSettings().push_back(fade);
        auto* sequence = GameObject::Create(std::string(name) + "Seq")->AddComponent<DynamicUiElementsSequence>();
        sequence->SequenceInfo().ElementInfos = {{element, 0, TweenSequenceType::Parallel}};
        return sequence;
    }
    // The object is inactive while the component is added and filled in, so the sequence, default
    // value and change mode are in place when activation applies the default. Adding the component
    // to an active object would let it start with these fields unset. The fade's canvas group
    // comes back through the out parameter, since the fade lives on a different object from the
    // switch.
    SwitchableUiDynamicElement* Dynamic(engine::CanvasGroup** group, bool defaultValue, bool onlyChange) {
        DynamicUiElementsSequence* sequence = FadeSequence("Fade", group);
        GameObject* go = GameObject::Create("Dynamic");
        go->SetActive(false);
        auto* dynamic = go->AddComponent<SwitchableUiDynamicElement>();
        dynamic->_sequence._showAnimation = sequence;
        dynamic->_defaultValue = defaultValue;
        dynamic->_shouldUseOnlyChange = onlyChange;
        go->SetActive(true);
        return dynamic;
    }
};

// One member of the family on a fresh object, with a probe of what its "on" means.
struct MemberCase {
    const char* name;
    // Builds the targets and the element on the given object, stores the probe in the second
    // argument and returns the element. The probe reads the targets, not the element, so it
    // reports what the switch really did.
    std::function<SwitchableUiElementBase*(GameObject*, std::function<bool()>&)> make;
};

} // namespace

// Each case runs twice, plain and inverted, through on, off, on. The expected probe value is the
// requested one flipped by the inversion: with inverse true, SwitchActivity(true) must read as
// off. The closing switch matters because many targets start out on, so the first one alone could
// pass without doing anything.
TEST_F(SwitchableElementsTest, EveryMemberMapsOnAndOffAndInversionReadsTheOtherWay) {
    auto sprite = std::make_shared<engine::Sprite>();
    const std::vector<MemberCase> cases = {
        {"image colour, sprite and pointer target",
         [&](GameObject* go, std::function<bool()>& isOn) {
             auto* image = go->AddComponent<engine::Image>();
             auto* e = go->AddComponent<SwitchableUiImageElement>();
             // No image is assigned by hand; OnValidate has to find it on the same object. The
             // cases below that call OnValidate rely on the same lookup.
             e->OnValidate();
             // The type is a set of flags, so one element drives all three properties at once.
             e->_type = SwitchableUiImageElement::Color | SwitchableUiImageElement::Sprite |
                        SwitchableUiImageElement::RaycastTarget;
             e->_enableColor = {0, 1, 0, 1};
             e->_disableColor = {1, 0, 0, 1};
             // The off sprite is null, so the probe can tell the states apart by comparing with
             // the one sprite.
             e->SetupCustomSprites(sprite, nullptr);
             // The probe captures its pointers by value because it runs after make has returned
             // and its locals are gone. It returns the colour state and expects sprite and pointer
             // target to agree with it, so a property that lags behind fails even when the colour
             // is right.
             isOn = [image, sprite] {
                 const bool green = image->color.g == 1 && image->color.r == 0;
                 EXPECT_EQ(green, image->sprite == sprite);
                 EXPECT_EQ(green, image->raycastTarget);
                 return green;
             };
             return e;
         }},
        {"text colour and term",
         [&](GameObject* go, std::function<bool()>& isOn) {
             auto* plain = go->AddComponent<engine::Text>();
             auto* text = go->AddComponent<TextUniversal>();
             // Only the plain text component is supplied; the rich one stays null, and the wrapper
             // must work with either.
             text->SetComponents(plain, nullptr);
             auto* e = go->AddComponent<SwitchableUiTextElement>();
             e->OnValidate();
             EXPECT_TRUE(e->HasText());
             e->_type = SwitchableUiTextElement::Color | SwitchableUiTextElement::Text;
             e->_enableColor = {0, 0, 1, 1};
             e->_disableColor = {0.5f, 0.5f, 0.5f, 1};
             // These are term keys, not display text: "On" is looked up in the loaded terms and
             // must appear as "Sound on", "Off" as "Sound off".
             e->_enableText = "On";
             e->_disableText = "Off";
             isOn = [plain] {
                 EXPECT_EQ(plain->color.b == 1 && plain->color.r == 0, plain->text == "Sound on");
                 return plain->text == "Sound on";
             };
             return e;
         }},
        {"button enabling",
         [&](GameObject* go, std::function<bool()>& isOn) {
             auto* button = go->AddComponent<engine::Button>();
             auto* e = go->AddComponent<SwitchableUiButtonElement>();
             e->OnValidate();
             e->_switchType = SwitchableUiButtonElement::SwitchType::Enabling;
             isOn = [button] { return button->enabled(); };
             return e;
         }},
        {"button interactable",
         [&](GameObject* go, std::function<bool()>& isOn) {
             auto* button = go->AddComponent<engine::Button>();
             auto* e = go->AddComponent<SwitchableUiButtonElement>();
             e->OnValidate();
             e->_switchType = SwitchableUiButtonElement::SwitchType::Interactable;
             // On needs both flags, so an element that restores interactable but leaves the button
             // disabled does not count as on.
             isOn = [button] { return button->interactable && button->enabled(); };
             return e;
         }},
        {"button object activity",
         [&](GameObject* go, std::function<bool()>& isOn) {
             // Activity mode deactivates the button's whole object. The button sits on a child so
             // that the switching element's own object stays active.
             GameObject* child = MakeRect("ButtonObject", go->transform())->gameObject();
             auto* button = child->AddComponent<engine::Button>();
             auto* e = go->AddComponent<SwitchableUiButtonElement>();
             e->_button = button;
             e->_switchType = SwitchableUiButtonElement::SwitchType::Activity;
             isOn = [child] { return child->activeSelf(); };
             return e;
         }},
        {"canvas group alpha, still interactable",
         [&](GameObject* go, std::function<bool()>& isOn) {
             auto* group = go->AddComponent<engine::CanvasGroup>();
             auto* e = go->AddComponent<SwitchableUiCanvasGroupElement>();
             e->OnValidate();
             // No alpha is configured here, so 1 and 0.5 are the element's own defaults. Off only
             // dims the group: interactable must stay true in both states.
             isOn = [group] {
                 EXPECT_TRUE(group->interactable);
                 EXPECT_TRUE(group->alpha == 1.0f || group->alpha == 0.5f);
                 return group->alpha == 1.0f;
             };
             return e;
         }},
        {"two object sets",
         [&](GameObject* go, std::function<bool()>& isOn) {
             GameObject* on = GameObject::Create("OnSet");
             GameObject* off = GameObject::Create("OffSet");
             auto* e = go->AddComponent<SwitchableUiGoElement>();
             e->_sceneObjectsSwitcher.enabledSceneObjects = {on};
             e->_sceneObjectsSwitcher.disabledSceneObjects = {off};
             // The two sets must be opposite after every switch; both active or both inactive
             // fails the probe.
             isOn = [on, off] {
                 EXPECT_NE(on->activeSelf(), off->activeSelf());
                 return on->activeSelf();
             };
             return e;
         }},
        {"behaviours",
         [&](GameObject* go, std::function<bool()>& isOn) {
             auto* a = go->AddComponent<engine::CanvasGroup>();
             auto* b = go->AddComponent<engine::Image>();
             auto* e = go->AddComponent<SwitchableUiBehaviourElement>();
             // The null sits between two real entries, so stopping at it would leave b unswitched,
             // and the probe compares b with a.
             e->_behaviours = {a, nullptr, b};
             isOn = [a, b] {
                 EXPECT_EQ(a->enabled(), b->enabled());
                 return a->enabled();
             };
             return e;
         }},
        {"press scaling",
         [&](GameObject* go, std::function<bool()>& isOn) {
             auto* scale = go->AddComponent<DynamicScaleComponent>();
             auto* e = go->AddComponent<SwitchableUiDynamicScaleButtonElement>();
             e->_dynamicScaleComponents = {scale};
             isOn = [scale] { return scale->enabled(); };
             return e;
         }},
        {"animator",
         [&](GameObject* go, std::function<bool()>& isOn) {
             auto* animator = go->AddComponent<engine::Animator>();
             auto* e = go->AddComponent<SwitchableUiAnimator>();
             e->OnValidate();
             isOn = [animator] { return animator->enabled(); };
             return e;
         }},
        {"button impact",
         [&](GameObject* go, std::function<bool()>& isOn) {
             auto* button = go->AddComponent<ImpactButton>();
             auto* e = go->AddComponent<SwitchableUiImpactButtonElement>();
             e->OnValidate();
             e->_enableImpact = GameImpactInfo(ImpactFeedback::Heavy, nullptr);
             e->_disableImpact = GameImpactInfo(ImpactFeedback::None, nullptr);
             isOn = [button] { return button->ImpactInfo().Taptic() == ImpactFeedback::Heavy; };
             return e;
         }},
        {"button impact asset",
         [&](GameObject* go, std::function<bool()>& isOn) {
             auto* button = go->AddComponent<ImpactScriptableButton>();
             auto* e = go->AddComponent<SwitchableUiImpactScriptableButtonElement>();
             e->OnValidate();
             auto strong = std::make_shared<ScriptableImpactInfo>();
             e->_enableImpact = strong;
             e->_disableImpact = std::make_shared<ScriptableImpactInfo>();
             // Compares pointers, not contents. Both assets are default-constructed, so only
             // identity shows which one the button holds.
             isOn = [button, strong] { return button->ImpactInfo() == strong; };
             return e;
         }},
    };

    for (const MemberCase& c : cases) {
        for (bool inverse : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (inverse ? " (inverse)" : ""));
            // A new object for each pass, so components and inversion from the previous pass
            // cannot affect this one.
            GameObject* go = MakeRect(c.name)->gameObject();
            std::function<bool()> isOn;
            SwitchableUiElementBase* element = c.make(go, isOn);
            element->SetInverse(inverse);
            element->SwitchActivity(true);
            EXPECT_EQ(isOn(), !inverse);
            element->SwitchActivity(false);
            EXPECT_EQ(isOn(), inverse);
            element->SwitchActivity(true);
            EXPECT_EQ(isOn(), !inverse);
        }
    }
}

TEST_F(SwitchableElementsTest, ImageWithoutFlagsOrTargetsChangesNothingAndGroupsUseEachEntrysInversion) {
    GameObject* go = MakeRect("Image")->gameObject();
    auto* image = go->AddComponent<engine::Image>();
    image->color = {0.3f, 0.3f, 0.3f, 1};
    // No type flags are set, so the enable colour assigned below must be ignored and the image
    // stays at 0.3 grey.
    auto* none = go->AddComponent<SwitchableUiImageElement>();
    none->_image = image;
    none->_enableColor = {0, 1, 0, 1};
    none->SwitchActivity(true);
    EXPECT_FLOAT_EQ(image->color.r, 0.3f);
    EXPECT_FLOAT_EQ(image->color.g, 0.3f);

    // Members without a target are inert, never a crash.
    go->AddComponent<SwitchableUiTextElement>()->SwitchActivity(true);
    go->AddComponent<SwitchableUiCanvasGroupElement>()->SwitchActivity(true);
    go->AddComponent<SwitchableUiAnimator>()->SwitchActivity(true);
    go->AddComponent<SwitchableUiButtonElement>()->SwitchActivity(false);

    auto* plainGroup = go->AddComponent<engine::CanvasGroup>();
    auto* plain = go->AddComponent<SwitchableUiCanvasGroupElement>();
    plain->_canvasGroup = plainGroup;
    GameObject* other = MakeRect("Other")->gameObject();
    auto* invertedGroup = other->AddComponent<engine::CanvasGroup>();
    auto* inverted = other->AddComponent<SwitchableUiCanvasGroupElement>();
    inverted->_canvasGroup = invertedGroup;
    inverted->SetInverse(true);
    auto* group = go->AddComponent<SwitchableUiGroupElement>();
    // The group passes the same value to each entry and the entry applies its own inversion: for
    // true, the plain element goes to alpha 1 and the inverted one to 0.5. The null entry is
    // stepped over.
    group->SetSwitchableUiElements({plain, nullptr, inverted});
    group->SwitchActivity(true);
    EXPECT_FLOAT_EQ(plainGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(invertedGroup->alpha, 0.5f);
    engine::Destroy(other);
    // A frame passes so that the destruction is complete and the list really holds a dead entry at
    // the next switch.
    Frames(1);
    group->SwitchActivity(false);
    EXPECT_FLOAT_EQ(plainGroup->alpha, 0.5f) << "a destroyed entry is skipped";
}

TEST_F(SwitchableElementsTest, TextStrikeThroughMarksOff) {
    GameObject* go = MakeRect("Rich")->gameObject();
    auto* rich = go->AddComponent<RichText>();
    auto* text = go->AddComponent<TextUniversal>();
    // Only the rich component is supplied here, as the strike-through is written as markup tags in
    // the text.
    text->SetComponents(nullptr, rich);
    text->SetText("Price", false);
    auto* e = go->AddComponent<SwitchableUiTextElement>();
    e->OnValidate();
    e->_type = SwitchableUiTextElement::StrikeThrough;
    e->SwitchActivity(false);
    EXPECT_EQ(rich->text, "<s>Price</s>");
    // Switching on must remove the tags again and give back exactly the original text.
    e->SwitchActivity(true);
    EXPECT_EQ(rich->text, "Price");
}

TEST_F(SwitchableElementsTest, DynamicElementSnapsToItsDefaultThenPlaysOnChangeOnly) {
    engine::CanvasGroup* group = nullptr;
    SwitchableUiDynamicElement* dynamic = Dynamic(&group, false, true);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "created at its default state without animation";
    EXPECT_FALSE(dynamic->IsActive());

    dynamic->SwitchActivity(true);
    // Half of the 0.2 s fade. The bounds are wide because the exact alpha depends on the easing
    // and on how time is cut into frames.
    Seconds(0.1);
    EXPECT_GT(group->alpha, 0.1f);
    EXPECT_LT(group->alpha, 0.9f) << "animating";
    // A second switch on while showing does not restart the show.
    const float midway = group->alpha;
    dynamic->SwitchActivity(true);
    EXPECT_FLOAT_EQ(group->alpha, midway);
    // Together with the first 0.1 s this makes 0.25 s, past the 0.2 s fade. Had the second call
    // restarted the show, only 0.15 s would have been played and alpha would still be short of 1.
    Seconds(0.15);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(dynamic->IsActive());

    dynamic->SwitchActivity(false);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(SwitchableElementsTest, DynamicElementWithoutOnlyChangeReplaysEveryTime) {
    engine::CanvasGroup* group = nullptr;
    SwitchableUiDynamicElement* dynamic = Dynamic(&group, true, false);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    dynamic->SwitchActivity(true);
    // Read with no time step after the switch: the element was already fully shown, so the drop to
    // 0 can only come from the show being started over.
    EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "the show plays again from its start";
    Seconds(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

// Uses one element that stores its state and one that does not, since the two find the state to
// snap to in different ways. Both default to off and are switched on, so a snap back to the
// default would read 0 instead of 1.
TEST_F(SwitchableElementsTest, ForceFlagSnapsEveryElementToItsStateAndForcesLaterSwitches) {
    engine::CanvasGroup* onlyChangeGroup = nullptr;
    engine::CanvasGroup* replayGroup = nullptr;
    SwitchableUiDynamicElement* onlyChange = Dynamic(&onlyChangeGroup, false, true);
    SwitchableUiDynamicElement* replay = Dynamic(&replayGroup, false, false);
    onlyChange->SwitchActivity(true);
    replay->SwitchActivity(true);
    Seconds(0.05);
    // Makes sure the fade is still running after 0.05 of its 0.2 s; otherwise the snap checked
    // next would prove nothing.
    ASSERT_LT(onlyChangeGroup->alpha, 1.0f);

    // Setting the flag notifies the live elements at once. The checks follow with no time step, so
    // alpha 1 cannot come from the fade finishing by itself.
    SwitchableUiDynamicElement::IsChangeForce().SetValue(true);
    EXPECT_FLOAT_EQ(onlyChangeGroup->alpha, 1.0f) << "snapped to its stored state";
    EXPECT_FLOAT_EQ(replayGroup->alpha, 1.0f) << "an element that stores nothing snaps to what it last played";

    onlyChange->SwitchActivity(false);
    replay->SwitchActivity(false);
    EXPECT_FLOAT_EQ(onlyChangeGroup->alpha, 0.0f) << "switches snap while the flag is set";
    EXPECT_FLOAT_EQ(replayGroup->alpha, 0.0f);

    SwitchableUiDynamicElement::IsChangeForce().SetValue(false);
    onlyChange->SwitchActivity(true);
    // A forced switch would read 1 here immediately. An animated one is still at its starting
    // value because no time has passed.
    EXPECT_FLOAT_EQ(onlyChangeGroup->alpha, 0.0f) << "animating again";
}

TEST_F(SwitchableElementsTest, DestroyedDynamicElementLeavesTheForceFlag) {
    auto& force = SwitchableUiDynamicElement::IsChangeForce();
    // Measured instead of assumed to be zero, because the event belongs to a static value that
    // other code may also subscribe to.
    const int before = force.OnValueChangedEvent.Count();
    engine::CanvasGroup* group = nullptr;
    SwitchableUiDynamicElement* dynamic = Dynamic(&group, true, true);
    EXPECT_EQ(force.OnValueChangedEvent.Count(), before + 1);
    engine::Destroy(dynamic->gameObject());
    Frames(1);
    EXPECT_EQ(force.OnValueChangedEvent.Count(), before);
    // Both changes raise the event after the element is gone; a leftover subscription would reach
    // a destroyed object. The flag also ends up cleared.
    force.SetValue(true);
    force.SetValue(false);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SwitchableElementsTest, SwitchableButtonShowsTheStateAfterEachClickWhileShown) {
    GameObject* go = MakeRect("Toggle")->gameObject();
    auto* button = go->AddComponent<engine::Button>();
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* mark = go->AddComponent<SwitchableUiCanvasGroupElement>();
    mark->_canvasGroup = group;
    auto* label = MakeRect("Label", go->transform())->gameObject()->AddComponent<engine::Text>();
    auto* toggle = go->AddComponent<SwitchableUiButton>();
    toggle->_button = button;
    toggle->_switchableUiElement = mark;
    toggle->_text = label;
    toggle->_enabledText = "ON";
    toggle->_disabledText = "OFF";
    toggle->_disabledColor = {1, 0, 0, 1};

    bool soundOn = true;
    // The first callback performs the click's action and the second reads the state. The action
    // has to run before the read: a click turns soundOn from true to false, and the label must
    // then say OFF, not the state before the click.
    toggle->Initialize([&] { soundOn = !soundOn; }, [&] { return soundOn; });
    toggle->Show();
    EXPECT_EQ(label->text, "ON");
    button->onClick.Invoke();
    EXPECT_EQ(label->text, "OFF");
    EXPECT_FLOAT_EQ(label->color.g, 0.0f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    // With two subscriptions the next click would flip soundOn twice, from false to true and back,
    // and the check after it would fail.
    toggle->Show(); // shown twice: still one click subscription
    button->onClick.Invoke();
    EXPECT_TRUE(soundOn);
    EXPECT_EQ(label->text, "ON");

    toggle->Hide();
    button->onClick.Invoke();
    EXPECT_TRUE(soundOn) << "not listening while hidden";
}

// The element is dimmed during a press and comes back one second after the release. The timing
// steps are chosen around that second, and dimmed means alpha 0.5 because the switcher is a canvas
// group element.
TEST_F(SwitchableElementsTest, ByInputElementHidesWhilePressedAndShowsAfterTheDelay) {
    GameObject* go = MakeRect("Hint")->gameObject();
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* hint = go->AddComponent<SwitchableUiCanvasGroupElement>();
    hint->_canvasGroup = group;
    auto* reader = GameObject::Create("Input")->AddComponent<CommonInputReader>();
    qvtest::TouchArea touch;
    touch.Feed(reader);
    auto* element = go->AddComponent<SwitchableByInputUiElement>();
    element->_switcher = hint;
    element->_inputReader = reader;
    element->_delayToShow = 1;
    element->_shouldShowOnDefault = true;

    // Showing also initializes the reader, so touches count only from here on. The default flag
    // makes the element start visible, without waiting for the delay.
    element->Show();
    EXPECT_TRUE(reader->IsInitialized());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    touch.Press({10, 10});
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    touch.Release();
    Seconds(0.5);
    touch.Press({10, 10}); // a new press within the second keeps it hidden
    touch.Release();
    // 1.2 s after the first release but only 0.7 s after the second. A timer left over from the
    // first release would already have shown the element.
    Seconds(0.7);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f) << "the delay restarted at the second release";
    // Brings the time since the second release to 1.1 s, past the delay.
    Seconds(0.4);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    touch.Press({0, 0});
    // Hidden in the middle of a press, so the element has to release the reader and end the drag
    // itself. The 2 s wait below is twice the delay and would expose a show that was still
    // pending.
    element->Hide();
    EXPECT_FALSE(reader->IsInitialized());
    EXPECT_FALSE(reader->IsDrag()) << "disposing ends the running drag";
    Seconds(2);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f) << "no delayed show after the hide";
}

TEST_F(SwitchableElementsTest, ComplexElementFadesOnWhilePressedAndInverseReverses) {
    GameObject* go = MakeRect("Aim")->gameObject();
    auto* image = go->AddComponent<engine::Image>();
    auto* reader = GameObject::Create("Input")->AddComponent<CommonInputReader>();
    qvtest::TouchArea touch;
    touch.Feed(reader);
    auto impl = std::make_shared<ImageColorComplexSwitchableByInputImpl>();
    impl->_image = image;
    // The two colours differ only in alpha, so alpha alone measures how far the fade has come.
    impl->_activeColor = {1, 1, 1, 1};
    impl->_disabledColor = {1, 1, 1, 0};
    impl->_showDuration = 0.2f;
    impl->_hideDuration = 0.2f;
    auto* element = go->AddComponent<ComplexSwitchableByInputUiElement>();
    element->_inputReader = reader;
    element->_impl = impl;
    // The delay applies to the release, not to the press: the fade in must already be under way
    // 0.1 s after the touch.
    element->_delayToChange = 0.5f;

    element->Show();
    EXPECT_FLOAT_EQ(image->color.a, 0.0f) << "off by default, without animation";
    touch.Press({1, 1});
    Seconds(0.1);
    EXPECT_GT(image->color.a, 0.1f);
    EXPECT_LT(image->color.a, 0.9f);
    Seconds(0.15);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    touch.Release();
    Seconds(0.4);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f) << "waits its delay";
    // 0.8 s after the release, beyond the 0.5 s delay plus the 0.2 s fade out.
    Seconds(0.4);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    // Hidden before the fields change, so that the next Show applies the new inversion and default
    // from the start.
    element->Hide();

    element->_inverse = true;
    element->_shouldShowOnDefault = true;
    EXPECT_FALSE(element->GetActivity(true));
    element->Show();
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    touch.Press({1, 1});
    Seconds(0.3);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f) << "an inverse element goes off while pressed";
    // Destroyed while the touch is still down. The reader is on its own object and survives, so
    // the release below still reaches it; the following second covers the delay and the fade, and
    // no callback into the destroyed element may log an error.
    engine::Destroy(go);
    Frames(1);
    touch.Release();
    Seconds(1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SwitchableElementsTest, StateTableSwitchesOnlyTheAppliedStatesElement) {
    enum class Tab { Shop, Skins, Chests };
    std::vector<engine::CanvasGroup*> groups;
    SwitcherValueContainer<Tab> table;
    // Chests gets no entry, so applying it later tests a state the table does not know. The groups
    // keep this order: index 0 is Shop, index 1 is Skins.
    for (Tab tab : {Tab::Shop, Tab::Skins}) {
        GameObject* go = MakeRect("Tab")->gameObject();
        auto* group = go->AddComponent<engine::CanvasGroup>();
        auto* e = go->AddComponent<SwitchableUiCanvasGroupElement>();
        e->_canvasGroup = group;
        groups.push_back(group);
        table.Infos().push_back({tab, {e}});
    }
    table.ApplyState(Tab::Skins);
    EXPECT_FLOAT_EQ(groups[0]->alpha, 0.5f);
    EXPECT_FLOAT_EQ(groups[1]->alpha, 1.0f);
    // Skins was on, so its group dropping to 0.5 shows that an unmatched state still switches the
    // previous element off.
    table.ApplyState(Tab::Chests);
    EXPECT_FLOAT_EQ(groups[0]->alpha, 0.5f);
    EXPECT_FLOAT_EQ(groups[1]->alpha, 0.5f) << "a state without an entry leaves every element off";
}
