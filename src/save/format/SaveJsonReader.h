#pragma once
// Reads the JSON text of a save file into loose values: integers that fit 64 bits stay integers,
// larger ones keep their digits, other numbers become doubles, ISO 8601 date-time strings become
// date-times, null becomes missing. Strict JSON; a malformed text is a failure with a reason.

#include <string>
#include <string_view>

#include "save/format/SaveValue.h"

namespace qv {

class SaveJsonReader {
public:
    // Nesting deeper than this is refused, so a hostile file cannot exhaust the stack.
    static constexpr int MaxDepth = 128;

    // One JSON value of any kind, with only blanks around it. On failure out is left as it was
    // and error says what and where.
    static bool TryParse(std::string_view text, SaveValue& out, std::string& error);
    // A save file's text: exactly one JSON object. A repeated key keeps its first place and its
    // last value.
    static bool TryReadObject(std::string_view text, SaveValue& out, std::string& error);

private:
    class Parser;
};

} // namespace qv
