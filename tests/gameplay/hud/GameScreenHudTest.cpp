// The game screen's HUD over the game's content pack and a level built in code: the crowd count,
// the key cards (made per colour, counted against the level's cards, shaking at a refusing
// door), the info text that shows one text at a time and never stays blocked, and the drag hint
// of a level's first show.
#include <gtest/gtest.h>
#include "QvSourceDir.h"

#include <string>

#include "core/events/EventsManager.h"
#include "gameplay/CrowdLevelBuilder.h"
#include "gameplay/hud/CrowdUiController.h"
#include "gameplay/hud/GameInfoTextUiController.h"
#include "gameplay/hud/GameTutorialUiController.h"
#include "gameplay/hud/KeyCardUiController.h"
#include "gameplay/screens/GameScreen.h"
#include "gameplay/triggers/PickUpKeyCardTrigger.h"
#include "platform/animation/Animator.h"
#include "platform/engine/basics/Log.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "gameplay/GameContentFixture.h"
#include "ui/ContentPack.h"
#include "ui/controls/DelayedShowUiElement.h"
#include "ui/screens/ScreensManager.h"

using namespace qv;

namespace {

// Checks that the HUD parts follow the level and the crowd while their screen is shown. The
// fixture builds and initializes a level, then wires a GameScreen by hand; each test starts the
// level, shows the screen and reads texts, scales and active flags straight from the controllers.
// Changes come in through the level, the crowd or EventsManager, and the tests themselves send the
// events that end a shake or a text or start a drag. The curve made here climbs from 0 to 1 at
// half time and falls back to 0, so a bounce driven by it ends where it began.
engine::AnimationCurve BounceCurve() {
    engine::AnimationCurve curve;
    curve.AddKey(0, 0);
    curve.AddKey(0.5f, 1);
    curve.AddKey(1, 0);
    return curve;
}

class GameScreenHudTest : public qvtest::GameContentFixture {
protected:
    void SetUp() override {
        GameContentFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the level would be built on a half-made fixture.
        if (HasFatalFailure()) return;
        l = qvtest::CrowdLevel::Build(true);
        // Two red cards and one blue give the totals 2 and 1 the tests expect after the slash.
        // Green is left out on purpose, so that one colour has no card at all. The cards hang
        // under the level before Initialize runs.
        for (KeyCardType type : {KeyCardType::Red, KeyCardType::Red, KeyCardType::Blue}) {
            auto* card = engine::GameObject::Create("KeyCard");
            card->transform()->SetParent(l.level->transform(), false);
            card->AddComponent<PickUpKeyCardTrigger>()->_keyCardType = type;
        }
        l.AddCharacter(CharacterTeam::Player, {0, 0, 0});
        // The neutrals belong to no team, so the crowd count starts at 1 with the player's
        // character alone and reaches 3 once a test adds both.
        neutralA = l.AddCharacter(CharacterTeam::None, {30, 0, 0});
        neutralB = l.AddCharacter(CharacterTeam::None, {-30, 0, 0});
        l.Initialize();
        BuildScreen();
    }
    void TearDown() override {
        GameContentFixture::TearDown();
    }

    engine::RectTransform* Child(const std::string& name, engine::Transform* parent) {
        return engine::RectTransform::Create(name, parent);
    }
    engine::Text* TextOn(engine::Transform* parent, const std::string& name) {
        return Child(name, parent)->gameObject()->AddComponent<engine::Text>();
    }

    // The game screen as content lays it out: the four HUD parts under one screen.
    void BuildScreen() {
        auto* root = Child("GameScreen", screens->screensTransform.Get());
        screen = root->gameObject()->AddComponent<GameScreen>();

        auto* crowdPart = Child("Crowd", root);
        crowd = crowdPart->gameObject()->AddComponent<CrowdUiController>();
        crowd->_crowdCountText = TextOn(crowdPart, "Count");
        crowd->_targetCurrencyPoint = crowdPart;
        crowd->_bounceScaleValue = 1.5f;
        crowd->_bounceDuration = 0.5f;
        crowd->_bounceCurve = BounceCurve();

        auto* infoPart = Child("Info", root);
        info = infoPart->gameObject()->AddComponent<GameInfoTextUiController>();
        auto* panel = Child("Panel", infoPart);
        info->_infoAnimator = panel->gameObject()->AddComponent<engine::Animator>();
        info->_infoText = TextOn(panel, "Text");
        infoSettings = engine::ScriptableObject::CreateInstance<GameScreenInfoTextSettings>();
        infoSettings->Text = "Find the card first";
        infoSettings->Duration = 1;
        // Only the refused card door has a text here, so a HasCard call that fails is what brings
        // the panel up in these tests.
        info->_availableSettings = {{GameInfoType::FailureOpenCardDoor, infoSettings}};

        auto* hintPart = Child("Hint", root);
        hint = hintPart->gameObject()->AddComponent<GameTutorialUiController>();
        auto* hintRoot = Child("HintRoot", hintPart);
        hint->_tutorialObjectRoot = hintRoot->gameObject();
        hintElement = hintRoot->gameObject()->AddComponent<DelayedShowUiElement>();
        hintGroup = hintRoot->gameObject()->AddComponent<engine::CanvasGroup>();
        hintElement->Setup(hintGroup, 0, 0.5f, false);
        hint->_tutorialUiElement = hintElement;
        // With this delay a drag at time 0 leaves the hint untouched until 0.5 s, which the drag
        // hint test checks at 0.4 s.
        hint->_delayToHideTutorialElement = 0.5f;

        auto* cardsPart = Child("Cards", root);
        cards = cardsPart->gameObject()->AddComponent<KeyCardUiController>();
        cards->_keyCardsRoot = cardsPart;
        // The template has no parent and is inactive, so it is not one of the cards under the
        // screen; the controller gets it as the pattern for its per-colour elements.
        auto* cardTemplate = Child("CardTemplate", nullptr);
        cardTemplate->gameObject()->SetActive(false);
        auto* element = cardTemplate->gameObject()->AddComponent<KeyCardUiElement>();
        element->_cardImage = cardTemplate->gameObject()->AddComponent<engine::Image>();
        element->_cardCountText = TextOn(cardTemplate, "Count");
        // The first place takes the cards picked and the second the cards in the level: one of two
        // red cards reads "1/2".
        element->_cardTextFormat = "{0}/{1}";
        element->_targetBouncePoint = cardTemplate;
        element->_bounceScaleValue = 1.3f;
        element->_bounceDuration = 0.4f;
        element->_bounceCurve = BounceCurve();
        auto settings = engine::ScriptableObject::CreateInstance<KeyCardsSettings>();
        redSprite = std::make_shared<engine::Sprite>();
        // Blue has no entry although the level holds a blue card, which lets a test check that
        // such a card still appears, only without a sprite.
        settings->_keyCardInfos = {{KeyCardType::Red, redSprite}};
        element->_keyCardsSettings = settings;
        cards->_keyCardUiElementTemplate = element;

        // Create comes last, when the references of all four parts are in place.
        screen->Create();
    }
    // Shows the screen and runs 30 frames so that it is active before the test goes on. Without a
    // first show the data stays null, as after a revive. The assertion at the end returns from
    // this helper only, so a calling test would still run on after a failure.
    void ShowScreen(bool isFirstShow) {
        std::shared_ptr<ScreenBaseShowInfo> data;
        if (isFirstShow) {
            auto first = std::make_shared<GameScreeenShowInfo>();
            first->IsFirstShow = true;
            data = first;
        }
        screens->ShowScreen<GameScreen>(screen, data);
        Frames(30);
        ASSERT_TRUE(screen->IsActive);
    }
    std::string CardText(KeyCardType type) {
        KeyCardUiElement* element = cards->Element(type);
        return element && element->gameObject()->activeSelf() ? element->_cardCountText->text : "<none>";
    }

    qvtest::CrowdLevel l;
    CustomCharacter* neutralA = nullptr;
    CustomCharacter* neutralB = nullptr;
    GameScreen* screen = nullptr;
    CrowdUiController* crowd = nullptr;
    GameInfoTextUiController* info = nullptr;
    GameTutorialUiController* hint = nullptr;
    DelayedShowUiElement* hintElement = nullptr;
    engine::CanvasGroup* hintGroup = nullptr;
    KeyCardUiController* cards = nullptr;
    // This is the same object the info controller holds in its settings, so a test can change the
    // text between two showings.
    std::shared_ptr<GameScreenInfoTextSettings> infoSettings;
    std::shared_ptr<engine::Sprite> redSprite;
};

TEST_F(GameScreenHudTest, KeyCardsCountPickedAgainstTheLevelsCardsAndShakeAtARefusingDoor) {
    l.manager->StartLevel();
    ShowScreen(true);
    EXPECT_EQ(CardText(KeyCardType::Red), "0/2");
    EXPECT_EQ(CardText(KeyCardType::Blue), "0/1");
    EXPECT_EQ(CardText(KeyCardType::Green), "<none>");
    EXPECT_EQ(cards->Element(KeyCardType::Red)->_cardImage->sprite, redSprite);
    EXPECT_EQ(cards->Element(KeyCardType::Blue)->_cardImage->sprite, nullptr) << "a colour missing from the settings has no sprite";
    EXPECT_FALSE(cards->Element(KeyCardType::Red)->IsBouncing()) << "nothing picked yet: no bounce";

    l.level->PickCard(KeyCardType::Red);
    EXPECT_EQ(CardText(KeyCardType::Red), "1/2");
    EXPECT_TRUE(cards->Element(KeyCardType::Red)->IsBouncing());
    EXPECT_FALSE(cards->Element(KeyCardType::Blue)->IsBouncing());

    // The level has a blue card but none was picked, so asking for one fails, and that refusal is
    // what makes the blue element shake.
    EXPECT_FALSE(l.level->HasCard(KeyCardType::Blue, 1, true));
    EXPECT_TRUE(cards->Element(KeyCardType::Blue)->IsShaking());
    // The shake ends on this event rather than after a set time, so the test sends it by hand.
    EventsManager::Instance()->Send(KeyCardUiElement::ShakeEndedEventKey);
    EXPECT_FALSE(cards->Element(KeyCardType::Blue)->IsShaking());

    // The elements stay for the next level; hidden until it announces its cards.
    KeyCardUiElement* red = cards->Element(KeyCardType::Red);
    screens->HideScreen(screen);
    Frames(30);
    // The level now counts two red cards while the label keeps its old text. The next show has to
    // read the count from the level again, which gives "2/2".
    l.level->PickCard(KeyCardType::Red);
    EXPECT_EQ(red->_cardCountText->text, "1/2") << "a hidden screen does not listen";
    ShowScreen(false);
    EXPECT_EQ(cards->Element(KeyCardType::Red), red);
    EXPECT_EQ(CardText(KeyCardType::Red), "2/2");
}

TEST_F(GameScreenHudTest, TheCrowdCountBouncesOnceForMembersJoiningInOneFrame) {
    l.manager->StartLevel();
    ShowScreen(true);
    EXPECT_EQ(crowd->_crowdCountText->text, "1");
    // No frame runs between the two joins, so both fall into the same frame, and the count must
    // already read 3 before the next one.
    l.crowd->AddEntity(neutralA, false);
    l.crowd->AddEntity(neutralB, false);
    EXPECT_EQ(crowd->_crowdCountText->text, "3");
    Frames(10);
    // This is the scale after ten frames and not necessarily the highest one, so the check only
    // asks that it has clearly left 1.
    const float peak = crowd->transform()->localScale().x;
    EXPECT_GT(peak, 1.01f);
    // One second is twice the bounce duration of 0.5 s. A second bounce that took an already
    // raised scale as its resting size would not come back to 1.
    Seconds(1);
    EXPECT_NEAR(crowd->transform()->localScale().x, 1, 1e-3) << "one bounce, back to its size";
}

TEST_F(GameScreenHudTest, TheInfoTextShowsOnceAtATimeAndClosesEvenWithoutItsHideEvent) {
    l.manager->StartLevel();
    ShowScreen(true);
    engine::GameObject* panel = info->_infoAnimator->gameObject();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(l.level->HasCard(KeyCardType::Blue, 1, true));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(info->_infoText->text, "Find the card first");
    // Changing the settings while the panel is up shows whether a second refusal restarts it: the
    // label must keep the old words now and take the new ones at the next showing.
    infoSettings->Text = "changed";
    EXPECT_FALSE(l.level->HasCard(KeyCardType::Blue, 1, true));
    EXPECT_EQ(info->_infoText->text, "Find the card first") << "a text already showing is not restarted";

    // The panel's animation reports its end: the panel closes at once.
    Seconds(1.1f);
    EventsManager::Instance()->Send(GameInfoTextUiController::HidedEventKey);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(info->IsPlaying());

    // No animation ever reports: the panel closes by itself a little after the text's time.
    engine::LogCapture capture;
    EXPECT_FALSE(l.level->HasCard(KeyCardType::Blue, 1, true));
    EXPECT_EQ(info->_infoText->text, "changed");
    // The text lasts 1 s. At 1.2 s the panel must still be up and at 1.7 s it must be gone, so the
    // controller's own closing falls between 0.2 s and 0.7 s after the text's time.
    Seconds(1.2f);
    EXPECT_TRUE(panel->activeSelf()) << "the hide animation may still be running";
    Seconds(0.5f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "never reported its end"), 1);
    EXPECT_FALSE(l.level->HasCard(KeyCardType::Blue, 1, true));
    EXPECT_TRUE(panel->activeSelf()) << "the next text shows";
}

TEST_F(GameScreenHudTest, TheDragHintShowsOnALevelsFirstShowAndFadesAfterTheFirstDrag) {
    l.manager->StartLevel();
    ShowScreen(true);
    EXPECT_TRUE(hint->_tutorialObjectRoot->activeSelf());
    // Sets a known starting point, so the later values depend on the drag alone and not on how far
    // the fade-in got.
    hintGroup->alpha = 1;
    EventsManager::Instance()->Send(GameTutorialUiController::DraggingStartKey);
    Seconds(0.4f);
    EXPECT_NEAR(hintGroup->alpha, 1, 1e-3) << "waits before it fades";
    // This makes 1.1 s since the drag: 0.5 s of waiting leaves 0.6 s in which the fade has to
    // finish.
    Seconds(0.7f);
    EXPECT_NEAR(hintGroup->alpha, 0, 1e-3);
    // The hint drops its handler after the first drag, so later drags can't start the fade again.
    EXPECT_EQ(EventsManager::Instance()->HandlerCount(GameTutorialUiController::DraggingStartKey), 0);

    // After a revive (a show without data) the hint stays hidden.
    screens->HideScreen(screen);
    Frames(30);
    ShowScreen(false);
    EXPECT_FALSE(hint->_tutorialObjectRoot->activeSelf());
    EXPECT_EQ(EventsManager::Instance()->HandlerCount(GameTutorialUiController::DraggingStartKey), 0);
}

TEST_F(GameScreenHudTest, HidingAfterTheLevelWentLeavesNothingBehind) {
    l.manager->StartLevel();
    ShowScreen(true);
    // The level goes while the screen is still showing it, so hiding must work without a level to
    // let go of.
    engine::DestroyImmediate(l.level->gameObject());
    screens->HideScreen(screen);
    Frames(30);
    EXPECT_FALSE(screen->IsActive);
    engine::DestroyImmediate(screen->gameObject());
    // Any handler left behind by the destroyed screen would run on these sends. There is no value
    // to compare afterwards; the test passes by getting through them and the frames that follow.
    EventsManager::Instance()->Send(GameInfoTextUiController::HidedEventKey);
    EventsManager::Instance()->Send(GameTutorialUiController::DraggingStartKey);
    Frames(5);
}

} // namespace
