#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SurfaceImage.h"

namespace engine {
namespace {

constexpr std::size_t kCachedLines = 512;

/// Text is white throughout, its clear texels included, so filtering it needs no edge bleed.
void whitenClearTexels(Image& image) {
    Image::Pixel* p = image.data();
    const std::size_t n = static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
    for (std::size_t i = 0; i < n; ++i)
        if (p[i].a == 0) p[i] = {255, 255, 255, 0};
}
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 512;

bool ensureTtf() {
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
    return std::shared_ptr<Font>(new Font(path));
}

Font::~Font() {
    for (auto& [size, f] : sizes_) TTF_CloseFont(f);
}

TTF_Font* Font::sized(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    auto it = sizes_.find(pixelSize);
    if (it != sizes_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path_.c_str(), pixelSize);
    if (!f) Log::error("cannot open font '" + path_ + "': " + TTF_GetError());
    else TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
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
    if (!text.empty()) TTF_SizeUTF8(f, std::string(text).c_str(), &m.width, nullptr);
    return m;
}

int Font::lineHeight(int pixelSize) { return measure({}, pixelSize).height; }

std::shared_ptr<const Texture> Font::line(std::string_view text, int pixelSize) {
    if (text.empty()) return nullptr;
    std::lock_guard lock(mutex_);
    Key key{pixelSize, std::string(text)};
    if (auto it = lines_.find(key); it != lines_.end()) {
        recent_.splice(recent_.begin(), recent_, it->second);
        return it->second->second;
    }
    TTF_Font* f = sized(pixelSize);
    if (!f) return nullptr;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, key.second.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    Image image = imageFromSurface(rendered);
    SDL_FreeSurface(rendered);
    if (image.empty()) return nullptr;
    whitenClearTexels(image);
    auto texture = std::make_shared<const Texture>(std::move(image), key.second, true, TextureEdges::Bled);
    recent_.emplace_front(key, texture);
    lines_[key] = recent_.begin();
    if (recent_.size() > kCachedLines) {
        lines_.erase(recent_.back().first);
        recent_.pop_back();
    }
    return texture;
}

}  // namespace engine
