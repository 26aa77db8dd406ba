#pragma once
#include <cstdint>

#include "content/kit/paint/Mask.h"
#include "content/kit/paint/Paint.h"

namespace content::kit::paint {

/// A blurred copy of the silhouette, moved by `offset`: under the shape (drop shadow) or inside
/// its rim on the far side from the light (inner shadow).
struct Shadow {
    Vec2 offset{0.0f, 6.0f};
    float blur = 6.0f;  // Gaussian sigma in pixels
    Color color{0.0f, 0.0f, 0.0f, 0.35f};
};

/// A soft light along the edge, outside (outer glow) or inside (inner glow; a dark colour gives
/// the shaded rim of a rounded object).
struct Glow {
    float blur = 8.0f;  // Gaussian sigma in pixels
    Color color = Color::white();
    float strength = 1.0f;  // multiplies the glow's coverage (clamped to 1)
};

/// A soft highlight clipped to the shape: an ellipse over `region` (fractions of the shape's
/// extent) tilted by `tilt` degrees, optionally hollowed into a crescent, fading downwards.
struct Gloss {
    Box region{0.16f, 0.07f, 0.70f, 0.47f};
    float tilt = -28.0f;
    float crescent = 0.0f;  // 0: a whole ellipse; towards 1 the lower part is cut away
    float blur = 2.0f;
    Color color = Color::white().withAlpha(0.85f);
    float fade = 0.8f;  // how much of the colour's alpha is gone at the highlight's lower edge
};

/// Small dots scattered over the shape on a jittered grid (a printed or stony texture).
struct Speckle {
    Color color = Color::black().withAlpha(0.12f);
    float size = 1.5f;     // dot radius in pixels
    float spacing = 7.0f;  // grid cell in pixels
    float density = 0.5f;  // fraction of cells with a dot
    std::uint32_t seed = 1;
};

Mask dropShadowMask(const Mask& shape, const Shadow& shadow);
Mask outerGlowMask(const Mask& shape, const Glow& glow);
/// Where the blurred, shifted outside of the shape reaches in over its coverage.
Mask innerShadowMask(const Mask& shape, Vec2 offset, float blur);
Mask glossMask(const Mask& shape, const Gloss& gloss);
Mask speckleMask(const Mask& shape, const Speckle& speckle);

void dropShadow(engine::Image& target, const Mask& shape, const Shadow& shadow);
void outerGlow(engine::Image& target, const Mask& shape, const Glow& glow);
void innerShadow(engine::Image& target, const Mask& shape, const Shadow& shadow);
void innerGlow(engine::Image& target, const Mask& shape, const Glow& glow);
void gloss(engine::Image& target, const Mask& shape, const Gloss& gloss);
void speckle(engine::Image& target, const Mask& shape, const Speckle& speckle);

}  // namespace content::kit::paint
