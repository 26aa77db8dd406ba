/*
 * Turns marked-up text into runs of one style in three passes: tokenise cuts the source into plain
 * text and well-formed tags, matchTags marks the tags that pair up, and parseRichText walks the
 * tokens with a stack of styles. Tokens are views into the source, so it has to stay alive during
 * the parse, while the finished runs own copies of their text. A tag that fails any step comes out
 * as literal text instead of an error.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

namespace engine {
namespace {

enum class TagKind { Color, Bold, Italic, Size };

// For a tag, source keeps the complete spelling with its brackets, so that an unmatched one can be
// output exactly as written. color and size carry a value only on an opening tag of that kind.
struct Token {
    std::string_view source;
    bool isTag = false;
    bool closing = false;
    TagKind kind = TagKind::Color;
    Color color;
    int size = 0;
    bool matched = false;
};

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view unquote(std::string_view v) {
    // The size check keeps a lone quote from counting as both ends. Mismatched quotes stay in the
    // value, which then fails to parse.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

std::optional<int> hexByte(std::string_view two) {
    // Each character is checked first because from_chars accepts a leading minus: "-5" would
    // otherwise read as -5.
    for (char c : two)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
    if (ec != std::errc{} || end != two.data() + two.size()) return std::nullopt;
    return value;
}

std::optional<TagKind> tagKind(std::string_view name) {
    const std::string n = lower(name);
    if (n == "color") return TagKind::Color;
    if (n == "b") return TagKind::Bold;
    if (n == "i") return TagKind::Italic;
    if (n == "size") return TagKind::Size;
    return std::nullopt;
}

/// Reads the tag between '<' and '>' (exclusive); null when it is not one.
std::optional<Token> readTag(std::string_view inner) {
    Token t;
    if (!inner.empty() && inner.front() == '/') {
        // Everything after the slash must be a kind's name, so "</color=red>" is text.
        const auto kind = tagKind(inner.substr(1));
        if (!kind) return std::nullopt;
        t.isTag = t.closing = true;
        t.kind = *kind;
        return t;
    }
    const auto eq = inner.find('=');
    // Without '=' eq is npos, and substr then takes the whole of inner as the name.
    const auto kind = tagKind(inner.substr(0, eq));
    if (!kind) return std::nullopt;
    t.isTag = true;
    t.kind = *kind;
    const bool hasValue = eq != std::string_view::npos;
    switch (*kind) {
        case TagKind::Bold:
        case TagKind::Italic: return hasValue ? std::nullopt : std::optional<Token>(t);
        case TagKind::Color: {
            if (!hasValue) return std::nullopt;
            const auto c = parseColorValue(unquote(inner.substr(eq + 1)));
            if (!c) return std::nullopt;
            t.color = *c;
            return t;
        }
        case TagKind::Size: {
            if (!hasValue) return std::nullopt;
            const std::string_view v = unquote(inner.substr(eq + 1));
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), t.size);
            // The end check refuses trailing characters such as "12px", and ec catches overflow.
            // Zero is refused because a size of 0 in TextStyle means the text's own font size.
            if (ec != std::errc{} || end != v.data() + v.size() || t.size <= 0) return std::nullopt;
            return t;
        }
    }
    return std::nullopt;
}

std::vector<Token> tokenise(std::string_view s) {
    std::vector<Token> tokens;
    // textStart is the first character not yet emitted, while i scans ahead. A rejected tag leaves
    // textStart alone and so stays inside the surrounding text. For "a<b>c", the '<' at 1 and '>'
    // at 3 give the text "a" and the tag "<b>", textStart becomes 4, and the last flush adds "c".
    std::size_t textStart = 0, i = 0;
    auto flushText = [&](std::size_t end) {
        if (end <= textStart) return;
        Token text;
        text.source = s.substr(textStart, end - textStart);
        tokens.push_back(text);
    };
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        const auto close = s.find('>', i + 1);
        // With no '>' left there can be no further tag; the final flush emits the remainder.
        if (close == std::string_view::npos) break;
        // The tag runs to the first '>', unless another '<' comes first (then this '<' is text).
        const auto nextOpen = s.find('<', i + 1);
        // npos is the largest value of its type, so this is false when no other '<' follows.
        if (nextOpen < close) {
            i = nextOpen;
            continue;
        }
        if (auto tag = readTag(s.substr(i + 1, close - i - 1))) {
            flushText(i);
            tag->source = s.substr(i, close - i + 1);
            tokens.push_back(*tag);
            textStart = close + 1;
        }
        i = close + 1;
    }
    flushText(s.size());
    return tokens;
}

/// Pairs each closing tag with the innermost open one of its kind; anything left is text.
void matchTags(std::vector<Token>& tokens) {
    // Indices of opening tags still waiting for their closing tag. Only the innermost is compared,
    // so matched pairs always nest. In "<b><i>x</b></i>" the "</b>" meets the open i and stays
    // text, "</i>" then pairs with "<i>", and "<b>" is left unmatched.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (!t.isTag) continue;
        if (!t.closing) {
            open.push_back(i);
        } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
            tokens[open.back()].matched = t.matched = true;
            open.pop_back();
        }
    }
}

void append(std::vector<TextRun>& runs, std::string_view text, const TextStyle& style) {
    if (text.empty()) return;
    // Joining neighbours of equal style keeps literal tags and empty pairs such as "<b></b>" from
    // splitting a run.
    if (!runs.empty() && runs.back().style == style) runs.back().text += text;
    else runs.push_back({std::string(text), style});
}

}  // namespace

std::optional<Color> namedColor(std::string_view name) {
    static const std::pair<const char*, Color> table[] = {
        {"red", Color::rgb8(255, 0, 0)},       {"green", Color::rgb8(0, 128, 0)},
        {"blue", Color::rgb8(0, 0, 255)},      {"white", Color::rgb8(255, 255, 255)},
        {"black", Color::rgb8(0, 0, 0)},       {"yellow", Color::rgb8(255, 255, 0)},
        {"cyan", Color::rgb8(0, 255, 255)},    {"aqua", Color::rgb8(0, 255, 255)},
        {"magenta", Color::rgb8(255, 0, 255)}, {"fuchsia", Color::rgb8(255, 0, 255)},
        {"orange", Color::rgb8(255, 165, 0)},  {"grey", Color::rgb8(128, 128, 128)},
        {"gray", Color::rgb8(128, 128, 128)},  {"purple", Color::rgb8(128, 0, 128)},
        {"lime", Color::rgb8(0, 255, 0)},      {"brown", Color::rgb8(165, 42, 42)},
        {"maroon", Color::rgb8(128, 0, 0)},    {"navy", Color::rgb8(0, 0, 128)},
        {"olive", Color::rgb8(128, 128, 0)},   {"silver", Color::rgb8(192, 192, 192)},
        {"teal", Color::rgb8(0, 128, 128)},    {"darkblue", Color::rgb8(0, 0, 160)},
        {"lightblue", Color::rgb8(173, 216, 230)},
    };
    // The name is lowered before the comparison, so a table key containing capitals would never
    // match.
    const std::string n = lower(name);
    for (const auto& [key, colour] : table)
        if (n == key) return colour;
    return std::nullopt;
}

std::optional<Color> parseColorValue(std::string_view value) {
    if (value.empty() || value.front() != '#') return namedColor(value);
    const std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha stays 255 unless an eighth digit pair overwrites it: "#ff8000" gives 255, 128, 0, 255.
    // The length check above ensures complete pairs and at most four channels.
    int channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 < hex.size(); ++i) {
        const auto byte = hexByte(hex.substr(i * 2, 2));
        if (!byte) return std::nullopt;
        channels[i] = *byte;
    }
    return Color::rgb8(channels[0], channels[1], channels[2], channels[3]);
}

std::vector<TextRun> parseRichText(std::string_view source) {
    std::vector<Token> tokens = tokenise(source);
    matchTags(tokens);
    std::vector<TextRun> runs;
    // The default style at the bottom is never popped, since each matched closing tag follows its
    // own matched opening tag.
    std::vector<TextStyle> styles{TextStyle{}};
    for (const Token& t : tokens) {
        if (!t.isTag || !t.matched) {
            append(runs, t.source, styles.back());
            continue;
        }
        if (t.closing) {
            // Matched pairs nest, so the top style belongs to this tag and its kind needs no
            // check.
            styles.pop_back();
            continue;
        }
        // Starting from a copy of the enclosing style lets nested tags add up: "<b><size=20>"
        // gives bold text of size 20.
        TextStyle next = styles.back();
        switch (t.kind) {
            case TagKind::Color: next.color = t.color; break;
            case TagKind::Bold: next.bold = true; break;
            case TagKind::Italic: next.italic = true; break;
            case TagKind::Size: next.size = t.size; break;
        }
        styles.push_back(next);
    }
    return runs;
}

}  // namespace engine
