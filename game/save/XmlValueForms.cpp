#include "game/save/XmlValueForms.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/platform/LocalClock.h"

namespace quenvale {
namespace {

// Plain notation for decimal exponents in this range, scientific outside it.
constexpr int kLowestPlainExponent = -5;
constexpr int kHighestPlainExponent = 14;
constexpr int64_t kLargestOffsetMinutes = 14 * 60;
constexpr size_t kFractionDigits = 7;  // ticks are 100 ns

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isXmlSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isXmlSpace(text.back())) text.remove_suffix(1);
    return text;
}

size_t skipDigits(std::string_view text, size_t pos) {
    while (pos < text.size() && isDigit(text[pos])) ++pos;
    return pos;
}

size_t skipSign(std::string_view text, size_t pos) {
    return pos < text.size() && (text[pos] == '+' || text[pos] == '-') ? pos + 1 : pos;
}

// from_chars takes a minus sign but no plus sign.
std::string_view withoutPlus(std::string_view text) { return !text.empty() && text[0] == '+' ? text.substr(1) : text; }

template <typename Number>
std::optional<Number> parseWhole(std::string_view text) {
    text = trimmed(text);
    const size_t digitsStart = skipSign(text, 0);
    if (digitsStart == text.size() || skipDigits(text, digitsStart) != text.size()) return std::nullopt;
    text = withoutPlus(text);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// [+-] digits [. digits] [(e|E) [+-] digits], with at least one digit before the exponent.
bool isDecimalNumber(std::string_view text) {
    size_t pos = skipSign(text, 0);
    const size_t integerEnd = skipDigits(text, pos);
    size_t digitCount = integerEnd - pos;
    pos = integerEnd;
    if (pos < text.size() && text[pos] == '.') {
        const size_t fractionEnd = skipDigits(text, pos + 1);
        digitCount += fractionEnd - pos - 1;
        pos = fractionEnd;
    }
    if (digitCount == 0) return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        const size_t exponentStart = skipSign(text, pos + 1);
        pos = skipDigits(text, exponentStart);
        if (pos == exponentStart) return false;
    }
    return pos == text.size();
}

// A decimal number too small or too large for from_chars: a value too small reads as the nearest
// float (zero or the smallest subnormal, with its sign); one too large is refused, never saturated.
std::optional<float> underflowedOrNothing(std::string_view decimal) {
    static const locale_t plain = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    const std::string text(decimal);
    const float value = ::strtof_l(text.c_str(), nullptr, plain);
    if (std::isinf(value)) return std::nullopt;
    return value;
}

// The value digits × 10^exponent, where digits holds d.ddd without the point.
std::string plainNotation(const std::string& digits, int exponent) {
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    if (count <= exponent + 1) return digits + std::string(static_cast<size_t>(exponent + 1 - count), '0');
    return digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
}

std::string scientificNotation(const std::string& digits, int exponent) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + suffix;
}

std::string twoDigits(int64_t value) {
    char text[24];  // room for any int, though callers pass 0..99
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(value));
    return text;
}

// "+hh:mm"; offsets are whole minutes in practice, any seconds are dropped.
std::string offsetSuffix(int64_t offsetTicks) {
    const int64_t minutes = offsetTicks / engine::kTicksPerMinute;
    const int64_t magnitude = minutes < 0 ? -minutes : minutes;
    return (minutes < 0 ? "-" : "+") + twoDigits(magnitude / 60) + ":" + twoDigits(magnitude % 60);
}

// ".f" with up to seven digits and no trailing zeros; empty for a whole second.
std::string fractionSuffix(int32_t subsecondTicks) {
    if (subsecondTicks == 0) return "";
    char digits[16];
    std::snprintf(digits, sizeof digits, "%07d", static_cast<int>(subsecondTicks));
    std::string text = digits;
    while (text.back() == '0') text.pop_back();
    return "." + text;
}

int readTwoDigits(std::string_view text, size_t pos) { return (text[pos] - '0') * 10 + (text[pos + 1] - '0'); }

struct Zone {
    DateTimeKind kind = DateTimeKind::Unspecified;
    int64_t offsetTicks = 0;
};

// "" | "Z" | ("+" | "-") hh ":" mm, up to 14:00.
std::optional<Zone> parseZone(std::string_view text) {
    if (text.empty()) return Zone{};
    if (text == "Z") return Zone{DateTimeKind::Utc, 0};
    const bool offsetShape = text.size() == 6 && (text[0] == '+' || text[0] == '-') && isDigit(text[1]) &&
                             isDigit(text[2]) && text[3] == ':' && isDigit(text[4]) && isDigit(text[5]);
    if (!offsetShape) return std::nullopt;
    const int hours = readTwoDigits(text, 1);
    const int minutes = readTwoDigits(text, 4);
    const int64_t total = hours * 60 + minutes;
    if (minutes > 59 || total > kLargestOffsetMinutes) return std::nullopt;
    return Zone{DateTimeKind::Local, (text[0] == '-' ? -total : total) * engine::kTicksPerMinute};
}

// "" or "." followed by digits, as ticks rounded to the nearest 100 ns (ties up, as the digits
// beyond the seventh say); the rest of the text is left in `text`. May reach a whole second.
std::optional<int32_t> takeFraction(std::string_view& text) {
    if (text.empty() || text[0] != '.') return 0;
    const size_t end = skipDigits(text, 1);
    if (end == 1) return std::nullopt;
    int32_t ticks = 0;
    for (size_t i = 1; i <= kFractionDigits; ++i) ticks = ticks * 10 + (i < end ? text[i] - '0' : 0);
    if (end > kFractionDigits + 1 && text[kFractionDigits + 1] >= '5') ++ticks;
    text.remove_prefix(end);
    return ticks;
}

// The schema's partial dates, each read as the midnight it starts with; the parts a form lacks
// are January, the 1st and, for forms without a year, 1904 (a leap year, so --02-29 exists).
// 'y', 'M' and 'd' stand for digits of the year, month and day.
constexpr std::string_view kDateShapes[] = {"yyyy-MM-dd", "yyyy-MM", "yyyy", "--MM-dd", "--MM", "---dd"};

bool fitsShape(std::string_view text, std::string_view shape) {
    if (text.size() < shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        const bool digit = shape[i] == 'y' || shape[i] == 'M' || shape[i] == 'd';
        if (digit ? !isDigit(text[i]) : text[i] != shape[i]) return false;
    }
    return true;
}

// The part of `text` standing for `letter` in `shape`, or `fallback` when the shape has none.
std::string partOf(std::string_view text, std::string_view shape, char letter, std::string_view fallback) {
    const size_t at = shape.find(letter);
    if (at == std::string_view::npos) return std::string(fallback);
    return std::string(text.substr(at, shape.find_last_of(letter) - at + 1));
}

// A date with a time ("yyyy-MM-ddTHH:mm:ss"), or a partial date followed by a zone (or nothing).
std::optional<int64_t> takeDateAndTime(std::string_view& text) {
    constexpr size_t kDateEnd = 10;     // "yyyy-MM-dd"
    constexpr size_t kSecondsEnd = 19;  // "yyyy-MM-ddTHH:mm:ss"
    if (text.size() > kDateEnd && text[kDateEnd] == 'T') {
        if (text.size() < kSecondsEnd) return std::nullopt;
        const std::optional<int64_t> ticks = engine::parseLocalDateTime(text.substr(0, kSecondsEnd));
        text.remove_prefix(kSecondsEnd);
        return ticks;
    }
    for (const std::string_view shape : kDateShapes) {
        if (!fitsShape(text, shape) || !parseZone(text.substr(shape.size()))) continue;
        const std::string midnight = partOf(text, shape, 'y', "1904") + "-" + partOf(text, shape, 'M', "01") + "-" +
                                     partOf(text, shape, 'd', "01") + "T00:00:00";
        text.remove_prefix(shape.size());
        return engine::parseLocalDateTime(midnight);
    }
    return std::nullopt;
}

// The wall-clock time written with an offset, as this machine's local time.
int64_t machineLocalTime(int64_t writtenTicks, int64_t offsetTicks) {
    const int64_t utc = writtenTicks - offsetTicks;
    return engine::clampTicks(utc + engine::LocalClock::utcOffsetAtUtc(utc));
}

}  // namespace

std::string XmlValueForms::Format(bool value) { return value ? "true" : "false"; }
std::string XmlValueForms::Format(int32_t value) { return std::to_string(value); }
std::string XmlValueForms::Format(int64_t value) { return std::to_string(value); }

std::string XmlValueForms::Format(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    // Shortest round-trip digits as "[-]d[.ddd]e±XX".
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const bool negative = text[0] == '-';
    if (negative) text.remove_prefix(1);
    const size_t e = text.find('e');
    std::string digits(1, text[0]);
    if (e > 1) digits.append(text.substr(2, e - 2));
    const int exponent = *parseWhole<int>(text.substr(e + 1));
    const bool plain = exponent >= kLowestPlainExponent && exponent <= kHighestPlainExponent;
    return (negative ? "-" : "") + (plain ? plainNotation(digits, exponent) : scientificNotation(digits, exponent));
}

std::string XmlValueForms::Format(const DateTime& value) {
    const engine::CivilTime civil = engine::civilFromTicks(value.Ticks);
    std::string text = engine::formatLocalDateTime(value.Ticks) + fractionSuffix(civil.subsecondTicks);
    switch (value.Kind) {
        case DateTimeKind::Unspecified: return text;
        case DateTimeKind::Utc: return text + "Z";
        case DateTimeKind::Local:
            return text + offsetSuffix(engine::LocalClock::utcOffsetAtLocal(engine::clampTicks(value.Ticks)));
    }
    return text;
}

std::optional<bool> XmlValueForms::ParseBool(std::string_view text) {
    text = trimmed(text);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

std::optional<int32_t> XmlValueForms::ParseInt32(std::string_view text) { return parseWhole<int32_t>(text); }
std::optional<int64_t> XmlValueForms::ParseInt64(std::string_view text) { return parseWhole<int64_t>(text); }

std::optional<float> XmlValueForms::ParseFloat(std::string_view text) {
    text = trimmed(text);
    if (text == "INF") return std::numeric_limits<float>::infinity();
    if (text == "-INF") return -std::numeric_limits<float>::infinity();
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (!isDecimalNumber(text)) return std::nullopt;
    text = withoutPlus(text);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) return underflowedOrNothing(text);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<DateTime> XmlValueForms::ParseDateTime(std::string_view text) {
    std::string_view rest = trimmed(text);
    const bool hasTime = rest.size() > 10 && rest[10] == 'T';
    const std::optional<int64_t> wholeSeconds = takeDateAndTime(rest);
    const std::optional<int32_t> fraction = hasTime ? takeFraction(rest) : std::optional<int32_t>(0);
    const std::optional<Zone> zone = parseZone(rest);
    if (!wholeSeconds || !fraction || !zone) return std::nullopt;
    // Rounding the fraction may pass the calendar's last tick; that tick is the nearest one.
    const int64_t ticks = std::min(*wholeSeconds + *fraction, engine::kMaxTicks);
    if (zone->kind != DateTimeKind::Local) return DateTime{ticks, zone->kind};
    return DateTime{machineLocalTime(ticks, zone->offsetTicks), DateTimeKind::Local};
}

}  // namespace quenvale
