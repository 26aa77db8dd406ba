/*
 * Fits one shape centred inside another and converts points between the two. portraitArea works
 * from a fixed ratio, while Viewport settles one scale and one area in its constructor and both
 * conversions use that pair. Sizes are raised to at least 1 first, so no division meets a zero.
 */
#include "engine/render/Viewport.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int rounded(double v) { return std::max(1, static_cast<int>(std::lround(v))); }

}  // namespace

RectInt portraitArea(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // Compare in integers so an exact 9:16 output keeps every pixel.
    int w = width, h = height;
    // For 1920 x 1080, 30720 is above 9720, so the width is cut: 1080 * 9 / 16 = 607.5 rounds to
    // 608, and the area starts at x = 656.
    if (static_cast<long long>(width) * kPortraitHeight > static_cast<long long>(height) * kPortraitWidth)
        w = std::min(width, rounded(static_cast<double>(height) * kPortraitWidth / kPortraitHeight));
    else
        h = std::min(height, rounded(static_cast<double>(width) * kPortraitHeight / kPortraitWidth));
    return {(width - w) / 2, (height - h) / 2, w, h};
}

Viewport::Viewport(int outputWidth, int outputHeight, int gameWidth, int gameHeight)
    : outputWidth_(std::max(1, outputWidth)),
      outputHeight_(std::max(1, outputHeight)),
      gameWidth_(std::max(1, gameWidth)),
      gameHeight_(std::max(1, gameHeight)) {
    // The smaller ratio is the one at which both sides still fit.
    scale_ = std::min(static_cast<float>(outputWidth_) / static_cast<float>(gameWidth_),
                      static_cast<float>(outputHeight_) / static_cast<float>(gameHeight_));
    const int w = std::min(outputWidth_, rounded(static_cast<double>(gameWidth_) * scale_));
    const int h = std::min(outputHeight_, rounded(static_cast<double>(gameHeight_) * scale_));
    area_ = {(outputWidth_ - w) / 2, (outputHeight_ - h) / 2, w, h};
}

bool Viewport::letterboxed() const { return area_.w != outputWidth_ || area_.h != outputHeight_; }

Vec2 Viewport::toOutput(Vec2 game) const {
    return {static_cast<float>(area_.x) + game.x * scale_, static_cast<float>(area_.y) + game.y * scale_};
}

Vec2 Viewport::toGame(Vec2 output) const {
    // A point on a bar is pulled to the area's edge here. The clamp after the division is needed
    // too: area_ was rounded, so its far edge can lie slightly beyond the last game pixel.
    const float x = std::clamp(output.x, static_cast<float>(area_.x), static_cast<float>(area_.x + area_.w));
    const float y = std::clamp(output.y, static_cast<float>(area_.y), static_cast<float>(area_.y + area_.h));
    return {std::clamp((x - static_cast<float>(area_.x)) / scale_, 0.0f, static_cast<float>(gameWidth_)),
            std::clamp((y - static_cast<float>(area_.y)) / scale_, 0.0f, static_cast<float>(gameHeight_))};
}

}  // namespace engine
