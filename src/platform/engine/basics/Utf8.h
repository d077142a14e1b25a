#pragma once
// UTF-8 encoding of code points, shared by every text writer of the engine and the game.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    // Appends the code point's UTF-8 bytes (code points past U+10FFFF become U+FFFD).
    static void Append(std::string& out, char32_t codePoint);
    // The code point at `i`, moving `i` past it. A malformed or cut sequence gives U+FFFD and
    // moves one byte, so every byte of the text is read once.
    static char32_t Decode(std::string_view text, std::size_t& i);
    // The whole text as code points, and back.
    static std::u32string ToCodePoints(std::string_view text);
    static std::string FromCodePoints(std::u32string_view codePoints);
};

} // namespace engine
