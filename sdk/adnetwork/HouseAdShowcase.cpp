#include "sdk/adnetwork/HouseAdShowcase.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"

namespace sdk::adnetwork {
namespace {

using engine::Color;
using engine::Vec2;

const Color kBackdrop = Color::rgb8(28, 38, 88);
const Color kInk = Color::rgb8(27, 35, 80);
const Color kBarGroove = Color::rgb8(0, 0, 0, 110);
const Color kBarFill = Color::rgb8(255, 206, 58);

/// The system's bold sans, opened once for every ad that names no font of its own.
std::shared_ptr<engine::Font> systemBoldFont() {
    static std::mutex mutex;
    static std::shared_ptr<engine::Font> font;
    static bool tried = false;
    std::lock_guard lock(mutex);
    if (!tried) {
        tried = true;
        font = engine::Font::open(engine::Font::findSystemFont("DejaVuSans-Bold.ttf"));
    }
    return font;
}

std::shared_ptr<engine::Font> inventoryFont(const HouseAdInventory& inventory) {
    if (!inventory.font.empty())
        if (auto font = engine::Resources<engine::Font>::load(inventory.font)) return font;
    return systemBoldFont();
}

void fillRect(engine::RenderContext& context, Vec2 topLeft, Vec2 size, Color color) {
    const Vec2 corners[4] = {{topLeft.x, topLeft.y + size.y},
                             {topLeft.x + size.x, topLeft.y + size.y},
                             {topLeft.x + size.x, topLeft.y},
                             topLeft};
    context.drawQuadPixels(nullptr, corners, {0, 0}, {1, 1}, color);
}

/// A bar `length` long and `thickness` thick through `centre`, turned by `degrees`.
void fillBar(engine::RenderContext& context, Vec2 centre, float length, float thickness, float degrees, Color color) {
    const float r = degrees * engine::kDegToRad;
    const Vec2 along = Vec2{std::cos(r), std::sin(r)} * (0.5f * length);
    const Vec2 across = Vec2{-std::sin(r), std::cos(r)} * (0.5f * thickness);
    const Vec2 corners[4] = {centre - along + across, centre + along + across, centre + along - across,
                             centre - along - across};
    context.drawQuadPixels(nullptr, corners, {0, 0}, {1, 1}, color);
}

void drawTexture(engine::RenderContext& context, const engine::Texture& texture, Vec2 centre, Vec2 size, Color color) {
    const Vec2 h = size * 0.5f;
    const Vec2 corners[4] = {{centre.x - h.x, centre.y + h.y},
                             {centre.x + h.x, centre.y + h.y},
                             {centre.x + h.x, centre.y - h.y},
                             {centre.x - h.x, centre.y - h.y}};
    context.drawQuadPixels(&texture, corners, {0, 0}, {1, 1}, color);
}

}  // namespace

HouseAdShowcase::HouseAdShowcase(HouseAdInventory inventory)
    : inventory_(std::move(inventory)), font_(inventoryFont(inventory_)) {}

HouseAdShowcase::~HouseAdShowcase() = default;

const engine::Texture* HouseAdShowcase::text(const std::string& line, float referenceSize, const HouseAdLayout& layout) {
    if (!font_ || line.empty()) return nullptr;
    const int pixels = std::max(8, static_cast<int>(std::lround(referenceSize * layout.unit)));
    auto& made = texts_[{line, pixels}];
    if (!made) {
        const int edge = std::max(1, pixels / 12);
        made = font_->outlinedLine(line, pixels, {255, 255, 255, 255}, {edge, {27, 35, 80, 255}});
    }
    return made.get();
}

void HouseAdShowcase::drawText(engine::RenderContext& context, const std::string& line, float referenceSize,
                               Vec2 centre, const HouseAdLayout& layout, float alpha) {
    if (const engine::Texture* t = text(line, referenceSize, layout))
        drawTexture(context, *t, centre, {static_cast<float>(t->width()), static_cast<float>(t->height())},
                    Color::white().withAlpha(alpha));
}

void HouseAdShowcase::draw(engine::RenderContext& context, const HouseAdLayout& layout, const HouseAdMoment& moment) {
    fillRect(context, {0, 0}, {layout.width, layout.height}, kBackdrop);
    drawText(context, inventory_.title, 96.0f, layout.fromTopCentre(0, 420), layout);
    drawText(context, inventory_.callToAction, 56.0f, layout.fromTopCentre(0, 1100), layout);
    drawProgressBar(context, layout, moment);
    if (moment.closable) drawCloseButton(context, layout, moment);
    else drawCountdown(context, layout, moment);
}

void HouseAdShowcase::drawProgressBar(engine::RenderContext& context, const HouseAdLayout& layout,
                                      const HouseAdMoment& moment) {
    const float height = 14.0f * layout.unit;
    const float top = layout.height - height;
    fillRect(context, {0, top}, {layout.width, height}, kBarGroove);
    fillRect(context, {0, top}, {layout.width * moment.progress, height}, kBarFill);
}

void HouseAdShowcase::drawCountdown(engine::RenderContext& context, const HouseAdLayout& layout,
                                    const HouseAdMoment& moment) {
    const std::string label = moment.kind == AdKind::Rewarded ? std::to_string(moment.secondsLeft)
                                                               : "Close in " + std::to_string(moment.secondsLeft);
    const Vec2 centre = layout.closeCentre();
    const engine::Texture* t = text(label, 40.0f, layout);
    if (!t) return;
    const float w = static_cast<float>(t->width());
    fillRect(context, {centre.x + 30.0f * layout.unit - w, centre.y - 32.0f * layout.unit},
             {w + 20.0f * layout.unit, 64.0f * layout.unit}, Color::rgb8(0, 0, 0, 120));
    drawTexture(context, *t, {centre.x + 40.0f * layout.unit - w * 0.5f - 10.0f * layout.unit, centre.y},
                {w, static_cast<float>(t->height())}, Color::white());
}

void HouseAdShowcase::drawCloseButton(engine::RenderContext& context, const HouseAdLayout& layout,
                                      const HouseAdMoment& moment) {
    const Vec2 centre = layout.closeCentre();
    const float r = layout.closeRadius() * (moment.closePressed ? 0.92f : 1.0f);
    fillRect(context, centre - Vec2{r, r}, {2 * r, 2 * r}, Color::white());
    fillBar(context, centre, 1.1f * r, 0.22f * r, 45.0f, kInk);
    fillBar(context, centre, 1.1f * r, 0.22f * r, -45.0f, kInk);
}

}  // namespace sdk::adnetwork
