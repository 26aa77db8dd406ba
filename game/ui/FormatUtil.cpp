/*
 * Turns amounts, scores and second counts into short strings for the screen, holding no state
 * between calls. Compact amounts are scaled as floats, cut to one decimal and printed by one
 * helper, while grouped amounts work on the decimal digits directly. Both duration formats take
 * their parts from the same day, hour, minute and second split and differ only in wording and zero
 * padding.
 */
#include "game/ui/FormatUtil.h"

#include <cmath>
#include <cstdio>

namespace quenvale {
namespace {

/// Up to seven significant digits, no trailing zeros or point; an exponent is written "E+08".
std::string generalForm(float value) {
    char buffer[32];
    // Seven digits hide float noise: 1.9f widened to double is slightly below 1.9 but still prints
    // as "1.9".
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    std::string text = buffer;
    if (const auto e = text.find('e'); e != std::string::npos) text[e] = 'E';
    return text;
}

std::string twoDigits(std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

struct Split {
    std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0;
};

Split split(std::int64_t timeSecond) {
    Split s;
    std::int64_t rest = timeSecond;
    // Hours stay below 24 because whole days come off first: 93600 gives 1 day, and the remaining
    // 7200 gives 2 hours.
    if (timeSecond >= 86400) {
        s.days = timeSecond / 86400;
        rest = timeSecond % 86400;
    }
    s.hours = rest / 3600;
    s.minutes = (rest % 3600) / 60;
    s.seconds = rest % 60;
    return s;
}

}  // namespace

std::string FormatUtil::FormatMoney(std::int64_t money) {
    float x = static_cast<float>(money);
    const char* suffix = "";
    // The two largest steps test the rounded float, not the integer: 999999999 becomes 1e9 as a
    // float and so reads "1B" instead of "1000M".
    if (static_cast<double>(x) >= 1e12) {
        x /= 1e12f;
        suffix = "T";
    } else if (static_cast<double>(x) >= 1e9) {
        x /= 1e9f;
        suffix = "B";
    } else if (money >= 1000000) {
        x /= 1e6f;
        suffix = "M";
    } else if (money >= 1000) {
        x /= 1000.0f;
        suffix = "k";
    }
    x = std::floor(x * 10.0f) / 10.0f;
    return generalForm(x) + suffix;
}

std::string FormatUtil::FormatMoneyDetail(std::int64_t money) {
    const std::string digits = std::to_string(money < 0 ? 0 : money);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three; the i > 0 test keeps
        // "123456" from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string FormatUtil::FormatHighScore(std::int64_t score) {
    return score > 9999 ? FormatMoney(score) : FormatMoneyDetail(score);
}

std::string FormatUtil::FormatTime(std::int64_t timeSecond) {
    const Split s = split(timeSecond);
    if (s.days > 0) return std::to_string(s.days) + "D " + std::to_string(s.hours) + "H";
    if (s.hours == 0 && s.minutes == 0) return "00:" + twoDigits(s.seconds);
    if (s.hours == 0) return twoDigits(s.minutes) + ":" + twoDigits(s.seconds);
    return twoDigits(s.hours) + "H " + twoDigits(s.minutes) + "M";
}

std::string FormatUtil::FormatTimeLeagues(std::int64_t timeSecond) {
    const Split s = split(timeSecond);
    if (s.days > 0) return std::to_string(s.days) + "D " + std::to_string(s.hours) + "H";
    if (s.hours == 0 && s.minutes == 0) return std::to_string(s.seconds) + " SECOND";
    if (s.hours == 0) return std::to_string(s.minutes) + " MINUTE";
    return twoDigits(s.hours) + "H " + std::to_string(s.minutes) + "M";
}

float FormatUtil::Floor2(float f) { return std::floor(f * 10.0f) / 10.0f; }

}  // namespace quenvale
