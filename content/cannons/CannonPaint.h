#pragma once
#include "content/kit/paint/Picture.h"

namespace content::cannons {

/// The house style of a cannon part: a soft drop shadow, a top-lit fill, a shaded rim, a thick
/// dark outline and a gloss highlight.
void paintPart(kit::paint::Picture& canvas, const kit::paint::Shape& shape, engine::Color color, bool glossy = true,
               float outline = 5.0f);
/// The same for a round tube standing upright: shaded across its width like a cylinder.
void paintTube(kit::paint::Picture& canvas, const kit::paint::Shape& shape, engine::Color color, float outline = 4.0f);
/// A darker ink of the colour for outlines and details.
engine::Color inkOf(engine::Color color);

}  // namespace content::cannons
