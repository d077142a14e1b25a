/*
 * Expands composite formats in one pass: Format copies literal characters and hands each
 * placeholder's number format to ToText of the value it indexes. ToText returns a text value
 * unchanged and writes a number in the current culture. ParseInt reads the index and alignment
 * parts.
 */
#include "ui/TextFormatValue.h"

#include <charconv>

#include "core/text/NumberCulture.h"
#include "core/text/StringUtils.h"
#include "platform/engine/basics/Log.h"

namespace qv {

std::string TextFormatValue::ToText(const std::string& format) const {
    if (!_isNumber) return _text;
    const NumberCulture& culture = NumberCulture::Current();
    // Integers are held as double, so without a format they are written with "0" and not in the
    // general form.
    if (format.empty() && _isIntegral) return StringUtils::FormatNumber(_number, "0", culture);
    return format.empty() ? StringUtils::ToGeneralString(_number, culture)
                          : StringUtils::FormatNumber(_number, format, culture);
}

namespace {

bool ParseInt(std::string_view text, int& value) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole remainder must be consumed, so " 12 " gives 12 but "1x" fails; a number too large
    // for int fails through ec.
    return ec == std::errc() && ptr == end;
}

} // namespace

std::string TextFormatValue::Format(const std::string& format, const std::vector<TextFormatValue>& values) {
    std::string result;
    result.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // A doubled brace yields one, so "{{0}}" becomes "{0}" and is not filled. A lone closing
        // brace is copied by the next branch.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            result += c;
            ++i;
            continue;
        }
        if (c != '{') {
            result += c;
            continue;
        }
        const std::size_t close = format.find('}', i);
        if (close == std::string::npos) {
            engine::Log::Warning("TextUniversal: unclosed placeholder in \"" + format + "\"");
            result.append(format, i, std::string::npos);
            break;
        }
        const std::string item = format.substr(i + 1, close - i - 1);
        // "{1,-5:F1}" splits into head "1,-5" and number format "F1". The comma is searched in the
        // head only, so one inside the number format does no harm.
        const std::size_t colon = item.find(':');
        const std::string head = item.substr(0, colon);
        const std::string numberFormat = colon == std::string::npos ? "" : item.substr(colon + 1);
        const std::size_t comma = head.find(',');
        int index = -1, alignment = 0;
        const bool valid =
            ParseInt(std::string_view(head).substr(0, comma), index) && index >= 0 &&
            (comma == std::string::npos || ParseInt(std::string_view(head).substr(comma + 1), alignment));
        if (!valid || index >= static_cast<int>(values.size())) {
            engine::Log::Warning("TextUniversal: placeholder {" + item + "} has no value in \"" + format +
                                 "\"");
            result.append(format, i, close - i + 1);
        } else {
            std::string text = values[static_cast<std::size_t>(index)].ToText(numberFormat);
            // Positive alignment pads on the left and negative on the right: "ab" with -5 gets
            // three trailing spaces. Longer text is not cut.
            const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
            if (text.size() < width) {
                if (alignment > 0)
                    text.insert(0, width - text.size(), ' ');
                else
                    text.append(width - text.size(), ' ');
            }
            result += text;
        }
        // The loop's increment steps past the closing brace; inserted text is not scanned for
        // placeholders.
        i = close;
    }
    return result;
}

} // namespace qv
