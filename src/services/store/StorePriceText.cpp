/*
 * Formats numbers as text and rewrites the decimal separator in a store's own price text. The
 * first two methods start from a number; WithDecimalPoint starts from text, cuts out the number,
 * decides whether its last separator marks decimals, and changes that one character at most.
 */
#include "services/store/StorePriceText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace qv {

std::string StorePriceText::Invariant(float value) {
    if (!std::isfinite(value)) return "0";
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the range up to result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0");
}

std::string StorePriceText::TwoDecimals(double value) {
    if (!std::isfinite(value)) value = 0;
    const bool negative = value < 0;
    // Rounding to whole cents first lets a carry reach the integer part: 1.999 becomes 200 cents
    // and prints "2.00". A value such as -0.001 becomes 0 cents and loses its minus sign below.
    const long long cents = std::llround(std::fabs(value) * 100.0);
    std::string fraction = std::to_string(cents % 100);
    if (fraction.size() < 2) fraction.insert(0, "0");
    return (negative && cents != 0 ? "-" : "") + std::to_string(cents / 100) + "." + fraction;
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number's value with `decimal` as the decimal separator and the other one ignored.
double ValueWith(const std::string& number, char decimal) {
    std::string plain;
    for (char c : number) {
        if (IsDigit(c)) plain += c;
        else if (c == decimal) plain += '.';
    }
    return std::strtod(plain.c_str(), nullptr);
}
} // namespace

std::string StorePriceText::WithDecimalPoint(const std::string& text, double price) {
    // The first run of digits and separators that holds a digit is the number.
    size_t begin = 0;
    while (begin < text.size() && !IsDigit(text[begin])) ++begin;
    if (begin == text.size()) return text;
    size_t end = begin;
    while (end < text.size() && (IsDigit(text[end]) || text[end] == ',' || text[end] == '.')) ++end;
    while (end > begin && !IsDigit(text[end - 1])) --end; // a trailing "." ends a sentence
    const std::string number = text.substr(begin, end - begin);

    const size_t last = number.find_last_of(",.");
    if (last == std::string::npos) return text;
    const char separator = number[last];
    const char other = separator == ',' ? '.' : ',';
    const size_t digitsAfter = number.size() - last - 1;
    // For "1,299" and a price of 1299, the comma as decimal gives 1.299 and ignoring it gives
    // 1299, which is nearer, so the comma is grouping. An exact tie also counts as grouping.
    bool isDecimal;
    if (number.find(other) != std::string::npos && number.find(other) < last) isDecimal = true;
    else if (number.find(separator) != last) isDecimal = false; // "1,299,000": all grouping
    else if (digitsAfter != 3) isDecimal = true;
    else isDecimal = std::fabs(ValueWith(number, separator) - price) < std::fabs(ValueWith(number, other) - price);
    if (!isDecimal || separator == '.') return text;

    std::string fixed = number;
    fixed[last] = '.';
    return text.substr(0, begin) + fixed + text.substr(end);
}

} // namespace qv
