/*
 * Pins the exact bytes of the container around a save's text and the reason given for each kind of
 * damage. A file is a 17-byte header, a string record (type byte, four-byte id, length prefix,
 * text) and one end byte. Encode builds it from text; Decode checks it from front to back and
 * returns the text or an error. Offsets in the tests, such as 17 for the string record and 22 for
 * the length, follow from this layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "save/SaveContainer.h"

using qv::SaveContainer;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A type byte, then four little-endian 32-bit numbers: root id 1, header id -1, major version 1
// and minor version 0. They start at offsets 1, 5, 9 and 13.
const Bytes Header = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                      0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes TextBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

} // namespace

TEST(SaveContainer, OneKeyObjectGivesTheFortyFiveByteFile) {
    const std::string text = R"({"SaveVersion":"1.0"})";
    ASSERT_EQ(text.size(), 21u);
    // 0x15 is 21, the text's length. In total: 17 header bytes, 5 for the record's type and id, 1
    // for the length, 21 of text and 1 end byte make 45.
    const Bytes expected = Concat({Header, {0x06, 0x01, 0x00, 0x00, 0x00, 0x15}, TextBytes(text), {0x0B}});
    const Bytes bytes = SaveContainer::Encode(text);
    EXPECT_EQ(bytes.size(), 45u);
    EXPECT_EQ(bytes, expected);
    const auto decoded = SaveContainer::Decode(bytes);
    ASSERT_TRUE(decoded.IsReadable()) << decoded.error;
    EXPECT_EQ(*decoded.text, text);
}

TEST(SaveContainer, EmptyObjectGivesTheTwentySixByteFile) {
    const Bytes bytes = SaveContainer::Encode("{}");
    EXPECT_EQ(bytes, Concat({Header, {0x06, 0x01, 0x00, 0x00, 0x00, 0x02, '{', '}', 0x0B}}));
    EXPECT_EQ(*SaveContainer::Decode(bytes).text, "{}");
}

TEST(SaveContainer, LengthPrefixGrowsAtEachSevenBits) {
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    // Each byte carries seven bits, lowest first, and its top bit says that another follows. For
    // 300 the low seven bits are 44, giving 0xAC with the top bit set, and 300 >> 7 leaves 0x02.
    const Case cases[] = {
        {0, {0x00}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {300, {0xAC, 0x02}}, {16384, {0x80, 0x80, 0x01}},
    };
    for (const auto& c : cases) {
        const std::string text(c.length, 'x');
        const Bytes bytes = SaveContainer::Encode(text);
        // The fixed part is 23 bytes: 17 of header, 5 of record type and id, and the end byte.
        ASSERT_EQ(bytes.size(), 23 + c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(Bytes(bytes.begin() + 22, bytes.begin() + 22 + static_cast<long>(c.prefix.size())),
                  c.prefix)
            << c.length;
        const auto decoded = SaveContainer::Decode(bytes);
        ASSERT_TRUE(decoded.IsReadable()) << decoded.error;
        EXPECT_EQ(*decoded.text, text);
    }
}

TEST(SaveContainer, TextBytesPassThroughUnchanged) {
    // The text holds a two-byte and a four-byte UTF-8 character, so the length prefix has to count
    // bytes and not characters.
    const std::string text = "{\"Name\":\"J\xC3\xBCrgen \xF0\x9F\x98\x80\"}";
    EXPECT_EQ(*SaveContainer::Decode(SaveContainer::Encode(text)).text, text);
}

TEST(SaveContainer, EveryMalformedFileIsUnreadableWithAReason) {
    const Bytes good = SaveContainer::Encode("{}");
    // Changes one byte in a copy of the 26-byte file, where 17 is the record type, 18 the low byte
    // of its id, 22 the length and 25 the end byte.
    auto with = [&](std::size_t at, std::uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    const Bytes stringRecord = {0x06, 0x01, 0x00, 0x00, 0x00};
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    // Length cases: 0x82 0x00 spells 2 in two bytes where one would do; 0xFF four times and 0x0F
    // is 4294967295, above the signed 32-bit limit; 0x10 claims 16 bytes where 3 are left. The
    // last case, 0xED 0xA0 0x80, would be the surrogate U+D800, which UTF-8 does not allow.
    const Case cases[] = {
        {"empty", {}, "empty"},
        {"cut inside the header", Bytes(good.begin(), good.begin() + 10), "inside the header"},
        {"header only", Header, "after the header"},
        {"first record not a header", with(0, 0x01), "serialization header"},
        {"root id 2", with(1, 0x02), "root id"},
        {"header id 0",
         Concat({{0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0},
                 Bytes(good.begin() + 17, good.end())}),
         "header id"},
        {"major version 2", with(9, 0x02), "version 2.0"},
        {"minor version 1", with(13, 0x01), "version 1.1"},
        {"record after header not a string", with(17, 0x07), "not a string"},
        {"end record right after header", with(17, 0x0B), "not a string"},
        {"string id differs from root", with(18, 0x02), "not the root id"},
        {"cut inside the string id", Concat({Header, {0x06, 0x01, 0x00}}), "string record's id"},
        {"no length", Concat({Header, stringRecord}), "inside the text length"},
        {"length cut after a continuation byte", Concat({Header, stringRecord, {0x80}}),
         "inside the text length"},
        {"length of six bytes", Concat({Header, stringRecord, {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}}),
         "five bytes"},
        {"length not shortest", Concat({Header, stringRecord, {0x82, 0x00, '{', '}', 0x0B}}), "shortest"},
        {"length past 32 bits", Concat({Header, stringRecord, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}}), "32-bit"},
        {"length past the end", with(22, 0x10), "past the end"},
        {"no end record", Bytes(good.begin(), good.end() - 1), "before the end record"},
        {"wrong end record", with(25, 0x0C), "not the end"},
        {"second string instead of end", Concat({Bytes(good.begin(), good.end() - 1), stringRecord}),
         "not the end"},
        {"trailing byte", Concat({good, {0x00}}), "after the end record"},
        {"text not UTF-8", Concat({Header, stringRecord, {0x02, '{', 0xFF, 0x0B}}), "UTF-8"},
        {"text with a surrogate", Concat({Header, stringRecord, {0x03, 0xED, 0xA0, 0x80, 0x0B}}), "UTF-8"},
    };
    for (const auto& c : cases) {
        const auto decoded = SaveContainer::Decode(c.bytes);
        EXPECT_FALSE(decoded.IsReadable()) << c.name;
        // Matching part of the reason makes sure the file was refused by the check the case is
        // meant for, not by another one.
        EXPECT_NE(decoded.error.find(c.reason), std::string::npos) << c.name << ": " << decoded.error;
    }
}
