#pragma once
// UTF-8 well-formedness, shared by the writer (which must never emit a file that the strict reader
// refuses) and the container reader.

#include <cstddef>
#include <string_view>

namespace qv {

class SaveUtf8 {
public:
    // Length of the well-formed sequence at the start of text (1 to 4), or 0 when it is not one:
    // overlong forms, surrogates, values past U+10FFFF and cut sequences are not well formed.
    static std::size_t SequenceLength(std::string_view text);
    static bool IsValid(std::string_view text);
};

} // namespace qv
