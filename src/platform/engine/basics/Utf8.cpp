/*
 * Converts between code points and UTF-8 bytes. Append picks the sequence length from the size of
 * the code point, and Decode picks it from the lead byte, then validates the result. The
 * whole-text functions simply loop over these two, so malformed bytes become replacement
 * characters instead of stopping the conversion.
 */
#include "platform/engine/basics/Utf8.h"

namespace engine {

void Utf8::Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF) cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // The lead byte holds the high bits and each following byte six more: U+00E9 becomes C3
        // A9.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

char32_t Utf8::Decode(std::string_view s, std::size_t& i) {
    // The caller must make sure that i is inside the text.
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int length = 0;
    char32_t cp = 0;
    if ((c >> 5) == 0x6) {
        length = 2;
        cp = c & 0x1Fu;
    } else if ((c >> 4) == 0xE) {
        length = 3;
        cp = c & 0x0Fu;
    } else if ((c >> 3) == 0x1E) {
        length = 4;
        cp = c & 0x07u;
    }
    if (length == 0 || i + length > s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so C3 41 gives U+FFFD and then 'A' rather than losing
            // the letter.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3Fu);
    }
    // Smallest code point allowed for each length, indexed by length. It rejects overlong forms
    // such as C0 80, which would decode to 0.
    static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += length;
    return cp;
}

std::u32string Utf8::ToCodePoints(std::string_view text) {
    std::u32string out;
    // No code point takes less than one byte, so this is an upper bound.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out += Decode(text, i);
    return out;
}

std::string Utf8::FromCodePoints(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) Append(out, c);
    return out;
}

} // namespace engine
