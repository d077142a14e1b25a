/*
 * Builds, fills and compares values that carry a kind and the data belonging to it. The factories
 * set the kind through the private constructor and leave unrelated fields at their defaults;
 * BigInteger, Text and DateTime share the text field, so the kind must be checked to tell them
 * apart. Arrays and objects start empty and grow through Add and Set.
 */
#include "save/format/SaveValue.h"

#include <cmath>

namespace qv {

SaveValue SaveValue::FromBool(bool value) {
    SaveValue v(SaveValueKind::Bool);
    v._bool = value;
    return v;
}

SaveValue SaveValue::FromInteger(std::int64_t value) {
    SaveValue v(SaveValueKind::Integer);
    v._integer = value;
    return v;
}

// The digits are stored as given; nothing here checks that they form a number.
SaveValue SaveValue::FromBigInteger(std::string digits) {
    SaveValue v(SaveValueKind::BigInteger);
    v._text = std::move(digits);
    return v;
}

SaveValue SaveValue::FromDouble(double value) {
    SaveValue v(SaveValueKind::Double);
    v._double = value;
    return v;
}

SaveValue SaveValue::FromText(std::string text) {
    SaveValue v(SaveValueKind::Text);
    v._text = std::move(text);
    return v;
}

SaveValue SaveValue::FromDateTime(engine::DateTime value, std::string text) {
    SaveValue v(SaveValueKind::DateTime);
    v._dateTime = value;
    v._text = std::move(text);
    return v;
}

SaveValue SaveValue::NewArray() {
    return SaveValue(SaveValueKind::Array);
}

SaveValue SaveValue::NewObject() {
    return SaveValue(SaveValueKind::Object);
}

void SaveValue::Add(SaveValue element) {
    if (_kind == SaveValueKind::Array) _elements.push_back(std::move(element));
}

// Each call scans the members for the key, so filling an object this way costs quadratic time in
// its size.
void SaveValue::Set(std::string key, SaveValue value) {
    if (_kind != SaveValueKind::Object) return;
    for (auto& member : _members) {
        if (member.key == key) {
            member.value = std::move(value);
            return;
        }
    }
    _members.push_back({std::move(key), std::move(value)});
}

// The pointer leads into the member vector, so a later Set that appends can invalidate it.
const SaveValue* SaveValue::Find(std::string_view key) const {
    if (_kind != SaveValueKind::Object) return nullptr;
    for (const auto& member : _members)
        if (member.key == key) return &member.value;
    return nullptr;
}

bool SaveValue::operator==(const SaveValue& other) const {
    // Integer 1 and Double 1.0 therefore differ.
    if (_kind != other._kind) return false;
    switch (_kind) {
    case SaveValueKind::Missing:
        return true;
    case SaveValueKind::Bool:
        return _bool == other._bool;
    case SaveValueKind::Integer:
        return _integer == other._integer;
    case SaveValueKind::BigInteger:
    case SaveValueKind::Text:
        return _text == other._text;
    case SaveValueKind::Double:
        // NaN does not equal itself, so without the second test a value holding one would differ
        // from its own copy.
        return _double == other._double || (std::isnan(_double) && std::isnan(other._double));
    case SaveValueKind::DateTime:
        // The original text is left out, so different spellings of the same time and kind are
        // equal.
        return _dateTime == other._dateTime && _dateTime.Kind() == other._dateTime.Kind();
    case SaveValueKind::Array:
        return _elements == other._elements;
    case SaveValueKind::Object:
        // Order counts: the same members in another order make unequal objects.
        return _members == other._members;
    }
    return false;
}

} // namespace qv
