#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/WorldText.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

/// UTF-8 text laid out in its rect. fontSize is in canvas units; the glyphs are rasterised at
/// fontSize × the canvas scale, so they stay sharp at any screen size and scale tweens do not
/// re-rasterise. Rich text tags (see parseRichText) colour, embolden, slant and resize runs;
/// a tag's colour keeps the text's alpha, so fades cover tagged runs too.
///
/// Wrap breaks lines at spaces within the rect width; Truncate drops the lines that do not fit
/// the rect height entirely (a rect lower than one line shows nothing). Best fit picks the
/// largest size in [resizeTextMinSize, resizeTextMaxSize] whose lines fit the rect without
/// cutting words (the minimum when none does).
class Text : public Graphic {
public:
    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    /// The width of the text on one line per '\n' at fontSize, in canvas units.
    float preferredWidth();
    /// The height of the text wrapped as set within the current rect width, at fontSize.
    float preferredHeight();
    /// The size drawn: fontSize, or best fit's choice.
    int fontSizeUsed();
    /// The laid-out lines (pixel measures), before truncation.
    const TextLayout& layout();
    /// The lines drawn: all of them, or those fitting the rect when truncating.
    int visibleLineCount();

protected:
    void populate(UiGeometry& out, bool withTextures) override;

private:
    struct Settings {
        std::string text;
        const Font* font = nullptr;
        int fontSize = 0;
        FontStyle fontStyle = FontStyle::Normal;
        float lineSpacing = 1.0f;
        bool richText = true;
        std::optional<float> wrapWidth;
        bool bestFit = false;
        int minSize = 0, maxSize = 0;
        float fitHeight = 0.0f;
        float pixelsPerUnit = 1.0f;
        bool operator==(const Settings&) const = default;
    };
    Settings currentSettings() const;
    TextLayout layOut(int size, const std::optional<float>& wrapWidth) const;
    const std::vector<TextRun>& runs();
    bool fits(const TextLayout& l, float rectWidth, float rectHeight, bool wrapping) const;
    std::size_t visibleLines(const TextLayout& l) const;

    Settings laidFor_;
    bool laid_ = false;
    TextLayout layout_;
    int sizeUsed_ = 0;
    std::string parsedText_;
    bool parsedRich_ = false;
    bool parsed_ = false;
    std::vector<TextRun> runs_;
};

}  // namespace engine
