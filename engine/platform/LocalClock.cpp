/*
 * Converts between tick counts and calendar fields, and reads local time from an installed source
 * or the system clock. A conversion splits a count into whole days and a time of day, and takes
 * the days through a Unix-epoch day number, where the civil-date arithmetic runs. Functions that
 * take ticks clamp them first, which keeps the later arithmetic in range; those that take fields
 * or text answer bad input with nullopt. The source is shared state behind a mutex. The offset
 * functions ask the system's zone rules and do not consult the source.
 */
#include "engine/platform/LocalClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <mutex>

namespace engine {
namespace {

constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;
// Days from 0001-01-01 to 1970-01-01, the origin of the days-from-civil algorithm below.
constexpr int64_t kUnixEpochDays = kUnixEpochTicks / kTicksPerDay;

// Howard Hinnant's days_from_civil: days since 1970-01-01 for a valid proleptic Gregorian date.
int64_t daysSinceUnixEpoch(int year, int month, int day) {
    // Years are counted from March, which puts the leap day at the very end: January and February
    // belong to the year before.
    const int64_t y = year - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t shiftedMonth = month > 2 ? month - 3 : month + 9;  // March = 0
    // (153 * m + 2) / 5 is the number of days before shifted month m: 0 for March, 31 for April,
    // 61 for May.
    const int64_t dayOfShiftedYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfShiftedYear;
    // An era is 400 years or 146097 days. 1970-01-01 has era 4 and day of era 135080, and 4 *
    // 146097 + 135080 = 719468, so it comes out as day 0.
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    int year;
    int month;
    int day;
};

// Howard Hinnant's civil_from_days, the inverse of daysSinceUnixEpoch.
CivilDate civilFromUnixDays(int64_t days) {
    const int64_t z = days + 719468;
    // Rounds down for a negative z, where plain division would round toward zero. Clamped ticks
    // give a z of at least 306, the value for 0001-01-01.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    // Takes the leap days out before dividing by 365. The era's last day, 146096, gives (146096 -
    // 100 + 4 - 1) / 365 = 399, where a plain division would give 400, a year of the next era.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfShiftedYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula: day 30 gives 152 / 153 = 0, still March, and day 31 gives 157 /
    // 153 = 1, April.
    const int64_t shiftedMonth = (5 * dayOfShiftedYear + 2) / 153;
    const int day = static_cast<int>(dayOfShiftedYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

bool inRange(int value, int low, int high) { return value >= low && value <= high; }

// Refuses a leap second (23:59:60), because a tick day always has 86400 seconds.
bool isValidCivil(const CivilTime& t) {
    return inRange(t.year, kMinYear, kMaxYear) && inRange(t.month, 1, 12) &&
           inRange(t.day, 1, daysInMonth(t.year, t.month)) && inRange(t.hour, 0, 23) &&
           inRange(t.minute, 0, 59) && inRange(t.second, 0, 59) && t.subsecondTicks >= 0 &&
           t.subsecondTicks < kTicksPerSecond;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads `count` digits at `pos`; the caller has already checked that they are digits.
int readNumber(std::string_view text, size_t pos, size_t count) {
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

void appendPadded(std::string& out, int value, int width) {
    std::string digits = std::to_string(value);
    // The comparison guards the unsigned subtraction, which would wrap to a huge count for a value
    // wider than the field. Such a value is written whole, not cut.
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
}

std::mutex sourceMutex;
// Null means the system clock. Shared ownership keeps a source alive for a now() call that is
// still running it after setSource has replaced it.
std::shared_ptr<const LocalClock::Source> installedSource;

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (!inRange(month, 1, 12)) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<int64_t> ticksFromCivil(const CivilTime& t) {
    if (!isValidCivil(t)) return std::nullopt;
    const int64_t days = daysSinceUnixEpoch(t.year, t.month, t.day) + kUnixEpochDays;
    return days * kTicksPerDay + t.hour * kTicksPerHour + t.minute * kTicksPerMinute +
           t.second * kTicksPerSecond + t.subsecondTicks;
}

int64_t clampTicks(int64_t ticks) { return std::clamp(ticks, kMinTicks, kMaxTicks); }

CivilTime civilFromTicks(int64_t ticks) {
    ticks = clampTicks(ticks);
    // The clamp leaves no negative count, so quotient and remainder are the day and the time
    // within it. 1,296,000,000,000 ticks are day 1 and half a day: 0001-01-02T12:00:00.
    const int64_t days = ticks / kTicksPerDay;
    const int64_t timeOfDay = ticks % kTicksPerDay;
    const CivilDate date = civilFromUnixDays(days - kUnixEpochDays);
    return CivilTime{
        .year = date.year,
        .month = date.month,
        .day = date.day,
        .hour = static_cast<int>(timeOfDay / kTicksPerHour),
        .minute = static_cast<int>(timeOfDay % kTicksPerHour / kTicksPerMinute),
        .second = static_cast<int>(timeOfDay % kTicksPerMinute / kTicksPerSecond),
        .subsecondTicks = static_cast<int32_t>(timeOfDay % kTicksPerSecond),
    };
}

int dayOfWeek(int64_t ticks) {
    // 0001-01-01 was a Monday.
    return static_cast<int>((clampTicks(ticks) / kTicksPerDay + 1) % 7);
}

int dayOfYear(int64_t ticks) {
    const int year = civilFromTicks(ticks).year;
    const int64_t yearStartDays = daysSinceUnixEpoch(year, 1, 1) + kUnixEpochDays;
    return static_cast<int>(clampTicks(ticks) / kTicksPerDay - yearStartDays + 1);
}

int64_t advanceTicks(int64_t ticks, double seconds) {
    ticks = clampTicks(ticks);
    const double offset = seconds * static_cast<double>(kTicksPerSecond);
    // Must come before the range tests: both comparisons are false for NaN, which would then reach
    // the integer cast, where its result is undefined. Infinities are caught by the range tests.
    if (std::isnan(offset)) return ticks;
    // Any offset beyond the whole calendar saturates; the rest fits int64 without overflow.
    if (offset > static_cast<double>(kMaxTicks)) return kMaxTicks;
    if (offset < -static_cast<double>(kMaxTicks)) return kMinTicks;
    // The sum is at most about twice kMaxTicks, 6.31e18, below the int64 limit of about 9.22e18.
    return clampTicks(ticks + static_cast<int64_t>(offset));
}

std::optional<int64_t> parseLocalDateTime(std::string_view text) {
    constexpr std::string_view kPattern = "dddd-dd-ddTdd:dd:dd";
    // The length and every character are checked before readNumber runs, as it checks neither.
    // Digits alone do not make a date: year 0000 or 2023-02-29 passes here and is refused by
    // ticksFromCivil.
    if (text.size() != kPattern.size()) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool matches = kPattern[i] == 'd' ? isDigit(text[i]) : text[i] == kPattern[i];
        if (!matches) return std::nullopt;
    }
    return ticksFromCivil(CivilTime{
        .year = readNumber(text, 0, 4),
        .month = readNumber(text, 5, 2),
        .day = readNumber(text, 8, 2),
        .hour = readNumber(text, 11, 2),
        .minute = readNumber(text, 14, 2),
        .second = readNumber(text, 17, 2),
        .subsecondTicks = 0,
    });
}

std::string formatLocalDateTime(int64_t ticks) {
    const CivilTime t = civilFromTicks(ticks);
    std::string out;
    out.reserve(19);
    appendPadded(out, t.year, 4);
    out += '-';
    appendPadded(out, t.month, 2);
    out += '-';
    appendPadded(out, t.day, 2);
    out += 'T';
    appendPadded(out, t.hour, 2);
    out += ':';
    appendPadded(out, t.minute, 2);
    out += ':';
    appendPadded(out, t.second, 2);
    return out;
}

int64_t LocalClock::now() {
    std::shared_ptr<const Source> source;
    {
        std::lock_guard lock(sourceMutex);
        source = installedSource;
    }
    // Called outside the lock so a slow source never holds up another thread replacing it.
    return clampTicks(source ? (*source)() : systemNow());
}

void LocalClock::setSource(Source source) {
    // Allocates before the lock is taken. An empty function becomes a null pointer, not a wrapped
    // empty one, because now() tests only the pointer and calling an empty std::function throws.
    auto installed = source ? std::make_shared<const Source>(std::move(source)) : nullptr;
    std::lock_guard lock(sourceMutex);
    installedSource = std::move(installed);
}

int64_t LocalClock::systemNow() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    const auto sinceEpoch = std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    // localtime_r takes whole seconds, so this value serves only to find the offset. The result is
    // built from sinceEpoch, which keeps the sub-second ticks.
    const auto wholeSeconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    const std::time_t utcSeconds = static_cast<std::time_t>(wholeSeconds.count());
    std::tm local{};
    // Without a usable time zone the clock reads UTC rather than failing.
    const int64_t offsetSeconds = localtime_r(&utcSeconds, &local) != nullptr ? local.tm_gmtoff : 0;
    return clampTicks(kUnixEpochTicks + sinceEpoch.count() + offsetSeconds * kTicksPerSecond);
}

int64_t LocalClock::utcOffsetAtUtc(int64_t utcTicks) {
    const int64_t sinceEpoch = clampTicks(utcTicks) - kUnixEpochTicks;
    int64_t seconds = sinceEpoch / kTicksPerSecond;
    // Division rounds toward zero, which is a second too late before 1970: one tick before the
    // epoch gives 0 with remainder -1, and belongs to second -1.
    if (sinceEpoch % kTicksPerSecond < 0) --seconds;  // the second that holds the instant
    const std::time_t utcSeconds = static_cast<std::time_t>(seconds);
    std::tm local{};
    return localtime_r(&utcSeconds, &local) != nullptr ? local.tm_gmtoff * kTicksPerSecond : 0;
}

int64_t LocalClock::utcOffsetAtLocal(int64_t localTicks) {
    localTicks = clampTicks(localTicks);
    // No zone changes its offset twice within two days, and no offset exceeds a day, so the offsets
    // a day either side are the only candidates; one fits when the instant it gives keeps it.
    const int64_t before = utcOffsetAtUtc(localTicks - kTicksPerDay);
    const int64_t after = utcOffsetAtUtc(localTicks + kTicksPerDay);
    // Say the offset goes from +1 h to +2 h at 02:00 local. For the skipped 02:30, +1 h gives
    // 01:30 UTC, where +2 h holds, and +2 h gives 00:30 UTC, where +1 h holds; neither fits, so
    // the last line returns +1 h. When +2 h goes back to +1 h at 03:00, 02:30 happens twice and
    // both fit; testing the earlier offset first picks +2 h.
    if (utcOffsetAtUtc(localTicks - before) == before) return before;
    if (utcOffsetAtUtc(localTicks - after) == after) return after;
    return before;
}

}  // namespace engine
