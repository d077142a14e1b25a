#pragma once
// Writes the compact JSON text of a save file: no blanks, members in the order they are written,
// numbers, strings, date-times and time spans in the save format's exact text forms.
// Typed values (lists, dictionaries, enumerations, records) go through SaveJsonTraits; include
// "save/format/SaveJsonTraits.h" to use Write/Value with them. Misuse (a value without a key inside an
// object, an unbalanced End...) logs an error and marks the writer invalid; it never throws.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/basics/DateTime.h"
#include "platform/engine/basics/TimeSpan.h"

namespace qv {

class SaveValue;

template <class T, class Enable = void> struct SaveJsonTraits;

class SaveJsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Inside an object: the name of the member whose value comes next.
    void Key(std::string_view key);

    void WriteNull();
    void WriteBool(bool value);
    void WriteInteger(std::int64_t value);
    void WriteUnsigned(std::uint64_t value);
    // Round-trip digits (7 or 9 for float, 15 or 17 for double), ".0" added to whole numbers,
    // the strings "NaN", "Infinity", "-Infinity" for the non-finite.
    void WriteFloat(float value);
    void WriteDouble(double value);
    // UTF-8 text as a JSON string; invalid UTF-8 bytes are written as U+FFFD so the file stays
    // readable.
    void WriteString(std::string_view value);
    void WriteDateTime(const engine::DateTime& value);
    void WriteTimeSpan(const engine::TimeSpan& value);
    // A loose value as read from a file, written back by the same rules.
    void WriteLoose(const SaveValue& value);

    // Any type SaveJsonTraits knows.
    template <class T> void Value(const T& value) { SaveJsonTraits<T>::Write(*this, value); }
    // Key then value: one member of the current object.
    template <class T> void Write(std::string_view key, const T& value) {
        Key(key);
        Value(value);
    }
    void WriteNull(std::string_view key) {
        Key(key);
        WriteNull();
    }

    // False once anything was misused.
    bool IsValid() const { return !_failed; }
    // One whole value written and every object and array closed.
    bool IsComplete() const { return !_failed && _stack.empty() && _rootDone; }
    const std::string& Text() const { return _text; }

    // The JSON string form of a text, quotes included, appended to out.
    static void AppendString(std::string& out, std::string_view value);

private:
    struct Frame {
        bool isObject = false;
        bool hasItems = false;
        bool keyPending = false;
    };

    // Checks the position and writes the separator; false (and the writer marked failed) when a
    // value may not stand here.
    bool BeforeValue();
    void Raw(std::string_view text);
    void Open(bool isObject);
    void Close(bool isObject);
    void WriteNumberText(std::string text, bool finite);
    void Fail(std::string_view reason);

    std::string _text;
    std::vector<Frame> _stack;
    bool _rootDone = false;
    bool _failed = false;
};

} // namespace qv
