/*
 * Pins how single values are turned into document text and back: floats, integers, bools and
 * dates. Most tests are tables of text and value pairs run through a loop, and the failure message
 * names the text at fault. The float and date tables for writing go both ways, while the reading
 * tables add other accepted spellings and lists of refused ones. A refused text gives an empty
 * optional, not a default value. Date cases that involve local time set the process's time zone
 * first, since both the written offset and the converted hour depend on it.
 */
#include "game/save/XmlValueForms.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "engine/platform/LocalClock.h"
#include "tests/game/save/SaveTestSupport.h"

namespace quenvale {
namespace {

using save_test::ScopedTimeZone;

// Floats are compared by their bits because == treats 0 and -0 as equal and NaN as unequal to
// itself, so it would miss a lost sign and fail on a correct NaN.
uint32_t bitsOf(float value) { return std::bit_cast<uint32_t>(value); }

// The date must exist in the calendar, as the optional is dereferenced unchecked. The last
// argument counts units of 100 ns, so 5'000'000 is half a second.
int64_t at(int year, int month, int day, int hour, int minute, int second, int32_t subsecondTicks = 0) {
    return *engine::ticksFromCivil({year, month, day, hour, minute, second, subsecondTicks});
}

TEST(XmlValueForms, FloatsAreWrittenShortestAndReadBackBitForBit) {
    struct Case {
        float value;
        const char* text;
    };
    // Shortest means the fewest digits that still read back to the same float. 123456789 is stored
    // as 123456792, yet 12345679 followed by a zero is enough to identify it, hence "123456790".
    const Case cases[] = {
        {20.0f, "20"},
        {1.1f, "1.1"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {-2.5f, "-2.5"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {16777216.0f, "16777216"},
        {123456789.0f, "123456790"},
        {1e-5f, "0.00001"},  // lowest plain exponent
        {1e-6f, "1E-06"},
        {1e-7f, "1E-07"},
        {1e14f, "100000000000000"},  // highest plain exponent
        {1e15f, "1E+15"},
        {3.4028235e38f, "3.4028235E+38"},
        {std::numeric_limits<float>::min(), "1.1754944E-38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {std::numeric_limits<float>::infinity(), "INF"},
        {-std::numeric_limits<float>::infinity(), "-INF"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XmlValueForms::Format(c.value), c.text);
        const std::optional<float> read = XmlValueForms::ParseFloat(c.text);
        // Stops the test before an empty optional is dereferenced on the next line.
        ASSERT_TRUE(read.has_value()) << c.text;
        EXPECT_EQ(bitsOf(*read), bitsOf(c.value)) << c.text;
    }
}

TEST(XmlValueForms, FloatReadingTakesOtherDecimalFormsAndRefusesTheRest) {
    struct Accepted {
        const char* text;
        float value;
    };
    // Surrounding whitespace, a leading plus, trailing zeros and a bare point on either side of
    // the digits are all accepted, though the writer's own table contains none of them.
    const Accepted accepted[] = {
        {"1.10", 1.1f},  {" 20 \r\n", 20.0f}, {"+1", 1.0f},    {"2E1", 20.0f},
        {"2e+01", 20.0f}, {".5", 0.5f},        {"5.", 5.0f},     {"-0.0", -0.0f},
        {"0e-99", 0.0f},  {"\tINF\n", std::numeric_limits<float>::infinity()},
        // Too small for a float: the nearest one, sign kept.
        {"1e-50", 0.0f},  {"-1e-50", -0.0f}, {"1e-400", 0.0f}, {"0.0000000000000000000000000000000000000000000001", 0.0f},
        {"1e-45", std::numeric_limits<float>::denorm_min()}, {"1.2e-45", std::numeric_limits<float>::denorm_min()},
    };
    for (const Accepted& a : accepted) {
        const std::optional<float> read = XmlValueForms::ParseFloat(a.text);
        ASSERT_TRUE(read.has_value()) << a.text;
        EXPECT_EQ(bitsOf(*read), bitsOf(a.value)) << a.text;
    }
    // Too large is treated differently from too small: 1e39 is refused, while 1e-50 above becomes
    // 0. The special values are matched by exact spelling, so "INF" is read but "inf" and
    // "Infinity" are not.
    for (const char* refused : {"", " ", "abc", "1,5", "1e39", "-1e39", "1e400", "inf", "Infinity", "nan", "-NaN",
                                "0x1p3", "1e", "e5", ".", "+-1", "1.5.2", "1 5"}) {
        EXPECT_FALSE(XmlValueForms::ParseFloat(refused).has_value()) << '"' << refused << '"';
    }
}

TEST(XmlValueForms, IntegersAndBoolsReadOnlyTheirOwnRange) {
    EXPECT_EQ(XmlValueForms::Format(int32_t{-5}), "-5");
    EXPECT_EQ(XmlValueForms::Format(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(XmlValueForms::Format(true), "true");
    EXPECT_EQ(XmlValueForms::Format(false), "false");

    // Both ends of the range are accepted; the refused list below holds the values one step beyond
    // them.
    EXPECT_EQ(XmlValueForms::ParseInt32("-2147483648"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(XmlValueForms::ParseInt32("2147483647"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(XmlValueForms::ParseInt32(" +7\n"), 7);
    EXPECT_EQ(XmlValueForms::ParseInt32("007"), 7);
    EXPECT_EQ(XmlValueForms::ParseInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
    // An integer has to be plain digits with at most one sign: "1.0" and "1e3" are refused even
    // though their values are whole.
    for (const char* refused : {"2147483648", "-2147483649", "", " ", "1.0", "1e3", "0x10", "+-1", "--1", "1 2", "-"}) {
        EXPECT_FALSE(XmlValueForms::ParseInt32(refused).has_value()) << '"' << refused << '"';
    }
    EXPECT_FALSE(XmlValueForms::ParseInt64("9223372036854775808").has_value());

    EXPECT_EQ(XmlValueForms::ParseBool(" true\n"), true);
    EXPECT_EQ(XmlValueForms::ParseBool("1"), true);
    EXPECT_EQ(XmlValueForms::ParseBool("false"), false);
    EXPECT_EQ(XmlValueForms::ParseBool("0"), false);
    // Case matters for the words, and among digits just 1 and 0 count, so "2" is not taken as
    // true.
    for (const char* refused : {"True", "TRUE", "yes", "", "2", "t"}) {
        EXPECT_FALSE(XmlValueForms::ParseBool(refused).has_value()) << '"' << refused << '"';
    }
}

TEST(XmlValueForms, DatesKeepTheirKindAndFraction) {
    struct Case {
        const char* zone;
        DateTime value;
        const char* text;
    };
    using enum DateTimeKind;
    // Unspecified has no suffix, Utc ends in Z and Local ends in the zone's offset on that date.
    // The same Central European zone therefore gives +01:00 in January and +02:00 in July.
    // Trailing zeros of the fraction are dropped: 2'500'000 ticks become ".25".
    const Case cases[] = {
        {"UTC0", {0, Unspecified}, "0001-01-01T00:00:00"},
        {"UTC0", {at(2024, 1, 15, 8, 30, 0), Unspecified}, "2024-01-15T08:30:00"},
        {"UTC0", {at(2024, 1, 15, 8, 30, 0, 1), Unspecified}, "2024-01-15T08:30:00.0000001"},
        {"UTC0", {at(2024, 1, 15, 8, 30, 0, 5'000'000), Utc}, "2024-01-15T08:30:00.5Z"},
        {"UTC0", {at(2024, 1, 15, 8, 30, 0, 1'234'567), Utc}, "2024-01-15T08:30:00.1234567Z"},
        {"UTC0", {engine::kMaxTicks, Unspecified}, "9999-12-31T23:59:59.9999999"},
        {"UTC0", {at(2024, 1, 15, 8, 30, 0), Local}, "2024-01-15T08:30:00+00:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", {at(2024, 1, 15, 8, 30, 0), Local}, "2024-01-15T08:30:00+01:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", {at(2024, 7, 15, 8, 30, 0, 2'500'000), Local}, "2024-07-15T08:30:00.25+02:00"},
        {"<-0330>3:30", {at(2024, 7, 15, 8, 30, 0), Local}, "2024-07-15T08:30:00-03:30"},
    };
    for (const Case& c : cases) {
        // Set anew for each case and kept until both checks are done, because reading a Local date
        // back needs the same zone it was written in.
        const ScopedTimeZone zone(c.zone);
        EXPECT_EQ(XmlValueForms::Format(c.value), c.text) << c.zone;
        EXPECT_EQ(XmlValueForms::ParseDateTime(c.text), c.value) << c.text << " in " << c.zone;
    }
}

TEST(XmlValueForms, DatesWithAnOffsetAreReadAsThisMachinesLocalTime) {
    // POSIX zone strings count westward, so "-5:30" here means five and a half hours ahead of UTC.
    const ScopedTimeZone zone("<+0530>-5:30");
    struct Case {
        const char* text;
        DateTime value;
    };
    using enum DateTimeKind;
    // A text with an offset is moved to UTC and then to the local zone: 10:00+02:00 is 08:00 UTC,
    // which is 13:30 here. An evening time can cross into the next day, as 22:00-03:00 does. Dates
    // without a year are placed in 1904, a leap year, so --02-29 exists.
    const Case cases[] = {
        {" 2024-05-01T10:00:00\n", {at(2024, 5, 1, 10, 0, 0), Unspecified}},
        {"2024-05-01T10:00:00+02:00", {at(2024, 5, 1, 13, 30, 0), Local}},
        {"2024-05-01T10:00:00.5-03:00", {at(2024, 5, 1, 18, 30, 0, 5'000'000), Local}},
        {"2024-05-01T22:00:00-03:00", {at(2024, 5, 2, 6, 30, 0), Local}},
        {"2024-05-01T10:00:00+05:30", {at(2024, 5, 1, 10, 0, 0), Local}},
        {"0001-01-01T00:00:00+14:00", {0, Local}},  // before the calendar: clamped
        {"9999-12-31T23:00:00-05:00", {engine::kMaxTicks, Local}},
        // Digits past the seventh round to the nearest 100 ns, carrying into the seconds.
        {"2024-05-01T10:00:00.12345674", {at(2024, 5, 1, 10, 0, 0, 1'234'567), Unspecified}},
        {"2024-05-01T10:00:00.12345675Z", {at(2024, 5, 1, 10, 0, 0, 1'234'568), Utc}},
        {"2024-05-01T10:00:00.000000049999", {at(2024, 5, 1, 10, 0, 0), Unspecified}},
        {"2024-12-31T23:59:59.99999999", {at(2025, 1, 1, 0, 0, 0), Unspecified}},
        {"9999-12-31T23:59:59.99999999", {engine::kMaxTicks, Unspecified}},
        // A date alone, or part of one, is the midnight it starts with.
        {"2024-05-01", {at(2024, 5, 1, 0, 0, 0), Unspecified}},
        {"2024-05-01Z", {at(2024, 5, 1, 0, 0, 0), Utc}},
        {"2024-05-01+05:30", {at(2024, 5, 1, 0, 0, 0), Local}},
        {"2024-05", {at(2024, 5, 1, 0, 0, 0), Unspecified}},
        {"2024", {at(2024, 1, 1, 0, 0, 0), Unspecified}},
        {"2024+05:30", {at(2024, 1, 1, 0, 0, 0), Local}},
        {"--02-29", {at(1904, 2, 29, 0, 0, 0), Unspecified}},
        {"--05Z", {at(1904, 5, 1, 0, 0, 0), Utc}},
        {"---31", {at(1904, 1, 31, 0, 0, 0), Unspecified}},
    };
    for (const Case& c : cases) EXPECT_EQ(XmlValueForms::ParseDateTime(c.text), c.value) << c.text;

    // Offsets need two-digit hours and may not pass 14 hours: +14:00 is accepted above, +14:30 is
    // refused here. A time must include its seconds, hour 24 is not taken, and a day must exist in
    // its month, so 30 February fails with or without a year.
    for (const char* refused : {"", "202", "2024-5", "2024-13", "--02-30", "----01", "2024-05-01T", "2024-05-01T10:00", "2024-05-01 10:00:00",
                                "2024-05-01T10:00:00.", "2024-05-01T10:00:00.1.2", "2024-05-01T10:00:00+2:00", "2024-05-01T10:00:00+14:30",
                                "2024-05-01T10:00:00+05:60", "2024-02-30T00:00:00", "2024-05-01T24:00:00",
                                "2024-05-01T10:00:00z", "2024-05-01T10:00:00Z junk", "0000-01-01T00:00:00"}) {
        EXPECT_FALSE(XmlValueForms::ParseDateTime(refused).has_value()) << '"' << refused << '"';
    }
}

}  // namespace
}  // namespace quenvale
