// Builds analytics lines from arbitrary keys, texts and numbers, as event names and item ids from
// the game (or a player's device name) would reach the writer. Every line must be one JSON object
// on one line, in valid UTF-8, whose fields read back as what was written: texts unchanged when
// they were valid UTF-8, floats to the same float (null when not finite), integers exactly.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "sdk/analytics/JsonLine.h"

using sdk::analytics::JsonLine;

namespace {

constexpr int kMostFields = 6;
constexpr size_t kLongestText = 64;

struct Null {
    bool operator==(const Null&) const = default;
};
struct Number {
    std::string literal;
};
using Value = std::variant<Null, std::string, Number>;
struct Field {
    std::string key;
    Value value;
};

// A strict reader for exactly the JSON the writer may produce: one object of strings, numbers and nulls.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    std::optional<std::vector<Field>> object() {
        std::vector<Field> fields;
        if (!take('{')) return std::nullopt;
        if (take('}')) return fields;
        do {
            std::optional<std::string> key = string();
            if (!key || !take(':')) return std::nullopt;
            std::optional<Value> value = this->value();
            if (!value) return std::nullopt;
            fields.push_back({std::move(*key), std::move(*value)});
        } while (take(','));
        if (!take('}')) return std::nullopt;
        return fields;
    }
    bool atEnd() const { return at_ == text_.size(); }

private:
    bool take(char c) {
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }

    std::optional<Value> value() {
        if (text_.substr(at_).starts_with("null")) {
            at_ += 4;
            return Null{};
        }
        if (at_ < text_.size() && text_[at_] == '"') {
            std::optional<std::string> s = string();
            if (!s) return std::nullopt;
            return *s;
        }
        return number();
    }

    // JSON's number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    std::optional<Value> number() {
        const size_t start = at_;
        take('-');
        if (take('0')) {
        } else if (!digits()) {
            return std::nullopt;
        }
        if (take('.') && !digits()) return std::nullopt;
        if (take('e') || take('E')) {
            if (!take('+')) take('-');
            if (!digits()) return std::nullopt;
        }
        return Number{std::string(text_.substr(start, at_ - start))};
    }

    bool digits() {
        const size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
        return at_ > start;
    }

    std::optional<unsigned> hex4() {
        if (at_ + 4 > text_.size()) return std::nullopt;
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            value <<= 4;
            if (c >= '0' && c <= '9') value |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') value |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') value |= static_cast<unsigned>(c - 'A' + 10);
            else return std::nullopt;
        }
        return value;
    }

    static void appendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    std::optional<std::string> string() {
        if (!take('"')) return std::nullopt;
        std::string out;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return out;
            if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;  // control bytes must be escaped
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) return std::nullopt;
            switch (text_[at_++]) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    const std::optional<unsigned> cp = hex4();
                    // The writer escapes only control bytes, never surrogates.
                    if (!cp || (*cp >= 0xD800 && *cp <= 0xDFFF)) return std::nullopt;
                    appendUtf8(out, *cp);
                    break;
                }
                default: return std::nullopt;
            }
        }
        return std::nullopt;
    }

    std::string_view text_;
    size_t at_ = 0;
};

bool sameFloat(float written, const Value& read) {
    if (!std::isfinite(written)) return std::holds_alternative<Null>(read);
    if (!std::holds_alternative<Number>(read)) return false;
    // Read as a float directly: through a double, rounding twice could land on a neighbour.
    const float back = std::strtof(std::get<Number>(read).literal.c_str(), nullptr);
    return std::bit_cast<uint32_t>(back) == std::bit_cast<uint32_t>(written);
}

bool sameText(const std::string& written, const Value& read) {
    if (!std::holds_alternative<std::string>(read)) return false;
    const std::string& text = std::get<std::string>(read);
    // An ill-formed sequence is replaced, so only valid text must come back unchanged.
    return fuzz::isValidUtf8(written) ? text == written : fuzz::isValidUtf8(text);
}

bool sameInteger(int32_t written, const Value& read) {
    if (!std::holds_alternative<Number>(read)) return false;
    const std::string& literal = std::get<Number>(read).literal;
    char* end = nullptr;
    const long long back = std::strtoll(literal.c_str(), &end, 10);
    return *end == '\0' && back == written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    JsonLine line;
    struct Written {
        std::string key;
        std::variant<std::string, float, int32_t> value;
    };
    std::vector<Written> written;
    for (int i = 0; i < kMostFields && input.remaining_bytes() > 0; ++i) {
        Written field{input.ConsumeRandomLengthString(kLongestText), {}};
        switch (input.ConsumeIntegralInRange<int>(0, 2)) {
            case 0: field.value = input.ConsumeRandomLengthString(kLongestText); break;
            case 1: field.value = std::bit_cast<float>(input.ConsumeIntegral<uint32_t>()); break;
            default: field.value = input.ConsumeIntegral<int32_t>(); break;
        }
        std::visit([&](const auto& value) { line.field(field.key, value); }, field.value);
        written.push_back(std::move(field));
    }

    const std::string text = line.line();
    fuzz::require(!text.empty() && text.back() == '\n', "a line does not end in a newline");
    const std::string_view body = std::string_view(text).substr(0, text.size() - 1);
    fuzz::require(fuzz::isOneLine(body), "a line holds a line break");
    fuzz::require(fuzz::isValidUtf8(body), "a line is not valid UTF-8");
    LineReader reader(body);
    const std::optional<std::vector<Field>> fields = reader.object();
    fuzz::require(fields.has_value() && reader.atEnd(), "a line is not one JSON object: " + text);
    fuzz::require(fields->size() == written.size(), "a line holds another number of fields");
    for (size_t i = 0; i < written.size(); ++i) {
        const Field& read = (*fields)[i];
        fuzz::require(sameText(written[i].key, Value(read.key)), "a key reads back differently: " + text);
        const bool same = std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::string>) return sameText(value, read.value);
                else if constexpr (std::is_same_v<T, float>) return sameFloat(value, read.value);
                else return sameInteger(value, read.value);
            },
            written[i].value);
        fuzz::require(same, "a value reads back differently: " + text);
    }
    return 0;
}
