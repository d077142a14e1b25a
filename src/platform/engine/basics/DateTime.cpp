/*
 * Converts between a tick count and calendar fields, and builds date arithmetic, zone conversion
 * and ISO text on that one number. DateToTicks and DateParts are inverses and hold the calendar
 * rules; the rest goes through them or works on the ticks directly. The tick constructor clamps,
 * so arithmetic may hand it a sum outside the calendar. The C library gives zone offsets per UTC
 * moment, so a local time is turned into UTC by trial. Parsing checks the wall time first and
 * applies the zone last.
 */
#include "platform/engine/basics/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/engine/basics/Log.h"

namespace engine {

namespace {

// Entry m - 1 holds the days before month m, and the thirteenth entry is the year's length. That
// last entry lets December's length be found by subtraction and stops the month search in
// DateParts.
constexpr int DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// 400 years hold 97 leap days: 400 * 365 + 97 = 146,097. A plain century holds 24, so four of them
// fall one day short of the full cycle, which DateParts has to correct for.
constexpr std::int64_t DaysPer400Years = 146'097;
constexpr std::int64_t DaysPer100Years = 36'524;
constexpr std::int64_t DaysPer4Years = 1'461;

std::int64_t Clamp(std::int64_t ticks) {
    if (ticks < 0) return 0;
    if (ticks > DateTime::MaxTicks) return DateTime::MaxTicks;
    return ticks;
}

// Rounds towards minus infinity where C++ division rounds towards zero. One tick before 1970 is
// therefore in second -1, not in second 0. The divisor must not be zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// The year and month must already be valid, since the month indexes the table unchecked. For
// 2000-03-01, y is 1999: 729,635 + 499 - 19 + 4 days for the full years, plus 60 for January and
// February, gives day 730,179 counted from zero.
std::int64_t DateToTicks(int year, int month, int day) {
    const int* days = DateTime::IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    const std::int64_t y = year - 1;
    const std::int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

// Local time minus UTC, in ticks, at the given UTC moment, as the C library's zone rules say.
std::int64_t LocalOffsetAtUtc(std::int64_t utcTicks) {
    const std::time_t seconds =
        static_cast<std::time_t>(FloorDiv(utcTicks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond));
    std::tm local{};
    // A moment the C library can't convert gets offset 0, so local time then equals UTC.
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Exactly count digits at pos.
bool ReadFixed(std::string_view text, std::size_t& pos, int count, int& value) {
    // The length is tested before any character is read. On failure pos stays where it was, but
    // value may hold the digits read so far.
    if (pos + static_cast<std::size_t>(count) > text.size()) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + static_cast<std::size_t>(i)];
        if (!IsDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    pos += static_cast<std::size_t>(count);
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(Clamp(ticks)), _kind(kind) {}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind) {
    // TryCreate writes to its output only on success, so the failure branch has to set both fields
    // itself.
    if (!TryCreate(year, month, day, hour, minute, second, millisecond, kind, *this)) {
        char message[128];
        std::snprintf(message, sizeof(message), "DateTime: invalid date or time %d-%d-%d %d:%d:%d.%d", year,
                      month, day, hour, minute, second, millisecond);
        Log::Error(message);
        _ticks = 0;
        _kind = kind;
    }
}

bool DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second, int millisecond,
                         DateTimeKind kind, DateTime& out) {
    // A zero here covers a bad year as well as a bad month, and must be caught before DateToTicks
    // uses the month as an index.
    const int daysInMonth = DaysInMonth(year, month);
    if (daysInMonth == 0 || day < 1 || day > daysInMonth) return false;
    // Second 60 is refused too, so a leap second can't be represented.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
    if (millisecond < 0 || millisecond > 999) return false;
    out._ticks = DateToTicks(year, month, day) + hour * TimeSpan::TicksPerHour +
                 minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                 millisecond * TimeSpan::TicksPerMillisecond;
    out._kind = kind;
    return true;
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    // Beyond about ±3e11 s the tick product would overflow; those are outside the calendar anyway.
    constexpr std::int64_t limit = DateTime::MaxTicks / TimeSpan::TicksPerSecond;
    if (seconds > limit) return DateTime(MaxTicks, DateTimeKind::Utc);
    if (seconds < -limit) return DateTime(0, DateTimeKind::Utc);
    // Within the limits the sum fits in 64 bits but may still lie outside the calendar; the
    // constructor clamps it.
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixSeconds() const {
    return FloorDiv(_ticks - UnixEpochTicks, TimeSpan::TicksPerSecond);
}

DateTime DateTime::UtcNow() {
    using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto sinceEpoch =
        std::chrono::duration_cast<TickDuration>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(UnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
    return Now().Date();
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    const int* days = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    return days[month] - days[month - 1];
}

void DateTime::DateParts(int& year, int& month, int& day) const {
    // Peels off 400-, 100-, 4- and 1-year blocks in turn. For 2000-12-31, day 730,484 leaves
    // 146,096 after four 400-year blocks. The century quotient is then 4 and is cut to 3, leaving
    // 36,524; after 24 leap cycles 1,460 remain, whose year quotient 4 is also cut to 3. That
    // gives 1600 + 300 + 96 + 3 + 1 = 2000 with day index 365.
    std::int64_t n = _ticks / TimeSpan::TicksPerDay;
    const std::int64_t y400 = n / DaysPer400Years;
    n -= y400 * DaysPer400Years;
    std::int64_t y100 = n / DaysPer100Years;
    if (y100 == 4) y100 = 3; // the last day of a 400-year cycle
    n -= y100 * DaysPer100Years;
    const std::int64_t y4 = n / DaysPer4Years;
    n -= y4 * DaysPer4Years;
    std::int64_t y1 = n / 365;
    if (y1 == 4) y1 = 3; // the last day of a leap cycle
    n -= y1 * 365;
    year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    const int* days = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    int m = 1;
    // n is below the year's length, so the search ends at month 12 at the latest. Index 365 in a
    // leap year passes 335 and stops at 366, giving December 31.
    while (n >= days[m])
        ++m;
    month = m;
    day = static_cast<int>(n - days[m - 1] + 1);
}

int DateTime::Year() const {
    int y = 0, m = 0, d = 0;
    DateParts(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y = 0, m = 0, d = 0;
    DateParts(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y = 0, m = 0, d = 0;
    DateParts(y, m, d);
    return d;
}

engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    int y = 0, m = 0, d = 0;
    DateParts(y, m, d);
    const int* days = IsLeapYear(y) ? DaysToMonth366 : DaysToMonth365;
    return days[m - 1] + d;
}

DateTime DateTime::Date() const {
    return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, _kind);
}

DateTime DateTime::Add(TimeSpan span) const {
    return AddTicks(span.Ticks());
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // The sum saturates at the 64-bit limits first, so a huge span can't wrap round to a plausible
    // date before the constructor clamps it.
    return DateTime(TimeSpan::AddTicksSaturated(_ticks, ticks), _kind);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return AddTicks(TimeSpan::TicksFromDouble(milliseconds, TimeSpan::TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double seconds) const {
    return AddTicks(TimeSpan::TicksFromDouble(seconds, TimeSpan::TicksPerSecond));
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddTicks(TimeSpan::TicksFromDouble(minutes, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddHours(double hours) const {
    return AddTicks(TimeSpan::TicksFromDouble(hours, TimeSpan::TicksPerHour));
}
DateTime DateTime::AddDays(double days) const {
    return AddTicks(TimeSpan::TicksFromDouble(days, TimeSpan::TicksPerDay));
}

DateTime DateTime::AddMonths(int months) const {
    int y = 0, m = 0, d = 0;
    DateParts(y, m, d);
    // Counts months from year 0 in 64 bits, so a large argument can't overflow. January of year 1
    // is 12 and January of year 10000 is 120,000, the two bounds below. For 2024-01-31 plus one
    // month the total is 24,289, which is year 2024, remainder 1, so February, and the day drops
    // to 29.
    const std::int64_t total = static_cast<std::int64_t>(y) * 12 + (m - 1) + months;
    if (total < 12) return DateTime(0, _kind);
    if (total >= 10000 * 12) return DateTime(MaxTicks, _kind);
    const int year = static_cast<int>(total / 12);
    const int month = static_cast<int>(total % 12) + 1;
    const int day = d < DaysInMonth(year, month) ? d : DaysInMonth(year, month);
    return DateTime(DateToTicks(year, month, day) + _ticks % TimeSpan::TicksPerDay, _kind);
}

DateTime DateTime::AddYears(int years) const {
    const std::int64_t months = static_cast<std::int64_t>(years) * 12;
    // These bounds keep the month count within int for the cast below. Anything past them would
    // leave the calendar from whatever date it started.
    if (months > 12 * 10000) return DateTime(MaxTicks, _kind);
    if (months < -12 * 10000) return DateTime(0, _kind);
    return AddMonths(static_cast<int>(months));
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    return DateTime(TimeSpan::AddTicksSaturated(_ticks, LocalOffsetAtUtc(_ticks)), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    // The offset is known per UTC moment; guess with the wall time read as UTC, then check the
    // offset at the moment found (they differ only next to a daylight-saving change).
    const std::int64_t first = LocalOffsetAtUtc(_ticks);
    std::int64_t utc = _ticks - first;
    const std::int64_t second = LocalOffsetAtUtc(utc);
    // Take a zone that goes from +1 to +2 at 01:00 UTC and a wall time of 01:30. Read as UTC it
    // gets +2, giving 23:30 the day before, where the offset is +1. The second offset corrects the
    // result to 00:30.
    if (second != first) utc = _ticks - second;
    return DateTime(utc, DateTimeKind::Utc);
}

TimeSpan DateTime::UtcOffset() const {
    if (_kind == DateTimeKind::Utc) return TimeSpan(LocalOffsetAtUtc(_ticks));
    const std::int64_t first = LocalOffsetAtUtc(_ticks);
    // Uses the same two lookups as ToUniversalTime, so the offset printed for a local time matches
    // the one used to convert it.
    const std::int64_t second = LocalOffsetAtUtc(_ticks - first);
    return TimeSpan(second);
}

std::string DateTime::ToIsoString() const {
    int y = 0, m = 0, d = 0;
    DateParts(y, m, d);
    char buffer[48];
    int length = std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02dT%02d:%02d:%02d", y, m, d, Hour(),
                               Minute(), Second());
    int fraction = static_cast<int>(_ticks % TimeSpan::TicksPerSecond);
    if (fraction != 0) {
        // Seven digits are one tick each. 50,000 ticks lose four zeros and become 5 with three
        // digits left, which the padded format prints as ".005".
        int digits = 7;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        length += std::snprintf(buffer + length, sizeof(buffer) - length, ".%0*d", digits, fraction);
    }
    if (_kind == DateTimeKind::Utc) {
        buffer[length++] = 'Z';
    } else if (_kind == DateTimeKind::Local) {
        const std::int64_t offsetMinutes = UtcOffset().Ticks() / TimeSpan::TicksPerMinute;
        // The sign is split off so that hours and minutes both print as positive: -90 minutes
        // gives "-01:30".
        const std::int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        length += std::snprintf(buffer + length, sizeof(buffer) - length, "%c%02d:%02d",
                                offsetMinutes < 0 ? '-' : '+', static_cast<int>(magnitude / 60),
                                static_cast<int>(magnitude % 60));
    }
    // The length is passed explicitly because the 'Z' has overwritten the terminating zero.
    return std::string(buffer, static_cast<std::size_t>(length));
}

bool DateTime::TryParseIso(std::string_view text, DateTime& out) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadFixed(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadFixed(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !ReadFixed(text, pos, 2, day) || !Expect(text, pos, 'T') ||
        !ReadFixed(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadFixed(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !ReadFixed(text, pos, 2, second))
        return false;
    DateTime wall;
    // The fraction is kept apart and added later because TryCreate takes nothing finer than
    // milliseconds.
    if (!TryCreate(year, month, day, hour, minute, second, 0, DateTimeKind::Unspecified, wall)) return false;

    std::int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && IsDigit(text[pos]) && digits < 7) {
            fraction = fraction * 10 + (text[pos] - '0');
            ++pos;
            ++digits;
        }
        // A dot without digits fails, and so does an eighth digit, rather than being rounded away.
        if (digits == 0 || (pos < text.size() && IsDigit(text[pos]))) return false;
        // Scales to ticks: ".5" is read as 5 and becomes 5,000,000.
        for (; digits < 7; ++digits)
            fraction *= 10;
    }
    const std::int64_t wallTicks = wall._ticks + fraction;

    if (pos == text.size()) {
        out = DateTime(wallTicks, DateTimeKind::Unspecified);
        return true;
    }
    if (text[pos] == 'Z') {
        if (pos + 1 != text.size()) return false;
        out = DateTime(wallTicks, DateTimeKind::Utc);
        return true;
    }
    if (text[pos] != '+' && text[pos] != '-') return false;
    const bool negative = text[pos] == '-';
    ++pos;
    int offsetHours = 0, offsetMinutes = 0;
    if (!ReadFixed(text, pos, 2, offsetHours) || offsetHours > 23) return false;
    if (pos < text.size()) {
        // The colon is optional but must be followed by two digits, so "+02:" fails.
        if (text[pos] == ':') ++pos;
        if (!ReadFixed(text, pos, 2, offsetMinutes) || offsetMinutes > 59) return false;
    }
    if (pos != text.size()) return false;
    std::int64_t offset = offsetHours * TimeSpan::TicksPerHour + offsetMinutes * TimeSpan::TicksPerMinute;
    if (negative) offset = -offset;
    // The offset is local minus UTC, so it is subtracted: 12:00+02:00 is 10:00 UTC. The result is
    // shown in this machine's zone, not the one in the text.
    out = DateTime(wallTicks - offset, DateTimeKind::Utc).ToLocalTime();
    return true;
}

void DateTime::RefreshLocalTimeZone() {
    // localtime_r isn't required to notice a changed TZ by itself, so the zone rules are reloaded
    // explicitly.
    tzset();
}

} // namespace engine
