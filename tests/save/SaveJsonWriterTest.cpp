/*
 * Pins down the exact text the JSON writer produces for each supported type, and how it reacts to
 * calls in the wrong order. The helper One writes a single value inside an object and cuts the
 * surrounding frame off, so a test can compare just that value's text. Calls have to nest
 * properly: begin, then a key before each value inside an object, then the matching end. A break
 * of that order makes the writer invalid for good in these cases, while an unfinished text is
 * merely incomplete.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "platform/engine/basics/Log.h"
#include "save/SaveTestTypes.h"
#include "support/ScopedTimeZone.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using qv::SaveJsonWriter;
using namespace savetest;

namespace {

// Writes value as the only member of an object and returns its JSON text alone.
template <class T> std::string One(const T& value) {
    SaveJsonWriter writer;
    writer.BeginObject();
    writer.Write("v", value);
    writer.EndObject();
    EXPECT_TRUE(writer.IsComplete());
    // The frame takes five characters in front and one behind. For {"v":0.5}, nine characters
    // long, that leaves three from position 5. substr makes a copy, so the result outlives the
    // writer the text belongs to.
    const std::string& text = writer.Text();
    // Strip the {"v": ... } frame.
    return text.substr(5, text.size() - 6);
}

} // namespace

TEST(SaveJsonWriter, FieldsInOrderWithoutBlanks) {
    SaveJsonWriter writer;
    writer.BeginObject();
    writer.EndObject();
    EXPECT_EQ(writer.Text(), "{}");

    SaveJsonWriter fields;
    fields.BeginObject();
    fields.Write("SaveVersion", std::string("1.0"));
    fields.Write("Enabled", true);
    fields.Write("Count", -12);
    // Above INT64_MAX, so it would come out negative if it passed through a signed type.
    fields.Write("Big", UINT64_MAX);
    fields.Write("Min", INT64_MIN);
    // An empty optional keeps its key and writes null, the same text as WriteNull gives.
    fields.Write("Missing", std::optional<std::string>());
    fields.WriteNull("Null");
    // In C++ a string literal converts to bool more readily than to std::string, so this makes
    // sure it is written as text and not as true.
    fields.Write("Literal", "x");
    fields.EndObject();
    EXPECT_TRUE(fields.IsComplete());
    EXPECT_EQ(fields.Text(), R"({"SaveVersion":"1.0","Enabled":true,"Count":-12,"Big":18446744073709551615,)"
                             R"("Min":-9223372036854775808,"Missing":null,"Null":null,"Literal":"x"})");
}

TEST(SaveJsonWriter, FloatAndDoubleTexts) {
    EXPECT_EQ(One(0.5f), "0.5");
    // A whole number gets ".0" so that the reader sees a double and not an integer. Exponent forms
    // such as 1E+20 already read as doubles and get none.
    EXPECT_EQ(One(3.0f), "3.0");
    EXPECT_EQ(One(-0.0f), "-0.0");
    EXPECT_EQ(One(0.1f), "0.1");
    EXPECT_EQ(One(std::nextafter(1.0f, 2.0f)), "1.00000012");
    EXPECT_EQ(One(1e20f), "1E+20");
    EXPECT_EQ(One(1e-5f), "1E-05");
    EXPECT_EQ(One(5.0), "5.0");
    EXPECT_EQ(One(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(One(1e15), "1E+15");
    // JSON has no number form for NaN and the infinities, so they are written as quoted words to
    // keep the text parseable.
    EXPECT_EQ(One(NAN), "\"NaN\"");
    EXPECT_EQ(One(INFINITY), "\"Infinity\"");
    EXPECT_EQ(One(-std::numeric_limits<float>::infinity()), "\"-Infinity\"");
}

TEST(SaveJsonWriter, StringEscapes) {
    struct Case {
        std::string text;
        const char* json;
    };
    // The slash, 0x7F and ordinary multi-byte characters pass through unchanged, while U+0085,
    // U+2028 and U+2029 are escaped although they are valid UTF-8. Each invalid byte becomes one
    // U+FFFD: a stray 0xFF, a sequence cut off at the end, and all three bytes of an encoded
    // surrogate.
    const Case cases[] = {
        {"plain / text", R"("plain / text")"},
        {"q\"b\\", R"("q\"b\\")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {std::string("\x00\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
        {"\x7f", "\"\x7f\""},
        {"\xC2\x85|\xE2\x80\xA8|\xE2\x80\xA9", R"("\u0085|\u2028|\u2029")"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
        // Bytes that are not UTF-8 must not make the file unreadable.
        {"a\xFF"
         "b\xC3",
         "\"a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD\""},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(One(c.text), c.json) << c.json;

    // Keys go through the same escaping as values; an unescaped quote would end the key early.
    SaveJsonWriter keys;
    keys.BeginObject();
    keys.Write("a\"b", 1);
    keys.EndObject();
    EXPECT_EQ(keys.Text(), R"({"a\"b":1})");
}

TEST(SaveJsonWriter, DateTimesAndTimeSpans) {
    ScopedTimeZone zone("XST-5:30");
    EXPECT_EQ(One(DateTime(2024, 3, 5, 7, 8, 9, DateTimeKind::Utc)), R"("2024-03-05T07:08:09Z")");
    // The fraction of a date-time drops its trailing zeros, so 250 ms becomes .25, and a local
    // time carries the zone's offset. A time span with a fraction, below, keeps all seven digits.
    EXPECT_EQ(One(DateTime(2024, 3, 5, 7, 8, 9, 250, DateTimeKind::Local)),
              R"("2024-03-05T07:08:09.25+05:30")");
    EXPECT_EQ(One(DateTime(2024, 3, 5, 7, 8, 9)), R"("2024-03-05T07:08:09")");
    EXPECT_EQ(One(TimeSpan(1, 2, 3, 4, 500)), R"("1.02:03:04.5000000")");
    // One minus sign covers the whole span: ninety minutes back is an hour and a half with the
    // sign in front.
    EXPECT_EQ(One(TimeSpan::FromMinutes(-90)), R"("-01:30:00")");
}

TEST(SaveJsonWriter, ContainersEnumerationsRecordsAndObservables) {
    EXPECT_EQ(One(std::vector<int>{1, -2, 3}), "[1,-2,3]");
    // std::vector<bool> hands out proxy objects and not bool references, so its elements need to
    // be recognised as bools.
    EXPECT_EQ(One(std::vector<bool>{true, false}), "[true,false]");
    EXPECT_EQ(One(std::vector<std::vector<std::string>>{{"a"}, {}}), R"([["a"],[]])");
    // As a value an enumeration is written as its number, but as a map key it is written by name.
    EXPECT_EQ(One(Currency::Keys), "2");
    EXPECT_EQ(One(Small::Low), "-1");
    EXPECT_EQ(One(std::map<Currency, int>{{Currency::Main, 5}, {Currency::Keys, 1}}),
              R"({"Main":5,"Keys":1})");
    EXPECT_EQ(One(std::map<Currency, int>{{static_cast<Currency>(7), 1}}), R"({"7":1})");
    // 7 is made up entirely of named flags and becomes a list of their names. 16 matches no name,
    // so the number itself is the key.
    EXPECT_EQ(One(std::map<Unit, int>{{static_cast<Unit>(7), 1}, {static_cast<Unit>(16), 2}}),
              R"({"Seconds, Minutes, Hours":1,"16":2})");
    EXPECT_EQ(One(std::map<int, bool>{{-1, true}, {2, false}}), R"({"-1":true,"2":false})");
    // A bool key is spelled "False" with a capital, while a bool value uses the JSON literal in
    // small letters.
    EXPECT_EQ(One(std::map<bool, float>{{false, 0.5f}}), R"({"False":0.5})");
    EXPECT_EQ(One(std::map<std::string, std::vector<int>>{{"k", {1}}}), R"({"k":[1]})");

    LevelRecord record;
    record.index = 3;
    record.times = {1.5f, 2.0f};
    record.reward = Currency::Premium;
    EXPECT_EQ(One(record), R"({"index":3,"name":"default","times":[1.5,2.0],"reward":1})");
    EXPECT_EQ(One(std::shared_ptr<LevelRecord>()), "null");

    Observable<int> counter;
    EXPECT_EQ(One(counter), R"({"HasValue":false,"Value":0})");
    counter.Set(4);
    EXPECT_EQ(One(counter), R"({"HasValue":true,"Value":4})");
    SaveJsonWriter reference;
    // Writes the object straight as the root, without a key, and with no HasValue member, unlike
    // the counter above.
    qv::WriteObservableObject(reference, std::optional<std::string>());
    EXPECT_EQ(reference.Text(), R"({"Value":null})");
}

TEST(SaveJsonWriter, MisuseIsLoggedAndMarksTheWriterInvalid) {
    // Has to exist before the cases run, because it counts the errors they log.
    engine::LogCapture log;
    struct Case {
        const char* name;
        void (*steps)(SaveJsonWriter&);
    };
    // Each case makes one mistake on a fresh writer. The lambdas capture nothing, which lets them
    // convert to the plain function pointer in Case.
    const Case cases[] = {
        {"value without key",
         [](SaveJsonWriter& w) {
             w.BeginObject();
             w.WriteInteger(1);
         }},
        {"key in array",
         [](SaveJsonWriter& w) {
             w.BeginArray();
             w.Key("k");
         }},
        {"two keys",
         [](SaveJsonWriter& w) {
             w.BeginObject();
             w.Key("a");
             w.Key("b");
         }},
        {"end without begin", [](SaveJsonWriter& w) { w.EndObject(); }},
        {"end object on array",
         [](SaveJsonWriter& w) {
             w.BeginArray();
             w.EndObject();
         }},
        {"end after dangling key",
         [](SaveJsonWriter& w) {
             w.BeginObject();
             w.Key("a");
             w.EndObject();
         }},
        {"second root",
         [](SaveJsonWriter& w) {
             w.BeginObject();
             w.EndObject();
             w.BeginObject();
         }},
        {"bad big integer", [](SaveJsonWriter& w) { w.WriteLoose(qv::SaveValue::FromBigInteger("1x")); }},
    };
    for (const auto& c : cases) {
        SaveJsonWriter writer;
        c.steps(writer);
        EXPECT_FALSE(writer.IsValid()) << c.name;
        EXPECT_FALSE(writer.IsComplete()) << c.name;
    }
    // One logged error for each of the eight cases, so a single misuse is reported exactly once.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "SaveJsonWriter"), 8);

    // Stopping halfway is not misuse: the writer stays valid and can go on, but its text is not
    // yet a whole document.
    SaveJsonWriter open;
    open.BeginObject();
    EXPECT_TRUE(open.IsValid());
    EXPECT_FALSE(open.IsComplete());
}
