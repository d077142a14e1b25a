/*
 * Conversion, arithmetic and text forms of a tick count. The constructors and From functions
 * reduce their input to ticks through the saturating helpers, and the operators stay inside the
 * same range. ToString splits the magnitude into days, hours, minutes, seconds and ticks, and
 * TryParse gathers those parts back, so it can read whatever ToString writes. Both work on
 * unsigned magnitudes because the most negative span has no positive counterpart in 64 signed
 * bits.
 */
#include "platform/engine/basics/TimeSpan.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

std::int64_t MulSaturated(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    // On overflow the operand signs alone tell which end the true product lies beyond.
    if (__builtin_mul_overflow(a, b, &result)) return ((a < 0) != (b < 0)) ? INT64_MIN : INT64_MAX;
    return result;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads at most maxDigits digits at pos; false when there is none or the number passes limit.
bool ReadNumber(std::string_view text, std::size_t& pos, int maxDigits, std::int64_t limit,
                std::int64_t& value) {
    // Fails without restoring pos, so a caller must give up on the text after a false result.
    std::size_t start = pos;
    value = 0;
    while (pos < text.size() && IsDigit(text[pos]) && static_cast<int>(pos - start) < maxDigits) {
        value = value * 10 + (text[pos] - '0');
        // Checking after each digit also keeps value small enough that the next multiplication
        // cannot overflow.
        if (value > limit) return false;
        ++pos;
    }
    // A further digit after the allowed count is an error, so "123" read with maxDigits 2 fails
    // instead of leaving the 3 behind.
    return pos > start && (pos >= text.size() || !IsDigit(text[pos]));
}

} // namespace

std::int64_t TimeSpan::AddTicksSaturated(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    // A sum overflows only when both operands have the same sign, so the sign of b is enough to
    // choose the end.
    if (__builtin_add_overflow(a, b, &result)) return b < 0 ? INT64_MIN : INT64_MAX;
    return result;
}

std::int64_t TimeSpan::TicksFromDouble(double value, double ticksPerUnit) {
    // Must come first: NaN fails both range comparisons below and would reach the integer cast,
    // which is undefined for it.
    if (std::isnan(value)) return 0;
    const double ticks = std::round(value * ticksPerUnit);
    // 2^63 is exactly representable; anything at or past it saturates.
    if (ticks >= 9223372036854775808.0) return INT64_MAX;
    if (ticks <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<std::int64_t>(ticks);
}

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Large day or hour counts can exceed 64 bits by themselves, so each product saturates before
    // it is added. Once the running total sits at an end, later parts of the opposite sign count
    // back from that end, so the order of the additions matters.
    std::int64_t total = MulSaturated(days, TicksPerDay);
    total = AddTicksSaturated(total, MulSaturated(hours, TicksPerHour));
    total = AddTicksSaturated(total, MulSaturated(minutes, TicksPerMinute));
    total = AddTicksSaturated(total, MulSaturated(seconds, TicksPerSecond));
    total = AddTicksSaturated(total, MulSaturated(milliseconds, TicksPerMillisecond));
    _ticks = total;
}

TimeSpan TimeSpan::FromDays(double days) {
    return TimeSpan(TicksFromDouble(days, TicksPerDay));
}
TimeSpan TimeSpan::FromHours(double hours) {
    return TimeSpan(TicksFromDouble(hours, TicksPerHour));
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return TimeSpan(TicksFromDouble(minutes, TicksPerMinute));
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan(TicksFromDouble(seconds, TicksPerSecond));
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return TimeSpan(TicksFromDouble(milliseconds, TicksPerMillisecond));
}

TimeSpan TimeSpan::Duration() const {
    return _ticks < 0 ? Negate() : *this;
}

TimeSpan TimeSpan::Negate() const {
    // The negation of INT64_MIN does not fit, so the result is one tick short of it.
    return TimeSpan(_ticks == INT64_MIN ? INT64_MAX : -_ticks);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return TimeSpan(AddTicksSaturated(_ticks, other._ticks));
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    // INT64_MIN cannot be negated for the addition below. Subtracting it from zero or more passes
    // the maximum and saturates; from a negative value the result fits, for example -1 gives
    // exactly INT64_MAX.
    if (other._ticks == INT64_MIN) return TimeSpan(_ticks >= 0 ? INT64_MAX : _ticks - other._ticks);
    return TimeSpan(AddTicksSaturated(_ticks, -other._ticks));
}

std::string TimeSpan::ToString() const {
    // Unsigned magnitude so that the most negative span prints without overflow.
    const std::uint64_t magnitude =
        _ticks < 0 ? 0 - static_cast<std::uint64_t>(_ticks) : static_cast<std::uint64_t>(_ticks);
    const std::uint64_t days = magnitude / TicksPerDay;
    const unsigned hours = static_cast<unsigned>(magnitude / TicksPerHour % 24);
    // Each unit is divided out whole and then reduced by the next larger one: 90 seconds give 1
    // minute, and 90 % 60 = 30 seconds.
    const unsigned minutes = static_cast<unsigned>(magnitude / TicksPerMinute % 60);
    const unsigned seconds = static_cast<unsigned>(magnitude / TicksPerSecond % 60);
    const unsigned fraction = static_cast<unsigned>(magnitude % TicksPerSecond);

    char buffer[64];
    int length = 0;
    if (_ticks < 0) buffer[length++] = '-';
    if (days > 0)
        length += std::snprintf(buffer + length, sizeof(buffer) - length, "%llu.",
                                static_cast<unsigned long long>(days));
    length +=
        std::snprintf(buffer + length, sizeof(buffer) - length, "%02u:%02u:%02u", hours, minutes, seconds);
    // The zero padding carries the place value: one millisecond is 10,000 ticks and prints as
    // ".0010000".
    if (fraction != 0) length += std::snprintf(buffer + length, sizeof(buffer) - length, ".%07u", fraction);
    return std::string(buffer, static_cast<std::size_t>(length));
}

bool TimeSpan::TryParse(std::string_view text, TimeSpan& out) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin]))
        ++begin;
    while (end > begin && IsSpace(text[end - 1]))
        --end;
    text = text.substr(begin, end - begin);

    std::size_t pos = 0;
    const bool negative = pos < text.size() && text[pos] == '-';
    if (negative) ++pos;

    // Magnitudes are gathered unsigned so that the most negative span parses too.
    const std::uint64_t limit = static_cast<std::uint64_t>(INT64_MAX) + (negative ? 1u : 0u);
    std::int64_t first = 0;
    // The first number may be days or hours; the character after it decides, so it is read with
    // the wider day limit.
    if (!ReadNumber(text, pos, 8, 10'675'199, first)) return false; // most days a span holds

    std::uint64_t magnitude = 0;
    // A number on its own means days: "3" is three days.
    if (pos == text.size()) {
        magnitude = static_cast<std::uint64_t>(first) * TicksPerDay;
    } else {
        std::int64_t days = 0;
        std::int64_t hours = first;
        if (text[pos] == '.') {
            days = first;
            ++pos;
            // Without a dot the first number was hours, so the hour rules are applied to it
            // afterwards. The position check counts its digits without the sign and rejects
            // "007:00", whose value alone would pass.
            if (!ReadNumber(text, pos, 2, 23, hours)) return false;
        } else if (first > 23 || pos - (negative ? 1 : 0) > 2) {
            return false;
        }
        // Minutes are required once hours are given, so "1.02" is rejected.
        if (pos >= text.size() || text[pos] != ':') return false;
        ++pos;
        std::int64_t minutes = 0;
        if (!ReadNumber(text, pos, 2, 59, minutes)) return false;
        std::int64_t seconds = 0;
        std::int64_t fraction = 0;
        if (pos < text.size()) {
            if (text[pos] != ':') return false;
            ++pos;
            if (!ReadNumber(text, pos, 2, 59, seconds)) return false;
            if (pos < text.size()) {
                if (text[pos] != '.') return false;
                ++pos;
                const std::size_t fractionStart = pos;
                if (!ReadNumber(text, pos, 7, 9'999'999, fraction)) return false;
                // Scales a short fraction up to ticks: "5" is one digit, so six multiplications
                // make it 5,000,000, half a second.
                for (std::size_t digits = pos - fractionStart; digits < 7; ++digits)
                    fraction *= 10;
            }
        }
        if (pos != text.size()) return false;
        // With days capped at 10,675,199 the sum stays well inside 64 unsigned bits, so the limit
        // test below sees the true value.
        magnitude = static_cast<std::uint64_t>(days) * TicksPerDay +
                    static_cast<std::uint64_t>(hours) * TicksPerHour +
                    static_cast<std::uint64_t>(minutes) * TicksPerMinute +
                    static_cast<std::uint64_t>(seconds) * TicksPerSecond +
                    static_cast<std::uint64_t>(fraction);
    }
    if (magnitude > limit) return false;
    // Reached only after every check has passed. For a magnitude of 2^63, the unsigned subtraction
    // yields the bit pattern of INT64_MIN.
    out =
        TimeSpan(negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude));
    return true;
}

} // namespace engine
