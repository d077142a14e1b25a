/*
 * Turns a text round by code points, not bytes, so a multi-byte UTF-8 character stays whole.
 */
#include "services/consent/texts/TextRtlConverter.h"

#include <algorithm>

#include "platform/engine/basics/Utf8.h"

namespace qv::UCM {

namespace {
void ReverseWords(std::u32string& text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(U' ', start);
        // The last word has no space after it; start then passes size() and the loop ends.
        if (end == std::u32string::npos) end = text.size();
        std::reverse(text.begin() + static_cast<std::ptrdiff_t>(start), text.begin() + static_cast<std::ptrdiff_t>(end));
        start = end + 1;
    }
}
} // namespace

std::string TextRtlConverter::SwitchRTL(const std::string& text) {
    if (text.empty()) return text;
    std::u32string chars = engine::Utf8::ToCodePoints(text);
    // "ab cd" becomes "ba dc", then "cd ab", then "dc ba".
    ReverseWords(chars);
    std::reverse(chars.begin(), chars.end());
    ReverseWords(chars);
    return engine::Utf8::FromCodePoints(chars);
}

} // namespace qv::UCM
