#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace sdk::analytics {

/// Appends `text` as a JSON string (quotes included). Quotes, backslashes and control characters
/// are escaped; valid UTF-8 passes through as it is; each ill-formed UTF-8 sequence becomes one
/// U+FFFD, so the output is always valid UTF-8 JSON.
void appendJsonString(std::string& out, std::string_view text);

/// Appends the shortest decimal that reads back as the same float, or `null` for NaN and the
/// infinities, which JSON has no numbers for.
void appendJsonNumber(std::string& out, float number);
void appendJsonNumber(std::string& out, std::int32_t number);

/// One JSON object on a single line, its fields in the order they are added.
class JsonLine {
public:
    JsonLine& field(std::string_view key, std::string_view text);
    JsonLine& field(std::string_view key, float number);
    JsonLine& field(std::string_view key, std::int32_t number);

    /// The object followed by a newline.
    std::string line() const;

private:
    void beginField(std::string_view key);

    std::string body_;
};

}  // namespace sdk::analytics
