#pragma once
// One value of a composite text format ("{0}", "{1,5}", "{2:F1}"): a text or a number. Numbers
// are written in the device's culture, like every number shown inside a sentence.

#include <string>
#include <vector>

namespace qv {

class TextFormatValue {
public:
    TextFormatValue(std::string text) : _text(std::move(text)) {}
    TextFormatValue(const char* text) : _text(text ? text : "") {}
    TextFormatValue(int number) : _number(number), _isNumber(true), _isIntegral(true) {}
    TextFormatValue(long long number)
        : _number(static_cast<double>(number)), _isNumber(true), _isIntegral(true) {}
    TextFormatValue(float number) : _number(number), _isNumber(true) {}
    TextFormatValue(double number) : _number(number), _isNumber(true) {}

    // The value written with the format part of its placeholder (empty for none).
    std::string ToText(const std::string& format) const;

    // Fills "{index[,alignment][:format]}" placeholders; "{{" and "}}" are braces. A placeholder
    // without a value, or a malformed one, is logged and copied as it stands.
    static std::string Format(const std::string& format, const std::vector<TextFormatValue>& values);

private:
    std::string _text;
    double _number = 0;
    bool _isNumber = false;
    bool _isIntegral = false;
};

using TextFormatValues = std::vector<TextFormatValue>;

} // namespace qv
