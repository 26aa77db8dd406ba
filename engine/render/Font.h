#pragma once
#include <compare>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// An outline drawn around text: eight copies of the glyphs `pixels` away, in `color`.
struct TextOutline {
    int pixels = 0;
    Rgba8 color;
    bool operator==(const TextOutline&) const = default;
};

/// A TrueType font at any pixel size (SDL_ttf). Text is rasterised white on transparent and
/// tinted when drawn, or with its colours and outline baked in; rasterised lines are cached.
class Font {
public:
    /// Null (with one log line) when the file cannot be opened.
    static std::shared_ptr<Font> open(const std::string& path);
    /// The first of the usual system locations holding `fileName` (or the folder in
    /// $QUENVALE_FONT_DIR, which is looked at first); empty when none has it.
    static std::string findSystemFont(const std::string& fileName);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }

    struct Metrics {
        int width = 0;
        int height = 0;  // line height
        int ascent = 0;
    };
    /// Size of one line of UTF-8 text at `pixelSize`.
    Metrics measure(std::string_view text, int pixelSize);
    int lineHeight(int pixelSize);
    /// One line rendered white with anti-aliasing; null for empty text.
    std::shared_ptr<const Texture> line(std::string_view text, int pixelSize);
    /// One line filled with `fill` inside `outline`, baked into one picture `outline.pixels`
    /// wider than the line on every side, so outlined text costs one copy; null for empty text.
    std::shared_ptr<const Texture> outlinedLine(std::string_view text, int pixelSize, Rgba8 fill, TextOutline outline);

private:
    explicit Font(std::string path) : path_(std::move(path)) {}
    TTF_Font* sized(int pixelSize);
    struct Key {
        int pixelSize = 0;
        std::string text;
        int outlinePixels = -1;  // -1: a plain line, white and tinted when drawn
        std::uint32_t fill = 0, outline = 0;
        auto operator<=>(const Key&) const = default;
    };
    /// The cached picture of `key`, made by `make` (under the font's lock) when missing.
    std::shared_ptr<const Texture> cached(Key key, const std::function<std::shared_ptr<const Texture>(const Key&)>& make);
    Image renderLine(const Key& key);

    std::string path_;
    std::mutex mutex_;
    std::map<int, TTF_Font*> sizes_;
    std::list<std::pair<Key, std::shared_ptr<const Texture>>> recent_;  // most recent first
    std::map<Key, decltype(recent_)::iterator> lines_;
    std::size_t cachedBytes_ = 0;  // pixels of the lines in recent_
};

}  // namespace engine
