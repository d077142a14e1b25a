/*
 * Checks how TimeUtils turns a TimeSpan into text, from the choice of units down to translated
 * unit names, and covers the helpers it builds on. A TimeVisualizeInfo carries the settings of one
 * text, and automatic mode also writes the units it chose back into it. Unit names come from a
 * TextsSettings object reached through a source function, then through LocalizationManager. Both
 * are static state, so the fixture sets them up for each test and clears them afterwards. The last
 * test steps engine frames to compare the clocks.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "core/text/TextsSettings.h"
#include "core/time/TimeInfo.h"
#include "core/time/TimeUtils.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/render/SystemInfo.h"
#include "support/EngineFixture.h"

using namespace qv;
using engine::TimeSpan;

namespace {

TimeSpan Span(int days, int hours, int minutes, int seconds, int milliseconds = 0) {
    return TimeSpan(days, hours, minutes, seconds, milliseconds);
}

// Unit names are the terms "d", "h", "m", "s" translated; English has them as they are.
const char* kEnglishTerms = R"({"language": "English", "code": "en",
  "terms": {"d": "d", "h": "h", "m": "m", "s": "s", "min": "min", "Player": "Player"}})";
const char* kRussianTerms = R"({"language": "Russian", "code": "ru",
  "terms": {"d": "д", "h": "ч", "m": "м", "s": "с", "min": "мин", "Player": "Игрок"}})";

class TimeTexts : public ::testing::Test {
protected:
    void SetUp() override {
        engine::LocalizationManager::Reset();
        // The save function discards what it is given, so a language chosen in one test is not
        // stored for the next.
        engine::LocalizationManager::SetLanguageStore([] { return std::string(); },
                                                      [](const std::string&) {});
        // A fixed locale keeps the language of the test machine from deciding the result.
        engine::SystemInfo::SetDeviceLocale("en-US");
        ASSERT_TRUE(engine::LocalizationManager::LoadFromJson(kEnglishTerms, "en.json"));
        ASSERT_TRUE(engine::LocalizationManager::LoadFromJson(kRussianTerms, "ru.json"));
        // The source hands out the fixture's own member, so a test can change a term in texts and
        // see it in the next text.
        TimeUtils::SetTextsSettingsSource([this] { return &texts; });
    }
    void TearDown() override {
        // texts dies with the fixture, so the source must be cleared or later calls would follow a
        // dangling pointer.
        TimeUtils::SetTextsSettingsSource(nullptr);
        engine::LocalizationManager::Reset();
        engine::SystemInfo::ResetToHost();
    }
    TextsSettings texts;
};

void NamesSpaced(TimeVisualizeInfo& info) {
    info.ShouldAddTimeName = true;
    info.Separator = " ";
}
// The short countdown style: the two most useful units, names behind the numbers and no leading
// zero, as in "3d 4h".
void AutomaticCompact(TimeVisualizeInfo& info) {
    info.IsAutomaticFormat = true;
    info.AutomaticFormatTypeCount = 2;
    NamesSpaced(info);
    info.TimeTextFormat = "0";
}

TEST_F(TimeTexts, TimeTextExamples) {
    // Spans from zero up to the smallest unit shown are raised to one of that unit, so 400 ms
    // reads 00:00:01 and 59.5 seconds in hours and minutes reads 00:01; negative spans read zero.
    // The largest unit shown takes in everything above it, so 25 hours stay 25. Units left out
    // lower down are dropped, not added on: 1:02:03 in hours and seconds is 01:03. Automatic mode
    // moves up to a unit only when the span is longer than one of it, so exactly one day is 24h
    // 0m.
    const struct {
        TimeSpan span;
        std::function<void(TimeVisualizeInfo&)> settings;
        const char* text;
    } cases[] = {
        {Span(0, 1, 2, 5), nullptr, "01:02:05"},
        {Span(0, 25, 1, 1), nullptr, "25:01:01"},
        {Span(0, 23, 59, 59), nullptr, "23:59:59"},
        {Span(0, 0, 0, 0), nullptr, "00:00:01"},
        {Span(0, 0, 0, 0, 400), nullptr, "00:00:01"},
        {Span(0, 0, 0, 1, 500), nullptr, "00:00:01"},
        {Span(0, 0, 0, -10), nullptr, "00:00:00"},
        {Span(-3, 0, 0, 0), nullptr, "00:00:00"},
        {Span(0, 1, 2, 5), NamesSpaced, "01h 02m 05s"},
        {Span(0, 1, 2, 5), [](TimeVisualizeInfo& i) { i.ShouldAddTimeName = true; }, "01h:02m:05s"},
        {Span(3, 4, 0, 0), AutomaticCompact, "3d 4h"},
        {Span(0, 5, 30, 0), AutomaticCompact, "5h 30m"},
        {Span(1, 0, 0, 0), AutomaticCompact, "24h 0m"},
        {Span(0, 1, 0, 0), AutomaticCompact, "60m 0s"},
        {Span(0, 0, 0, 45), AutomaticCompact, "0m 45s"},
        {Span(3, 4, 5, 6), [](TimeVisualizeInfo& i) { i.IsAutomaticFormat = true; }, "03:04:05"},
        {Span(0, 0, 0, 45), [](TimeVisualizeInfo& i) { i.IsAutomaticFormat = true; }, "00:45"},
        {Span(0, 0, 0, 59, 500),
         [](TimeVisualizeInfo& i) { i.Format = TimeSpanType::Hours | TimeSpanType::Minutes; }, "00:01"},
        {Span(0, 1, 2, 3),
         [](TimeVisualizeInfo& i) { i.Format = TimeSpanType::Hours | TimeSpanType::Seconds; }, "01:03"},
        {Span(2, 3, 4, 5),
         [](TimeVisualizeInfo& i) { i.Format = TimeSpanType::Days | TimeSpanType::Seconds; }, "02:05"},
        {Span(0, 1, 2, 5), [](TimeVisualizeInfo& i) { i.Format = TimeSpanType::None; }, ""},
        {Span(0, 1, 2, 5), [](TimeVisualizeInfo& i) { i.Format = TimeSpanType::Seconds; }, "3725"},
        {Span(0, 1, 2, 5), [](TimeVisualizeInfo& i) { i.ValueFormat = ""; }, "::"},
        {Span(0, 1, 2, 5),
         [](TimeVisualizeInfo& i) {
             i.ShouldAddTimeName = true;
             // {0} stands for the unit name, whose case is changed without touching the brackets
             // around it.
             i.TimeNameFormat = "[{0}]";
             i.TimeNameCase = StringCaseType::Upper;
         },
         "01[H]:02[M]:05[S]"},
        {Span(0, 1, 2, 5),
         [](TimeVisualizeInfo& i) {
             i.ShouldAddTimeName = true;
             i.TimeNameFormat = "";
             // {0} is the number already formatted, so the brackets close around "01" and the name
             // follows after them.
             i.ValueFormat = "<{0}>";
         },
         "<01>h:<02>m:<05>s"},
        // Automatic mode with one unit, and with a count far past the units there are.
        {Span(0, 5, 30, 0),
         [](TimeVisualizeInfo& i) {
             i.IsAutomaticFormat = true;
             // With one unit the minutes are cut and not rounded, so five and a half hours read
             // 05.
             i.AutomaticFormatTypeCount = 1;
         },
         "05"},
        {Span(0, 5, 30, 7),
         [](TimeVisualizeInfo& i) {
             i.IsAutomaticFormat = true;
             // The count stops at seconds, and adding it to a unit must not overflow.
             i.AutomaticFormatTypeCount = INT_MAX;
         },
         "05:30:07"},
        {Span(0, 5, 30, 7),
         [](TimeVisualizeInfo& i) {
             i.IsAutomaticFormat = true;
             // A negative count still leaves the one largest unit.
             i.AutomaticFormatTypeCount = INT_MIN;
         },
         "05"},
    };
    for (const auto& c : cases) {
        // A fresh info for each row, because automatic mode changes the one it is given.
        TimeVisualizeInfo info = TimeVisualizeInfo::Default();
        if (c.settings) c.settings(info);
        EXPECT_EQ(TimeUtils::TimeToString(c.span, info), c.text) << c.span.ToString();
    }
}

TEST_F(TimeTexts, AutomaticModeKeepsTheUnitsItChoseOnTheInfo) {
    TimeVisualizeInfo info;
    info.IsAutomaticFormat = true;
    info.AutomaticFormatTypeCount = 2;
    // Called only for the Format it leaves on the info; the text itself does not matter here.
    TimeUtils::TimeToString(Span(2, 1, 0, 0), info);
    EXPECT_EQ(info.Format, TimeSpanType::Days | TimeSpanType::Hours);
    // Days and hours stay chosen, so a few minutes read as the one smallest unit.
    EXPECT_EQ(TimeUtils::DefaultTimeToString(Span(0, 0, 3, 4), info), "00:01");
    // The automatic call chooses again from the new span, while DefaultTimeToString above used the
    // Format it found.
    EXPECT_EQ(TimeUtils::TimeToString(Span(0, 0, 3, 4), info), "03:04");
    EXPECT_EQ(info.Format, TimeSpanType::Minutes | TimeSpanType::Seconds);
}

TEST_F(TimeTexts, OverridesApplyOnlySelectedFieldsAndOnlyToSingleUnits) {
    TimeVisualizeInfo info;
    TimeVisualizeTypeData hours;
    hours.Type = TimeSpanType::Hours;
    hours.Selector = TimeVisualizeTypeDataSelector::ShouldAddTimeName |
                     TimeVisualizeTypeDataSelector::TimeNameText | TimeVisualizeTypeDataSelector::Separator;
    hours.ShouldAddTimeName = true;
    hours.TimeNameText = " hr";
    hours.Separator = ", ";
    hours.TimeTextFormat = "0"; // not selected: the info's "00" stays
    TimeVisualizeTypeData combined;
    // An override is looked up for one unit at a time. This entry names two units together, so it
    // matches neither and its "?" never appears.
    combined.Type = TimeSpanType::Minutes | TimeSpanType::Seconds;
    combined.Selector = TimeVisualizeTypeDataSelector::ValueFormat;
    combined.ValueFormat = "?";
    info.OverrideData = {hours, combined};
    // Built as "01", then " hr" and ", " from the override, then "02", the info's own colon and
    // "05". A separator belongs to the unit in front of it.
    EXPECT_EQ(TimeUtils::TimeToString(Span(0, 1, 2, 5), info), "01 hr, 02:05");

    // The first entry for a unit wins.
    TimeVisualizeTypeData second = hours;
    second.TimeNameText = "X";
    info.OverrideData.push_back(second);
    EXPECT_EQ(TimeUtils::TimeToString(Span(0, 1, 2, 5), info), "01 hr, 02:05");

    // A name text is taken only from an override.
    const TimeVisualizeTypeData merged = TimeUtils::CreateTypeData(info, TimeVisualizeTypeData{});
    EXPECT_EQ(merged.TimeNameText, "");
    EXPECT_EQ(merged.TimeTextFormat, "00");
}

TEST_F(TimeTexts, UnitNamesAreTranslatedTermsOfTheTextsSettings) {
    // The field holds a term to be translated, not the finished name.
    texts.MinutesTimeName = "min";
    TimeVisualizeInfo info;
    info.ShouldAddTimeName = true;
    info.Separator = " ";
    EXPECT_EQ(TimeUtils::TimeToString(Span(0, 1, 2, 5), info), "01h 02min 05s");
    // The same info gives Russian names on the next call, so names are looked up for each text and
    // not kept.
    ASSERT_TRUE(engine::LocalizationManager::SetCurrentLanguage("ru"));
    EXPECT_EQ(TimeUtils::TimeToString(Span(0, 1, 2, 5), info), "01ч 02мин 05с");
    info.TimeNameCase = StringCaseType::Upper;
    EXPECT_EQ(TimeUtils::TimeToString(Span(0, 1, 2, 5), info), "01Ч 02МИН 05С");
    EXPECT_EQ(texts.PlayerDefaultNameTranslate(), "Игрок");
    EXPECT_EQ(texts.GetTimeName(TimeSpanType::Days), "д");
    EXPECT_EQ(texts.GetTimeName(TimeSpanType::None), "");
    // Only a single unit has a name; a combination has none.
    EXPECT_EQ(texts.GetTimeName(TimeSpanType::Hours | TimeSpanType::Days), "");
    // A term with no translation reads as the localisation answers for it.
    texts.SecondsTimeName = "no such term";
    EXPECT_EQ(texts.GetTimeName(TimeSpanType::Seconds), "");
}

TEST(TimeTextsWithoutSettings, MissingTextsSettingsGiveEmptyNamesAndNoCrash) {
    TimeUtils::SetTextsSettingsSource(nullptr);
    engine::LogCapture log;
    TimeVisualizeInfo info;
    info.ShouldAddTimeName = true;
    EXPECT_EQ(TimeUtils::TimeToString(Span(0, 1, 2, 5), info), "01:02:05");
    // A second text with another value shows that the report is not repeated when the text
    // changes.
    EXPECT_EQ(TimeUtils::TimeToString(Span(0, 1, 2, 6), info), "01:02:06");
    // A countdown redraws every frame: the missing set-up is reported once per run, not per text.
    EXPECT_LE(log.Count(engine::LogLevel::Error, "texts settings"), 1);
}

TEST(TimeUnits, StepsAndBounds) {
    using T = TimeSpanType;
    // The count is the number of smaller units to add. Days with 2 gains hours and minutes, and a
    // count that is too large ends at seconds. An input that already combines units comes back
    // unchanged.
    EXPECT_EQ(TimeUtils::GetDownFormat(T::Days, 2), T::Days | T::Hours | T::Minutes);
    EXPECT_EQ(TimeUtils::GetDownFormat(T::Minutes, 5), T::Minutes | T::Seconds);
    EXPECT_EQ(TimeUtils::GetDownFormat(T::Hours, 0), T::Hours);
    EXPECT_EQ(TimeUtils::GetDownFormat(T::Hours | T::Days, 3), T::Hours | T::Days);
    EXPECT_EQ(TimeUtils::GetDownFormat(T::Seconds), T::Seconds);
    EXPECT_EQ(TimeUtils::GetDownFormat(T::None), T::None);
    EXPECT_EQ(TimeUtils::GetMaxSpanType(T::Seconds | T::Hours), T::Hours);
    EXPECT_EQ(TimeUtils::GetMaxSpanType(T::None), T::None);
    EXPECT_EQ(TimeUtils::GetMinSpanType(T::Days | T::Hours), T::Hours);
    // 16 lies outside the four units, so it yields None.
    EXPECT_EQ(TimeUtils::GetMinSpanType(static_cast<T>(16)), T::None);
    // The offset lifts a span that is too short to show in its smallest unit: 30 seconds in
    // minutes gets one minute. A full minute needs none, and a combination of units gets none
    // either.
    EXPECT_EQ(TimeUtils::GetMinOffset(Span(0, 0, 0, 30), T::Minutes), Span(0, 0, 1, 0));
    EXPECT_EQ(TimeUtils::GetMinOffset(Span(0, 0, 1, 0), T::Minutes), TimeSpan::Zero());
    EXPECT_EQ(TimeUtils::GetMinOffset(Span(0, 0, 0, 0), T::Minutes | T::Seconds), TimeSpan::Zero());
    // The total of seconds is far beyond an int, so it is held at INT_MAX, and negative spans give
    // zero.
    EXPECT_EQ(TimeUtils::GetValue(TimeSpan::MaxValue(), T::Seconds, T::Seconds), INT_MAX);
    EXPECT_EQ(TimeUtils::GetValue(TimeSpan::MinValue(), T::Seconds, T::Seconds), 0);
    // The third argument is the largest unit shown. Under days the hours are the remainder, 2; as
    // the largest unit they include the day, 24 + 2 = 26.
    EXPECT_EQ(TimeUtils::GetValue(Span(1, 2, 3, 4), T::Hours, T::Days), 2);
    EXPECT_EQ(TimeUtils::GetValue(Span(1, 2, 3, 4), T::Hours, T::Hours), 26);
    EXPECT_EQ(TimeUtils::GetValue(Span(1, 2, 3, 4), T::Hours | T::Days, T::Days), 0);
}

TEST(TimeUnits, LongestSpansDoNotOverflow) {
    TimeVisualizeInfo info;
    // The longest span is 10675199 days, 2 hours, 48 minutes and 5 seconds. Its hours are 10675199
    // * 24 + 2 = 256204778, which still fit an int, while its seconds do not and are capped below.
    EXPECT_EQ(TimeUtils::TimeToString(TimeSpan::MaxValue(), info), "256204778:48:05");
    info.Format = TimeSpanType::Seconds;
    EXPECT_EQ(TimeUtils::TimeToString(TimeSpan::MaxValue(), info), "2147483647");
}

TEST(TimeInfoValue, PartsAddUp) {
    // The parts carry upward: 61 seconds are 1:01, 62 minutes are 1:02 hours, 26 hours are one day
    // and 2 hours, which makes 2 days.
    EXPECT_EQ((TimeInfo{1, 25, 61, 61}).Time(), Span(2, 2, 2, 1));
    EXPECT_EQ(TimeInfo::Zero().Time(), TimeSpan::Zero());
    EXPECT_EQ(TimeInfo::OneS().Time(), Span(0, 0, 0, 1));
}

class TimeUtilsFrames : public qvtest::EngineFixture {};

TEST_F(TimeUtilsFrames, DeltaTimeFollowsTheChosenClock) {
    Frames(2);
    engine::Time::SetTimeScale(0.5f);
    // The delta of a frame is fixed when the frame begins, so one more frame has to run before the
    // new scale shows.
    Frames(1);
    EXPECT_FLOAT_EQ(TimeUtils::DeltaTime(TimeUpdateType::Default), engine::Time::deltaTime());
    EXPECT_FLOAT_EQ(TimeUtils::DeltaTime(TimeUpdateType::Unscaled), engine::Time::unscaledDeltaTime());
    EXPECT_FLOAT_EQ(TimeUtils::DeltaTime(TimeUpdateType::Fixed), engine::Time::fixedDeltaTime());
    // Makes sure the two clocks really differ; with equal deltas the checks above would pass even
    // if they were swapped.
    EXPECT_NE(TimeUtils::DeltaTime(TimeUpdateType::Default), TimeUtils::DeltaTime(TimeUpdateType::Unscaled));
    EXPECT_EQ(TimeUtils::DeltaTime(TimeUpdateType::None), 0.0f);
    // A value outside the enum gives zero, as None does, so nothing moves.
    EXPECT_EQ(TimeUtils::DeltaTime(static_cast<TimeUpdateType>(7)), 0.0f);
}

} // namespace
