/*
 * Builds compact JSON by appending to a single string while a stack of frames remembers which
 * objects and arrays are open. A value first passes BeforeValue, which checks that it may stand
 * here and writes the comma between array elements; the comma between members comes from Key. The
 * first misuse sets the failed flag, and from then on the writing calls append nothing. The text
 * built up to that point stays in place, so IsComplete has to be asked before Text is used as a
 * finished document.
 */
#include "save/format/SaveJsonWriter.h"

#include <cmath>

#include "platform/engine/basics/Log.h"
#include "save/format/SaveNumberText.h"
#include "save/format/SaveUtf8.h"
#include "save/format/SaveValue.h"

namespace qv {

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

void AppendUnicodeEscape(std::string& out, unsigned code) {
    out += "\\u";
    out.push_back(HexDigits[(code >> 12) & 0xF]);
    out.push_back(HexDigits[(code >> 8) & 0xF]);
    out.push_back(HexDigits[(code >> 4) & 0xF]);
    out.push_back(HexDigits[code & 0xF]);
}

// One optional minus and then at least one digit: "-12" passes, while "", "-", "+5" and "1.5" do
// not.
bool IsIntegerText(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

// ASCII is handled byte by byte, everything else as whole UTF-8 sequences, so a multi-byte
// character is copied or escaped as a unit.
void SaveJsonWriter::AppendString(std::string& out, std::string_view value) {
    out.push_back('"');
    std::size_t pos = 0;
    while (pos < value.size()) {
        const unsigned char c = static_cast<unsigned char>(value[pos]);
        if (c < 0x80) {
            switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (c < 0x20)
                    AppendUnicodeEscape(out, c);
                else
                    out.push_back(static_cast<char>(c));
            }
            ++pos;
            continue;
        }
        const std::size_t length = SaveUtf8::SequenceLength(value.substr(pos));
        if (length == 0) {
            out += "\xEF\xBF\xBD"; // one replacement character per bad byte
            // Stepping over just one byte lets a valid character right after a stray byte survive.
            ++pos;
            continue;
        }
        const std::string_view sequence = value.substr(pos, length);
        // U+0085, U+2028 and U+2029 end lines in some readers, so they are escaped.
        if (sequence == "\xC2\x85")
            AppendUnicodeEscape(out, 0x85);
        else if (sequence == "\xE2\x80\xA8")
            AppendUnicodeEscape(out, 0x2028);
        else if (sequence == "\xE2\x80\xA9")
            AppendUnicodeEscape(out, 0x2029);
        else
            out += sequence;
        pos += length;
    }
    out.push_back('"');
}

// Logs the first misuse and stays silent after it, since later errors would mostly be consequences
// of that one. Nothing here clears the flag again.
void SaveJsonWriter::Fail(std::string_view reason) {
    if (!_failed) engine::Log::Error("SaveJsonWriter: " + std::string(reason));
    _failed = true;
}

bool SaveJsonWriter::BeforeValue() {
    if (_failed) return false;
    if (_stack.empty()) {
        if (_rootDone) {
            Fail("a second value after the complete text");
            return false;
        }
        // Set when the root value starts, not when it ends, which is why IsComplete also looks for
        // an empty stack.
        _rootDone = true;
        return true;
    }
    Frame& frame = _stack.back();
    if (frame.isObject) {
        if (!frame.keyPending) {
            Fail("a value inside an object without a key");
            return false;
        }
        // The value uses up the key. No comma is needed here because Key wrote it before the name.
        frame.keyPending = false;
        return true;
    }
    // For [1,2] the first element finds hasItems false and writes no comma; the second finds it
    // true and does.
    if (frame.hasItems) _text.push_back(',');
    frame.hasItems = true;
    return true;
}

// Appends without escaping, so the text must already be a valid JSON token.
void SaveJsonWriter::Raw(std::string_view text) {
    if (BeforeValue()) _text += text;
}

void SaveJsonWriter::Key(std::string_view key) {
    if (_failed) return;
    if (_stack.empty() || !_stack.back().isObject) {
        Fail("a key outside an object");
        return;
    }
    Frame& frame = _stack.back();
    if (frame.keyPending) {
        Fail("two keys without a value between them");
        return;
    }
    if (frame.hasItems) _text.push_back(',');
    frame.hasItems = true;
    frame.keyPending = true;
    // AppendString is used directly because WriteString would go through BeforeValue, which would
    // take the name itself for the pending value. Repeated names are not detected.
    AppendString(_text, key);
    _text.push_back(':');
}

void SaveJsonWriter::Open(bool isObject) {
    // The check must run before the push, because it concerns the enclosing frame: that is where
    // the comma or the pending key belongs.
    if (!BeforeValue()) return;
    _text.push_back(isObject ? '{' : '[');
    _stack.push_back({isObject, false, false});
}

void SaveJsonWriter::Close(bool isObject) {
    if (_failed) return;
    // The innermost open frame must be of the same kind, so crossed brackets such as [{] are
    // refused.
    if (_stack.empty() || _stack.back().isObject != isObject || _stack.back().keyPending) {
        Fail(isObject ? "EndObject without an open object, or after a key without its value"
                      : "EndArray without an open array");
        return;
    }
    _stack.pop_back();
    _text.push_back(isObject ? '}' : ']');
}

void SaveJsonWriter::BeginObject() {
    Open(true);
}
void SaveJsonWriter::EndObject() {
    Close(true);
}
void SaveJsonWriter::BeginArray() {
    Open(false);
}
void SaveJsonWriter::EndArray() {
    Close(false);
}

void SaveJsonWriter::WriteNull() {
    Raw("null");
}

void SaveJsonWriter::WriteBool(bool value) {
    Raw(value ? "true" : "false");
}

void SaveJsonWriter::WriteInteger(std::int64_t value) {
    Raw(SaveNumberText::FormatInteger(value));
}

void SaveJsonWriter::WriteUnsigned(std::uint64_t value) {
    Raw(SaveNumberText::FormatUnsigned(value));
}

// Formatted as a float rather than widened first, so 0.1f comes out as 0.1 and not with the extra
// digits of its double value.
void SaveJsonWriter::WriteFloat(float value) {
    WriteNumberText(SaveNumberText::FormatFloat(value), std::isfinite(value));
}

void SaveJsonWriter::WriteDouble(double value) {
    WriteNumberText(SaveNumberText::FormatDouble(value), std::isfinite(value));
}

// A whole number such as 5 goes out as 5.0, which keeps it distinguishable from an integer when
// the text is read.
void SaveJsonWriter::WriteNumberText(std::string text, bool finite) {
    if (finite)
        Raw(SaveNumberText::WithDecimalPoint(std::move(text)));
    else
        WriteString(text); // JSON has no literal for NaN and the infinities
}

void SaveJsonWriter::WriteString(std::string_view value) {
    if (!BeforeValue()) return;
    AppendString(_text, value);
}

void SaveJsonWriter::WriteDateTime(const engine::DateTime& value) {
    WriteString(value.ToIsoString());
}

void SaveJsonWriter::WriteTimeSpan(const engine::TimeSpan& value) {
    WriteString(value.ToString());
}

// Recurses one call level per nesting level of the value. If something inside fails, the loops
// still run to their end, but the calls they make no longer append anything.
void SaveJsonWriter::WriteLoose(const SaveValue& value) {
    switch (value.Kind()) {
    case SaveValueKind::Missing:
        WriteNull();
        break;
    case SaveValueKind::Bool:
        WriteBool(value.AsBool());
        break;
    case SaveValueKind::Integer:
        WriteInteger(value.AsInteger());
        break;
    case SaveValueKind::BigInteger:
        // Only digits may go out unquoted; anything else would break the whole text.
        if (IsIntegerText(value.AsText()))
            Raw(value.AsText());
        else
            Fail("a big integer that is not a decimal number");
        break;
    case SaveValueKind::Double:
        WriteDouble(value.AsDouble());
        break;
    case SaveValueKind::Text:
        WriteString(value.AsText());
        break;
    case SaveValueKind::DateTime:
        WriteDateTime(value.AsDateTime());
        break;
    case SaveValueKind::Array:
        BeginArray();
        for (const auto& element : value.Elements())
            WriteLoose(element);
        EndArray();
        break;
    case SaveValueKind::Object:
        BeginObject();
        for (const auto& member : value.Members()) {
            Key(member.key);
            WriteLoose(member.value);
        }
        EndObject();
        break;
    }
}

} // namespace qv
