#pragma once
// Right-to-left text for text components that lay characters out left to right: the
// characters in reverse order. Texts stored in display order (the GDPR window's Hebrew) come
// out readable.

#include <string>

namespace qv::UCM {

class TextRtlConverter {
public:
    // Reverses each space-separated word, then the whole text, then each word again: the
    // characters (code points) in reverse order. An empty text comes back unchanged.
    static std::string SwitchRTL(const std::string& text);
};

} // namespace qv::UCM
