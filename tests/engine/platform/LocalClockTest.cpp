/*
 * Tests the calendar arithmetic, the text format and the clock source behind LocalClock. Times are
 * int64 tick counts, zero at the start of year 1, that convert to and from CivilTime fields. The
 * calendar tests combine known values, a walk over every day and random round trips, then probe
 * bad fields and the two ends of the range. The source tests read LocalClock::now() with an
 * engine's own clock, without an engine, and under several time zones.
 */
#include "engine/platform/LocalClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <random>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/StartupConfig.h"

namespace engine {
namespace {

// One moment in both forms, with its weekday counted from Sunday = 0 and its day of the year from
// 1. 1 January 1970, a Thursday, has 4 and 1.
struct KnownTime {
    CivilTime civil;
    int64_t ticks;
    int dayOfWeek;
    int dayOfYear;
};

// Tick values computed independently (Python's datetime, which counts the same calendar).
const KnownTime kKnownTimes[] = {
    {{1, 1, 1, 0, 0, 0, 0}, 0, 1, 1},
    {{1970, 1, 1, 0, 0, 0, 0}, 621'355'968'000'000'000, 4, 1},
    {{2000, 2, 29, 12, 34, 56, 0}, 630'874'244'960'000'000, 2, 60},
    {{1900, 3, 1, 0, 0, 0, 0}, 599'317'056'000'000'000, 4, 60},
    {{1600, 2, 29, 23, 59, 59, 0}, 504'646'847'990'000'000, 2, 60},
    {{2024, 12, 31, 23, 59, 59, 0}, 638'712'863'990'000'000, 2, 366},
    {{2026, 12, 23, 0, 0, 0, 0}, 639'335'808'000'000'000, 3, 357},
    {{2026, 12, 23, 8, 5, 9, 1'234'567}, 639'336'099'091'234'567, 3, 357},
    {{9999, 12, 31, 23, 59, 59, 9'999'999}, 3'155'378'975'999'999'999, 5, 365},
};

TEST(LocalClockCalendar, KnownTimesConvertBothWays) {
    for (const KnownTime& known : kKnownTimes) {
        SCOPED_TRACE(known.ticks);
        EXPECT_EQ(ticksFromCivil(known.civil), known.ticks);
        EXPECT_EQ(civilFromTicks(known.ticks), known.civil);
        EXPECT_EQ(dayOfWeek(known.ticks), known.dayOfWeek);
        EXPECT_EQ(dayOfYear(known.ticks), known.dayOfYear);
    }
    // The table's last row is the final tick of year 9999, so it also pins the upper limit.
    EXPECT_EQ(kMaxTicks, kKnownTimes[std::size(kKnownTimes) - 1].ticks);
    EXPECT_EQ(LocalClock::unixEpochTicks(), 621'355'968'000'000'000);
}

// Covers the century rule from both sides: 1900 is divisible by 100 but not by 400 and is no leap
// year, while 2000 is one.
TEST(LocalClockCalendar, LeapYearsAndMonthLengths) {
    struct Case { int year; bool leap; };
    const Case cases[] = {{1, false}, {4, true}, {100, false}, {400, true}, {1600, true},
                          {1900, false}, {2000, true}, {2023, false}, {2024, true}, {9999, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(isLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(daysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
    }
    EXPECT_EQ(daysInMonth(2024, 1), 31);
    EXPECT_EQ(daysInMonth(2024, 4), 30);
    EXPECT_EQ(daysInMonth(2024, 12), 31);
    // Months outside 1 to 12 have length 0, so no day number can be valid in them.
    EXPECT_EQ(daysInMonth(2024, 0), 0);
    EXPECT_EQ(daysInMonth(2024, 13), 0);
}

// Walks every day of the calendar with a naive day counter, so an error anywhere in the
// days-from-civil arithmetic (century rules, era boundaries) shows up as a mismatch.
TEST(LocalClockCalendar, EveryDayFollowsItsPredecessor) {
    CivilTime expected{1, 1, 1, 0, 0, 0, 0};
    // 1 January of year 1 counts as a Monday, which is 1 when Sunday is 0.
    int expectedWeekday = 1;
    int expectedDayOfYear = 1;
    // Integer division drops the last day's time of day, leaving the index of the last day:
    // 3,652,058 with day 0 as the first.
    const int64_t lastDay = kMaxTicks / kTicksPerDay;
    for (int64_t day = 0; day <= lastDay; ++day) {
        const int64_t ticks = day * kTicksPerDay;
        const CivilTime actual = civilFromTicks(ticks);
        // One combined test per day and FAIL at the first mismatch: a single wrong rule would
        // otherwise be reported for millions of days.
        if (actual != expected || dayOfWeek(ticks) != expectedWeekday || dayOfYear(ticks) != expectedDayOfYear ||
            ticksFromCivil(expected) != ticks) {
            FAIL() << "day " << day << ": expected " << expected.year << "-" << expected.month << "-"
                   << expected.day << ", got " << actual.year << "-" << actual.month << "-" << actual.day;
        }
        expectedWeekday = (expectedWeekday + 1) % 7;
        ++expectedDayOfYear;
        // The counter carries by hand from day to month to year, and takes nothing but month
        // lengths from the code under test, which have their own test above.
        if (++expected.day > daysInMonth(expected.year, expected.month)) {
            expected.day = 1;
            if (++expected.month > 12) {
                expected.month = 1;
                ++expected.year;
                expectedDayOfYear = 1;
            }
        }
    }
    // The step after the last day carries into year 10000, which proves that the walk ended
    // exactly on 31 December 9999.
    EXPECT_EQ(expected.year, 10000);
}

TEST(LocalClockCalendar, RandomTicksRoundTrip) {
    // The fixed seed makes a failure repeat on the next run.
    std::mt19937_64 random(20261223);
    std::uniform_int_distribution<int64_t> anyTicks(kMinTicks, kMaxTicks);
    for (int i = 0; i < 100'000; ++i) {
        const int64_t ticks = anyTicks(random);
        ASSERT_EQ(ticksFromCivil(civilFromTicks(ticks)), ticks);
        // The text has no fraction, so the parsed value can only match the ticks cut down to a
        // whole second.
        const int64_t wholeSeconds = ticks - ticks % kTicksPerSecond;
        ASSERT_EQ(parseLocalDateTime(formatLocalDateTime(ticks)), wholeSeconds);
    }
}

// Each row breaks a single field, just outside its range where possible, such as hour 24 or
// 10,000,000 subsecond ticks, which would be a full second. Such input gives nullopt and is not
// carried over into the next field.
TEST(LocalClockCalendar, InvalidFieldsAreRejected) {
    const CivilTime invalid[] = {
        {0, 1, 1, 0, 0, 0, 0},       {10000, 1, 1, 0, 0, 0, 0},  {-1, 1, 1, 0, 0, 0, 0},
        {2024, 0, 1, 0, 0, 0, 0},    {2024, 13, 1, 0, 0, 0, 0},  {2024, 1, 0, 0, 0, 0, 0},
        {2024, 1, 32, 0, 0, 0, 0},   {2024, 4, 31, 0, 0, 0, 0},  {2024, 2, 30, 0, 0, 0, 0},
        {2023, 2, 29, 0, 0, 0, 0},   {1900, 2, 29, 0, 0, 0, 0},  {2024, 1, 1, 24, 0, 0, 0},
        {2024, 1, 1, -1, 0, 0, 0},   {2024, 1, 1, 0, 60, 0, 0},  {2024, 1, 1, 0, 0, 60, 0},
        {2024, 1, 1, 0, 0, 0, -1},   {2024, 1, 1, 0, 0, 0, 10'000'000},
    };
    for (const CivilTime& t : invalid) {
        EXPECT_EQ(ticksFromCivil(t), std::nullopt)
            << t.year << "-" << t.month << "-" << t.day << " " << t.hour << ":" << t.minute << ":" << t.second
            << " +" << t.subsecondTicks;
    }
}

// Formatting and field lookup accept every int64: values below zero act as the first tick and
// values above kMaxTicks as the last, even at the limits of the type.
TEST(LocalClockCalendar, OutOfRangeTicksClampToTheCalendarEnds) {
    const CivilTime first{1, 1, 1, 0, 0, 0, 0};
    const CivilTime last{9999, 12, 31, 23, 59, 59, 9'999'999};
    for (int64_t below : {int64_t{-1}, -kTicksPerDay, std::numeric_limits<int64_t>::min()}) {
        EXPECT_EQ(civilFromTicks(below), first);
        // The clamp must come before the division into days; a remainder of a negative number
        // would give a wrong weekday.
        EXPECT_EQ(dayOfWeek(below), 1);
        EXPECT_EQ(dayOfYear(below), 1);
        EXPECT_EQ(formatLocalDateTime(below), "0001-01-01T00:00:00");
    }
    for (int64_t above : {kMaxTicks + 1, std::numeric_limits<int64_t>::max()}) {
        EXPECT_EQ(civilFromTicks(above), last);
        EXPECT_EQ(dayOfWeek(above), 5);
        EXPECT_EQ(dayOfYear(above), 365);
        EXPECT_EQ(formatLocalDateTime(above), "9999-12-31T23:59:59");
    }
}

// Seconds are turned into whole ticks, cut towards zero, and the sum stays inside the calendar.
// 1.5 s is 15,000,000 ticks, and -0.00000015 s is -1.5 ticks, which moves the time back by one.
TEST(LocalClockCalendar, AdvanceTruncatesAndSaturates) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const int64_t start = 639'335'808'000'000'000;
    struct Case { int64_t ticks; double seconds; int64_t expected; };
    // NaN leaves the time as it is, while infinities and 1e300 land on the nearer end. The last
    // row shows that a start outside the range is clamped even when nothing is added.
    const Case cases[] = {
        {start, 1.5, start + 15'000'000},
        {start, -1.5, start - 15'000'000},
        {start, 86'400.0, start + kTicksPerDay},
        {start, 0.00000005, start},   // half a tick truncates away
        {start, -0.00000015, start - 1},
        {start, kNaN, start},
        {start, kInf, kMaxTicks},
        {start, -kInf, kMinTicks},
        {start, 1e300, kMaxTicks},
        {start, -1e300, kMinTicks},
        {kMaxTicks - 5, 1.0, kMaxTicks},
        {3, -1.0, kMinTicks},
        {-100, 0.0, kMinTicks},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(advanceTicks(c.ticks, c.seconds), c.expected) << c.ticks << " + " << c.seconds << " s";
    }
}

// The text must be exactly 19 characters with digits and separators in fixed places, and its
// fields must form a real date and time.
TEST(LocalClockText, ParsesOnlyTheExactFormat) {
    struct Case { std::string_view text; std::optional<int64_t> expected; };
    using namespace std::string_view_literals;
    // Several bad rows keep the right length, so a length check alone would pass them:
    // "2026-1-23T08:05:009" has its digits shifted, and "+026" has a sign that a lenient number
    // parser would take. The row with a NUL needs the sv suffix, since a plain literal would end
    // before it and be too short.
    const Case cases[] = {
        {"2026-12-23T08:05:09", 639'336'099'090'000'000},
        {"0001-01-01T00:00:00", 0},
        {"9999-12-31T23:59:59", kMaxTicks - 9'999'999},
        {"2000-02-29T12:34:56", 630'874'244'960'000'000},
        {"", std::nullopt},
        {"2026-12-23", std::nullopt},
        {"2026-12-23 08:05:09", std::nullopt},
        {"2026-12-23t08:05:09", std::nullopt},
        {"2026-12-23T08:05:09Z", std::nullopt},
        {"2026-12-23T08:05:09.5", std::nullopt},
        {" 2026-12-23T08:05:09", std::nullopt},
        {"2026-12-23T8:05:09", std::nullopt},
        {"2026-1-23T08:05:009", std::nullopt},
        {"+026-12-23T08:05:09", std::nullopt},
        {"2026/12/23T08:05:09", std::nullopt},
        {"2026-12-2aT08:05:09", std::nullopt},
        {"2026-12-23T08:05:0\0"sv, std::nullopt},
        {"0000-01-01T00:00:00", std::nullopt},
        {"2026-00-10T00:00:00", std::nullopt},
        {"2026-13-01T00:00:00", std::nullopt},
        {"2026-12-00T00:00:00", std::nullopt},
        {"2026-02-29T00:00:00", std::nullopt},
        {"2026-04-31T00:00:00", std::nullopt},
        {"2026-12-23T24:00:00", std::nullopt},
        {"2026-12-23T23:60:00", std::nullopt},
        {"2026-12-23T23:59:60", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseLocalDateTime(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(LocalClockText, FormatsZeroPaddedAndDropsTheFraction) {
    EXPECT_EQ(formatLocalDateTime(0), "0001-01-01T00:00:00");
    // The fraction 1,234,567 is cut off, not rounded, and single digits such as 8, 5 and 9 get a
    // leading zero.
    EXPECT_EQ(formatLocalDateTime(639'336'099'091'234'567), "2026-12-23T08:05:09");
    EXPECT_EQ(formatLocalDateTime(kMaxTicks), "9999-12-31T23:59:59");
}

class LocalClockSource : public ::testing::Test {
protected:
    // The system clock in UTC, brought to ticks: the time since 1970 is floored to 100 ns units
    // and moved by the epoch's tick count. It serves as the reference for the local clock.
    static int64_t utcNowTicks() {
        using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
        return kUnixEpochTicks +
               std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
};

TEST_F(LocalClockSource, TheRunningEnginesClockIsUsedAndClamped) {
    // The lambda holds a reference, so changing this variable moves the clock; it must outlive the
    // engine that calls it.
    int64_t fake = 639'335'808'000'000'000;
    StartupConfig config;
    config.clock = [&fake] { return fake; };
    auto world = std::make_unique<Engine>(config);
    EXPECT_EQ(LocalClock::now(), fake);
    fake += 3 * kTicksPerSecond;
    EXPECT_EQ(LocalClock::now(), fake);
    // A clock outside the calendar is clamped on reading, so callers of now() get a value between
    // kMinTicks and kMaxTicks.
    fake = -5;
    EXPECT_EQ(LocalClock::now(), kMinTicks);
    fake = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(LocalClock::now(), kMaxTicks);

    // The clock ends with its engine; an engine started without one reads the system clock.
    world.reset();
    // The zone of the test machine is unknown, but no offset reaches a whole day. The fake time
    // was left at the int64 maximum, so a clock that was still in use would be far outside this
    // margin.
    EXPECT_LT(std::abs(LocalClock::now() - utcNowTicks()), kTicksPerDay);
    world = std::make_unique<Engine>();
    EXPECT_LT(std::abs(LocalClock::now() - utcNowTicks()), kTicksPerDay);
}

TEST_F(LocalClockSource, AClockStartingAtAMomentMovesOnWithGameTime) {
    const int64_t start = 639'335'808'000'000'000;
    StartupConfig config;
    config.clock = StartupConfig::clockStartingAt(start);
    Engine world(config);
    EXPECT_EQ(LocalClock::now(), start);
    // Four frames of 0.25 s, a value that floats hold exactly, make one second without rounding.
    for (int i = 0; i < 4; ++i) world.runFrame(0.25f);
    EXPECT_EQ(LocalClock::now(), start + kTicksPerSecond);
}

// The local clock must apply the zone's offset with the right sign: POSIX "XST-05:30" is UTC+5:30.
TEST_F(LocalClockSource, SystemClockAppliesTheTimeZoneOffset) {
    const char* saved = std::getenv("TZ");
    // Copied before the first setenv, because the pointer from getenv may no longer be valid after
    // the variable changes.
    const std::string savedZone = saved ? saved : "";
    struct Zone { const char* tz; int64_t offsetMinutes; };
    for (const Zone zone : {Zone{"UTC0", 0}, Zone{"XST-05:30", 330}, Zone{"YST08", -480}}) {
        setenv("TZ", zone.tz, 1);
        // The C library reads TZ again here; without this call a conversion could go on using the
        // previous zone.
        tzset();
        const int64_t difference = LocalClock::now() - utcNowTicks();
        // The two clocks are read a moment apart, so the difference is rounded to the nearest
        // quarter hour. Adding 7 minutes away from zero before the truncating division does it:
        // about 330 becomes 337, 337 / 15 gives 22, and 22 * 15 is 330 again.
        const int64_t roundedMinutes = (difference + (difference >= 0 ? 1 : -1) * 7 * kTicksPerMinute) /
                                       (15 * kTicksPerMinute) * 15;
        EXPECT_EQ(roundedMinutes, zone.offsetMinutes) << zone.tz;
    }
    // TZ belongs to the whole process, so it is put back for later tests; a variable that was
    // unset is removed again and not left empty.
    if (saved) {
        setenv("TZ", savedZone.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
}  // namespace engine
