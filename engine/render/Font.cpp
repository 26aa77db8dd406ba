/*
 * Turns lines of text into textures through SDL_ttf. Plain and outlined lines share one cache:
 * `cached` looks the key up and on a miss calls back into `renderLine`, which rasterises white
 * coverage with the font from `sized`; outlined lines then go through `bakeOutline`. Fonts are
 * opened per size on first use and kept until the Font dies. One mutex guards both the sizes and
 * the cache; `sized` and `renderLine` do not take it themselves, so their callers must already
 * hold it.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SurfaceImage.h"

namespace engine {
namespace {

constexpr std::size_t kCachedLines = 512;
// Changing numbers make new lines all the time: the cache keeps the recent ones within this many
// bytes of pixels, so memory stays flat however long the game runs.
constexpr std::size_t kCachedLineBytes = 4u << 20;

/// Text is white throughout, its clear texels included, so filtering it needs no edge bleed.
void whitenClearTexels(Image& image) {
    Image::Pixel* p = image.data();
    const std::size_t n = static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
    for (std::size_t i = 0; i < n; ++i)
        if (p[i].a == 0) p[i] = {255, 255, 255, 0};
}
/// White coverage `glyphs` filled with `fill` over eight copies of it in the outline's colour,
/// `outline.pixels` away (straight, then diagonally), composited as if drawn one after another.
/// Clear texels carry the outline's colour, so filtering fades edges into it.
Image bakeOutline(const Image& glyphs, Rgba8 fill, TextOutline outline) {
    const int r = outline.pixels;
    // Diagonal copies move by about r / sqrt(2) on each axis, so all eight lie about equally far
    // out: for r = 3, 2.12 rounds to 2.
    const int e = static_cast<int>(std::lround(static_cast<float>(r) * 0.7071f));
    const int offsets[8][2] = {{r, 0}, {-r, 0}, {0, r}, {0, -r}, {e, e}, {-e, e}, {e, -e}, {-e, -e}};
    const int gw = glyphs.width(), gh = glyphs.height();
    // A margin of r on every side holds the furthest copy, which is why the loop below writes
    // without bounds checks: the last row it reaches is gh - 1 + 2r = h - 1.
    const int w = gw + 2 * r, h = gh + 2 * r;
    // How much of what lies below shows through the outline copies, per texel of the result.
    std::vector<float> clear(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 1.0f);
    // Divided by 255 twice, once for the outline's alpha and once for the coverage byte it is
    // multiplied with below.
    const float k = outline.color.a / (255.0f * 255.0f);
    for (const auto& o : offsets) {
        // With no distance the eight copies would pile up right under the glyph and thicken its
        // soft edges; skipping them leaves the plain fill.
        if (r == 0) break;
        for (int gy = 0; gy < gh; ++gy) {
            const Image::Pixel* src = &glyphs.at(0, gy);
            float* dst = &clear[static_cast<std::size_t>(gy + r + o[1]) * static_cast<std::size_t>(w) +
                                static_cast<std::size_t>(r + o[0])];
            // Each copy lets through one minus its own alpha, and the products do not depend on
            // the order. Two copies at 0.5 leave 0.25 clear, so `under` becomes 0.75.
            for (int gx = 0; gx < gw; ++gx) dst[gx] *= 1.0f - k * static_cast<float>(src[gx].a);
        }
    }
    Image out(w, h, {outline.color.r, outline.color.g, outline.color.b, 0});
    const float fillAlpha = fill.a / (255.0f * 255.0f);
    for (int y = 0; y < h; ++y) {
        const int gy = y - r;
        for (int x = 0; x < w; ++x) {
            const int gx = x - r;
            const float under = 1.0f - clear[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
            const bool onGlyph = gx >= 0 && gy >= 0 && gx < gw && gy < gh;
            const float top = onGlyph ? fillAlpha * static_cast<float>(glyphs.at(gx, gy).a) : 0.0f;
            // Fill over outline: top = 0.5 on a solid outline (under = 1) gives alpha 1, with
            // `below` 0.5, an even mix of both colours.
            const float alpha = top + under * (1.0f - top);
            // Skipped texels keep the outline's colour from the constructor above, and the
            // division in `mix` never sees a zero alpha.
            if (alpha <= 0.0f) continue;
            const float below = under * (1.0f - top);
            const auto mix = [&](std::uint8_t f, std::uint8_t o) {
                // Dividing by alpha turns the weighted sum back into straight alpha, as Image
                // stores it; adding 0.5 rounds to nearest.
                return static_cast<std::uint8_t>((static_cast<float>(f) * top + static_cast<float>(o) * below) / alpha + 0.5f);
            };
            out.at(x, y) = {mix(fill.r, outline.color.r), mix(fill.g, outline.color.g), mix(fill.b, outline.color.b),
                            static_cast<std::uint8_t>(alpha * 255.0f + 0.5f)};
        }
    }
    return out;
}

constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 512;

bool ensureTtf() {
    // A static initialiser runs once even with several threads, so a failed start is remembered
    // and logged a single time.
    static const bool ready = [] {
        if (TTF_Init() == 0) return true;
        Log::error(std::string("cannot start the font renderer: ") + TTF_GetError());
        return false;
    }();
    return ready;
}

}  // namespace

std::string Font::findSystemFont(const std::string& fileName) {
    std::vector<std::filesystem::path> folders;
    if (const char* custom = std::getenv("QUENVALE_FONT_DIR"); custom && *custom) folders.emplace_back(custom);
    folders.insert(folders.end(), {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                   "/usr/share/fonts/dejavu", "/usr/local/share/fonts", "/usr/share/fonts"});
    for (const auto& folder : folders) {
        std::error_code ec;
        const auto candidate = folder / fileName;
        // The error_code overload returns false for a missing or unreadable folder instead of
        // throwing, so the search moves on.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

std::shared_ptr<Font> Font::open(const std::string& path) {
    if (!ensureTtf()) return nullptr;
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        Log::error("font file not found: '" + path + "'");
        return nullptr;
    }
    // The constructor is private, so make_shared cannot call it. No font is loaded yet; `sized`
    // does that on first use of each size.
    return std::shared_ptr<Font>(new Font(path));
}

Font::~Font() {
    for (auto& [size, f] : sizes_) TTF_CloseFont(f);
}

TTF_Font* Font::sized(int pixelSize) {
    // Clamping before the lookup makes out-of-range sizes share one entry: 2 and 4 both use size
    // 4.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    auto it = sizes_.find(pixelSize);
    if (it != sizes_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path_.c_str(), pixelSize);
    if (!f) Log::error("cannot open font '" + path_ + "': " + TTF_GetError());
    else TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A failure is stored too, as null, so it is logged once per size and the file is not tried
    // again.
    sizes_[pixelSize] = f;
    return f;
}

Font::Metrics Font::measure(std::string_view text, int pixelSize) {
    std::lock_guard lock(mutex_);
    TTF_Font* f = sized(pixelSize);
    if (!f) return {};
    Metrics m;
    m.height = TTF_FontLineSkip(f);
    m.ascent = TTF_FontAscent(f);
    // Empty text keeps width 0 but still gets its height and ascent, which `lineHeight` relies on.
    // The copy adds the terminating null a string_view need not have.
    if (!text.empty()) TTF_SizeUTF8(f, std::string(text).c_str(), &m.width, nullptr);
    return m;
}

int Font::lineHeight(int pixelSize) { return measure({}, pixelSize).height; }

std::shared_ptr<const Texture> Font::cached(Key key,
                                            const std::function<std::shared_ptr<const Texture>(const Key&)>& make) {
    // Held while `make` runs, and the mutex is not recursive: `make` must not call `measure`,
    // `line` or `outlinedLine` on this font, or it deadlocks.
    std::lock_guard lock(mutex_);
    if (auto it = lines_.find(key); it != lines_.end()) {
        // Splicing moves the node without invalidating iterators, so the one stored in `lines_`
        // stays good.
        recent_.splice(recent_.begin(), recent_, it->second);
        return it->second->second;
    }
    auto texture = make(key);
    // Failures are not cached; the next request renders again.
    if (!texture) return nullptr;
    recent_.emplace_front(std::move(key), texture);
    // `key` has been moved from, so it is read back out of the list.
    lines_[recent_.front().first] = recent_.begin();
    cachedBytes_ += texture->image().byteSize();
    // Evicts from the old end until both limits hold, but never the line just added, even if it
    // alone is over the budget. Lines of 512 x 32 texels take 64 KiB, so the 65th pushes out the
    // oldest. Evicted textures live on while a caller still holds them.
    while (recent_.size() > 1 && (recent_.size() > kCachedLines || cachedBytes_ > kCachedLineBytes)) {
        cachedBytes_ -= recent_.back().second->image().byteSize();
        // Must come before pop_back, which destroys the key used here.
        lines_.erase(recent_.back().first);
        recent_.pop_back();
    }
    return texture;
}

/// The line as white coverage (every texel white, the clear ones too); empty when it cannot render.
Image Font::renderLine(const Key& key) {
    TTF_Font* f = sized(key.pixelSize);
    if (!f) return {};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, key.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return {};
    Image image = imageFromSurface(rendered);
    SDL_FreeSurface(rendered);
    whitenClearTexels(image);
    return image;
}

std::shared_ptr<const Texture> Font::line(std::string_view text, int pixelSize) {
    if (text.empty()) return nullptr;
    // Leaves `outlinePixels` at -1, so a plain line never shares an entry with an outlined one,
    // not even one 0 pixels wide.
    return cached({pixelSize, std::string(text)}, [this](const Key& key) -> std::shared_ptr<const Texture> {
        Image image = renderLine(key);
        if (image.empty()) return nullptr;
        return std::make_shared<const Texture>(std::move(image), key.text, true, TextureEdges::Bled);
    });
}

std::shared_ptr<const Texture> Font::outlinedLine(std::string_view text, int pixelSize, Rgba8 fill, TextOutline outline) {
    if (text.empty()) return nullptr;
    // The clamped value goes into both the key and the baking, so -3 and 0 give the same cached
    // picture.
    const int reach = std::clamp(outline.pixels, 0, kMaxPixelSize);
    // One byte per channel, red highest: {255, 128, 0, 255} packs to 0xFF8000FF, so different
    // colours never share a key.
    const auto pack = [](Rgba8 c) { return std::uint32_t{c.r} << 24 | std::uint32_t{c.g} << 16 | std::uint32_t{c.b} << 8 | c.a; };
    return cached({pixelSize, std::string(text), reach, pack(fill), pack(outline.color)}, [&](const Key& key) -> std::shared_ptr<const Texture> {
        const Image glyphs = renderLine(key);
        if (glyphs.empty()) return nullptr;
        return std::make_shared<const Texture>(bakeOutline(glyphs, fill, {reach, outline.color}), key.text, true,
                                               TextureEdges::Bled);
    });
}


}  // namespace engine
