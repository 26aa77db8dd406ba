#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// How a stretch of rich text is drawn; unset values fall back to the text's own.
struct TextStyle {
    std::optional<Color> color;
    bool bold = false;
    bool italic = false;
    int size = 0;  // canvas units; 0: the text's font size

    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;
    TextStyle style;

    bool operator==(const TextRun&) const = default;
};

/// Splits rich text into runs of one style. Tags: <color=NAME>, <color=#rrggbb>,
/// <color=#rrggbbaa> (value optionally quoted), <b>, <i>, <size=N>, each closed by its </tag>
/// and nestable. A tag that is not well formed, not closed, or closed out of order is text.
std::vector<TextRun> parseRichText(std::string_view source);

/// A colour of the rich text vocabulary: red, green, blue, white, black, yellow, cyan, magenta,
/// orange, grey/gray, purple, lime, brown, aqua, fuchsia, maroon, navy, olive, silver, teal,
/// darkblue, lightblue (any letter case); null for other names.
std::optional<Color> namedColor(std::string_view name);
/// A colour name or #rrggbb / #rrggbbaa; null when neither.
std::optional<Color> parseColorValue(std::string_view value);

}  // namespace engine
