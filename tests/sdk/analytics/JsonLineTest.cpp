/*
 * Checks the text that makes up an event line: quoting and escaping of strings, the form of
 * numbers, and the order of fields in a JsonLine. The helpers append to an empty string, so the
 * tables can compare exact output, including the quotation marks that appendJsonString() adds
 * itself.
 */
#include "sdk/analytics/JsonLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace {

using sdk::analytics::appendJsonNumber;
using sdk::analytics::appendJsonString;
using sdk::analytics::JsonLine;
using namespace std::string_literals;

std::string asJson(std::string_view text) {
    std::string out;
    appendJsonString(out, text);
    return out;
}

template <class Number>
std::string number(Number value) {
    std::string out;
    appendJsonNumber(out, value);
    return out;
}

TEST(JsonStringTest, EscapesWhatJsonRequiresAndKeepsValidUtf8) {
    const struct {
        // Rows with the s suffix keep their full length; built from a plain literal, the text with
        // a NUL inside would end at that byte.
        std::string text;
        std::string json;
    } cases[] = {
        {"", R"("")"},
        {"Lvl_1", R"("Lvl_1")"},
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(C:\saves\)", R"("C:\\saves\\")"},
        {"a\nb\tc\rd\be\ff", R"("a\nb\tc\rd\be\ff")"},
        {"\x01\x1f"s, R"("\u0001\u001f")"},
        {"nul\0end"s, R"("nul\u0000end")"},
        {"del\x7f", "\"del\x7f\""},  // JSON allows DEL as it is
        {"Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "\"Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
        {"/", R"("/")"},
    };
    for (const auto& c : cases) EXPECT_EQ(asJson(c.text), c.json) << c.text;
}

TEST(JsonStringTest, IllFormedUtf8BecomesReplacementCharacters) {
    const std::string fffd = "\xef\xbf\xbd";
    // The number of replacements follows how far a sequence was valid. F0 9F 98 is a good start
    // cut short and becomes one, while in C0 AF or E0 80 AF no byte can belong to a valid
    // character, so each becomes its own. The byte that breaks a sequence is then handled
    // normally: the quote after C3 is still escaped.
    const struct {
        const char* what;
        std::string text;
        std::string json;
    } cases[] = {
        {"stray continuation", "a\x80z", "\"a" + fffd + "z\""},
        {"invalid byte", "\xff", "\"" + fffd + "\""},
        {"truncated at the end", "\xe2\x82", "\"" + fffd + "\""},
        {"cut by ASCII", "\xf0\x9f\x98!", "\"" + fffd + "!\""},
        {"overlong slash", "\xc0\xaf", "\"" + fffd + fffd + "\""},
        {"overlong three-byte", "\xe0\x80\xaf", "\"" + fffd + fffd + fffd + "\""},
        {"surrogate", "\xed\xa0\x80", "\"" + fffd + fffd + fffd + "\""},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\"" + fffd + fffd + fffd + fffd + "\""},
        {"quote after a broken lead", "\xc3\"", "\"" + fffd + "\\\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(asJson(c.text), c.json) << c.what;
}

TEST(JsonNumberTest, FloatsReadBackExactlyAndNonFiniteIsNull) {
    // Floats get the shortest text that reads back to the same value, hence 0.1 and not its long
    // binary expansion. 2147483647 needs 31 bits and a float holds 24, so the literal is already
    // 2147483648 before it is written.
    const struct {
        float value;
        const char* json;
    } cases[] = {
        {42.0f, "42"},
        {0.1f, "0.1"},
        {-3.5f, "-3.5"},
        {0.0f, "0"},
        {1e20f, "1e+20"},
        {2147483647.0f, "2147483648"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
        {std::numeric_limits<float>::infinity(), "null"},
        {-std::numeric_limits<float>::infinity(), "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(number(c.value), c.json) << c.value;
    // The smallest value has no positive counterpart in 32 bits, so code that negates first and
    // then writes digits would overflow here.
    EXPECT_EQ(number(std::numeric_limits<std::int32_t>::min()), "-2147483648");
    EXPECT_EQ(number(std::int32_t{340}), "340");
}

TEST(JsonLineTest, FieldsKeepTheirOrderOnOneLine) {
    JsonLine line;
    // field() returns the line, so calls chain. The raw newline in the value must come out as an
    // escape, or the event would spread over two lines.
    line.field("name", "a\nb").field("score", std::int32_t{7}).field("value", 0.5f);
    EXPECT_EQ(line.line(), "{\"name\":\"a\\nb\",\"score\":7,\"value\":0.5}\n");
    // Without fields the braces and the newline are still written, with no stray comma.
    EXPECT_EQ(JsonLine().line(), "{}\n");
}

}  // namespace
