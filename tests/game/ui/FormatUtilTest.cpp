/*
 * Checks the exact text FormatUtil makes of money amounts and durations, and one rounding helper,
 * by running tables of inputs through the related formatters and naming the failing input.
 */
#include <gtest/gtest.h>

#include "game/ui/FormatUtil.h"

namespace {

using quenvale::FormatUtil;

TEST(FormatUtilTest, AmountsInTheirThreeForms) {
    struct Case {
        std::int64_t input;
        const char* money;
        const char* detail;
        const char* high;
    };
    // Short forms cut instead of rounding and drop a zero decimal: 1999 gives 1.9k, 1050 gives 1k.
    // 999999968 is 1B because the nearest float is already 1,000,000,000. Negatives stay plain as
    // money but become 0 in the other two forms.
    const Case cases[] = {
        {0, "0", "0", "0"},
        {999, "999", "999", "999"},
        {1000, "1k", "1,000", "1,000"},
        {1050, "1k", "1,050", "1,050"},
        {1999, "1.9k", "1,999", "1,999"},
        {9999, "9.9k", "9,999", "9,999"},
        {10000, "10k", "10,000", "10k"},
        {12345, "12.3k", "12,345", "12.3k"},
        {999999, "999.9k", "999,999", "999.9k"},
        {1000000, "1M", "1,000,000", "1M"},
        {1234567, "1.2M", "1,234,567", "1.2M"},
        {999999968, "1B", "999,999,968", "1B"},
        {999999999, "1B", "999,999,999", "1B"},
        {2147483647, "2.1B", "2,147,483,647", "2.1B"},
        {1500000000000, "1.5T", "1,500,000,000,000", "1.5T"},
        {-5, "-5", "0", "0"},
        {-1500, "-1500", "0", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatUtil::FormatMoney(c.input), c.money) << c.input;
        EXPECT_EQ(FormatUtil::FormatMoneyDetail(c.input), c.detail) << c.input;
        EXPECT_EQ(FormatUtil::FormatHighScore(c.input), c.high) << c.input;
    }
}

TEST(FormatUtilTest, DurationsInBothForms) {
    struct Case {
        std::int64_t seconds;
        const char* time;
        const char* leagues;
    };
    // Smaller units are dropped: 93784 is one day, two hours and 184 seconds, shown as 1D 2H.
    const Case cases[] = {
        {0, "00:00", "0 SECOND"},      {5, "00:05", "5 SECOND"},       {65, "01:05", "1 MINUTE"},
        {3600, "01H 00M", "01H 0M"}, {3725, "01H 02M", "01H 2M"},     {86400, "1D 0H", "1D 0H"},
        {93784, "1D 2H", "1D 2H"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatUtil::FormatTime(c.seconds), c.time) << c.seconds;
        EXPECT_EQ(FormatUtil::FormatTimeLeagues(c.seconds), c.leagues) << c.seconds;
    }
}

TEST(FormatUtilTest, Floor2KeepsOneDecimal) {
    EXPECT_FLOAT_EQ(FormatUtil::Floor2(1.99f), 1.9f);
    // Rounds towards minus infinity: -1.01 lies between -1.1 and -1.0 and gives -1.1, where
    // cutting would give -1.0.
    EXPECT_FLOAT_EQ(FormatUtil::Floor2(-1.01f), -1.1f);
}

}  // namespace
