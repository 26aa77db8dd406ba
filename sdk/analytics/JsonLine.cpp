/*
 * Turns keys, text and numbers into one line of JSON. The field overloads of JsonLine write into
 * the shared buffer body_: beginField puts down the separator and the key, then a free function
 * appends the value. Text is walked from the front one sequence at a time, with bytes from 0x80 up
 * checked by wellFormedLength. The braces and the newline are added only in line(), so body_ holds
 * bare fields until then.
 */
#include "sdk/analytics/JsonLine.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>

namespace sdk::analytics {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 when it is ill-formed;
// `consumed` is then the length of its longest valid-looking prefix (at least 1), which stands for
// one replacement character.
std::size_t wellFormedLength(std::string_view text, std::size_t& consumed) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    unsigned char low = 0x80;  // the range the second byte must fall in: no overlongs, no surrogates
    unsigned char high = 0xBF;
    // Leads 0x80 to 0xC1 and 0xF5 to 0xFF match no branch, so length stays 0 and the byte is
    // consumed alone.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    }
    consumed = 1;
    if (length == 0) return 0;
    // For E2 82 41 the second byte fits and sets consumed to 2, then 41 fails. The pair becomes
    // one replacement character and the 41 is read again as the letter A.
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= text.size()) return 0;
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool fits = i == 1 ? (byte >= low && byte <= high) : isContinuation(byte);
        if (!fits) return 0;
        consumed = i + 1;
    }
    return length;
}

void appendEscapedControl(std::string& out, unsigned char byte) {
    switch (byte) {
        case '\b': out += "\\b"; return;
        case '\f': out += "\\f"; return;
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\t': out += "\\t"; return;
        default: break;
    }
    constexpr std::string_view hex = "0123456789abcdef";
    out += "\\u00";
    out += hex[byte >> 4];
    out += hex[byte & 0x0F];
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    while (!text.empty()) {
        // The cast matters where char is signed: a byte such as 0xE2 would otherwise be negative
        // and taken for a control character.
        const auto byte = static_cast<unsigned char>(text[0]);
        std::size_t step = 1;
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte < 0x20) {
            appendEscapedControl(out, byte);
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
        } else if (const std::size_t length = wellFormedLength(text, step); length > 0) {
            out += text.substr(0, length);
            step = length;
        } else {
            out += kReplacementCharacter;
        }
        text.remove_prefix(step);
    }
    out += '"';
}

void appendJsonNumber(std::string& out, float number) {
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    std::array<char, 32> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), number);
    out.append(digits.data(), result.ptr);
}

void appendJsonNumber(std::string& out, std::int32_t number) {
    // The longest value, -2147483648, takes 11 characters.
    std::array<char, 16> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), number);
    out.append(digits.data(), result.ptr);
}

JsonLine& JsonLine::field(std::string_view key, std::string_view text) {
    beginField(key);
    appendJsonString(body_, text);
    return *this;
}

JsonLine& JsonLine::field(std::string_view key, float number) {
    beginField(key);
    appendJsonNumber(body_, number);
    return *this;
}

JsonLine& JsonLine::field(std::string_view key, std::int32_t number) {
    beginField(key);
    appendJsonNumber(body_, number);
    return *this;
}

// body_ is left as it is, so more fields can follow. With no fields the result is {} and a
// newline; newlines inside text were escaped, so the last one is the only raw one.
std::string JsonLine::line() const { return "{" + body_ + "}\n"; }

void JsonLine::beginField(std::string_view key) {
    // Even an empty key writes its quotes and colon, so an empty body_ can only mean the first
    // field. Repeated keys are not detected.
    if (!body_.empty()) body_ += ',';
    appendJsonString(body_, key);
    body_ += ':';
}

}  // namespace sdk::analytics
