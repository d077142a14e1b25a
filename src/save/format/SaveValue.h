#pragma once
// A loosely typed value read from a save file's JSON text: what the file said, before it is
// converted into a field's type. Objects keep their members in file order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/basics/DateTime.h"

namespace qv {

enum class SaveValueKind {
    Missing, // JSON null
    Bool,
    Integer,    // a number without point or exponent that fits 64 bits
    BigInteger, // such a number that does not; kept as its digits
    Double,     // any other number
    Text,
    DateTime, // a string in the ISO 8601 date-time form; its text is kept too
    Array,
    Object,
};

struct SaveMember;

class SaveValue {
public:
    // Bodies below SaveMember: the member list needs the complete type.
    SaveValue(); // missing

    static SaveValue Missing();
    static SaveValue FromBool(bool value);
    static SaveValue FromInteger(std::int64_t value);
    static SaveValue FromBigInteger(std::string digits);
    static SaveValue FromDouble(double value);
    static SaveValue FromText(std::string text);
    static SaveValue FromDateTime(engine::DateTime value, std::string text);
    static SaveValue NewArray();
    static SaveValue NewObject();

    SaveValueKind Kind() const { return _kind; }
    bool IsMissing() const { return _kind == SaveValueKind::Missing; }
    bool IsArray() const { return _kind == SaveValueKind::Array; }
    bool IsObject() const { return _kind == SaveValueKind::Object; }

    // Each reads as its neutral value when the kind differs.
    bool AsBool() const { return _kind == SaveValueKind::Bool && _bool; }
    std::int64_t AsInteger() const { return _kind == SaveValueKind::Integer ? _integer : 0; }
    double AsDouble() const { return _kind == SaveValueKind::Double ? _double : 0.0; }
    engine::DateTime AsDateTime() const {
        return _kind == SaveValueKind::DateTime ? _dateTime : engine::DateTime();
    }
    // The text of a Text, the digits of a BigInteger, the original string of a DateTime; else empty.
    const std::string& AsText() const { return _text; }

    const std::vector<SaveValue>& Elements() const { return _elements; }
    const std::vector<SaveMember>& Members() const { return _members; }
    // Appends to an array; ignored on any other kind.
    void Add(SaveValue element);
    // Sets a member of an object, replacing one of that key in place; ignored on any other kind.
    void Set(std::string key, SaveValue value);
    // The member of that key, or null when absent or when this is not an object.
    const SaveValue* Find(std::string_view key) const;

    bool operator==(const SaveValue& other) const;

private:
    friend class SaveJsonReader; // fills members directly, having removed repeated keys itself

    explicit SaveValue(SaveValueKind kind);

    SaveValueKind _kind = SaveValueKind::Missing;
    bool _bool = false;
    std::int64_t _integer = 0;
    double _double = 0.0;
    engine::DateTime _dateTime;
    std::string _text;
    std::vector<SaveValue> _elements;
    std::vector<SaveMember> _members;
};

struct SaveMember {
    std::string key;
    SaveValue value;

    bool operator==(const SaveMember& other) const = default;
};

inline SaveValue::SaveValue() = default;
inline SaveValue::SaveValue(SaveValueKind kind) : _kind(kind) {}
inline SaveValue SaveValue::Missing() { return SaveValue(); }

} // namespace qv
