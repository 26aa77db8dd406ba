#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Local wall-clock time is counted in 100-nanosecond ticks since 0001-01-01 00:00:00 of the
// proleptic Gregorian calendar, years 1 to 9999 (the same count as .NET's DateTime.Ticks, which
// the saved record's timestamps use).
inline constexpr int64_t kTicksPerMillisecond = 10'000;
inline constexpr int64_t kTicksPerSecond = 1'000 * kTicksPerMillisecond;
inline constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

inline constexpr int64_t kMinTicks = 0;                        // 0001-01-01T00:00:00
inline constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01T00:00:00

struct CivilTime {
    int year = 1;
    int month = 1;   // 1..12
    int day = 1;     // 1..daysInMonth
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
    int32_t subsecondTicks = 0;  // 0..9'999'999

    bool operator==(const CivilTime&) const = default;
};

bool isLeapYear(int year);
/// 28..31, or 0 when month is not 1..12.
int daysInMonth(int year, int month);

/// nullopt when any field is outside its range or the date does not exist (Feb 29 of a common year).
std::optional<int64_t> ticksFromCivil(const CivilTime& time);

/// Ticks outside [kMinTicks, kMaxTicks] are clamped into it, so every input gives a real date.
int64_t clampTicks(int64_t ticks);
CivilTime civilFromTicks(int64_t ticks);
/// 0 = Sunday .. 6 = Saturday. Clamps like civilFromTicks.
int dayOfWeek(int64_t ticks);
/// 1..366. Clamps like civilFromTicks.
int dayOfYear(int64_t ticks);

/// Moves a time by a number of seconds, truncating toward zero to whole ticks and saturating at the
/// calendar's ends; a NaN offset leaves the time unchanged.
int64_t advanceTicks(int64_t ticks, double seconds);

/// Exactly "YYYY-MM-DDTHH:MM:SS" with a date that exists; anything else is nullopt.
std::optional<int64_t> parseLocalDateTime(std::string_view text);
/// "YYYY-MM-DDTHH:MM:SS"; the sub-second part is dropped and the ticks are clamped.
std::string formatLocalDateTime(int64_t ticks);

class Engine;

/// The local clock. It reads the source the running engine was started with (see
/// StartupConfig::clock), else the system clock in the machine's time zone. Safe to call from any
/// thread.
class LocalClock {
public:
    using Source = std::function<int64_t()>;

    /// The current local time, clamped into [kMinTicks, kMaxTicks].
    static int64_t now();

    static int64_t systemNow();

    /// The machine's offset of local time from UTC in ticks (positive east of Greenwich) at a UTC
    /// instant, from its time-zone rules; 0 when it has no usable zone. Clamps like civilFromTicks.
    static int64_t utcOffsetAtUtc(int64_t utcTicks);
    /// The offset in force at a local wall-clock time. A time that a clock change repeats takes the
    /// earlier of its two offsets; a time that a change skips takes the offset from before it.
    static int64_t utcOffsetAtLocal(int64_t localTicks);
    static constexpr int64_t unixEpochTicks() { return kUnixEpochTicks; }

private:
    friend class Engine;  // installs its configured source for as long as it runs
    /// An empty source restores the system clock.
    static void setSource(Source source);
};

}  // namespace engine
