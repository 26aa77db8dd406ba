/*
 * Defines ten named colours and gathers them in one array, so that code can pick a tint by index:
 * 0 is C1 and 9 is C10.
 */
#pragma once
#include <array>

#include "engine/core/Math.h"

namespace quenvale {

/// The ten colours that tint the balls by their hit points, lowest first.
struct GameColor {
    inline static const engine::Color C1 = engine::Color::rgb8(135, 225, 9);
    inline static const engine::Color C2 = engine::Color::rgb8(9, 255, 169);
    inline static const engine::Color C3 = engine::Color::rgb8(9, 254, 255);
    inline static const engine::Color C4 = engine::Color::rgb8(9, 213, 255);
    inline static const engine::Color C5 = engine::Color::rgb8(175, 163, 255);
    inline static const engine::Color C6 = engine::Color::rgb8(9, 89, 255);
    inline static const engine::Color C7 = engine::Color::rgb8(223, 63, 255);
    inline static const engine::Color C8 = engine::Color::rgb8(255, 63, 219);
    inline static const engine::Color C9 = engine::Color::rgb8(255, 63, 129);
    inline static const engine::Color C10 = engine::Color::rgb8(255, 67, 63);
    // The array copies the colours, so it has to stay below them: static members are initialised
    // in the order they are defined. A further colour also needs a larger array size.
    inline static const std::array<engine::Color, 10> GAME_COLOR = {C1, C2, C3, C4, C5, C6, C7, C8, C9, C10};
};

}  // namespace quenvale
