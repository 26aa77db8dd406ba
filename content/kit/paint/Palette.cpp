/*
 * Adjusts colours and converts them to hex text and to and from HSV. lighten and darken go through
 * mix, while the hue, saturation and shading changes convert with toHsv, edit the fields and
 * return through fromHsv, which wraps the hue and carries alpha along unchanged.
 */
#include "content/kit/paint/Palette.h"

#include "content/kit/paint/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace content::kit::paint {

void throwBadHex(std::string_view text) {
    throw std::invalid_argument("bad colour \"" + std::string(text) +
                                "\": expected #rgb, #rgba, #rrggbb or #rrggbbaa");
}

std::string toHex(Color c) {
    // Clamping first keeps each channel within two hex digits; 0.5 becomes 127.5, rounds to 128
    // and prints as 80.
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(engine::clamp01(v) * 255.0f)); };
    char text[10];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

Color mix(Color a, Color b, float t) { return Color::lerpUnclamped(a, b, engine::clamp01(t)); }

// White takes on c's alpha first, so mixing all four channels leaves alpha as it was.
Color lighten(Color c, float amount) { return mix(c, Color::white().withAlpha(c.a), amount); }

Color darken(Color c, float amount) { return mix(c, Color::black().withAlpha(c.a), amount); }

Hsv toHsv(Color c) {
    const float maxC = std::max({c.r, c.g, c.b});
    const float minC = std::min({c.r, c.g, c.b});
    const float delta = maxC - minC;
    Hsv out{0.0f, maxC > 0.0f ? delta / maxC : 0.0f, maxC, c.a};
    // Greys have no hue; leaving here keeps it at 0 and avoids dividing by zero.
    if (delta <= 0.0f) return out;
    float h;
    if (maxC == c.r)
        h = (c.g - c.b) / delta;
    else if (maxC == c.g)
        h = 2.0f + (c.b - c.r) / delta;
    else
        h = 4.0f + (c.r - c.g) / delta;
    h *= 60.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -30, stored as 330.
    out.h = h < 0.0f ? h + 360.0f : h;
    return out;
}

Color fromHsv(Hsv in) {
    float h = std::isfinite(in.h) ? std::fmod(in.h, 360.0f) : 0.0f;
    if (h < 0.0f) h += 360.0f;
    const float s = engine::clamp01(in.s), v = engine::clamp01(in.v);
    const float sector = h / 60.0f;
    // Adding 360 to a tiny negative hue can round to exactly 360, which is sector 6; the clamp
    // keeps it in the last sector, where f = 1 still yields red.
    const int i = toIntClamped(sector, 0, 5);
    const float f = sector - static_cast<float>(i);
    const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (i) {
        case 0: return {v, t, p, in.a};
        case 1: return {q, v, p, in.a};
        case 2: return {p, v, t, in.a};
        case 3: return {p, q, v, in.a};
        case 4: return {t, p, v, in.a};
        default: return {v, p, q, in.a};
    }
}

Color shiftHue(Color c, float degrees) {
    Hsv h = toHsv(c);
    h.h += degrees;
    return fromHsv(h);
}

Color saturate(Color c, float amount) {
    Hsv h = toHsv(c);
    h.s = engine::clamp01(h.s + amount);
    return fromHsv(h);
}

Color shade(Color c, float amount, float hueShift) {
    const float k = engine::clamp01(amount);
    Hsv h = toHsv(c);
    if (h.s > 0.05f) h.h += hueShift * k;
    // Moves saturation up to a quarter of the way to 1, so it cannot overshoot: 0.6 at full amount
    // becomes 0.7. Value keeps at least 40 percent.
    h.s = engine::clamp01(h.s + 0.25f * k * (1.0f - h.s));
    h.v = engine::clamp01(h.v * (1.0f - 0.6f * k));
    return fromHsv(h);
}

}  // namespace content::kit::paint
