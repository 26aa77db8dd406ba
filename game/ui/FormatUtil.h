#pragma once
#include <cstdint>
#include <string>

namespace quenvale {

/// Text forms of amounts, scores and durations shown on screen.
class FormatUtil {
public:
    /// Compact form, cut down to one decimal: 1999 is "1.9k", 1234567 "1.2M"; below 1000 (and
    /// every negative amount) in full.
    static std::string FormatMoney(std::int64_t money);
    /// Digits grouped by three with ",": 12345 is "12,345"; negative amounts show as 0.
    static std::string FormatMoneyDetail(std::int64_t money);
    /// In full up to 9999, compact above.
    static std::string FormatHighScore(std::int64_t score);
    /// "00:05", "01:05", "01H 02M", "1D 2H".
    static std::string FormatTime(std::int64_t timeSecond);
    /// "5 SECOND", "1 MINUTE", "01H 2M", "1D 2H".
    static std::string FormatTimeLeagues(std::int64_t timeSecond);
    /// Rounds down to one decimal.
    static float Floor2(float f);
};

}  // namespace quenvale
