/*
 * Turns strings into outlined white textures and draws them from a cache. draw() goes through
 * line(), which looks up text, whole-pixel size and edge colour and rasterises on a miss. A
 * changed layout unit therefore adds entries beside the old ones.
 */
#include "sdk/adnetwork/HouseAdTexts.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/resources/Resources.h"
#include "sdk/adnetwork/HouseAdDrawing.h"

namespace sdk::adnetwork {
namespace {

/// The system's bold sans, opened once for every ad whose inventory names no font.
std::shared_ptr<engine::Font> systemBoldFont() {
    static std::mutex mutex;
    static std::shared_ptr<engine::Font> font;
    static bool tried = false;
    std::lock_guard lock(mutex);
    // A failed open is remembered too, so later calls return null without searching again.
    if (!tried) {
        tried = true;
        font = engine::Font::open(engine::Font::findSystemFont("DejaVuSans-Bold.ttf"));
    }
    return font;
}

// Red lands in the top byte and alpha in the lowest: 27, 35, 80, 255 gives 0x1B2350FF.
std::uint32_t packed(engine::Rgba8 c) {
    return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
           static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

}  // namespace

HouseAdTexts::HouseAdTexts(const std::string& fontPath) {
    if (!fontPath.empty()) font_ = engine::Resources<engine::Font>::load(fontPath);
    if (!font_) font_ = systemBoldFont();
}

HouseAdTexts::~HouseAdTexts() = default;

const engine::Texture* HouseAdTexts::line(const std::string& text, float referenceSize, const HouseAdLayout& layout,
                                          engine::Color edge) {
    if (!font_ || text.empty()) return nullptr;
    // Rounding lets nearly equal sizes share an entry: 48.4 at unit 0.5 gives 24 pixels, with an
    // outline of 24 / 14 = 1.
    const int pixels = std::max(8, static_cast<int>(std::lround(referenceSize * layout.unit)));
    const engine::Rgba8 edgePixel = engine::Image::toPixel(edge);
    auto& made = lines_[{text, pixels, packed(edgePixel)}];
    if (!made) made = font_->outlinedLine(text, pixels, {255, 255, 255, 255}, {std::max(1, pixels / 14), edgePixel});
    return made.get();
}

void HouseAdTexts::draw(engine::RenderContext& context, const std::string& text, float referenceSize,
                        engine::Vec2 centre, const HouseAdLayout& layout, engine::Color edge, float scale,
                        float alpha) {
    if (alpha <= 0.0f || scale <= 0.0f) return;
    // Scale and alpha stay out of the cache key, so animating them reuses one texture.
    if (const engine::Texture* t = line(text, referenceSize, layout, edge))
        drawing::texture(context, *t, centre,
                         engine::Vec2{static_cast<float>(t->width()), static_cast<float>(t->height())} * scale,
                         engine::Color::white().withAlpha(alpha));
}

}  // namespace sdk::adnetwork
