#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace engine {

class Font;
class Texture;

/// A run of one style on a laid-out line; measures are in pixels of the rasterised font.
struct LaidRun {
    std::string text;
    TextStyle style;
    int pixelSize = 0;
    float x = 0.0f;  // from the line's left edge
    float width = 0.0f;
    int ascent = 0;
    /// The rasterised run, made when first drawn.
    std::shared_ptr<const Texture> texture;
};

struct LaidLine {
    std::vector<LaidRun> runs;
    float width = 0.0f;
    float height = 0.0f;  // the tallest run's line height
    int ascent = 0;       // the tallest run's ascent: the baseline sits this far below the top
    float top = 0.0f;     // from the block's top
};

struct TextLayout {
    std::vector<LaidLine> lines;
    float width = 0.0f;   // the widest line
    float height = 0.0f;  // from the first line's top to the last line's bottom
    /// A word longer than the wrap width had to be cut between characters.
    bool brokeWords = false;
};

struct TextLayoutSettings {
    int pixelSize = 14;
    /// Pixels per canvas unit, for <size=N> runs.
    float pixelsPerUnit = 1.0f;
    /// Lines break at spaces to stay within this many pixels; none: only at '\n'.
    std::optional<float> wrapWidth;
    /// Multiplies the distance from one line's top to the next.
    float lineSpacing = 1.0f;
    bool bold = false;
    bool italic = false;
};

/// Breaks styled runs into lines, greedily at spaces, cutting a word between characters only when
/// it alone is wider than the wrap width. Spaces at a wrap point are dropped; an empty text has no
/// lines.
TextLayout layoutText(Font& font, const std::vector<TextRun>& runs, const TextLayoutSettings& settings);

/// The extra width of a fake-bold run (drawn twice, this far apart).
int boldOffsetPixels(int pixelSize);

}  // namespace engine
