/*
 * Parses JSON texts and checks the kind and content of the resulting values, and that bad input is
 * refused with a reason. Most of the small cases go through the Json helper, while tests that need
 * the success flag, the error text or the untouched output call TryParse or TryReadObject
 * directly. TryReadObject additionally demands an object at the root. The reader only classifies:
 * range checks and the refusal of infinities are left to the conversion step that takes its
 * values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "save/format/SaveJsonReader.h"
#include "save/SaveTestTypes.h"
#include "support/ScopedTimeZone.h"

using engine::DateTime;
using engine::DateTimeKind;
using qv::SaveJsonReader;
using qv::SaveValue;
using qv::SaveValueKind;

using savetest::Json;

TEST(SaveJsonReader, NumbersBecomeIntegersBigIntegersOrDoubles) {
    struct Case {
        const char* text;
        SaveValueKind kind;
    };
    // The spelling decides the kind, not the value: a decimal point or exponent makes a double,
    // even for whole numbers such as 3.0 and 5e0. Plain digits become an integer while they fit in
    // 64 signed bits, and a big integer from one past either end.
    const Case cases[] = {
        {"0", SaveValueKind::Integer},
        {"-9223372036854775808", SaveValueKind::Integer},
        {"9223372036854775807", SaveValueKind::Integer},
        {"9223372036854775808", SaveValueKind::BigInteger},
        {"-99999999999999999999999", SaveValueKind::BigInteger},
        {"3.0", SaveValueKind::Double},
        {"1E+20", SaveValueKind::Double},
        {"5e0", SaveValueKind::Double},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Json(c.text).Kind(), c.kind) << c.text;
    EXPECT_EQ(Json("-42").AsInteger(), -42);
    // A big integer keeps its digits as text, so nothing is lost before the target type is known.
    EXPECT_EQ(Json("18446744073709551615").AsText(), "18446744073709551615");
    EXPECT_EQ(Json("0.5").AsDouble(), 0.5);
    // Overflow is not a parse error here; the value arrives as an infinity.
    EXPECT_EQ(Json("1e999").AsDouble(), INFINITY);
    EXPECT_EQ(Json("-0.0").AsDouble(), 0.0);
    // -0.0 equals 0.0 in a comparison, so only the sign bit shows that the minus was kept.
    EXPECT_TRUE(std::signbit(Json("-0.0").AsDouble()));
}

TEST(SaveJsonReader, LiteralsStringsAndEscapes) {
    EXPECT_EQ(Json("true"), SaveValue::FromBool(true));
    EXPECT_EQ(Json("false"), SaveValue::FromBool(false));
    EXPECT_TRUE(Json("null").IsMissing());
    EXPECT_EQ(Json(R"("a\"\\\/\b\f\n\r\t")").AsText(), "a\"\\/\b\f\n\r\t");
    // The escapes become two, three and four UTF-8 bytes. The last two form a surrogate pair and
    // must be joined into the single character U+1F600.
    EXPECT_EQ(Json(R"("\u00e9\u20AC\ud83d\ude00")").AsText(), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    // The expected string is given its length, since a zero byte would otherwise end it at once
    // and make it empty.
    EXPECT_EQ(Json(R"("\u0000")").AsText(), std::string("\0", 1));
    // A lone surrogate has no UTF-8 form; it becomes U+FFFD and the text around it stays.
    EXPECT_EQ(Json(R"("a\ud800b")").AsText(), "a\xEF\xBF\xBD"
                                              "b");
    // The escape after the lone surrogate is not its second half, so it must still be decoded by
    // itself as A and not be swallowed.
    EXPECT_EQ(Json(R"("\ud800\u0041")").AsText(), "\xEF\xBF\xBD"
                                                  "A");
    EXPECT_EQ(Json("\"\xC3\xA9\"").AsText(), "\xC3\xA9");
}

TEST(SaveJsonReader, IsoStringsBecomeDateTimesOfTheirKind) {
    // POSIX zone strings count westwards, so -5:30 means five and a half hours ahead of UTC.
    ScopedTimeZone zone("XST-5:30");
    const SaveValue utc = Json(R"("2024-03-05T07:08:09.5Z")");
    ASSERT_EQ(utc.Kind(), SaveValueKind::DateTime);
    EXPECT_EQ(utc.AsDateTime(), DateTime(2024, 3, 5, 7, 8, 9, 500));
    EXPECT_EQ(utc.AsDateTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.AsText(), "2024-03-05T07:08:09.5Z");

    const SaveValue offset = Json(R"("2024-03-05T07:08:09+01:00")");
    EXPECT_EQ(offset.AsDateTime().Kind(), DateTimeKind::Local);
    // 07:08:09 at +01:00 is 06:08:09 UTC, and 5:30 later is 11:38:09 local time.
    EXPECT_EQ(offset.AsDateTime(), DateTime(2024, 3, 5, 11, 38, 9));

    EXPECT_EQ(Json(R"("2024-03-05T07:08:09")").AsDateTime().Kind(), DateTimeKind::Unspecified);

    // Month 13, a bare date, time spans and trailing words all fall short of a full date-time, so
    // they stay ordinary text and are not errors.
    for (const char* text : {R"("2024-13-05T07:08:09")", R"("2024-03-05")", R"("01:02:03")",
                             R"("1.02:03:04")", R"("2024-03-05T07:08:09 and more")"})
        EXPECT_EQ(Json(text).Kind(), SaveValueKind::Text) << text;
}

TEST(SaveJsonReader, ObjectsKeepFileOrderAndTheLastOfARepeatedKey) {
    SaveValue object;
    std::string error;
    ASSERT_TRUE(SaveJsonReader::TryReadObject(R"( { "b" : [1, {"x":null}], "a":1, "b":2 } )", object, error));
    // The repeated "b" replaces the value in its first position, so it stays ahead of "a" but
    // holds 2 and not the array.
    ASSERT_EQ(object.Members().size(), 2u);
    EXPECT_EQ(object.Members()[0].key, "b");
    EXPECT_EQ(object.Members()[0].value, SaveValue::FromInteger(2));
    EXPECT_EQ(object.Members()[1].key, "a");
    EXPECT_EQ(object.Find("a")->AsInteger(), 1);
    EXPECT_EQ(object.Find("c"), nullptr);

    ASSERT_TRUE(SaveJsonReader::TryReadObject("{}", object, error));
    EXPECT_TRUE(object.IsObject());
    EXPECT_TRUE(object.Members().empty());
}

TEST(SaveJsonReader, MalformedTextsFailWithAReasonAndLeaveTheOutputAlone) {
    // Besides broken syntax this lists forms that looser parsers take: trailing commas, comments,
    // single quotes, leading zeros, a raw tab inside a string and a byte order mark.
    const char* broken[] = {
        "",
        " ",
        "{",
        "}",
        "{\"a\":1,}",
        "{\"a\" 1}",
        "{a:1}",
        "{'a':1}",
        "{\"a\":1}x",
        "{\"a\":1}{}",
        "[1,]",
        "[1 2]",
        "01",
        "-",
        "1.",
        ".5",
        "1e",
        "+1",
        "NaN",
        "Infinity",
        "tru",
        "nul",
        "\"abc",
        "\"\\x\"",
        "\"\\u12\"",
        "\"\\u12g4\"",
        "\"tab\there\"",
        "{\"a\":1 // comment\n}",
        "\xEF\xBB\xBF{}",
    };
    for (const char* text : broken) {
        SaveValue untouched = SaveValue::FromInteger(9);
        std::string error;
        EXPECT_FALSE(SaveJsonReader::TryParse(text, untouched, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(untouched, SaveValue::FromInteger(9)) << text;
    }
    // These are valid JSON, so the failure comes from the root check and the message has to say
    // so.
    for (const char* notObject : {"[]", "1", "\"{}\"", "null"}) {
        SaveValue value;
        std::string error;
        EXPECT_FALSE(SaveJsonReader::TryReadObject(notObject, value, error)) << notObject;
        EXPECT_NE(error.find("not a JSON object"), std::string::npos) << error;
    }
}

TEST(SaveJsonReader, DeepNestingIsRefusedInsteadOfOverflowingTheStack) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    SaveValue value;
    std::string error;
    EXPECT_FALSE(SaveJsonReader::TryParse(deep, value, error));
    EXPECT_NE(error.find("too deep"), std::string::npos);

    // MaxDepth is inclusive: exactly that many open arrays still parse.
    const int allowed = SaveJsonReader::MaxDepth;
    const std::string fits = std::string(allowed, '[') + std::string(allowed, ']');
    EXPECT_TRUE(SaveJsonReader::TryParse(fits, value, error)) << error;
}
