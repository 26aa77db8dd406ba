#include "engine/ui/FocusRingArt.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/FocusNavigator.h"

namespace engine {
namespace {

// The ring picture, drawn nine-sliced: its corners keep their size, its sides stretch.
constexpr int kSize = 64;
constexpr float kSlice = 30.0f;        // texels of each corner
constexpr float kInset = 11.0f;        // the stroke's middle, in from the picture's edge
constexpr float kCornerRadius = 19.0f;
constexpr float kStroke = 3.6f;        // half the bright stroke
constexpr float kHalo = 7.5f;          // half the dark halo around it
const Color kStrokeColor = Color::rgb8(255, 226, 74);
const Color kHaloColor = Color::rgb8(16, 20, 56, 200);

/// Distance from texel centre (x, y) to the rounded rectangle the stroke follows.
float distanceToPath(float x, float y) {
    const float half = kSize * 0.5f - kInset;
    const float qx = std::abs(x - kSize * 0.5f) - (half - kCornerRadius);
    const float qy = std::abs(y - kSize * 0.5f) - (half - kCornerRadius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return std::abs(outside + std::min(std::max(qx, qy), 0.0f) - kCornerRadius);
}

float coverage(float distance, float halfWidth) { return std::clamp(halfWidth + 0.5f - distance, 0.0f, 1.0f); }

Image paintRing() {
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float d = distanceToPath(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float halo = coverage(d, kHalo) * kHaloColor.a;
            const float stroke = coverage(d, kStroke);
            // The stroke over its halo, straight alpha.
            const float alpha = stroke + halo * (1.0f - stroke);
            if (alpha <= 0.0f) continue;
            const auto mix = [&](float s, float h) { return (s * stroke + h * halo * (1.0f - stroke)) / alpha; };
            image.at(x, y) = Image::toPixel({mix(kStrokeColor.r, kHaloColor.r), mix(kStrokeColor.g, kHaloColor.g),
                                             mix(kStrokeColor.b, kHaloColor.b), alpha});
        }
    return image;
}

const std::shared_ptr<const Texture>& ringTexture() {
    static const std::shared_ptr<const Texture> texture = std::make_shared<Texture>(paintRing(), "ui/focus-ring");
    return texture;
}

}  // namespace

void drawFocusRing(RenderContext& context, const ScreenRect& rect, float gap, float scale) {
    const float out = gap + kInset * scale;
    const float x[4] = {rect.min.x - out, 0.0f, 0.0f, rect.max.x + out};
    const float y[4] = {rect.min.y - out, 0.0f, 0.0f, rect.max.y + out};
    // Corners never overlap, however small the control.
    const float corner = std::min({kSlice * scale, (x[3] - x[0]) * 0.5f, (y[3] - y[0]) * 0.5f});
    const float xs[4] = {x[0], x[0] + corner, x[3] - corner, x[3]};
    const float ys[4] = {y[0], y[0] + corner, y[3] - corner, y[3]};
    const float edge = kSlice / static_cast<float>(kSize);
    const float uv[4] = {0.0f, edge, 1.0f - edge, 1.0f};
    const Texture* texture = ringTexture().get();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1) continue;  // the middle is the control itself
            const Vec2 corners[4] = {
                RenderContext::screenToPixels({xs[column], ys[row]}),
                RenderContext::screenToPixels({xs[column + 1], ys[row]}),
                RenderContext::screenToPixels({xs[column + 1], ys[row + 1]}),
                RenderContext::screenToPixels({xs[column], ys[row + 1]}),
            };
            context.drawQuadPixels(texture, corners, {uv[column], uv[row]}, {uv[column + 1], uv[row + 1]},
                                   Color::white());
        }
}

}  // namespace engine
