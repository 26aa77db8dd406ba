#pragma once
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

/// The game's screen is portrait, 9 wide to 16 high.
inline constexpr int kPortraitWidth = 9;
inline constexpr int kPortraitHeight = 16;

/// The largest centred 9:16 rectangle of an output `width` x `height` pixels: the game's screen
/// for a requested window size.
RectInt portraitArea(int width, int height);

/// Where a game screen of `gameWidth` x `gameHeight` pixels sits in an output of another size:
/// the largest centred area of the game's shape, uniformly scaled. The rest of the output shows
/// plain bars. One mapping serves drawing (game pixels out) and the pointer (output points in).
class Viewport {
public:
    Viewport(int outputWidth, int outputHeight, int gameWidth, int gameHeight);

    /// The game's area in output pixels.
    const RectInt& area() const { return area_; }
    /// Output pixels per game pixel.
    float scale() const { return scale_; }
    bool letterboxed() const;

    /// A game point (pixels, y down) in output pixels.
    Vec2 toOutput(Vec2 game) const;
    /// An output point (pixels, y down) in game pixels; a point on a bar lands on the nearest
    /// edge of the game's area.
    Vec2 toGame(Vec2 output) const;

private:
    RectInt area_;
    int outputWidth_, outputHeight_;
    int gameWidth_, gameHeight_;
    float scale_ = 1.0f;
};

}  // namespace engine
