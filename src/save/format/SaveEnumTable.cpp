/*
 * Translates between an enumeration's numbers and the names used in save text by scanning one list
 * of entries, kept in the order given. NameOf yields a defined name, a joined list of flag names
 * or a decimal number. TryParse reads these forms back by splitting at commas and handing each
 * piece to TryParsePart.
 */
#include "save/format/SaveEnumTable.h"

#include <algorithm>

#include "save/format/SaveNumberText.h"

namespace qv {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

} // namespace

SaveEnumTable::SaveEnumTable(std::initializer_list<SaveEnumEntry> entries, bool isFlags)
    : _entries(entries), _isFlags(isFlags) {}

SaveEnumTable::SaveEnumTable(std::vector<SaveEnumEntry> entries, bool isFlags)
    : _entries(std::move(entries)), _isFlags(isFlags) {}

std::string SaveEnumTable::NameOf(std::int64_t value) const {
    for (const auto& entry : _entries)
        if (entry.value == value) return entry.name;
    // An undefined zero has no bits to split and would end as an empty text below, so it is
    // written as "0".
    if (!_isFlags || value == 0) return SaveNumberText::FormatInteger(value);

    // Take the largest defined parts first; the value is nameable only if they cover every bit.
    std::vector<const SaveEnumEntry*> sorted;
    for (const auto& entry : _entries)
        if (entry.value != 0) sorted.push_back(&entry);
    // Compared as unsigned so that a negative value, whose top bit is set, sorts as the largest.
    std::stable_sort(sorted.begin(), sorted.end(), [](const SaveEnumEntry* a, const SaveEnumEntry* b) {
        return static_cast<std::uint64_t>(a->value) < static_cast<std::uint64_t>(b->value);
    });
    std::uint64_t rest = static_cast<std::uint64_t>(value);
    std::vector<const SaveEnumEntry*> parts;
    for (auto it = sorted.rbegin(); it != sorted.rend() && rest != 0; ++it) {
        const std::uint64_t bits = static_cast<std::uint64_t>((*it)->value);
        // An entry is taken only while all its bits are still uncovered. With A=1, B=2, AB=3 and
        // C=4, the value 7 takes C, then AB, leaving 0, and is named "AB, C".
        if ((rest & bits) == bits) {
            rest &= ~bits;
            parts.push_back(*it);
        }
    }
    if (rest != 0) return SaveNumberText::FormatInteger(value);
    std::string text;
    // The parts were collected from largest to smallest, so walking them backwards gives ascending
    // order.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!text.empty()) text += ", ";
        text += (*it)->name;
    }
    return text;
}

bool SaveEnumTable::TryParsePart(std::string_view part, std::int64_t& out) const {
    while (!part.empty() && part.front() == ' ')
        part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ')
        part.remove_suffix(1);
    if (part.empty()) return false;
    // The whole list is tried for an exact match before case is ignored, so names differing only
    // in case stay distinct whatever their order.
    for (const auto& entry : _entries) {
        if (entry.name == part) {
            out = entry.value;
            return true;
        }
    }
    for (const auto& entry : _entries) {
        if (EqualsIgnoringCase(entry.name, part)) {
            out = entry.value;
            return true;
        }
    }
    return SaveNumberText::TryParseInteger(part, out);
}

// Pieces are combined with a bitwise or, whether or not the table is for flags: with A=1 and C=4,
// "A, C" gives 5. An empty piece, as in "A,,C" or after a trailing comma, makes the whole text
// fail, and out is then not written.
bool SaveEnumTable::TryParse(std::string_view text, std::int64_t& out) const {
    std::uint64_t combined = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view part =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        std::int64_t value = 0;
        if (!TryParsePart(part, value)) return false;
        combined |= static_cast<std::uint64_t>(value);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    out = static_cast<std::int64_t>(combined);
    return true;
}

} // namespace qv
