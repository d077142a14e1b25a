// The settings screen built from its configuration, its entries and their behaviours, the
// drop-down settings button and the self-contained fold-out, on the real audio systems and
// haptics save data.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/MusicAudioSystem.h"
#include "audio/SfxAudioSystem.h"
#include "core/singletons/DelayManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/graphics/Image.h"
#include "services/haptics/TapticManagerSaveData.h"
#include "ui/SwitchableUiElementBase.h"
#include "ui/WidgetsFixture.h"
#include "ui/animated/DynamicUiElement.h"
#include "ui/animated/DynamicUiElementsSequence.h"
#include "ui/settings/AnimatedSettingsComponent.h"
#include "ui/settings/CommonSettingsContainer.h"
#include "ui/settings/CommonSettingsElementConfig.h"
#include "ui/settings/CommonSettingsUiButton.h"
#include "ui/settings/CommonSettingsUiButtonAnimationImpl.h"
#include "ui/settings/CommonSettingsUiController.h"
#include "ui/settings/CommonSettingsUiElement.h"
#include "ui/settings/MusicCommonSettingsExt.h"
#include "ui/settings/RestoreCommonSettingsExt.h"
#include "ui/settings/SoundCommonSettingsExt.h"
#include "ui/settings/TapticCommonSettingsExt.h"
#include "ui/switchable/SwitchableUiImage.h"
#include "ui/tweens/visual/FadeUiTweenSettings.h"

using namespace qv;
using engine::GameObject;

// The on/off look of an entry; registered so that element templates can be copied.
class SettingsLamp : public SwitchableUiElementBase {
public:
    // The look as last set, while switches keeps each call in order, repeats included.
    bool on = false;
    std::vector<bool> switches;
    void SetActivity(bool isActive) override {
        on = isActive;
        switches.push_back(isActive);
    }
};
// Only the current look is registered as a field; the call history is not.
QV_REFLECT_TYPE(SettingsLamp, SwitchableUiElementBase).Field("on", &SettingsLamp::on);

namespace {

// Builds settings entries from small parts, on the real audio singletons and the haptics flag.
// Template makes an element that can be copied, Config wraps a behaviour, and Look, ChangeState
// and Alpha read the visible result. Steps of time have to outlast the fades, 0.2 s for a state
// change and 0.1 s for appearing.
class SettingsTest : public qvtest::WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        DelayManager::Instance();
        // The services first: starting them loads the save data the entries read.
        MusicAudioSystem::Instance();
        SfxAudioSystem::Instance();
        // Tests count errors exactly, so what the services logged while starting must not be among
        // them.
        errors.clear(); // this fixture has no audio configurations to find
        TapticManagerSaveData::IsEnabled = true;
    }
    void TearDown() override {
        // The flag is static and outlives the fixture, so a test that switched haptics off must
        // not leave it off for the next one.
        TapticManagerSaveData::IsEnabled = true;
        WidgetsFixture::TearDown();
    }

    // A fade of the object's own canvas group over `duration`.
    DynamicUiElementsSequence* Fade(GameObject* host, const char* name, float duration) {
        // The sequence gets a child object with its own canvas group. An element can therefore
        // carry several fades, and each alpha can be read separately.
        GameObject* go = MakeRect(name, host->transform())->gameObject();
        go->AddComponent<engine::CanvasGroup>();
        auto* element = go->AddComponent<DynamicUiElement>();
        auto fade = std::make_shared<FadeUiTweenSettings>();
        fade->Duration = duration;
        element->AnimationsSettings().push_back(fade);
        auto* sequence = go->AddComponent<DynamicUiElementsSequence>();
        // One element with no delay of its own, so the fade starts as soon as the sequence does.
        sequence->SequenceInfo().ElementInfos = {{element, 0, TweenSequenceType::Parallel}};
        return sequence;
    }
    static float Alpha(DynamicUiElementsSequence* s) { return s->GetComponent<engine::CanvasGroup>()->alpha; }

    // An element template: a button, an on/off look, a 0.2 s change-state fade and a 0.1 s
    // drop-down fade.
    CommonSettingsUiElement* Template(const char* name) {
        // Button, look and element share one object, which is why tests can find the button and
        // the look with GetComponent on the element.
        GameObject* go = MakeRect(name)->gameObject();
        auto* element = go->AddComponent<CommonSettingsUiElement>();
        element->Setup(go->AddComponent<engine::Button>(), go->AddComponent<SettingsLamp>());
        element->ChangeStateSequence()._showAnimation = Fade(go, "ChangeState", 0.2f);
        element->ShowHideSequence()._showAnimation = Fade(go, "Appear", 0.1f);
        // The template is left inactive, so tests activate the elements they want to see working.
        go->SetActive(false);
        return element;
    }
    std::shared_ptr<CommonSettingsElementConfig> Config(std::shared_ptr<CommonSettingsExtBase> ext) {
        auto config = engine::ScriptableObject::CreateInstance<CommonSettingsElementConfig>();
        config->SetExt(std::move(ext));
        return config;
    }
    static SettingsLamp* Look(CommonSettingsUiElement* e) { return e->GetComponent<SettingsLamp>(); }
    // The sequence behind the change-state fade. Its alpha is 1 for an entry that is on and 0 for
    // one that is off.
    static DynamicUiElementsSequence* ChangeState(CommonSettingsUiElement* e) {
        return e->ChangeStateSequence().ShowAnimation();
    }
};

TEST_F(SettingsTest, TheControllerBuildsOneElementPerEntryUnderItsTagWithStaggeredShows) {
    auto music = Config(std::make_shared<MusicCommonSettingsExt>());
    auto taptic = Config(std::make_shared<TapticCommonSettingsExt>());
    auto restore = Config(std::make_shared<RestoreCommonSettingsExt>());
    CommonSettingsUiElement* source = Template("Entry");
    auto container = engine::ScriptableObject::CreateInstance<CommonSettingsContainer>();
    // Four entries for two roots: the third has a tag without a root, and the first and last share
    // one configuration. Both cases are checked below.
    container->Info._android.Infos = {{music, source, CommonSettingsUiTag::Top},
                                      {taptic, source, CommonSettingsUiTag::Bottom},
                                      {restore, source, CommonSettingsUiTag::Custom2},
                                      {music, source, CommonSettingsUiTag::Top}};
    GameObject* screen = MakeRect("Settings")->gameObject();
    engine::RectTransform* top = MakeRect("Top", screen->transform());
    engine::RectTransform* bottom = MakeRect("Bottom", screen->transform());
    auto* controller = screen->AddComponent<CommonSettingsUiController>();
    // Each place in the list adds 0.05 s to the show delay. Custom2 is left out of the roots on
    // purpose.
    controller->Setup(container, 0.05f, {{CommonSettingsUiTag::Top, top}, {CommonSettingsUiTag::Bottom, bottom}});
    auto* settingsButton = MakeRect("SettingsButton", screen->transform())->gameObject()->AddComponent<CommonSettingsUiButton>();
    controller->SetSettingsButton(settingsButton);

    controller->Create();
    // The entry tagged Custom2 has no root: it is reported and left out rather than dropped
    // at the top of the scene.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Custom2"), std::string::npos) << errors[0];
    const std::vector<CommonSettingsUiElement*> elements = controller->UIElements();
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0]->transform()->parent(), top);
    EXPECT_EQ(elements[1]->transform()->parent(), bottom);
    EXPECT_EQ(elements[2]->transform()->parent(), top);
    // The element is a copy of the template, while its configuration, checked next, is the same
    // object and not a copy.
    EXPECT_NE(elements[0], source);
    EXPECT_EQ(elements[0]->Config(), music.get());
    EXPECT_EQ(elements[2]->Config(), music.get()) << "a shared configuration";
    // The built elements come from places 0, 1 and 3, giving 0, 0.05 and 3 * 0.05 = 0.15. The
    // entry that was left out still uses up its place, so the delay skips 0.10.
    const float delays[] = {0, 0.05f, 0.15f}; // by the entry's place in the list
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(elements[i]->ShowHideSequence().ShowAnimation()->SequenceInfo().CommonDelay, delays[i]) << i;
    // The link runs both ways: the controller was given the button, and the button now knows the
    // controller.
    EXPECT_EQ(settingsButton->Controller(), controller);

    // Shown, each element shows its entry's state at once, without animation.
    TapticManagerSaveData::IsEnabled = false;
    // Haptics was switched off just before this, so the two elements have opposite states to show.
    elements[0]->gameObject()->SetActive(true);
    elements[1]->gameObject()->SetActive(true);
    controller->Show();
    EXPECT_TRUE(Look(elements[0])->on);
    // No time has passed since Show, so an alpha of exactly 1 or 0 means the fade was skipped and
    // not played.
    EXPECT_FLOAT_EQ(Alpha(ChangeState(elements[0])), 1.f);
    EXPECT_FALSE(Look(elements[1])->on);
    EXPECT_FLOAT_EQ(Alpha(ChangeState(elements[1])), 0.f);
}

TEST_F(SettingsTest, TappingAnEntryRunsItsActionAndChangesTheLookWhenTheAnimationEnds) {
    MusicAudioSystem* music = MusicAudioSystem::Instance();
    ASSERT_NE(music, nullptr);
    // The checks below expect the first tap to switch the music off, so it has to start on.
    ASSERT_TRUE(music->IsAudioEnabled());
    auto ext = std::make_shared<MusicCommonSettingsExt>();
    std::vector<bool> changes;
    // Listens to the behaviour directly, apart from the element, so the event can still be counted
    // after the element is hidden.
    ext->OnStateChanged.Subscribe([&](bool s) { changes.push_back(s); });
    CommonSettingsUiElement* element = Template("Music");
    element->gameObject()->SetActive(true);
    // Initialize gives the element its configuration and has to come before Show, which reads the
    // state from it.
    element->Initialize(Config(ext));
    element->Show();
    ASSERT_TRUE(Look(element)->on);

    // Invoking onClick stands in for a tap. The service and the event change inside this call; the
    // look does not.
    element->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(music->IsAudioEnabled());
    EXPECT_EQ(changes, (std::vector<bool>{false}));
    EXPECT_TRUE(Look(element)->on) << "the look waits for the change animation";
    // Halfway through the 0.2 s fade: the alpha is already falling but the look has not switched.
    Seconds(0.1);
    EXPECT_TRUE(Look(element)->on);
    EXPECT_LT(Alpha(ChangeState(element)), 1.f);
    // Brings the total to 0.25 s, past the end of the fade, which is when the look follows.
    Seconds(0.15);
    EXPECT_FALSE(Look(element)->on);

    element->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(music->IsAudioEnabled());
    Seconds(0.25);
    EXPECT_TRUE(Look(element)->on);

    // Hidden, the element neither taps nor follows the entry.
    element->Hide();
    element->GetComponent<engine::Button>()->onClick.Invoke();
    // Still on, so the tap on the hidden element did not reach its action.
    EXPECT_TRUE(music->IsAudioEnabled());
    // Raises the event by hand. It is the third one, after the two taps that reached the action,
    // and the element should no longer be listening to it.
    ext->InvokeStateChange();
    EXPECT_EQ(changes.size(), 3u) << "the test still listens";
    Seconds(0.25);
    EXPECT_TRUE(Look(element)->on);
}

TEST_F(SettingsTest, EntryBehaviours) {
    SfxAudioSystem* sfx = SfxAudioSystem::Instance();
    // Each case pairs a behaviour with a direct read of the service behind it, so the test can
    // tell a real change from one that the behaviour merely reports.
    struct Case {
        const char* name;
        std::shared_ptr<CommonSettingsExtBase> ext;
        std::function<bool()> service;
        bool raises;
    } cases[] = {
        {"sound", std::make_shared<SoundCommonSettingsExt>(), [sfx] { return sfx->IsAudioEnabled(); }, true},
        {"haptics", std::make_shared<TapticCommonSettingsExt>(), [] { return TapticManagerSaveData::IsEnabled; }, true},
    };
    for (Case& c : cases) {
        std::vector<bool> raised;
        // The handler holds a reference to raised, which lives for one pass of the loop, while the
        // behaviour lives longer. No Action may run on it after the pass ends.
        c.ext->OnStateChanged.Subscribe([&](bool s) { raised.push_back(s); });
        const bool before = c.ext->State();
        EXPECT_EQ(before, c.service()) << c.name;
        c.ext->Action();
        EXPECT_EQ(c.ext->State(), !before) << c.name;
        EXPECT_EQ(c.service(), !before) << c.name;
        // Checked before the second Action, so exactly one event with the new state is expected.
        EXPECT_EQ(raised, (std::vector<bool>{!before})) << c.name;
        // The second Action undoes the first and leaves the service as the test found it.
        c.ext->Action();
        EXPECT_EQ(c.service(), before) << c.name;
    }

    // Restoring purchases has no state: always on, nothing raised, and before the store is
    // ready it says it cannot restore.
    RestoreCommonSettingsExt restore;
    int raised = 0;
    restore.OnStateChanged.Subscribe([&](bool) { ++raised; });
    std::vector<std::string> warnings;
    // The log has a single sink, so the test swaps in its own to collect warnings and keeps the
    // old one.
    auto previous = engine::Log::SetSink([&](engine::LogLevel level, const std::string& m) {
        if (level == engine::LogLevel::Warning) warnings.push_back(m);
    });
    restore.Action();
    // Put back before the checks, because the temporary sink refers to a local list that must not
    // be written to after the test ends.
    engine::Log::SetSink(previous);
    EXPECT_TRUE(restore.State());
    EXPECT_EQ(raised, 0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("before the store is initialized"), std::string::npos);
}

TEST_F(SettingsTest, TheDropDownOpensWithTheElementsAndEveryShowClosesIt) {
    auto container = engine::ScriptableObject::CreateInstance<CommonSettingsContainer>();
    CommonSettingsUiElement* source = Template("Entry");
    auto music = Config(std::make_shared<MusicCommonSettingsExt>());
    // Two entries with the same configuration, and a delay step of 0 below, so both elements
    // appear together.
    container->Info._android.Infos = {{music, source, CommonSettingsUiTag::Default}, {music, source, CommonSettingsUiTag::Default}};
    GameObject* screen = MakeRect("Screen")->gameObject();
    auto* controller = screen->AddComponent<CommonSettingsUiController>();
    controller->Setup(container, 0, {{CommonSettingsUiTag::Default, MakeRect("Root", screen->transform())}});
    GameObject* buttonObject = MakeRect("SettingsButton", screen->transform())->gameObject();
    // The toolkit button and the settings button sit on one object: the test clicks the first and
    // the second responds.
    auto* toolkitButton = buttonObject->AddComponent<engine::Button>();
    auto* button = buttonObject->AddComponent<CommonSettingsUiButton>();
    auto impl = std::make_shared<CommonSettingsUiButtonAnimationImpl>();
    auto* openLook = buttonObject->AddComponent<SettingsLamp>();
    impl->_openSwitchable = openLook;
    // Uses the same 0.1 s as the elements' own fade, so the drop-down and its entries finish
    // together.
    impl->_animation._showAnimation = Fade(buttonObject, "DropDown", 0.1f);
    button->SetImpl(impl);
    controller->SetSettingsButton(button);

    // The screen's order: the controller (0) before the button (10).
    controller->Create();
    button->Create();
    // The elements come from an inactive template, so they are activated before the controller
    // shows them.
    for (CommonSettingsUiElement* e : controller->UIElements()) e->gameObject()->SetActive(true);
    controller->Show();
    button->Show();
    // Both sequences are fetched once and used to the end, since hiding and showing again keeps
    // the same elements.
    DynamicUiElementsSequence* dropDown = impl->_animation.ShowAnimation();
    DynamicUiElementsSequence* appear = controller->UIElements()[0]->ShowHideSequence().ShowAnimation();
    // The first Show leaves the drop-down closed, whatever the animation objects looked like when
    // they were built.
    EXPECT_FALSE(impl->IsOpen());
    EXPECT_FALSE(openLook->on);

    toolkitButton->onClick.Invoke();
    EXPECT_TRUE(impl->IsOpen());
    EXPECT_TRUE(openLook->on);
    // Twice the 0.1 s of the fades, so both have ended.
    Seconds(0.2);
    EXPECT_FLOAT_EQ(Alpha(dropDown), 1.f);
    EXPECT_FLOAT_EQ(Alpha(appear), 1.f) << "the elements fold out with it";

    // Hidden and shown again: closed at once, elements hidden.
    button->Hide();
    controller->Hide();
    controller->Show();
    button->Show();
    EXPECT_FALSE(impl->IsOpen());
    EXPECT_FALSE(openLook->on);
    // Read straight after Show, so the closing on show jumps to its end instead of fading out.
    EXPECT_FLOAT_EQ(Alpha(dropDown), 0.f);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(Alpha(appear), 1.f) << "an element's appearance is left as it was";

    // Two clicks with no time between them: the second has to win over an opening that has barely
    // begun.
    toolkitButton->onClick.Invoke();
    toolkitButton->onClick.Invoke();
    EXPECT_FALSE(impl->IsOpen());
    Seconds(0.2);
    EXPECT_FLOAT_EQ(Alpha(dropDown), 0.f);
    // The elements were still fully visible from before, so reaching 0 shows that the close
    // carried them along with the drop-down.
    EXPECT_FLOAT_EQ(Alpha(appear), 0.f);
}

// Sets up the fold-out with four switchable buttons under one root, a mask and a background. In
// images, 0 is the track, 1 the effects, 2 the haptics and 3 the button that opens it. Opening
// scales up the first three one after another; closing shrinks them together and then deactivates
// the root.
class FoldOutTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        GameObject* go = MakeRect("FoldOut")->gameObject();
        settings = go->AddComponent<AnimatedSettingsComponent>();
        root = MakeRect("Buttons", go->transform())->gameObject();
        AnimatedSettingsComponent::Parts parts;
        parts.buttonsRoot = root;
        // The order of the names fixes the indices used through the rest of the fixture and its
        // tests.
        for (const char* name : {"Track", "Sfx", "Taptic", "Open"}) {
            GameObject* b = MakeRect(name, root->transform())->gameObject();
            auto* image = b->AddComponent<SwitchableUiImage>();
            image->Setup(b->AddComponent<engine::Button>(), b->AddComponent<SettingsLamp>());
            images.push_back(image);
        }
        parts.trackButton = images[0];
        parts.sfxButton = images[1];
        parts.tapticButton = images[2];
        // The open button hangs under the same root that is deactivated on closing, but it is not
        // among the animated ones. Tests invoke its onClick directly, which works while the root
        // is inactive.
        parts.settingsButtons = {images[3]};
        parts.animatedShowButtons = {images[0], images[1], images[2]};
        parts.backgroundMask = MakeRect("Mask", go->transform())->gameObject()->AddComponent<engine::Image>();
        parts.background = MakeRect("Back", go->transform())->gameObject()->AddComponent<engine::Image>();
        // Opening takes 0.5 s in all: the third button starts after 2 * 0.1 s and needs 0.3 s to
        // grow. Closing has no stagger and takes 0.3 s. The waits in the tests are chosen around
        // these two figures.
        parts.scalingDuration = 0.3f;
        parts.delayBetweenShowButtons = 0.1f;
        settings->Setup(parts);
        mask = parts.backgroundMask;
        // The screen's order of things.
        settings->Create();
        settings->Initialize(nullptr);
        // The switchable buttons are shown before the component, so they are live when its Show
        // applies the closed state.
        for (SwitchableUiImage* image : images) image->Show();
        settings->Show();
    }
    // Reads x alone, taken as the scale of the whole button.
    float Scale(int i) const { return images[i]->transform()->localScale().x; }
    AnimatedSettingsComponent* settings = nullptr;
    GameObject* root = nullptr;
    engine::Image* mask = nullptr;
    std::vector<SwitchableUiImage*> images;
};

TEST_F(FoldOutTest, OpeningStaggersTheButtonsAndClosingShrinksThemAtOnce) {
    // Created closed; the show re-applies that state with its animation.
    EXPECT_FALSE(settings->IsOpen());
    // Just past the 0.3 s shrink, after which the root is switched off.
    Seconds(0.35);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FLOAT_EQ(Scale(0), 0.f);

    images[3]->_button.Get()->onClick.Invoke(); // the open button
    EXPECT_TRUE(settings->IsOpen());
    // The root is active at once, before any button has grown, since the growth would be invisible
    // under an inactive root.
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(mask->raycastTarget);
    EXPECT_TRUE(images[3]->GetComponent<SettingsLamp>()->on) << "the open button shows the state after the click";
    // Only the first button's delay has passed at 0.05 s.
    Seconds(0.05);
    EXPECT_GT(Scale(0), 0.f);
    EXPECT_FLOAT_EQ(Scale(1), 0.f) << "starts 0.1 s later";
    EXPECT_FLOAT_EQ(Scale(2), 0.f);
    // At 0.15 s in all, the second button has been growing for 0.05 s and the third still has 0.05
    // s to wait.
    Seconds(0.1);
    EXPECT_GT(Scale(1), 0.f);
    EXPECT_FLOAT_EQ(Scale(2), 0.f) << "starts 0.2 s after the first";
    // At 0.65 s in all, the 0.5 s opening is over.
    Seconds(0.5);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Scale(i), 1.f) << i;
    EXPECT_FLOAT_EQ(mask->fillAmount, 1.f);

    settings->SwitchSettingsAvailability();
    // The mask stops taking touches as soon as closing begins, not when the shrink is over.
    EXPECT_FALSE(mask->raycastTarget);
    Seconds(0.15);
    EXPECT_LT(Scale(0), 1.f);
    // Equal scales halfway through mean that closing has no stagger.
    EXPECT_FLOAT_EQ(Scale(0), Scale(2)) << "all shrink together";
    EXPECT_TRUE(root->activeSelf());
    // Brings the close to 0.35 s, past its 0.3 s.
    Seconds(0.2);
    EXPECT_FALSE(root->activeSelf()) << "deactivated once the shrink is over";
    EXPECT_FLOAT_EQ(mask->fillAmount, 0.f);
}

TEST_F(FoldOutTest, ReopenedBeforeTheDeactivationTheButtonsStay) {
    settings->SetIsOpen(true);
    Seconds(0.6);
    settings->SetIsOpen(false);
    // Half of the close has run, so its deactivation of the root is still pending when the next
    // line reopens.
    Seconds(0.15);
    settings->SetIsOpen(true); // within the 0.3 s of the close
    Seconds(0.6);
    // If reopening did not cancel the pending deactivation, the root would have gone inactive
    // during this wait.
    EXPECT_TRUE(root->activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Scale(i), 1.f) << i;

    // Closing mid-opening is not undone by the opening's later buttons either.
    settings->SetIsOpen(false);
    Seconds(0.6);
    settings->SetIsOpen(true);
    // The first button has started to grow, while the second and third are still waiting. Those
    // waiting starts are what the close has to cancel.
    Seconds(0.05);
    settings->SetIsOpen(false);
    Seconds(0.6);
    EXPECT_FALSE(root->activeSelf());
    // A start that slipped through would have left a button with a scale above 0.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Scale(i), 0.f) << i;
}

TEST_F(FoldOutTest, TheSwitchesDriveTheirServicesAndHidingCloses) {
    MusicAudioSystem* music = MusicAudioSystem::Instance();
    // The music state is read and not assumed, so the check is that one click flips it, whichever
    // way it was.
    const bool before = music->IsAudioEnabled();
    images[0]->_button.Get()->onClick.Invoke();
    EXPECT_NE(music->IsAudioEnabled(), before);
    EXPECT_EQ(images[0]->GetComponent<SettingsLamp>()->on, music->IsAudioEnabled());
    images[2]->_button.Get()->onClick.Invoke();
    // The fixture switches haptics on before each test, so one click has to turn it off.
    EXPECT_FALSE(TapticManagerSaveData::IsEnabled);
    EXPECT_FALSE(images[2]->GetComponent<SettingsLamp>()->on);

    settings->SetIsOpen(true);
    Seconds(0.6);
    settings->Hide();
    // The state changes inside Hide, while the root stays active until the shrink has run, hence
    // the wait before the next check.
    EXPECT_FALSE(settings->IsOpen());
    Seconds(0.6);
    EXPECT_FALSE(root->activeSelf());
    settings->Show();
    EXPECT_FALSE(settings->IsOpen()) << "each hide closes it";
}

} // namespace
