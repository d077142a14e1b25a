/*
 * Checks how parsed save values are turned into typed fields, looking both at what the field ends
 * up holding and at whether the conversion reports success. Two helpers write a value under the
 * key "v", parse the text again and convert the member, so tests built on them cover writer,
 * reader and converter together. The other checks parse a hand-written literal with Json and
 * convert it directly. The rule that recurs is that a refused conversion returns false and leaves
 * the field as it was, which is why fields start from a recognisable value. The last test also
 * passes the text through the container's encoding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <unordered_map>

#include "save/ChangeableValueSave.h"
#include "save/SaveContainer.h"
#include "save/format/SaveJsonReader.h"
#include "save/SaveTestTypes.h"
#include "support/ScopedTimeZone.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using qv::SaveValue;
using qv::TryConvert;
using qv::TryConvertField;
using namespace savetest;

namespace {

// Writes {"v":value}, reads it back and converts the member into a field starting at start.
template <class T> T RoundTrip(const T& value, T start = T{}) {
    // The value is wrapped in an object because TryReadObject refuses any other kind of root.
    qv::SaveJsonWriter writer;
    writer.BeginObject();
    writer.Write("v", value);
    writer.EndObject();
    SaveValue object;
    std::string error;
    // EXPECT and not ASSERT, because GoogleTest's fatal macros only compile in functions that
    // return void.
    EXPECT_TRUE(qv::SaveJsonReader::TryReadObject(writer.Text(), object, error)) << error;
    EXPECT_TRUE(TryConvertField(*object.Find("v"), start)) << writer.Text();
    return start;
}

// The same through an existing field, for the observable types that cannot be copied.
template <class T> std::string WriteThenRead(const T& value, T& into) {
    // Returns the JSON text so the caller can check the exact saved form, while into shows what
    // was read. Nothing is reset first: into still holds what an earlier call left there.
    qv::SaveJsonWriter writer;
    writer.BeginObject();
    writer.Write("v", value);
    writer.EndObject();
    SaveValue object;
    std::string error;
    EXPECT_TRUE(qv::SaveJsonReader::TryReadObject(writer.Text(), object, error)) << error;
    EXPECT_TRUE(TryConvertField(*object.Find("v"), into)) << writer.Text();
    return writer.Text();
}

} // namespace

TEST(SaveConvert, ChangeableValuesSaveWhatTheyReadAsAndReadBackHoldingIt) {
    qv::ChangeableValue<int> level(5); // only its default
    qv::ChangeableValue<int> levelBack;
    // level holds no value of its own, so the text says HasValue false but still carries the
    // default 5 it reads as. After reading, levelBack holds 5 itself and HasValue is true, so the
    // flag in the text does not decide the result.
    EXPECT_EQ(WriteThenRead(level, levelBack), R"({"v":{"HasValue":false,"Value":5}})");
    EXPECT_TRUE(levelBack.HasValue());
    EXPECT_EQ(levelBack.Value(), 5);

    // The object form saves a single Value member and no HasValue flag; a default such as "Guest"
    // is saved just like a value that was set.
    qv::ChangeableValueObject<std::optional<std::string>> name(std::optional<std::string>("Guest"));
    qv::ChangeableValueObject<std::optional<std::string>> nameBack;
    EXPECT_EQ(WriteThenRead(name, nameBack), R"({"v":{"Value":"Guest"}})");
    EXPECT_TRUE(nameBack.HasStoredValue());
    EXPECT_EQ(nameBack.Value(), std::optional<std::string>("Guest"));

    name.SetValue(std::string("Ada"));
    EXPECT_EQ(WriteThenRead(name, nameBack), R"({"v":{"Value":"Ada"}})");
    EXPECT_EQ(nameBack.Value(), std::optional<std::string>("Ada"));

    // nameBack still holds "Ada" from the step above, so this also shows that reading null clears
    // a stored value and does not merely leave a fresh one empty.
    qv::ChangeableValueObject<std::optional<std::string>> empty;
    EXPECT_EQ(WriteThenRead(empty, nameBack), R"({"v":{"Value":null}})");
    EXPECT_FALSE(nameBack.HasStoredValue());
}

TEST(SaveConvert, IntegerFieldsCheckTheirRange) {
    struct Case {
        const char* json;
        bool converts;
        int result;
    };
    // A fractional number rounds to the nearest integer and a tie goes to the even one: 3.5 gives
    // 4, 2.5 gives 2. The range check comes on top, so 1E+10 is refused for an int. Quoted text is
    // stricter: "12" converts, but "1.5" is refused and not rounded.
    const Case cases[] = {
        {"5", true, 5},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"4294967297", false, 0}, // must not wrap to 1
        {"99999999999999999999", false, 0},
        {"3.5", true, 4},
        {"2.5", true, 2},
        {"1E+10", false, 0},
        {"true", true, 1},
        {"\"12\"", true, 12},
        {"\"1.5\"", false, 0},
        {"\"x\"", false, 0},
        {"[1]", false, 0},
        {"{}", false, 0},
        {"null", false, 0},
    };
    for (const auto& c : cases) {
        // Starting from 77, which is no case's result, tells a field left alone apart from one
        // that was set to 0.
        int field = 77;
        EXPECT_EQ(TryConvertField(Json(c.json), field), c.converts) << c.json;
        EXPECT_EQ(field, c.converts ? c.result : 77) << c.json;
    }
    // The two numbers lie just outside 0 to 255. Cut to eight bits they would become 255 and 0, so
    // the 9 shows that no narrowed value slipped in.
    std::uint8_t byte = 9;
    EXPECT_FALSE(TryConvertField(Json("-1"), byte));
    EXPECT_FALSE(TryConvertField(Json("256"), byte));
    EXPECT_EQ(byte, 9);
    // The largest 64-bit unsigned number is above INT64_MAX, so the reader delivers it as a big
    // integer and the conversion has to accept that kind too. One more is 2^64, which no longer
    // fits.
    std::uint64_t wide = 0;
    EXPECT_TRUE(TryConvertField(Json("18446744073709551615"), wide));
    EXPECT_EQ(wide, UINT64_MAX);
    EXPECT_FALSE(TryConvertField(Json("18446744073709551616"), wide));
}

TEST(SaveConvert, FloatsDoublesBoolsAndStrings) {
    EXPECT_EQ(RoundTrip(0.5f), 0.5f);
    EXPECT_EQ(RoundTrip(3.0f), 3.0f);
    // The next float after 1 needs nine significant digits; with seven it would be written as 1
    // and come back changed.
    EXPECT_EQ(RoundTrip(std::nextafter(1.0f, 2.0f)), std::nextafter(1.0f, 2.0f));
    EXPECT_EQ(RoundTrip(16777216.0f), 16777216.0f);
    EXPECT_EQ(RoundTrip(1.0 / 3.0), 1.0 / 3.0);
    // The smallest positive double is subnormal, so this fails if reading flushes such tiny values
    // to zero.
    EXPECT_EQ(RoundTrip(std::numeric_limits<double>::denorm_min()),
              std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(RoundTrip(std::numeric_limits<float>::max()), std::numeric_limits<float>::max());

    float f = 0;
    // A float field also takes a number saved without a decimal point, which the reader hands over
    // as an integer.
    EXPECT_TRUE(TryConvertField(Json("7"), f));
    EXPECT_EQ(f, 7.0f);
    bool b = false;
    EXPECT_TRUE(TryConvertField(Json("\"True\""), b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(TryConvertField(Json("0"), b));
    EXPECT_FALSE(b);
    EXPECT_FALSE(TryConvertField(Json("\"yes\""), b));

    std::string s = "default";
    EXPECT_FALSE(TryConvertField(Json("null"), s)); // a string saved as null keeps its default
    EXPECT_EQ(s, "default");
    EXPECT_TRUE(TryConvertField(Json("12"), s));
    EXPECT_EQ(s, "12");
    // A bool turned into text is spelled "True" with a capital, unlike the JSON literal; the bool
    // field above accepts that same spelling.
    EXPECT_TRUE(TryConvertField(Json("true"), s));
    EXPECT_EQ(s, "True");
    EXPECT_FALSE(TryConvertField(Json("[]"), s));
    // A text that happens to look like a date-time comes back exactly as written.
    EXPECT_EQ(RoundTrip(std::string("2024-03-05T07:08:09.50+01:00")), "2024-03-05T07:08:09.50+01:00");
    // Holds a quote, a backslash, a newline, a control character and U+2028. The writer escapes
    // all of these, so the reader has to undo each form.
    EXPECT_EQ(RoundTrip(std::string("q\"\\\n\x01\xE2\x80\xA8")), "q\"\\\n\x01\xE2\x80\xA8");
}

// An infinity or NaN read into a balance would poison every sum it meets, and be written back as
// "Infinity": refused, the field keeps what it held, in a list the whole list does.
TEST(SaveConvert, NonFiniteNumbersAreRefused) {
    // 1e400 is beyond the largest double, about 1.8e308, and becomes an infinity on parsing. The
    // quoted entries reach the same state through text, "1e999" only once it is parsed as a
    // number, so HoldsNonFinite has to look at strings as well as numbers.
    for (const char* json : {"1e400", "-1e400", "\"Infinity\"", "\"-Infinity\"", "\"NaN\"", "\"1e999\""}) {
        double d = 2.5;
        EXPECT_FALSE(TryConvertField(Json(json), d)) << json;
        EXPECT_EQ(d, 2.5) << json;
        float f = 1.5f;
        EXPECT_FALSE(TryConvertField(Json(json), f)) << json;
        EXPECT_EQ(f, 1.5f) << json;
        EXPECT_TRUE(qv::SaveConvert::HoldsNonFinite(Json(json))) << json;
    }
    float f = 1.5f;
    EXPECT_FALSE(TryConvertField(Json("1e300"), f)) << "finite as a double, an infinity as a float";
    EXPECT_EQ(f, 1.5f);
    std::vector<double> list{1.0};
    EXPECT_FALSE(TryConvertField(Json("[2, \"Infinity\"]"), list));
    EXPECT_EQ(list, std::vector<double>{1.0});
    // The search goes down through arrays and nested objects. A string counts only if the whole of
    // it reads as a non-finite number, so "Infinite text" does not, and 1e300 is still finite as a
    // double.
    EXPECT_TRUE(qv::SaveConvert::HoldsNonFinite(Json(R"({"a": [1, {"b": 1e400}]})")));
    EXPECT_FALSE(qv::SaveConvert::HoldsNonFinite(Json(R"({"a": [1, "Infinite text", 1e300]})")));
}

TEST(SaveConvert, DateTimesRoundTripWithEachKindAndTimeSpansFromText) {
    // The zone is five hours behind UTC, with daylight time from March to November. The July local
    // time therefore carries the offset -04:00 and the January one -05:00, so both sides of the
    // switch are covered.
    ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
    const DateTime times[] = {
        DateTime(2024, 3, 5, 7, 8, 9, DateTimeKind::Utc).AddTicks(1234567),
        DateTime(2024, 7, 5, 7, 8, 9, 5, DateTimeKind::Local),
        DateTime(2024, 1, 5, 7, 8, 9, DateTimeKind::Local),
        DateTime(2024, 3, 5, 7, 8, 9, DateTimeKind::Unspecified),
    };
    for (const auto& t : times) {
        const DateTime back = RoundTrip(t);
        EXPECT_EQ(back, t) << t.ToIsoString();
        // DateTime equality ignores the kind, so a time that came back with the wrong kind would
        // pass the check above.
        EXPECT_EQ(back.Kind(), t.Kind()) << t.ToIsoString();
    }
    DateTime d;
    EXPECT_FALSE(TryConvertField(Json("\"not a date\""), d));
    // A date-time is read only from text in the expected form; a bare integer is refused.
    EXPECT_FALSE(TryConvertField(Json("638000000000000000"), d));

    EXPECT_EQ(RoundTrip(TimeSpan(1, 2, 3, 4, 5)), TimeSpan(1, 2, 3, 4, 5));
    EXPECT_EQ(RoundTrip(TimeSpan::MinValue()), TimeSpan::MinValue());
    TimeSpan span(3);
    // The hours part has to stay below 24, as whole days go in front with a dot: 25 hours are
    // saved as "1.01:00:00". A plain number is not taken as a time span either.
    EXPECT_FALSE(TryConvertField(Json("\"25:00:00\""), span));
    EXPECT_FALSE(TryConvertField(Json("60"), span));
    EXPECT_EQ(span, TimeSpan(3));
}

TEST(SaveConvert, EnumerationsTakeTheirNumberWithinTheUnderlyingRange) {
    Currency c = Currency::Main;
    EXPECT_TRUE(TryConvertField(Json("2"), c));
    EXPECT_EQ(c, Currency::Keys);
    EXPECT_TRUE(TryConvertField(Json("9"), c)); // undefined numbers are kept, as saved
    EXPECT_EQ(static_cast<int>(c), 9);
    EXPECT_TRUE(TryConvertField(Json("\"Premium\""), c));
    EXPECT_EQ(c, Currency::Premium);
    // 4294967298 is 2^32 + 2, so cutting it to 32 bits would quietly yield 2, which is Keys.
    EXPECT_FALSE(TryConvertField(Json("4294967298"), c));
    // Unlike an int field, which rounds a fractional number, an enumeration refuses anything
    // spelled as a double, even a whole one.
    EXPECT_FALSE(TryConvertField(Json("1.0"), c));
    EXPECT_FALSE(TryConvertField(Json("\"Gold\""), c));
    EXPECT_EQ(c, Currency::Premium);

    Small s = Small::High;
    EXPECT_TRUE(TryConvertField(Json("-1"), s));
    EXPECT_EQ(s, Small::Low);
    // 128 is one more than a signed byte can hold.
    EXPECT_FALSE(TryConvertField(Json("128"), s));
    EXPECT_FALSE(TryConvertField(Json("\"Low\""), s)); // no name table for this one
    Unit u = Unit::None;
    EXPECT_FALSE(TryConvertField(Json("-1"), u));
}

TEST(SaveConvert, DictionariesWithEnumerationKeysReadBackByName) {
    const std::map<Currency, int> balances{{Currency::Main, 100}, {Currency::Keys, 3}};
    EXPECT_EQ(RoundTrip(balances), balances);
    // 6 is a combination of flags. The writer spells such a key as a comma-separated list of
    // names, so the reader has to put the number together again from the list.
    const std::map<Unit, std::string> units{
        {static_cast<Unit>(6), "mh"}, {Unit::Days, "d"}, {Unit::None, "-"}};
    EXPECT_EQ(RoundTrip(units), units);

    std::map<Currency, int> field{{Currency::Main, 1}};
    // "premium" and "1" both mean Currency::Premium, so the second value, 3, replaces the first.
    // The Main entry held before is gone too: a converted map replaces the field and is not merged
    // into it.
    EXPECT_TRUE(TryConvertField(Json(R"({"premium":2,"1":3})"), field)); // any case, numbers, later wins
    EXPECT_EQ(field, (std::map<Currency, int>{{Currency::Premium, 3}}));
    // One unknown key or one value that does not convert refuses the whole map, even where the
    // other entries are good.
    EXPECT_FALSE(TryConvertField(Json(R"({"Main":1,"Gold":2})"), field));
    EXPECT_FALSE(TryConvertField(Json(R"({"Main":"x"})"), field));
    EXPECT_FALSE(TryConvertField(Json("[]"), field));
    EXPECT_EQ(field, (std::map<Currency, int>{{Currency::Premium, 3}}));

    // JSON keys are strings, so integer, bool and date-time keys have to survive a trip through
    // text, and the quote inside a text key has to be escaped.
    const std::unordered_map<std::string, double> named{{"a", 0.25}, {"b\"", -1.0}};
    EXPECT_EQ(RoundTrip(named), named);
    const std::map<int, bool> numbered{{-5, true}, {7, false}};
    EXPECT_EQ(RoundTrip(numbered), numbered);
    const std::map<bool, int> flags{{false, 1}, {true, 2}};
    EXPECT_EQ(RoundTrip(flags), flags);
    const std::map<DateTime, int> dated{{DateTime(2024, 1, 1, DateTimeKind::Utc), 1}};
    EXPECT_EQ(RoundTrip(dated), dated);
}

TEST(SaveConvert, ListsAndRecordsConvertWholeOrNotAtAll) {
    const std::vector<std::vector<float>> nested{{0.5f, 3.0f}, {}};
    EXPECT_EQ(RoundTrip(nested), nested);

    std::vector<int> list{9};
    EXPECT_FALSE(TryConvertField(Json("[1,2147483648]"), list));
    // null is refused for an int element, whereas the optional strings below take it as an empty
    // element in its place.
    EXPECT_FALSE(TryConvertField(Json("[1,null]"), list));
    EXPECT_FALSE(TryConvertField(Json("{}"), list));
    EXPECT_EQ(list, std::vector<int>{9});
    std::vector<std::optional<std::string>> optionals;
    EXPECT_TRUE(TryConvertField(Json(R"(["a",null])"), optionals));
    EXPECT_EQ(optionals, (std::vector<std::optional<std::string>>{"a", std::nullopt}));

    LevelRecord record;
    record.index = 4;
    record.name = "dock";
    record.times = {1.25f};
    record.reward = Currency::Keys;
    const LevelRecord back = RoundTrip(record);
    EXPECT_EQ(back.index, 4);
    EXPECT_EQ(back.name, "dock");
    EXPECT_EQ(back.times, record.times);
    EXPECT_EQ(back.reward, Currency::Keys);

    LevelRecord partial;
    partial.index = 8;
    // A member the record does not know is skipped and does not make the conversion fail.
    ASSERT_TRUE(TryConvertField(Json(R"({"index":2,"unknown":true})"), partial));
    EXPECT_EQ(partial.index, 2);
    EXPECT_EQ(partial.name, "default"); // members not in the file keep their construction values
    EXPECT_FALSE(TryConvertField(Json(R"({"index":2,"times":["x"]})"), partial));
    EXPECT_EQ(partial.index, 2);

    std::shared_ptr<LevelRecord> pointer = std::make_shared<LevelRecord>();
    // Null is a real value for a pointer: it resets the one held here. The next conversion then
    // starts from a null pointer and has to create the record itself.
    EXPECT_TRUE(TryConvert(Json("null"), pointer));
    EXPECT_EQ(pointer, nullptr);
    EXPECT_TRUE(TryConvert(Json(R"({"index":5})"), pointer));
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->index, 5);
}

TEST(SaveConvert, ObservableValuesReadBackHoldingTheSavedValue) {
    Observable<int> never;
    never.defaultValue = 5;
    const Observable<int> back = RoundTrip(never);
    EXPECT_TRUE(back.hasValue); // HasValue is written but not read
    EXPECT_EQ(back.Get(), 5);   // the value saved was the default at the time
    // The default is not part of the saved text, so 5 comes back as the held value while the
    // default stays at 0.
    EXPECT_EQ(back.defaultValue, 0);

    Observable<TimeSpan> timer;
    timer.Set(TimeSpan::FromSeconds(90));
    EXPECT_EQ(RoundTrip(timer).Get(), TimeSpan::FromSeconds(90));

    Observable<int> field;
    field.Set(1);
    EXPECT_TRUE(TryConvertField(Json(R"({"HasValue":true})"), field)); // no Value: a new, empty instance
    EXPECT_FALSE(field.hasValue);
    // The step above left the field empty, so it is set again to show that the two refusals below
    // keep the 1. A bare 3 is refused because the value must sit inside an object.
    field.Set(1);
    EXPECT_FALSE(TryConvertField(Json(R"({"Value":"x"})"), field));
    EXPECT_FALSE(TryConvertField(Json("3"), field));
    EXPECT_EQ(field.Get(), 1);
}

TEST(SaveConvert, WholeFileRoundTripThroughTheContainer) {
    qv::SaveJsonWriter writer;
    writer.BeginObject();
    writer.Write("SaveVersion", std::string("1.2.3"));
    // 2^40 does not fit in 32 bits, so the amount survives only if the whole path keeps 64.
    writer.Write("Balances", std::map<Currency, long long>{{Currency::Main, 1LL << 40}});
    writer.Write("Volume", 0.75f);
    writer.Write("Retired", INT64_MAX);
    writer.EndObject();
    ASSERT_TRUE(writer.IsComplete());

    const auto decoded = qv::SaveContainer::Decode(qv::SaveContainer::Encode(writer.Text()));
    // decoded.text is dereferenced below, so the test must stop here when decoding failed.
    ASSERT_TRUE(decoded.IsReadable()) << decoded.error;
    SaveValue object;
    std::string error;
    ASSERT_TRUE(qv::SaveJsonReader::TryReadObject(*decoded.text, object, error)) << error;

    std::string version;
    std::map<Currency, long long> balances;
    float volume = 1.0f;
    int retired = 3; // the field shrank from 64 to 32 bits since the file was written
    EXPECT_TRUE(TryConvertField(*object.Find("SaveVersion"), version));
    EXPECT_TRUE(TryConvertField(*object.Find("Balances"), balances));
    EXPECT_TRUE(TryConvertField(*object.Find("Volume"), volume));
    // INT64_MAX does not fit an int, so this field alone is refused and keeps its 3. Members
    // convert one by one, and the refusal costs the others nothing.
    EXPECT_FALSE(TryConvertField(*object.Find("Retired"), retired));
    EXPECT_EQ(version, "1.2.3");
    EXPECT_EQ(balances.at(Currency::Main), 1LL << 40);
    EXPECT_EQ(volume, 0.75f);
    EXPECT_EQ(retired, 3);
}
