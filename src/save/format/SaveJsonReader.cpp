/*
 * Parses JSON text into a SaveValue tree by recursive descent, in one pass with a single cursor.
 * Each entry point creates a Parser for that call and moves the finished value into out only once
 * the whole text has been accepted, so a failure leaves out alone and sets error. ParseValue
 * chooses a routine by the next character; each routine starts with the cursor on its first
 * character and, on success, leaves it just past its last. A failure is recorded once and travels
 * up as false.
 */
#include "save/format/SaveJsonReader.h"

#include "platform/engine/basics/Utf8.h"

#include <charconv>
#include <system_error>
#include <unordered_map>

#include "save/format/SaveNumberText.h"

namespace qv {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendUtf8(std::string& out, char32_t cp) { engine::Utf8::Append(out, cp); }

// Only strings shaped like yyyy-MM-ddTHH:mm:ss... are tried as date-times.
bool LooksLikeDateTime(std::string_view text) {
    // The shape yyyy-MM-ddTHH:mm:ss is exactly 19 characters, and testing the size first keeps the
    // indexing in range. This is only a cheap filter; TryParseIso makes the decision.
    return text.size() >= 19 && IsDigit(text[0]) && text[4] == '-' && text[10] == 'T';
}

} // namespace

// Holds a view of the text, not a copy, so the text must outlive the parser. One instance serves
// one document, since the cursor and the error are not reset.
class SaveJsonReader::Parser {
public:
    explicit Parser(std::string_view text) : _text(text) {}

    bool ParseDocument(SaveValue& out, bool objectOnly) {
        SkipBlanks();
        // Tested before parsing, so a root of another kind gets this reason without its content
        // being read.
        if (objectOnly && (AtEnd() || Peek() != '{')) return Fail("the text is not a JSON object");
        if (!ParseValue(out, 0)) return false;
        SkipBlanks();
        if (!AtEnd()) return Fail("unexpected text after the value");
        return true;
    }

    const std::string& Error() const { return _error; }

private:
    bool AtEnd() const { return _pos >= _text.size(); }
    // Does no bounds check: callers must rule out AtEnd first.
    char Peek() const { return _text[_pos]; }

    void SkipBlanks() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r'))
            ++_pos;
    }

    // Keeps the first reason and the byte offset of the cursor at that moment. It returns false so
    // that callers can fail in a single return statement.
    bool Fail(std::string_view reason) {
        if (_error.empty()) _error = "at offset " + std::to_string(_pos) + ": " + std::string(reason);
        return false;
    }

    // The depth is the number of containers around this value. Only objects and arrays add to it,
    // so the outermost container runs at depth 1.
    bool ParseValue(SaveValue& out, int depth) {
        if (AtEnd()) return Fail("unexpected end of text");
        switch (Peek()) {
        case '{':
            return ParseObject(out, depth + 1);
        case '[':
            return ParseArray(out, depth + 1);
        case '"': {
            std::string text;
            if (!ParseString(text)) return false;
            engine::DateTime dateTime;
            // The text is kept with the date-time so that a string field can recover it exactly. A
            // string with the right shape that does not parse stays plain text.
            if (LooksLikeDateTime(text) && engine::DateTime::TryParseIso(text, dateTime))
                out = SaveValue::FromDateTime(dateTime, std::move(text));
            else
                out = SaveValue::FromText(std::move(text));
            return true;
        }
        case 't':
            return ParseLiteral("true", SaveValue::FromBool(true), out);
        case 'f':
            return ParseLiteral("false", SaveValue::FromBool(false), out);
        case 'n':
            return ParseLiteral("null", SaveValue::Missing(), out);
        default:
            if (Peek() == '-' || IsDigit(Peek())) return ParseNumber(out);
            return Fail("unexpected character");
        }
    }

    bool ParseLiteral(std::string_view word, SaveValue value, SaveValue& out) {
        // At the end of the text substr gives a shorter piece, so a cut-off "tru" simply compares
        // unequal. What follows the word is left to the caller: "truex" fails there at the x.
        if (_text.substr(_pos, word.size()) != word) return Fail("unknown literal");
        _pos += word.size();
        out = std::move(value);
        return true;
    }

    bool ParseObject(SaveValue& out, int depth) {
        // Every level of nesting is another round of recursion, so this limit bounds the stack
        // use. A depth equal to MaxDepth is still accepted.
        if (depth > MaxDepth) return Fail("nesting too deep");
        ++_pos; // '{'
        SaveValue object = SaveValue::NewObject();
        // Finds a repeated name without scanning the members. It stores positions rather than
        // pointers because the member list may reallocate as it grows.
        std::unordered_map<std::string, std::size_t> indexByKey;
        SkipBlanks();
        if (!AtEnd() && Peek() == '}') {
            ++_pos;
            out = std::move(object);
            return true;
        }
        while (true) {
            SkipBlanks();
            // Also reached after a comma, so a trailing comma as in {"a":1,} is refused.
            if (AtEnd() || Peek() != '"') return Fail("expected a member name");
            std::string key;
            if (!ParseString(key)) return false;
            SkipBlanks();
            if (AtEnd() || Peek() != ':') return Fail("expected ':' after a member name");
            ++_pos;
            SkipBlanks();
            SaveValue value;
            if (!ParseValue(value, depth)) return false;
            const auto found = indexByKey.find(key);
            if (found != indexByKey.end()) {
                // A repeated name keeps its first position and takes the last value:
                // {"a":1,"b":2,"a":3} gives a=3, then b=2.
                object._members[found->second].value = std::move(value);
            } else {
                // Must precede the push: the size is then still the index of the new member, and
                // the key is copied here before the next line moves it away.
                indexByKey.emplace(key, object._members.size());
                object._members.push_back({std::move(key), std::move(value)});
            }
            SkipBlanks();
            if (AtEnd()) return Fail("unterminated object");
            if (Peek() == ',') {
                ++_pos;
                continue;
            }
            if (Peek() == '}') {
                ++_pos;
                out = std::move(object);
                return true;
            }
            return Fail("expected ',' or '}' in an object");
        }
    }

    bool ParseArray(SaveValue& out, int depth) {
        if (depth > MaxDepth) return Fail("nesting too deep");
        ++_pos; // '['
        SaveValue array = SaveValue::NewArray();
        SkipBlanks();
        // The empty array is handled apart because the loop demands an element on every round,
        // which is also what refuses [1,].
        if (!AtEnd() && Peek() == ']') {
            ++_pos;
            out = std::move(array);
            return true;
        }
        while (true) {
            SkipBlanks();
            SaveValue element;
            if (!ParseValue(element, depth)) return false;
            array._elements.push_back(std::move(element));
            SkipBlanks();
            if (AtEnd()) return Fail("unterminated array");
            if (Peek() == ',') {
                ++_pos;
                continue;
            }
            if (Peek() == ']') {
                ++_pos;
                out = std::move(array);
                return true;
            }
            return Fail("expected ',' or ']' in an array");
        }
    }

    bool ReadHex4(char32_t& value) {
        // Ensures that four characters remain before any is indexed. The cursor moves only after
        // all four prove to be hex digits, so an error points at the first of them.
        if (_pos + 4 > _text.size()) return Fail("short \\u escape");
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexValue(_text[_pos + static_cast<std::size_t>(i)]);
            if (digit < 0) return Fail("bad \\u escape");
            // Shifts in one hex digit at a time: 00e9 goes 0, 0, 14, 233.
            value = value * 16 + static_cast<char32_t>(digit);
        }
        _pos += 4;
        return true;
    }

    // Appends to out, so callers pass an empty string; after a failure it may hold a partial text.
    // Other than quotes, backslashes and control characters, bytes are copied as they stand, so
    // UTF-8 sequences pass through.
    bool ParseString(std::string& out) {
        ++_pos; // opening quote
        while (true) {
            if (AtEnd()) return Fail("unterminated string");
            const char c = Peek();
            if (c == '"') {
                ++_pos;
                return true;
            }
            // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed
            // and would be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return Fail("unescaped control character in a string");
            if (c != '\\') {
                out.push_back(c);
                ++_pos;
                continue;
            }
            ++_pos;
            if (AtEnd()) return Fail("unterminated escape");
            const char e = Peek();
            // Steps past the escape letter now, so that ReadHex4 starts on the first digit.
            ++_pos;
            switch (e) {
            case '"':
                out.push_back('"');
                break;
            case '\\':
                out.push_back('\\');
                break;
            case '/':
                out.push_back('/');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'u': {
                char32_t unit = 0;
                if (!ReadHex4(unit)) return false;
                if (unit >= 0xD800 && unit <= 0xDBFF && _text.substr(_pos, 2) == "\\u") {
                    const std::size_t rewind = _pos;
                    _pos += 2;
                    char32_t low = 0;
                    if (!ReadHex4(low)) return false;
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                        break;
                    }
                    _pos = rewind; // not a pair: the next escape stands on its own
                }
                // A lone surrogate has no UTF-8 form.
                AppendUtf8(out, (unit >= 0xD800 && unit <= 0xDFFF) ? char32_t{0xFFFD} : unit);
                break;
            }
            default:
                return Fail("unknown escape");
            }
        }
    }

    // Walks the JSON number grammar itself before converting, so the conversions below see only
    // well-formed text.
    bool ParseNumber(SaveValue& out) {
        const std::size_t start = _pos;
        if (Peek() == '-') ++_pos;
        if (AtEnd() || !IsDigit(Peek())) return Fail("bad number");
        if (Peek() == '0') {
            ++_pos;
            if (!AtEnd() && IsDigit(Peek())) return Fail("leading zero in a number");
        } else {
            while (!AtEnd() && IsDigit(Peek()))
                ++_pos;
        }
        // Decided by notation, not by value: 5.0 and 1e3 become doubles although they are whole.
        bool integer = true;
        if (!AtEnd() && Peek() == '.') {
            integer = false;
            ++_pos;
            if (AtEnd() || !IsDigit(Peek())) return Fail("bad fraction in a number");
            while (!AtEnd() && IsDigit(Peek()))
                ++_pos;
        }
        if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
            integer = false;
            ++_pos;
            if (!AtEnd() && (Peek() == '+' || Peek() == '-')) ++_pos;
            if (AtEnd() || !IsDigit(Peek())) return Fail("bad exponent in a number");
            while (!AtEnd() && IsDigit(Peek()))
                ++_pos;
        }
        const std::string_view text = _text.substr(start, _pos - start);
        if (integer) {
            std::int64_t value = 0;
            // The text is already known to be an integer, so the only possible failure is
            // overflow. The digits are then kept: 9223372036854775808 becomes a big integer
            // instead of losing precision as a double.
            const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
            if (result.ec == std::errc())
                out = SaveValue::FromInteger(value);
            else
                out = SaveValue::FromBigInteger(std::string(text));
            return true;
        }
        double value = 0;
        if (!SaveNumberText::TryParseDouble(text, value)) return Fail("bad number");
        out = SaveValue::FromDouble(value);
        return true;
    }

    std::string_view _text;
    std::size_t _pos = 0;
    std::string _error;
};

// Accepts any kind of value at the root, even a bare number. The error string is written only on
// failure.
bool SaveJsonReader::TryParse(std::string_view text, SaveValue& out, std::string& error) {
    Parser parser(text);
    SaveValue value;
    if (!parser.ParseDocument(value, false)) {
        error = parser.Error();
        return false;
    }
    out = std::move(value);
    return true;
}

// Stricter than TryParse about the root: the text [] parses there but fails here at offset 0.
bool SaveJsonReader::TryReadObject(std::string_view text, SaveValue& out, std::string& error) {
    Parser parser(text);
    SaveValue value;
    if (!parser.ParseDocument(value, true)) {
        error = parser.Error();
        return false;
    }
    out = std::move(value);
    return true;
}

} // namespace qv
