#pragma once
// Unicode Devanagari converted into the character codes of a legacy Hindi display font (Kruti
// Dev): straight quotes, the nukta letters, the short-i sign moved before its consonant or
// cluster, the reph moved after its syllable, then a table of sequences replaced in order.

#include <string>
#include <utility>
#include <vector>

namespace qv::UCM {

class UnicodeToKruti {
public:
    static std::string Convert(const std::string& text);

    // The steps before the table, for tests (UTF-32 in and out).
    static std::u32string MoveShortI(std::u32string text);
    static std::u32string MoveReph(std::u32string text);

    // The table: each Unicode sequence and what replaces it, in the order they are applied
    // (longer sequences before their parts).
    static const std::vector<std::pair<std::string, std::string>>& Table();
};

} // namespace qv::UCM
