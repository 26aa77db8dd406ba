#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace content::kit::paint {

using engine::Color;

namespace detail {
constexpr int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace detail

/// "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa" (the '#' is optional); nothing for anything else.
constexpr std::optional<Color> parseHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    const bool shortForm = text.size() == 3 || text.size() == 4;
    if (!shortForm && text.size() != 6 && text.size() != 8) return std::nullopt;
    const std::size_t width = shortForm ? 1 : 2;
    int channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * width < text.size(); ++i) {
        int value = 0;
        for (std::size_t k = 0; k < width; ++k) {
            const int digit = detail::hexDigit(text[i * width + k]);
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        channels[i] = shortForm ? value * 17 : value;
    }
    return Color::rgb8(channels[0], channels[1], channels[2], channels[3]);
}

[[noreturn]] void throwBadHex(std::string_view text);

/// Like parseHex, for colours written in code: a bad literal throws std::invalid_argument
/// (and fails to compile where the colour is a constant expression).
constexpr Color hex(std::string_view text) {
    const std::optional<Color> c = parseHex(text);
    if (!c) throwBadHex(text);
    return *c;
}

/// "#rrggbbaa", channels clamped to [0, 1].
std::string toHex(Color c);

/// Straight interpolation of all four channels, t clamped to [0, 1].
Color mix(Color a, Color b, float t);
/// Towards white / black by `amount` (0..1); alpha is kept.
Color lighten(Color c, float amount);
Color darken(Color c, float amount);

/// Hue in degrees [0, 360), saturation, value and alpha in [0, 1].
struct Hsv {
    float h = 0, s = 0, v = 0, a = 1;
};
Hsv toHsv(Color c);
Color fromHsv(Hsv hsv);
inline Color hsv(float h, float s, float v, float a = 1.0f) { return fromHsv({h, s, v, a}); }

/// Rotates the hue (degrees, wraps around).
Color shiftHue(Color c, float degrees);
/// Adds `amount` (-1..1) to the saturation, clamped.
Color saturate(Color c, float amount);
/// A cartoon shadow tone: darker and richer rather than greyed by black, optionally with the hue
/// turned by `hueShift` degrees (warm colours read well shaded towards red). amount 0..1.
Color shade(Color c, float amount, float hueShift = 0.0f);

}  // namespace content::kit::paint
