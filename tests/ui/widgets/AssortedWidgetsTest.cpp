// Small widgets: progress displays, the timing meter and its grading, the bar sweep, the name
// field, the link button, names and flags, and the row of copies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/content/ConfigCacheManager.h"
#include "core/text/TextsSettings.h"
#include "levels/CommonStatisticsManagerData.h"
#include "platform/assets/Asset.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Time.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/text/Text.h"
#include "services/links/UrlConfig.h"
#include "ui/InputFieldUniversal.h"
#include "ui/TextUniversal.h"
#include "ui/WidgetsFixture.h"
#include "ui/switchable/SwitchableUiGraphicElements.h"
#include "ui/widgets/CharacterCountry.h"
#include "ui/widgets/ElementsCreator.h"
#include "ui/widgets/OpenUrlButton.h"
#include "ui/widgets/PingPongUiElement.h"
#include "save/QuorvalenSave.h"
#include "ui/widgets/PlayerNameSaver.h"
#include "ui/widgets/ProgressUiElements.h"
#include "ui/widgets/SuccessfulActionUiController.h"

using namespace qv;
using engine::GameObject;

namespace {

// Exercises small UI widgets one at a time, building scene objects by hand, wiring private fields
// directly and then checking what reaches the Text, Image or transform. Animated widgets are
// driven by stepping time through the fixture's Seconds and Frames, so positions are compared
// within tolerances. Several tests change process-wide state (the time scale, the stored player
// name, the text settings source, the loaded language), and TearDown puts it back so that one test
// cannot colour the next. PlainText and Grades supply the label and the grading table that more
// than one test needs.
class AssortedWidgets : public qvtest::WidgetsFixture {
protected:
    void TearDown() override {
        // The timing meter test freezes scaled time, and a scale left at 0 would carry over into
        // later tests.
        engine::Time::SetTimeScale(1);
        CommonStatisticsManagerData::PlayerName.ReplaceWithFresh();
        // The source installed by the name field test is a lambda holding a shared pointer, so
        // clearing it also releases those settings.
        ConfigCacheManager::SetTextsSettingsSource(nullptr);
        WidgetsFixture::TearDown();
        engine::LocalizationManager::Reset();
    }
    // Returns the wrapper and hands back the underlying Text through the out parameter, so a test
    // can write through one and read the result from the other. The second component slot stays
    // null, leaving the plain Text as the sole target.
    TextUniversal* PlainText(const char* name, engine::Text** plain) {
        GameObject* go = MakeRect(name)->gameObject();
        *plain = go->AddComponent<engine::Text>();
        auto* text = go->AddComponent<TextUniversal>();
        text->SetComponents(*plain, nullptr);
        return text;
    }
    // Each row holds a grade, the highest ratio that still earns it, and the result value reported
    // for it. Rows run from the tightest bound to the loosest: 0.4 is over 0.2 but within 0.6, so
    // it is Medium.
    std::shared_ptr<SuccessfulActionSettings> Grades() {
        auto settings = engine::ScriptableObject::CreateInstance<SuccessfulActionSettings>();
        settings->actions = {{SuccessfulActionType::Perfect, 0.2f, 3},
                             {SuccessfulActionType::Medium, 0.6f, 2},
                             {SuccessfulActionType::Bad, 1.0f, 1}};
        return settings;
    }
};

} // namespace

TEST_F(AssortedWidgets, ProgressDisplaysShowTheNumberTheirWay) {
    engine::Text* plain = nullptr;
    TextUniversal* text = PlainText("Percent", &plain);
    auto* percent = text->gameObject()->AddComponent<TextProgressUiElement>();
    percent->OnValidate();
    auto* image = MakeRect("Fill")->gameObject()->AddComponent<engine::Image>();
    auto* fill = image->gameObject()->AddComponent<ImageProgressUiElement>();
    fill->OnValidate();
    // Fill and tint share one Image without clashing, because one drives fillAmount and the other
    // drives the colour.
    auto* tint = image->gameObject()->AddComponent<ColorProgressUiElement>();
    tint->OnValidate();
    // Red fades linearly to green, so the green channel equals the progress and can be compared
    // with it directly.
    tint->_gradient.Keys = {{0, {1, 0, 0, 1}}, {1, {0, 1, 0, 1}}};
    auto* group = MakeRect("Group")->gameObject()->AddComponent<GroupProgressUiElement>();
    // The null entry checks that the group skips an empty slot and still updates the displays
    // after it.
    group->_progress = {percent, nullptr, fill, tint};

    const struct {
        float progress;
        const char* text;
    } cases[] = {{0.5f, "50%"}, {1.0f, "100%"}, {0.125f, "12%"}, {0.375f, "38%"}, {0.0f, "0%"}};
    // The two halves pin the rounding: 12.5 shows as 12% and 37.5 as 38%, which is rounding to the
    // nearest even number. Plain half-up rounding would give 13%.
    for (const auto& c : cases) {
        group->ApplyProgress(c.progress);
        EXPECT_EQ(plain->text, c.text) << c.progress;
        EXPECT_FLOAT_EQ(image->fillAmount, c.progress);
        EXPECT_NEAR(image->color.g, c.progress, 1e-5);
    }
}

TEST_F(AssortedWidgets, TimingMeterSweepsOnRealTimeAndGradesWhereItStops) {
    engine::RectTransform* bar = MakeRect("Bar");
    bar->SetSizeDelta({200, 20});
    engine::RectTransform* marker = MakeRect("Marker", bar);
    auto* meter = bar->gameObject()->AddComponent<AnchoredPositionSuccessfulActionUiController>();
    meter->_arrowRootRect = bar;
    meter->_movingTransform = marker;
    meter->_settings = Grades();
    // Here the value acts as seconds per full sweep, so a ratio change of 0.5 takes one second.
    meter->_runSpeed = 2;
    meter->Create();
    ASSERT_FLOAT_EQ(meter->_rootRectSize, 200);

    // With scaled time stopped, the marker can only move if the meter counts unscaled time.
    engine::Time::SetTimeScale(0);
    meter->Show();
    EXPECT_FLOAT_EQ(meter->CurrentRatio(), 0.75f);
    Seconds(0.5); // 0.75 to 1 takes 0.25 × 2 s
    EXPECT_NEAR(meter->CurrentRatio(), 1.0f, 0.02f);
    Seconds(1.0); // halfway back down
    EXPECT_NEAR(meter->CurrentRatio(), 0.5f, 0.02f);
    Seconds(1.0);
    EXPECT_NEAR(meter->CurrentRatio(), 0.0f, 0.02f);
    Seconds(0.4);
    EXPECT_NEAR(meter->CurrentRatio(), 0.2f, 0.02f) << "and up again";

    // Bounds are inclusive, so exactly 0.2 is still Perfect, while 0.61 has just passed the Medium
    // limit of 0.6. A ratio of 1.2 lies beyond the last bound and gets no grade at all.
    const struct {
        float ratio;
        std::optional<SuccessfulActionType> grade;
    } cases[] = {{0.2f, SuccessfulActionType::Perfect},
                 {0.61f, SuccessfulActionType::Bad},
                 {0.4f, SuccessfulActionType::Medium},
                 {1.2f, std::nullopt}};
    for (const auto& c : cases) {
        meter->ApplyRatio(c.ratio);
        // Only the first pass stops a running meter. Later passes call Stop on one already at
        // rest, and it must still grade the position just applied.
        const auto grade = meter->Stop();
        EXPECT_FALSE(meter->IsRunning());
        ASSERT_EQ(grade.has_value(), c.grade.has_value()) << c.ratio;
        if (grade) {
            EXPECT_EQ(grade->ActionType, *c.grade) << c.ratio;
        }
    }
    // Placing the marker by hand must not set it moving again, and the result can be read without
    // another Stop: 0.1 is within 0.2, which yields 3.
    meter->ApplyRatio(0.1f);
    EXPECT_FLOAT_EQ(meter->CurrentResult(), 3);
    Seconds(1);
    EXPECT_FLOAT_EQ(meter->CurrentRatio(), 0.1f) << "stopped stays stopped";
}

TEST_F(AssortedWidgets, RotationMeterReadsAnglesInItsOwnRangeAndAZeroSpeedDoesNotSpin) {
    engine::RectTransform* arrow = MakeRect("Arrow");
    auto* meter = arrow->gameObject()->AddComponent<RotationSuccessfulActionUiController>();
    meter->_movingTransform = arrow;
    meter->_angles = {-45, 45};
    meter->_settings = Grades();
    // The angle is -45 + 0.25 × 90 = -22.5. Reading it back has to undo the wrap to 337.5,
    // otherwise the ratio would come out far above 1.
    meter->ApplyRatio(0.25f); // -22.5°, which the transform keeps as 337.5°
    EXPECT_NEAR(meter->CurrentValue(), -22.5f, 1e-3);
    EXPECT_NEAR(meter->CurrentRatio(), 0.25f, 1e-4);
    meter->ApplyRatio(1.0f);
    EXPECT_NEAR(meter->CurrentRatio(), 1.0f, 1e-4);

    // A zero speed makes Show log an error and leave the arrow where it was, at ratio 1.
    meter->_runSpeed = 0;
    meter->Show();
    EXPECT_FALSE(meter->IsRunning());
    Frames(3);
    EXPECT_EQ(errors.size(), 1u) << "logged once, not restarted every frame";
    EXPECT_NEAR(meter->CurrentRatio(), 1.0f, 1e-4);
}

TEST_F(AssortedWidgets, BarSweepRestartsFromTheNearEndAndReportsItsProgress) {
    engine::RectTransform* bar = MakeRect("Bar");
    bar->SetSizeDelta({120, 20});
    engine::RectTransform* marker = MakeRect("Marker", bar);
    // Anchoring to the bar's lower left corner makes the marker's x a distance from the left edge,
    // which the check for 10 below relies on.
    marker->SetAnchors({0, 0}, {0, 0});
    auto* sweep = bar->gameObject()->AddComponent<PingPongUiElement>();
    sweep->_target = marker;
    sweep->_rootRect = bar;
    // Half of this offset is kept at the near end, so the sweep begins at x = 20 / 2 = 10.
    sweep->_sizeOffset = 20;
    sweep->_duration = 1;
    sweep->StartMoving();
    EXPECT_FLOAT_EQ(marker->anchoredPosition().x, 10);
    EXPECT_FLOAT_EQ(sweep->Progress(), 0);
    Seconds(0.5);
    EXPECT_NEAR(sweep->Progress(), 0.5f, 0.03f);
    // 1.1 s have now passed with a duration of 1 s, so a restarted sweep is near 0.1. One that
    // turned back at the far end would read about 0.9.
    Seconds(0.6);
    EXPECT_LT(sweep->Progress(), 0.2f) << "started again from the near end";
    sweep->StopMoving();
    const float stopped = marker->anchoredPosition().x;
    Seconds(0.5);
    EXPECT_FLOAT_EQ(marker->anchoredPosition().x, stopped);
    // With no axis there is no distance to measure, and progress reads as complete.
    sweep->_axis = VectorAxis::None;
    EXPECT_FLOAT_EQ(sweep->Progress(), 1);
}

TEST_F(AssortedWidgets, NameFieldShowsTheSavedNameAndStoresEveryEdit) {
    engine::LocalizationManager::Reset();
    engine::LocalizationManager::SetLanguageStore([] { return std::string(); }, [](const std::string&) {});
    ASSERT_TRUE(engine::LocalizationManager::LoadFromJson(
        R"({"language": "English", "code": "en", "terms": {"DefaultPlayer": "Player"}})", "names"));
    auto texts = engine::ScriptableObject::CreateInstance<TextsSettings>();
    // This is a localization key, not the name itself; it resolves to "Player" through the terms
    // loaded above.
    texts->PlayerDefaultName = "DefaultPlayer";
    ConfigCacheManager::SetTextsSettingsSource([texts] { return texts; });
    auto* field = MakeRect("Field")->gameObject()->AddComponent<engine::InputField>();
    auto* universal = field->gameObject()->AddComponent<InputFieldUniversal>();
    universal->SetFields(field, nullptr);
    auto* saver = field->gameObject()->AddComponent<PlayerNameSaver>();
    saver->_inputField = universal;

    // The save store reads the saved name when it starts: start it before setting the name.
    QuorvalenSave::Instance();
    // The stored name equals the translated default, which is how the saver recognises a name the
    // player has not changed.
    CommonStatisticsManagerData::PlayerName.SetValue("Player");
    saver->Show();
    EXPECT_EQ(field->text, "") << "the untouched default shows as an empty field";
    saver->Hide();
    // Set between Hide and Show, because the field is filled when the saver is shown. With the
    // flag on, the default name is displayed like any other.
    saver->_hasDefaultName = true;
    saver->Show();
    EXPECT_EQ(field->text, "Player");

    // Changing the text raises the field's edit notification, and the saver writes the new name to
    // the store while it is shown.
    field->SetText("Nova");
    EXPECT_EQ(CommonStatisticsManagerData::PlayerName.Value(), "Nova");
    saver->Hide();
    field->SetText("Someone else");
    EXPECT_EQ(CommonStatisticsManagerData::PlayerName.Value(), "Nova") << "not listening while hidden";
}

TEST_F(AssortedWidgets, LinkButtonOpensItsLinkAfterItsOwnClick) {
    auto* button = MakeRect("Rate")->gameObject()->AddComponent<OpenUrlButton>();
    auto url = engine::ScriptableObject::CreateInstance<UrlConfig>();
    // The two addresses differ so that the final check can tell which one was picked.
    url->_link = {"https://example.org/game", "https://example.org/ios"};
    button->_url = url;
    int clicked = 0;
    button->OnClickedEvent.Subscribe([&] { ++clicked; });
    button->SimulateThisClick();
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(engine::Application::LastOpenedURL(), "https://example.org/game");
}

TEST_F(AssortedWidgets, NamesFileKeepsItsLastLineAndTheDisplayShowsNameAndFlag) {
    auto settings = engine::ScriptableObject::CreateInstance<CharacterCountrySettings>();
    // A closing newline must not add an empty name, and a missing one must not lose the last name.
    // The same settings object is reused, so each read also has to replace the earlier list
    // instead of adding to it.
    const struct {
        const char* file;
        std::vector<std::string> names;
    } cases[] = {{"Ada\nGrace\nLinus\n", {"Ada", "Grace", "Linus"}},
                 {"Ada\nGrace\nLinus", {"Ada", "Grace", "Linus"}},
                 {"", {}},
                 {"Solo", {"Solo"}}};
    for (const auto& c : cases) {
        settings->_txtNames = std::make_shared<engine::TextAsset>(c.file);
        settings->ReadTxt();
        EXPECT_EQ(settings->Names(), c.names) << c.file;
    }

    auto flag = std::make_shared<engine::Sprite>();
    flag->SetName("ca");
    settings->_availableCountries = {flag};
    // Countries are looked up by the sprite's own name, and an unknown name gives null.
    EXPECT_EQ(settings->CountryByName("ca"), flag);
    EXPECT_EQ(settings->CountryByName("fr"), nullptr);
    // The pick is random, yet certain here: the last case left "Solo" as the only name, and one
    // flag is available.
    const CharacterCountryInfo info = settings->RandomInfo();
    EXPECT_EQ(info.Name, "Solo");
    EXPECT_EQ(info.Country, flag);

    engine::Text* plain = nullptr;
    TextUniversal* name = PlainText("Name", &plain);
    auto* image = MakeRect("Flag")->gameObject()->AddComponent<engine::Image>();
    auto* ui = name->gameObject()->AddComponent<CharacterCoutryUi>();
    ui->_name = name;
    ui->_country = image;
    ui->Initialize(info);
    EXPECT_EQ(plain->text, "Solo");
    EXPECT_TRUE(image->gameObject()->activeSelf());
    // The same display is reused after showing a flag, so the old image has to be switched off
    // explicitly.
    ui->Initialize({"Nobody", nullptr});
    EXPECT_FALSE(image->gameObject()->activeSelf()) << "no flag, no image";
}

TEST_F(AssortedWidgets, RowOfCopiesOnlyGrowsAndShowsTheFirstN) {
    GameObject* unit = MakeRect("Key")->gameObject();
    unit->AddComponent<engine::CanvasGroup>();
    auto* unitSwitch = unit->AddComponent<SwitchableUiCanvasGroupElement>();
    auto* row = MakeRect("Row")->gameObject()->AddComponent<KeysRow>();
    row->_elementTemplate = unitSwitch;
    row->_createRoot = row->transform();
    row->Refresh(5);
    // Shrinking from 5 to 3 keeps all five copies and deactivates those at index 3 and 4, ready
    // for reuse.
    row->Refresh(3);
    ASSERT_EQ(row->CreatedElements().size(), 5u);
    EXPECT_EQ(row->CurrentCount(), 3);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(row->CreatedElements()[i]->gameObject()->activeSelf(), i < 3) << i;
    // Without an argument the row shows nothing, but the copies survive.
    row->Refresh();
    for (const auto& element : row->CreatedElements()) EXPECT_FALSE(element->gameObject()->activeSelf());
    EXPECT_EQ(row->CreatedElements().size(), 5u);
}
