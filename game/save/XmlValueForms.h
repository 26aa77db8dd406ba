#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/save/DateTime.h"

namespace quenvale {

/// The text forms of the record's values in its XML document, the same in every locale.
///
/// Writing: bool "true"/"false"; integers in decimal; a float in the fewest digits that read back
/// to the same float, in plain notation for decimal exponents -5 to 14 ("20", "1.1", "0.00001",
/// "100000000000000") and as "1E+15", "1.5E-06" outside, with "INF", "-INF", "NaN" and "-0";
/// a date and time as "yyyy-MM-ddTHH:mm:ss" plus up to seven fraction digits without trailing
/// zeros, then nothing (unspecified), "Z" (UTC) or the machine's offset "+hh:mm" (local).
///
/// Reading takes what was written and the other usual forms of the same values; whitespace around
/// any value is ignored and every other departure gives nullopt:
/// - bool: "true", "false", "1", "0";
/// - integers: an optional sign and decimal digits; values outside the type's range are refused;
/// - floats: an optional sign, digits with an optional point, an optional exponent, or exactly
///   "INF", "-INF", "NaN"; a value too small for a float reads as the nearest one (zero or the
///   smallest subnormal, keeping its sign), one too large is refused rather than saturated;
/// - date and time: the written pattern with any number of fraction digits (rounded to the
///   nearest 100 ns), or a date or part of one ("yyyy-MM-dd", "yyyy-MM", "yyyy", "--MM-dd",
///   "--MM", "---dd": the midnight it starts with, in 1904 when it names no year), then a zone
///   of "Z" or an offset up to 14:00. A time with an offset is converted through UTC to the machine's local
///   time (kind Local), clamped to the calendar; "Z" keeps kind Utc, no zone kind Unspecified.
class XmlValueForms {
public:
    static std::string Format(bool value);
    static std::string Format(int32_t value);
    static std::string Format(int64_t value);
    static std::string Format(float value);
    static std::string Format(const DateTime& value);

    static std::optional<bool> ParseBool(std::string_view text);
    static std::optional<int32_t> ParseInt32(std::string_view text);
    static std::optional<int64_t> ParseInt64(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<DateTime> ParseDateTime(std::string_view text);
};

}  // namespace quenvale
