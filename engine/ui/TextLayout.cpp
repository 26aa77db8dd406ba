/*
 * Breaks styled runs into positioned lines. tokenise splits the text into words, stretches of
 * spaces and newlines; LineBreaker collects pieces in line_ and holds spaces in pending_ until the
 * next token shows whether they stay. finishLine turns the collected pieces into measured runs,
 * and finishBlock stacks the finished lines, so it has to come last.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"

namespace engine {
namespace {

constexpr float kFitSlack = 0.01f;  // pixels; keeps exact fits from failing on rounding

/// Part of one run's text inside a word, a stretch of spaces, or a line.
struct Piece {
    // Index into the source runs, from which the piece's style and size are looked up.
    std::size_t run;
    std::string text;
};

enum class TokenType { Word, Spaces, Newline };

// A word can hold pieces of several runs, so a style change in mid-word is no place to break.
// Newline tokens have no pieces.
struct Token {
    TokenType type;
    std::vector<Piece> pieces;
};

// Bytes in a UTF-8 character, judged by its first byte; a stray continuation byte counts as one.
std::size_t codePointLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::vector<Token> tokenise(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        // Going byte by byte is enough, since the bytes of a multi-byte UTF-8 character never
        // equal a space or a newline.
        for (char c : runs[r].text) {
            const TokenType type = c == '\n' ? TokenType::Newline : (c == ' ' ? TokenType::Spaces : TokenType::Word);
            if (type == TokenType::Newline) {
                // Each newline gets its own token, so two in a row leave an empty line between
                // them.
                tokens.push_back({type, {}});
                continue;
            }
            if (tokens.empty() || tokens.back().type != type) tokens.push_back({type, {}});
            auto& pieces = tokens.back().pieces;
            if (pieces.empty() || pieces.back().run != r) pieces.push_back({r, {}});
            pieces.back().text += c;
        }
    }
    return tokens;
}

// Serves a single layout: run() moves the result out, and the font, runs and settings are held by
// reference, so they must outlive it.
class LineBreaker {
public:
    LineBreaker(Font& font, const std::vector<TextRun>& runs, const TextLayoutSettings& settings)
        : font_(font), runs_(runs), settings_(settings) {}

    TextLayout run() {
        const std::vector<Token> tokens = tokenise(runs_);
        // Past this point at least one line gets finished, which finishBlock relies on when it
        // takes the last line.
        if (tokens.empty()) return {};
        for (const Token& t : tokens) {
            switch (t.type) {
                case TokenType::Newline:
                    // Spaces before a newline stay on the line and count in its width; only those
                    // at a wrap point are dropped.
                    commitSpaces();
                    finishLine();
                    break;
                case TokenType::Spaces:
                    for (const Piece& p : t.pieces) pendingWidth_ += width(p);
                    pending_.insert(pending_.end(), t.pieces.begin(), t.pieces.end());
                    break;
                case TokenType::Word: placeWord(t.pieces); break;
            }
        }
        commitSpaces();
        // Closes the last line even when it is empty, so "a\n" gives two lines.
        finishLine();
        finishBlock();
        return std::move(out_);
    }

private:
    int pixelSize(std::size_t run) const {
        const int size = runs_[run].style.size;
        // The default size is already in pixels, while a run's own size is in canvas units and
        // still needs scaling.
        if (size <= 0) return settings_.pixelSize;
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * settings_.pixelsPerUnit)));
    }
    float width(const Piece& p) const {
        return static_cast<float>(font_.measure(p.text, pixelSize(p.run)).width);
    }
    float width(const std::vector<Piece>& pieces) const {
        float w = 0.0f;
        for (const Piece& p : pieces) w += width(p);
        return w;
    }
    bool exceeds(float w) const { return settings_.wrapWidth && w > *settings_.wrapWidth + kFitSlack; }

    void placeWord(const std::vector<Piece>& word) {
        const float w = width(word);
        // With a wrap width of 100, a line of 60, spaces of 5 and a word of 40 make 105, so the
        // word moves down and the spaces go. A line holding only leading spaces doesn't wrap here,
        // which keeps the indent with its word.
        if (lineHasWord_ && exceeds(lineWidth_ + pendingWidth_ + w)) {
            pending_.clear();
            pendingWidth_ = 0.0f;
            finishLine();
        } else {
            commitSpaces();
        }
        // Reached with a fresh line or one holding just its indent, so the word can't be helped by
        // wrapping and has to be cut.
        if (!lineHasWord_ && exceeds(lineWidth_ + w)) {
            breakWord(word);
            return;
        }
        append(word, w);
    }

    /// A word wider than a line: as many characters per line as fit, at least one.
    void breakWord(const std::vector<Piece>& word) {
        // Text's best fit rejects a wrapped size when this is set.
        out_.brokeWords = true;
        std::vector<Piece> chunk;
        for (const Piece& p : word) {
            for (std::size_t i = 0; i < p.text.size();) {
                // The remaining length caps the step, so a character cut short at the end of a
                // piece can't read past it.
                const std::size_t n = std::min(codePointLength(static_cast<unsigned char>(p.text[i])), p.text.size() - i);
                std::vector<Piece> grown = chunk;
                if (grown.empty() || grown.back().run != p.run) grown.push_back({p.run, {}});
                grown.back().text.append(p.text, i, n);
                const bool lineEmpty = !lineHasWord_ && lineWidth_ == 0.0f;
                // With a width of 25 and characters 10 wide, "abcd" keeps "ab" (20), and "c" (30)
                // starts the next line. A character too wide even for an empty line is accepted
                // there; without that exception the loop would never advance.
                if (exceeds(lineWidth_ + width(grown)) && !(chunk.empty() && lineEmpty)) {
                    if (!chunk.empty()) append(chunk, width(chunk));
                    finishLine();
                    chunk.clear();
                    continue;  // the same character starts the next line
                }
                chunk = std::move(grown);
                i += n;
            }
        }
        // The rest stays on an open line, so the following words can share it.
        if (!chunk.empty()) append(chunk, width(chunk));
    }

    void append(const std::vector<Piece>& pieces, float w) {
        line_.insert(line_.end(), pieces.begin(), pieces.end());
        lineWidth_ += w;
        lineHasWord_ = true;
    }

    void commitSpaces() {
        line_.insert(line_.end(), pending_.begin(), pending_.end());
        lineWidth_ += pendingWidth_;
        pending_.clear();
        pendingWidth_ = 0.0f;
    }

    void finishLine() {
        LaidLine line;
        for (const Piece& p : line_) {
            if (!line.runs.empty() && line.runs.back().pixelSize == pixelSize(p.run) &&
                line.runs.back().style == runs_[p.run].style) {
                line.runs.back().text += p.text;
                continue;
            }
            LaidRun run;
            run.text = p.text;
            run.style = runs_[p.run].style;
            // The text's own style is added to the run's, so a run can't switch off bold or italic
            // set for the whole text.
            run.style.bold = run.style.bold || settings_.bold;
            run.style.italic = run.style.italic || settings_.italic;
            run.pixelSize = pixelSize(p.run);
            line.runs.push_back(std::move(run));
        }
        float x = 0.0f;
        int tallest = settings_.pixelSize;
        for (LaidRun& r : line.runs) {
            const Font::Metrics m = font_.measure(r.text, r.pixelSize);
            r.x = x;
            r.width = static_cast<float>(m.width + (r.style.bold ? boldOffsetPixels(r.pixelSize) : 0));
            r.ascent = m.ascent;
            x += r.width;
            line.height = std::max(line.height, static_cast<float>(m.height));
            line.ascent = std::max(line.ascent, m.ascent);
            tallest = std::max(tallest, r.pixelSize);
        }
        // An empty line has no run to measure, so it takes its height from the font at the default
        // size.
        if (line.runs.empty()) {
            const Font::Metrics m = font_.measure({}, tallest);
            line.height = static_cast<float>(m.height);
            line.ascent = m.ascent;
        }
        line.width = x;
        out_.lines.push_back(std::move(line));
        line_.clear();
        lineWidth_ = 0.0f;
        lineHasWord_ = false;
    }

    void finishBlock() {
        float top = 0.0f;
        for (LaidLine& line : out_.lines) {
            line.top = top;
            // Spacing scales the step between tops but not the last line's own height: two lines
            // of 20 at spacing 1.5 have tops 0 and 30 and a total height of 50.
            top += line.height * settings_.lineSpacing;
            out_.width = std::max(out_.width, line.width);
        }
        const LaidLine& last = out_.lines.back();
        out_.height = std::max(0.0f, last.top + last.height);
    }

    Font& font_;
    const std::vector<TextRun>& runs_;
    const TextLayoutSettings& settings_;
    TextLayout out_;
    std::vector<Piece> line_;
    float lineWidth_ = 0.0f;
    // Tells a line with a word from one that holds just leading spaces, whose lineWidth_ may also
    // be above zero.
    bool lineHasWord_ = false;
    std::vector<Piece> pending_;
    float pendingWidth_ = 0.0f;
};

}  // namespace

// One pixel per 24 of size, rounded, and at least one: 48 gives 2, while 10 rounds to 0 and is
// raised to 1.
int boldOffsetPixels(int pixelSize) { return std::max(1, static_cast<int>(std::lround(pixelSize / 24.0f))); }

TextLayout layoutText(Font& font, const std::vector<TextRun>& runs, const TextLayoutSettings& settings) {
    return LineBreaker(font, runs, settings).run();
}

}  // namespace engine
