// Where the player stands, shown by screen parts: the location strip's markers by the saved
// place in the location, its scale and background, the level-number text and the switches by
// the current level's type, game mode and tutorial kind.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "levels/CommonLevel.h"
#include "levels/CommonLevelsManager.h"
#include "levels/CommonStatisticsManagerData.h"
#include "levels/LevelsFixture.h"
#include "levels/info/CommonLevelInfoUiController.h"
#include "levels/info/CommonLocationProgressUiController.h"
#include "levels/info/CommonLocationProgressUiElement.h"
#include "levels/info/CommonLocationUiSideElement.h"
#include "levels/info/CommonTutorualUiComponent.h"
#include "levels/info/LevelNumberUiElement.h"
#include "core/scene/ScreenUtils.h"
#include "platform/animation/Animator.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/render/SystemInfo.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "ui/SwitchableUiElementBase.h"
#include "ui/TextUniversal.h"

using namespace qv;
using Progress = CommonLocationProgressUiElementBase::ProgressType;

namespace {

// A switchable that remembers what it was told.
class RecordingSwitchable : public SwitchableUiElementBase {
public:
    void SetActivity(bool isActive) override { state = isActive ? 1 : 0; }
    // -1 means that no call came, which keeps a forgotten switch apart from one that was turned
    // off (0).
    int state = -1;
};

class LevelInfoUiTest : public levelstest::LevelsFixture {
protected:
    void SetUp() override {
        LevelsFixture::SetUp();
        manager = CommonLevelsManager::Instance();
        ASSERT_NE(manager, nullptr);
        // Sized around the strip's limit of five: the first location fits exactly, the second has
        // two levels too many, and the third needs fewer markers than the others.
        catalogue = levelstest::Catalogue({}, {5, 7, 3});
        manager->SetLocationsSettings(catalogue);
        sprite = std::make_shared<engine::Sprite>();
    }

    engine::RectTransform* Rect(const std::string& name, engine::Transform* parent = nullptr) {
        return engine::RectTransform::Create(name, parent);
    }

    // The framework's strip as content lays it out, with a marker template holding one entry per
    // progress kind except Disabled.
    CommonLocationProgressUiController* BuildStrip() {
        // Wires the strip by hand in the order it depends on: its own parts first, then the marker
        // and picture templates, and Create last. The tests call Show themselves, after setting
        // the saved position.
        auto* root = Rect("Strip");
        auto* strip = root->gameObject()->AddComponent<CommonLocationProgressUiController>();
        strip->_progressElementsRoot = Rect("Markers", root);
        strip->_background = Rect("Background", root);
        strip->_maxNormalELementsCount = 5;
        strip->_downScalePerElement = 0.1f;
        strip->_additionalWidthBackground = 20;

        auto* markerRoot = Rect("Marker");
        // The template is switched off so that it does not appear as a marker itself. The picture
        // templates below are treated in the same way.
        markerRoot->gameObject()->SetActive(false);
        auto* marker = markerRoot->gameObject()->AddComponent<CommonLocationProgressUiElement>();
        marker->_mainImage = Rect("Main", markerRoot)->gameObject()->AddComponent<engine::Image>();
        marker->_mainImageAnimator = marker->_mainImage->gameObject()->AddComponent<engine::Animator>();
        auto* levelImage = Rect("LevelImage", markerRoot);
        marker->_levelImageRoot = levelImage->gameObject();
        marker->_levelImage = levelImage->gameObject()->AddComponent<engine::Image>();
        auto* done = Rect("Tick", markerRoot);
        // An entry holds the kind, the colour, the sprite, the objects to switch on, the height
        // and the vertical offset. Completed thus gives a green marker with the tick on, 10 high
        // and raised by 5.
        marker->_elementProgressInfos = {
            {Progress::Completed, {0, 1, 0, 1}, nullptr, {done->gameObject()}, 10, 5},
            {Progress::Current, {1, 1, 0, 1}, sprite, {}, 20, 0},
        };
        // A level of type "Boss" gets this picture and a height of 7, whatever its progress kind.
        marker->_elementLevelInfos = {{"Boss", sprite, 7}};
        strip->_progressUiElementTemplate = marker;

        for (const char* side : {"Current", "Next"}) {
            auto* sideRoot = Rect(std::string(side) + "Location");
            sideRoot->gameObject()->SetActive(false);
            auto* element = sideRoot->gameObject()->AddComponent<CommonLocationImageUiElement>();
            element->_locationImage = sideRoot->gameObject()->AddComponent<engine::Image>();
            (std::string(side) == "Current" ? strip->_currentLocationImageTemplate : strip->_nextLocationImageTemplate) = element;
        }
        // Comes after the wiring, since it works from the templates and roots assigned above.
        strip->Create();
        return strip;
    }
    // Lists the kinds in strip order and leaves out switched-off markers, which are surplus ones
    // kept from a longer location.
    std::vector<Progress> Kinds(CommonLocationProgressUiController* strip) {
        std::vector<Progress> kinds;
        for (const auto& marker : strip->CreatedElements())
            if (marker && marker->gameObject()->activeSelf())
                kinds.push_back(static_cast<LocationProgressUiElementCore*>(marker.Get())->CurrentType());
        return kinds;
    }

    CommonLevelsManager* manager = nullptr;
    std::shared_ptr<CommonLocationsSettings> catalogue;
    std::shared_ptr<engine::Sprite> sprite;
};

TEST_F(LevelInfoUiTest, MarkersAreCompletedBeforeTheCurrentLevelAndDisabledAfterIt) {
    // Index 2 is the third level, so two markers are completed, one is current and the last two
    // are disabled.
    CommonStatisticsManagerData::CurrentLocationLevelIndex = 2;
    // The manager shares this catalogue, so the change counts as long as it is made before Show.
    catalogue->LocationInfos()[0].LevelInfos[3].Type = "Boss";
    CommonLocationProgressUiController* strip = BuildStrip();
    strip->Show();
    EXPECT_EQ(Kinds(strip), (std::vector<Progress>{Progress::Completed, Progress::Completed, Progress::Current,
                                                   Progress::Disabled, Progress::Disabled}));
    auto marker = [&](int i) { return static_cast<CommonLocationProgressUiElement*>(strip->CreatedElements()[i].Get()); };
    EXPECT_EQ(marker(0)->_mainImage->color, engine::Color(0, 1, 0, 1));
    EXPECT_TRUE(marker(0)->_elementProgressInfos[0].EnabledObjects[0]->activeSelf());
    // The animator is off on a completed marker, while the current and the disabled ones below
    // have theirs running.
    EXPECT_FALSE(marker(0)->_mainImageAnimator->enabled());
    EXPECT_NEAR(marker(0)->_mainImage->rectTransform()->sizeDelta().y, 10, 1e-4);
    EXPECT_NEAR(marker(0)->_mainImage->rectTransform()->anchoredPosition().y, 5, 1e-4);
    // The current marker takes its sprite from its progress entry.
    EXPECT_EQ(marker(2)->_mainImage->sprite, sprite);
    EXPECT_TRUE(marker(2)->_mainImageAnimator->enabled());
    // The tick belongs to the Completed entry, so on a marker of another kind it has to be
    // switched off.
    EXPECT_FALSE(marker(2)->_elementProgressInfos[0].EnabledObjects[0]->activeSelf());
    // Disabled has no entry: transparent, the animator on, nothing switched on, no offset.
    EXPECT_EQ(marker(4)->_mainImage->color, engine::Color(0, 0, 0, 0));
    EXPECT_TRUE(marker(4)->_mainImageAnimator->enabled());
    EXPECT_NEAR(marker(4)->_mainImage->rectTransform()->sizeDelta().y, 0, 1e-4);
    // The level type's picture and height.
    EXPECT_TRUE(marker(3)->_levelImageRoot->activeSelf());
    // A level of the ordinary type has no entry in the level list, so its picture root is hidden.
    EXPECT_FALSE(marker(1)->_levelImageRoot->activeSelf());
    // The disabled kind alone would give a height of 0, as on marker 4; the boss entry's height of
    // 7 takes precedence.
    EXPECT_NEAR(marker(3)->_mainImage->rectTransform()->sizeDelta().y, 7, 1e-4);
}

// One case: the number of levels in a location and the scale expected for the strip.
struct StripScale {
    int levels;
    float scale;
};

// Test names show the case, not the bytes of the record.
void PrintTo(const StripScale& c, std::ostream* out) { *out << c.levels << "Levels"; }

class StripScaleTest : public ::testing::TestWithParam<StripScale> {};

// With five fitting and 0.1 lost for each further level, 7 levels give 1 - 2 * 0.1 = 0.8 and 14
// give 0.1. For 40 the sum would be -2.5, which would mirror the strip, so the floor applies.
// Fewer than five do not enlarge it.
TEST_P(StripScaleTest, MoreLevelsThanFitShrinkTheStripDownToAFloor) {
    EXPECT_NEAR(CommonLocationProgressUiController::StripScale(GetParam().levels, 5, 0.1f), GetParam().scale, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Cases, StripScaleTest,
                         ::testing::Values(StripScale{3, 1}, StripScale{5, 1}, StripScale{7, 0.8f}, StripScale{14, 0.1f},
                                           StripScale{40, MinimumStripScale}));

TEST_F(LevelInfoUiTest, TheStripScalesEveryChildAndKeepsSurplusMarkersForLaterLocations) {
    // The second location has seven levels, two above the limit, which gives the scale of 0.8
    // checked below.
    CommonStatisticsManagerData::CurrentLocationIndex = 1;
    CommonLocationProgressUiController* strip = BuildStrip();
    strip->Show();
    ASSERT_EQ(strip->CreatedElements().size(), 7u);
    engine::Transform* root = strip->_progressElementsRoot.Get();
    ASSERT_EQ(root->childCount(), 9) << "seven markers between the two location pictures";
    // The two location pictures are children of the same root and shrink along with the markers.
    for (int i = 0; i < root->childCount(); ++i) EXPECT_NEAR(root->GetChild(i)->localScale().x, 0.8f, 1e-5) << i;
    EXPECT_EQ(root->GetChild(root->childCount() - 1), strip->NextLocationImage()->transform()) << "the next picture ends the strip";

    // A move to the shortest location, with three levels, so four of the seven markers are no
    // longer needed.
    CommonStatisticsManagerData::CurrentLocationIndex = 2;
    strip->Show();
    // Surplus markers stay in the list, so code that walks it must check whether a marker is
    // active, as Kinds does.
    EXPECT_EQ(strip->CreatedElements().size(), 7u) << "none destroyed";
    EXPECT_EQ(Kinds(strip).size(), 3u) << "the surplus is switched off";
    // The scale is worked out afresh on each Show: three levels fit, so the earlier 0.8 does not
    // stick.
    EXPECT_NEAR(root->GetChild(0)->localScale().x, 1, 1e-5);
}

TEST_F(LevelInfoUiTest, TheBackgroundSpansBetweenTheLocationPicturesOneFrameAfterTheShow) {
    CommonLocationProgressUiController* strip = BuildStrip();
    strip->Show();
    auto* current = static_cast<engine::RectTransform*>(strip->CurrentLocationImage()->transform());
    auto* next = static_cast<engine::RectTransform*>(strip->NextLocationImage()->transform());
    // Placed by hand 600 units apart, which gives the background a known distance to span.
    current->SetAnchoredPosition({100, 0});
    next->SetAnchoredPosition({700, 0});
    const float before = strip->_background->sizeDelta().x;
    // Shown a second time so that the measuring step scheduled by this call sees the new
    // positions.
    strip->Show();
    EXPECT_EQ(strip->_background->sizeDelta().x, before) << "waits a frame";
    Frames(2);
    const float w = static_cast<float>(ScreenUtils::ScreenSize().x);
    // The distance of 600 is scaled by the screen width over 1125, and the additional 20 is added
    // unscaled. A screen 1125 wide would give 620.
    EXPECT_NEAR(strip->_background->sizeDelta().x, w / 1125 * 600 + 20, 1e-3);
    engine::DestroyImmediate(strip->gameObject());
    strip = BuildStrip();
    strip->Show();
    // Destroyed after Show has scheduled its step but before a frame has run, so the step has to
    // notice that its strip is gone.
    engine::DestroyImmediate(strip->gameObject());
    Frames(2) ; // the scheduled step finds nothing and does nothing
}

// The game's copy: both pictures always there, only the next one filled, the background measured
// in the strip's own units.
TEST_F(LevelInfoUiTest, TheGamesStripFillsOnlyTheNextPictureAndSpansItsBackgroundWithoutTheScreenFactor) {
    auto nextSprite = std::make_shared<engine::Sprite>();
    // The player is in location 0, so this is the location that the next picture should show.
    catalogue->LocationInfos()[1].LocationSprite = nextSprite;
    auto* root = Rect("GameStrip");
    auto* strip = root->gameObject()->AddComponent<LocationProgressUiController>();
    strip->_progressElementsRoot = Rect("Markers", root);
    strip->_background = Rect("Background", root);
    strip->_maxNormalELementsCount = 5;
    strip->_downScalePerElement = 0.1f;
    strip->_additionalWidthBackground = 10;
    auto* markerRoot = Rect("Marker");
    markerRoot->gameObject()->SetActive(false);
    auto* marker = markerRoot->gameObject()->AddComponent<LocationProgressUiElement>();
    marker->_mainImage = markerRoot->gameObject()->AddComponent<engine::Image>();
    // Just the current kind is described, and its entry has a sprite, which the check on the first
    // marker relies on.
    marker->_elementProgressInfos = {{Progress::Current, {1, 1, 1, 1}, sprite, {}, 0, 0}};
    strip->_progressUiElementTemplate = marker;
    auto picture = [&](const std::string& name) {
        auto* pictureRoot = Rect(name);
        pictureRoot->gameObject()->SetActive(false);
        auto* element = pictureRoot->gameObject()->AddComponent<LocationImageUiElement>();
        element->_locationImage = pictureRoot->gameObject()->AddComponent<engine::Image>();
        return element;
    };
    auto* currentTemplate = picture("Current");
    // A sprite of its own for the template, so that the check can tell kept artwork from a
    // location's picture.
    auto templateSprite = std::make_shared<engine::Sprite>();
    currentTemplate->_locationImage->sprite = templateSprite;
    strip->_currentLocationImageTemplate = currentTemplate;
    strip->_locationImageTemplate = picture("Next");
    strip->Create();
    strip->Show();
    engine::Transform* markers = strip->_progressElementsRoot.Get();
    // Five markers and the two pictures.
    ASSERT_EQ(markers->childCount(), 7);
    auto* current = markers->GetChild(0)->gameObject()->GetComponent<LocationImageUiElement>();
    auto* next = markers->GetChild(6)->gameObject()->GetComponent<LocationImageUiElement>();
    ASSERT_NE(current, nullptr);
    ASSERT_NE(next, nullptr) << "the next picture ends the strip";
    EXPECT_EQ(current->_locationImage->sprite, templateSprite) << "the current picture keeps its template's artwork";
    EXPECT_EQ(next->_locationImage->sprite, nextSprite);
    // The first marker is the current one and its entry names a sprite, yet the image stays
    // without one: unlike the framework's marker, this one does not apply the entry's sprite.
    EXPECT_EQ(strip->CreatedElements()[0]->_mainImage->sprite, nullptr);
    static_cast<engine::RectTransform*>(current->transform())->SetAnchoredPosition({50, 0});
    static_cast<engine::RectTransform*>(next->transform())->SetAnchoredPosition({450, 0});
    // Shown again after the pictures have moved, and then given frames for the delayed measuring.
    strip->Show();
    Frames(2);
    // 450 - 50 = 400, plus the additional 10, with no factor for the screen width.
    EXPECT_NEAR(strip->_background->sizeDelta().x, 410, 1e-3);
}

TEST_F(LevelInfoUiTest, SwitchRecordsFollowTheCurrentLevelAndTheirInversion) {
    auto* levelObject = engine::GameObject::Create("Level");
    auto* level = levelObject->AddComponent<CommonLevel>();
    level->_levelGameMode = "classic";
    level->_tutorialType = LevelTutorialTypes::EightInput;
    // Sets the level directly, without a build, so the mode and tutorial kind are exactly those
    // given above.
    manager->SetCurrentLevel(level);
    auto* go = engine::GameObject::Create("Info");
    auto* controller = go->AddComponent<CommonLevelInfoUiController>();
    // Adds one record with its own target and returns the target, so each condition can be read
    // separately.
    auto record = [&](std::shared_ptr<LevelInfoUiInfoBase> info, bool invert) {
        info->IsInvert = invert;
        auto* target = engine::GameObject::Create("Target")->AddComponent<RecordingSwitchable>();
        info->SwitchableUiElement = target;
        controller->_infos.push_back(info);
        return target;
    };
    auto mode = [](const std::string& value) {
        auto info = std::make_shared<LevelGameModeUiInfo>();
        info->GameMode = value;
        return info;
    };
    auto tutorial = std::make_shared<LevelTutorialInfoUiInfo>();
    // The record names the tutorial kind as text, which has to match the name of the enum value.
    tutorial->TutorialType = "EightInput";
    auto* a = record(mode("classic"), false);
    auto* b = record(mode("classic"), true);
    auto* c = record(mode("arena"), true);
    auto* d = record(tutorial, false);
    controller->Show();
    EXPECT_EQ(a->state, 1);
    // The mode matches, and the inversion turns that match into off.
    EXPECT_EQ(b->state, 0);
    EXPECT_EQ(c->state, 1) << "inverted: shown on a mismatch";
    EXPECT_EQ(d->state, 1);

    auto* tutorials = go->AddComponent<CommonLevelTutorualUiComponent>();
    auto* eight = engine::GameObject::Create("Eight");
    auto* tap = engine::GameObject::Create("Tap");
    // The object whose name matches the level's tutorial kind is shown and the other one is
    // hidden.
    tutorials->_levelTutorialInfos = {{"EightInput", eight}, {"TapInput", tap}};
    tutorials->Show();
    EXPECT_TRUE(eight->activeSelf());
    EXPECT_FALSE(tap->activeSelf());
}

TEST_F(LevelInfoUiTest, TheLevelNumberShowsTheCompletedCountPlusItsOffset) {
    // The text is this count plus the offset. The default offset of 1 gives "Level 4", the number
    // of the level being played; with the offset at 0 the second check shows the plain count,
    // "#3".
    CommonStatisticsManagerData::CompletedLevelsCount.SetValue(3);
    engine::LocalizationManager::Reset();
    engine::LocalizationManager::SetLanguageStore([] { return std::string(); }, [](const std::string&) {});
    ASSERT_TRUE(engine::LocalizationManager::LoadFromJson(
        R"({"language": "English", "code": "en", "terms": {"Level {0}": "Level {0}", "#{0}": "#{0}"}})", "levels"));
    // Fixes the locale, so the formatted number does not depend on the machine that runs the test.
    engine::SystemInfo::SetDeviceLocale("en-US");
    auto* go = engine::RectTransform::Create("Number")->gameObject();
    auto* plain = go->AddComponent<engine::Text>();
    auto* text = go->AddComponent<TextUniversal>();
    // The wrapper gets the plain text component and no second one, so the result is read from the
    // plain component.
    text->SetComponents(plain, nullptr);
    auto* number = go->AddComponent<CompletedLevelsNumberUiElement>();
    number->_levelText = text;
    number->Show();
    EXPECT_EQ(go->GetComponent<engine::Text>()->text, "Level 4");
    number->_shouldUseCustomFormat = true;
    number->_customFormat = "#{0}";
    number->_offset = 0;
    number->Show();
    EXPECT_EQ(go->GetComponent<engine::Text>()->text, "#3");
    // The language and the device locale are global state, so both are put back for the tests that
    // follow.
    engine::LocalizationManager::Reset();
    engine::SystemInfo::ResetToHost();
}

} // namespace
