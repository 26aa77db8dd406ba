// Sends events with arbitrary names, item ids and amounts through the analytics layer, and builds
// lines of arbitrary fields with its JSON writer. Every line must be one JSON object on one line,
// in valid UTF-8, whose fields read back as what was written: texts unchanged when they were
// valid UTF-8, floats to the same float (null when not finite), integers exactly; each event's
// line is appended whole, stamped with the local time and holds its fields in the documented order.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/ScratchFolder.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/JsonLine.h"

using sdk::analytics::Analytics;
using sdk::analytics::JsonLine;
namespace fs = std::filesystem;

namespace {

// These two bounds keep each input small, so a run gets through many inputs; the reader itself has
// no such limits.
constexpr int kMostFields = 6;
constexpr size_t kLongestText = 64;

struct Null {
    bool operator==(const Null&) const = default;
};
// Keeps the digits as written instead of converting them, so that the comparison can parse them as
// a float or as an integer, whichever was written.
struct Number {
    std::string literal;
};
using Value = std::variant<Null, std::string, Number>;
// Fields are kept in a list rather than a map, so their order and any repeated keys survive for
// checkLine() to compare.
struct Field {
    std::string key;
    Value value;
};

// A strict reader for exactly the JSON the writer may produce: one object of strings, numbers and nulls.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    // Reads one object from the current position and gives nullopt at the first departure from the
    // grammar. Whitespace isn't accepted anywhere between tokens, and a trailing comma fails
    // because a key must follow it. Text after the closing brace is not looked at here, so the
    // caller also has to ask atEnd().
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
    // Consumes c only when it is the next character; on a mismatch or at the end of the text the
    // position stays put. The other readers rely on this to try alternatives one after another.
    bool take(char c) {
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }

    // The next characters decide the kind: null, a quote, or otherwise a number. Anything else,
    // such as true or a nested object, ends up in number() and fails there for lack of a digit.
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
        // A leading zero stands alone. For 012 this takes just the 0, and the leftover 12 then
        // fails in object(), which expects a comma or a closing brace.
        if (take('0')) {
        } else if (!digits()) {
            return std::nullopt;
        }
        // take() moves past the point first, so digits() looks at the fraction. A number without a
        // point skips the test altogether, while 1. is refused.
        if (take('.') && !digits()) return std::nullopt;
        if (take('e') || take('E')) {
            // Allows one sign at most: the minus is tried only when there was no plus.
            if (!take('+')) take('-');
            if (!digits()) return std::nullopt;
        }
        // The copy into a std::string also ends the literal with a null, which strtof and strtoll
        // need, since text_ is a view into the whole line.
        return Number{std::string(text_.substr(start, at_ - start))};
    }

    bool digits() {
        const size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
        return at_ > start;
    }

    // Reads exactly four hex digits of either case, shifting the earlier ones up by four bits each
    // time: 00e9 gives 0xE9. Fewer than four remaining characters fail before any is read.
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

    // Encodes a code point in the shortest form that holds it. 0xE9 needs two bytes: 0xC0 | 3 and
    // 0x80 | 0x29, that is C3 A9.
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

    // Returns the unescaped contents, used for keys and values alike. Bytes from 0x80 up are
    // copied as they are, since checkLine() has already tested the whole line for valid UTF-8.
    // Reaching the end without a closing quote is a failure.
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
    // JSON has no literal for infinities or NaN, so null is the one accepted reading for them.
    if (!std::isfinite(written)) return std::holds_alternative<Null>(read);
    if (!std::holds_alternative<Number>(read)) return false;
    // Read as a float directly: through a double, rounding twice could land on a neighbour.
    const float back = std::strtof(std::get<Number>(read).literal.c_str(), nullptr);
    // Comparing bits rather than values is stricter: 0.0 and -0.0 are equal as floats, but here a
    // lost sign counts as a difference.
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
    // Parsing into a wider type means a literal outside the 32-bit range compares unequal instead
    // of wrapping round to a match. The end check refuses forms such as 5.0 or 5e0, which are
    // valid JSON numbers but not plain integers.
    const long long back = std::strtoll(literal.c_str(), &end, 10);
    return *end == '\0' && back == written;
}

// One field a line should hold: a text, a float or an integer.
struct Written {
    std::string key;
    std::variant<std::string, float, int32_t> value;
};

// Reads `text` as one line of the written fields, in order, after any fields skipped at its start.
void checkLine(std::string_view text, const std::vector<Written>& written, size_t skipped = 0) {
    // Emptiness is tested first because back() on an empty view is undefined, and the substr below
    // relies on that last character being there.
    fuzz::require(!text.empty() && text.back() == '\n', "a line does not end in a newline");
    const std::string_view body = text.substr(0, text.size() - 1);
    const std::string shown(text);
    fuzz::require(fuzz::isOneLine(body), "a line holds a line break");
    fuzz::require(fuzz::isValidUtf8(body), "a line is not valid UTF-8");
    LineReader reader(body);
    const std::optional<std::vector<Field>> fields = reader.object();
    // require() aborts when this fails, so the lines below can dereference fields. It also catches
    // a second object or stray text after the first.
    fuzz::require(fields.has_value() && reader.atEnd(), "a line is not one JSON object: " + shown);
    // Skipped fields still count towards the total. A progression event with a score has four
    // expected fields plus the time, so its line must hold five.
    fuzz::require(fields->size() == skipped + written.size(), "a line holds another number of fields: " + shown);
    for (size_t i = 0; i < written.size(); ++i) {
        const Field& read = (*fields)[skipped + i];
        fuzz::require(sameText(written[i].key, Value(read.key)), "a key reads back differently: " + shown);
        // The type that was written picks the comparison, so an integer that comes back as a
        // string, or a text that comes back as null, is a mismatch.
        const bool same = std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::string>) return sameText(value, read.value);
                else if constexpr (std::is_same_v<T, float>) return sameFloat(value, read.value);
                else return sameInteger(value, read.value);
            },
            written[i].value);
        fuzz::require(same, "a value reads back differently: " + shown);
    }
}

// Builds a line through JsonLine directly, with keys as arbitrary as the values. The loop may end
// before adding a field, so an empty object is covered too.
void checkJsonLine(FuzzedDataProvider& input) {
    JsonLine line;
    std::vector<Written> written;
    for (int i = 0; i < kMostFields && input.remaining_bytes() > 0; ++i) {
        Written field{input.ConsumeRandomLengthString(kLongestText), {}};
        switch (input.ConsumeIntegralInRange<int>(0, 2)) {
            case 0: field.value = input.ConsumeRandomLengthString(kLongestText); break;
            // Any 32 bits are taken as a float, which reaches NaNs, infinities, subnormals and
            // negative zero as well as ordinary numbers.
            case 1: field.value = std::bit_cast<float>(input.ConsumeIntegral<uint32_t>()); break;
            default: field.value = input.ConsumeIntegral<int32_t>(); break;
        }
        // Visiting passes the value with its own type, so the matching field() overload is chosen.
        // This has to come before the move below, which empties field.
        std::visit([&](const auto& value) { line.field(field.key, value); }, field.value);
        written.push_back(std::move(field));
    }
    checkLine(line.line(), written);
}

// Sends one event of a kind the input picks; returns the fields its line must hold after "time".
std::vector<Written> sendEvent(FuzzedDataProvider& input) {
    using sdk::analytics::FlowType;
    using sdk::analytics::ProgressionStatus;
    // Each result is stored in a local before use, so the event call and the expected fields share
    // one value, and the order in which input bytes are consumed doesn't depend on how a compiler
    // orders function arguments.
    const auto text = [&] { return input.ConsumeRandomLengthString(kLongestText); };
    const auto amount = [&] { return std::bit_cast<float>(input.ConsumeIntegral<uint32_t>()); };
    switch (input.ConsumeIntegralInRange<int>(0, 5)) {
        // The init line is expected on every call, not just the first in the process, because the
        // event file has been removed just before.
        case 0: Analytics::initialize(); return {{"kind", "init"}};
        case 1: {
            const bool complete = input.ConsumeBool();
            const std::string name = text();
            Analytics::addProgressionEvent(complete ? ProgressionStatus::Complete : ProgressionStatus::Fail, name);
            return {{"kind", "progression"}, {"status", complete ? "complete" : "fail"}, {"name", name}};
        }
        case 2: {
            const std::string name = text();
            const auto score = input.ConsumeIntegral<int32_t>();
            Analytics::addProgressionEvent(ProgressionStatus::Fail, name, score);
            return {{"kind", "progression"}, {"status", "fail"}, {"name", name}, {"score", score}};
        }
        case 3: {
            const bool source = input.ConsumeBool();
            const std::string currency = text(), itemType = text(), itemId = text();
            const float value = amount();
            Analytics::addResourceEvent(source ? FlowType::Source : FlowType::Sink, currency, value, itemType, itemId);
            return {{"kind", "resource"}, {"flow", source ? "source" : "sink"}, {"currency", currency},
                    {"amount", value},    {"itemType", itemType},               {"itemId", itemId}};
        }
        case 4: {
            const std::string name = text();
            Analytics::addNamedEvent(name);
            return {{"kind", "event"}, {"name", name}};
        }
        default: {
            const std::string name = text(), param = text();
            const float value = amount();
            // The text parameter and the amount must appear as two separate fields, param and
            // value, after the name.
            Analytics::addNamedEvent(name, param, value);
            return {{"kind", "event"}, {"name", name}, {"param", param}, {"value", value}};
        }
    }
}

// Tests the start of the line against a pattern in which d stands for any digit and every other
// character for itself. The 20 characters are the 19 of a time such as 2000-01-31T23:59:59 plus
// the closing quote, so a longer stamp, with a zone or fractions, doesn't fit. The length is
// checked first, which keeps time[i] in range throughout.
bool isLocalTime(std::string_view line) {
    constexpr std::string_view kOpening = "{\"time\":\"";
    if (!line.starts_with(kOpening) || line.size() < kOpening.size() + 20) return false;
    const std::string_view time = line.substr(kOpening.size(), 20);
    constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd\"";
    for (size_t i = 0; i < kShape.size(); ++i) {
        const bool fits = kShape[i] == 'd' ? time[i] >= '0' && time[i] <= '9' : time[i] == kShape[i];
        if (!fits) return false;
    }
    return true;
}

void checkEvent(FuzzedDataProvider& input, const fs::path& file) {
    std::error_code ignored;
    // Starting without a file means that whatever is read back came from this one event; a second
    // line in it would then fail the one-line check.
    fs::remove(file, ignored);
    const std::vector<Written> written = sendEvent(input);
    // The file is read as soon as the call returns, so the event must have been written out by
    // then. If there is no file the text stays empty and the time check fails.
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    fuzz::require(isLocalTime(text), "an event is not stamped with the local time: " + text);
    // Skips the time field, whose value can't be predicted and whose shape was checked above.
    checkLine(text, written, 1);
}

fs::path dataDir;

}  // namespace

// Runs once before the first input. The empty sink drops log messages, and the folder has to exist
// before configure() is given its path. Later inputs all share this one setup.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setSink([](engine::LogLevel, std::string_view, void*) {}, nullptr);
    dataDir = fuzz::makeScratchFolder("analytics");
    Analytics::configure(dataDir);
    return 0;
}

// One bit of the input chooses between a real event and a bare JSON line, so both paths are
// explored from one corpus. An empty input reads as false and checks the empty object. A broken
// property aborts inside the checks, so returning at all means that the input passed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    if (input.ConsumeBool()) {
        checkEvent(input, Analytics::eventFile());
    } else {
        checkJsonLine(input);
    }
    return 0;
}
