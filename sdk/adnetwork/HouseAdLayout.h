#pragma once
#include "engine/core/Math.h"

namespace sdk::adnetwork {

/// Where the house ad puts things, on the 720 x 1280 reference canvas scaled by the game
/// area's height (as the game's own screens are). Points are in game pixels, y down.
struct HouseAdLayout {
    static constexpr float kReferenceHeight = 1280.0f;

    HouseAdLayout(int screenWidth, int screenHeight)
        : width(static_cast<float>(screenWidth)), height(static_cast<float>(screenHeight)),
          unit(static_cast<float>(screenHeight) / kReferenceHeight) {}

    float width, height;
    float unit;  // game pixels per reference pixel

    /// A point given in reference pixels from the top centre.
    engine::Vec2 fromTopCentre(float x, float y) const { return {width * 0.5f + x * unit, y * unit}; }
    engine::Vec2 closeCentre() const { return {width - 78.0f * unit, 78.0f * unit}; }
    /// The drawn circle of the close button; a finger's width on a phone.
    float closeRadius() const { return 46.0f * unit; }
    /// A press this close to the centre hits the button: a little more than what is drawn.
    float closeReach() const { return 64.0f * unit; }
};

}  // namespace sdk::adnetwork
