#pragma once
// The names of an enumeration's values, for save files that key dictionaries by enumeration name.
// Kept apart from any reflection: a game enum publishes its table by specialising SaveEnumNames.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct SaveEnumEntry {
    std::int64_t value;
    std::string name;
};

class SaveEnumTable {
public:
    // isFlags: the values are bit flags, and a combination is named by its parts.
    SaveEnumTable(std::initializer_list<SaveEnumEntry> entries, bool isFlags = false);
    SaveEnumTable(std::vector<SaveEnumEntry> entries, bool isFlags);

    bool IsFlags() const { return _isFlags; }
    const std::vector<SaveEnumEntry>& Entries() const { return _entries; }

    // The defined name (the first one listed when two share a value); for a flags enumeration a
    // combination as "A, B" (parts in ascending value order); otherwise the decimal number.
    std::string NameOf(std::int64_t value) const;
    // A name, names separated by commas (combined), or a decimal number. Names match exactly, or
    // else ignoring case. False for anything else.
    bool TryParse(std::string_view text, std::int64_t& out) const;

private:
    bool TryParsePart(std::string_view part, std::int64_t& out) const;

    std::vector<SaveEnumEntry> _entries;
    bool _isFlags = false;
};

// Specialise for an enumeration E with `static const SaveEnumTable& Table();` so that dictionaries
// keyed by E can be saved (and E values read back from names).
template <class E> struct SaveEnumNames;

template <class E>
concept HasSaveEnumNames = requires {
    { SaveEnumNames<E>::Table() } -> std::convertible_to<const SaveEnumTable&>;
};

} // namespace qv
