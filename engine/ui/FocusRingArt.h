#pragma once

namespace engine {

class RenderContext;
struct ScreenRect;

/// Draws the focus ring around `rect` (screen pixels): a bright rounded stroke on a dark halo,
/// so it reads on light panels and dark scenery alike, `gap` pixels outside the rect, its
/// stroke sized by `scale` (screen pixels per reference unit).
void drawFocusRing(RenderContext& context, const ScreenRect& rect, float gap, float scale);

}  // namespace engine
