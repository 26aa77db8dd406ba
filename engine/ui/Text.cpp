/*
 * Lays out styled text in pixels and emits textured quads in canvas units. Text is parsed into
 * runs_, laid out by layOut and kept in layout_ until a value in Settings differs. populate then
 * cuts the lines to those visible, aligns them and draws each run, rasterising it on first use.
 * Since layOut reads runs_ and the font directly, callers must call runs() and check the font
 * first.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float kFitSlack = 0.5f;  // pixels a line may poke out of the rect and still count as inside
constexpr float kItalicSlant = 0.2f;

// The share of a line's spare width that goes to its left.
float alignX(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft: return 0.0f;
        case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return 1.0f;
        default: return 0.5f;
    }
}

// The share of the block's spare height that goes above it.
float alignFromTop(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight: return 0.0f;
        case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: return 1.0f;
        default: return 0.5f;
    }
}

// Also true for an empty string.
bool onlySpaces(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

}  // namespace

// Parses again only when the text or the rich text flag has changed. Plain text becomes one run
// with the default style, and an empty text has no runs.
const std::vector<TextRun>& Text::runs() {
    if (!parsed_ || parsedText_ != text || parsedRich_ != supportRichText) {
        parsedText_ = text;
        parsedRich_ = supportRichText;
        parsed_ = true;
        runs_.clear();
        if (supportRichText) runs_ = parseRichText(text);
        else if (!text.empty()) runs_.push_back({text, {}});
    }
    return runs_;
}

// Snapshot of what the layout depends on; layout() compares it with the last one, so a new field
// that affects line breaking or size must be added here too. Colour, alignment and vertical
// overflow are left out because they are applied when drawing.
Text::Settings Text::currentSettings() const {
    Settings s;
    s.text = text;
    s.font = font.get();
    s.fontSize = fontSize;
    s.fontStyle = fontStyle;
    s.lineSpacing = lineSpacing;
    s.richText = supportRichText;
    s.pixelsPerUnit = Canvas::scaleFactor();
    const Rect r = rectTransform().rect();
    if (horizontalOverflow == HorizontalWrapMode::Wrap) s.wrapWidth = r.width * s.pixelsPerUnit;
    if (resizeTextForBestFit) {
        s.bestFit = true;
        // Keeps the search range valid: at least 1, and never a maximum below the minimum.
        s.minSize = std::max(1, resizeTextMinSize);
        s.maxSize = std::max(s.minSize, resizeTextMaxSize);
        s.fitHeight = r.height * s.pixelsPerUnit;
        if (!s.wrapWidth) s.wrapWidth.reset();
    }
    return s;
}

TextLayout Text::layOut(int size, const std::optional<float>& wrapWidth) const {
    TextLayoutSettings settings;
    const float scale = Canvas::scaleFactor();
    // The glyph size in whole pixels: size 14 at scale 1.5 gives 21.
    settings.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
    settings.pixelsPerUnit = scale;
    settings.wrapWidth = wrapWidth;
    settings.lineSpacing = lineSpacing;
    settings.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    settings.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    return layoutText(*font, runs_, settings);
}

bool Text::fits(const TextLayout& l, float rectWidth, float rectHeight, bool wrapping) const {
    if (l.height > rectHeight + kFitSlack) return false;
    // Wrapped lines are kept within the width by breaking, so only a cut word counts against the
    // size; unwrapped lines have to be measured.
    return wrapping ? !l.brokeWords : l.width <= rectWidth + kFitSlack;
}

const TextLayout& Text::layout() {
    runs();
    const Settings s = currentSettings();
    if (laid_ && s == laidFor_) return layout_;
    laidFor_ = s;
    laid_ = true;
    if (!font) {
        // Without a font the empty result is cached like any other, until the settings change.
        layout_ = {};
        sizeUsed_ = fontSize;
        return layout_;
    }
    if (!s.bestFit) {
        sizeUsed_ = fontSize;
        layout_ = layOut(fontSize, s.wrapWidth);
        return layout_;
    }
    // The largest fitting size, by halving the range (fitting shrinks as the size grows).
    const float rectWidth = rectTransform().rect().width * s.pixelsPerUnit;
    // In 10..40 the first try is 25; if it fits, 33 is next, and if that fails, 29. best starts at
    // the minimum, which therefore stands when nothing fits.
    int low = s.minSize, high = s.maxSize, best = s.minSize;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        if (fits(layOut(mid, s.wrapWidth), rectWidth, s.fitHeight, s.wrapWidth.has_value())) {
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    sizeUsed_ = best;
    // Laid out once more because the last size tried need not be the best one.
    layout_ = layOut(best, s.wrapWidth);
    return layout_;
}

int Text::fontSizeUsed() {
    layout();
    return sizeUsed_;
}

std::size_t Text::visibleLines(const TextLayout& l) const {
    if (verticalOverflow == VerticalWrapMode::Overflow) return l.lines.size();
    const float limit = rectTransform().rect().height * Canvas::scaleFactor() + kFitSlack;
    std::size_t n = 0;
    while (n < l.lines.size() && l.lines[n].top + l.lines[n].height <= limit) ++n;
    return n;
}

int Text::visibleLineCount() { return static_cast<int>(visibleLines(layout())); }

// Lays out afresh on each call, leaving the cached layout alone, and ignores best fit.
float Text::preferredWidth() {
    if (!font) return 0.0f;
    runs();
    return layOut(fontSize, std::nullopt).width / Canvas::scaleFactor();
}

float Text::preferredHeight() {
    if (!font) return 0.0f;
    runs();
    std::optional<float> wrap;
    if (horizontalOverflow == HorizontalWrapMode::Wrap) wrap = rectTransform().rect().width * Canvas::scaleFactor();
    return layOut(fontSize, wrap).height / Canvas::scaleFactor();
}

void Text::populate(UiGeometry& out, bool withTextures) {
    if (!font || !withTextures) return;
    // Writable access to the cached layout lets each run keep its texture, so later calls reuse it
    // until the text is laid out again.
    TextLayout& l = const_cast<TextLayout&>(layout());
    const std::size_t shown = visibleLines(l);
    if (shown == 0) return;
    const float unit = 1.0f / Canvas::scaleFactor();  // canvas units per pixel
    const Rect r = rectTransform().rect();
    const LaidLine& lastShown = l.lines[shown - 1];
    const float blockHeight = (lastShown.top + lastShown.height) * unit;
    // Only the shown lines count towards the block, and y grows upwards: a block 40 high centred
    // in a rect 100 high starts 30 below the rect's top.
    const float blockTop = r.y + r.height - (r.height - blockHeight) * alignFromTop(alignment);
    for (std::size_t i = 0; i < shown; ++i) {
        LaidLine& line = l.lines[i];
        const float left = r.x + (r.width - line.width * unit) * alignX(alignment);
        for (LaidRun& run : line.runs) {
            if (onlySpaces(run.text)) continue;
            if (!run.texture) run.texture = font->line(run.text, run.pixelSize);
            if (!run.texture) continue;
            Color c = color;
            if (run.style.color) c = {run.style.color->r, run.style.color->g, run.style.color->b, run.style.color->a * color.a};
            const float w = static_cast<float>(run.texture->width()) * unit;
            const float h = static_cast<float>(run.texture->height()) * unit;
            const float x = left + run.x * unit;
            // Shifts smaller runs down so that baselines meet: an ascent of 14 on a line with
            // ascent 20 starts 6 pixels lower.
            const float top = blockTop - (line.top + static_cast<float>(line.ascent - run.ascent)) * unit;
            // Moves only the quad's top corners, so a run 20 high leans right by 4.
            const float slant = run.style.italic ? kItalicSlant * h : 0.0f;
            UiBatch& batch = out.add(run.texture.get(), !run.style.italic);
            const int copies = run.style.bold ? 2 : 1;
            for (int k = 0; k < copies; ++k) {
                const float dx = static_cast<float>(k * boldOffsetPixels(run.pixelSize)) * unit;
                batch.addQuad({{x + dx, top - h}, c, {0, 1}}, {{x + dx + w, top - h}, c, {1, 1}},
                              {{x + dx + w + slant, top}, c, {1, 0}}, {{x + dx + slant, top}, c, {0, 0}});
            }
        }
    }
}

}  // namespace engine
