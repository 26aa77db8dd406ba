/*
 * Gives cannon parts their common finish by stacking shadow, fill, shading and outline over a
 * single mask of the shape. Flat parts are lit from the top, tubes across their width.
 */
#include "content/cannons/CannonPaint.h"

#include "content/kit/paint/Palette.h"

namespace content::cannons {

// Shades far more strongly than the fills below do, so an outline stands out against its own part.
engine::Color inkOf(engine::Color color) { return kit::paint::shade(color, 0.62f, -8.0f); }

void paintPart(kit::paint::Picture& canvas, const kit::paint::Shape& shape, engine::Color color, bool glossy, float outline) {
    const kit::paint::Mask mask = canvas.mask(shape, 12);
    const kit::paint::Box box = shape.bounds();
    canvas.dropShadow(mask, {.offset = {0.0f, 5.0f}, .blur = 4.0f, .color = engine::Color{0.1f, 0.05f, 0.2f, 0.3f}});
    canvas.fill(mask, kit::paint::vertical(box, kit::paint::lighten(color, 0.22f), kit::paint::shade(color, 0.12f)));
    canvas.innerShadow(mask, {.offset = {-3.0f, -6.0f}, .blur = 4.0f, .color = kit::paint::shade(color, 0.4f).withAlpha(0.55f)});
    if (glossy)
        canvas.gloss(mask, {.region = {0.1f, 0.06f, 0.75f, 0.42f}, .tilt = -12.0f, .color = engine::Color::white().withAlpha(0.5f)});
    // Stroked last and inside the edge, so it covers the shading without making the part larger.
    // An outline of zero or less leaves it out.
    if (outline > 0.0f) canvas.stroke(shape, outline, inkOf(color), kit::paint::Align::Inside);
}

void paintTube(kit::paint::Picture& canvas, const kit::paint::Shape& shape, engine::Color color, float outline) {
    const kit::paint::Mask mask = canvas.mask(shape, 12);
    const kit::paint::Box box = shape.bounds();
    canvas.dropShadow(mask, {.offset = {0.0f, 4.0f}, .blur = 3.0f, .color = engine::Color{0.1f, 0.05f, 0.2f, 0.3f}});
    // The highlight lies 30 percent across the bounds: at x = 110 for a tube from 95 to 145. The
    // gradient stays horizontal even when the shape is tilted.
    const kit::paint::GradientStops stops{{0.0f, kit::paint::shade(color, 0.25f)},
                                   {0.3f, kit::paint::lighten(color, 0.45f)},
                                   {0.55f, color},
                                   {1.0f, kit::paint::shade(color, 0.35f)}};
    canvas.fill(mask, kit::paint::linear({box.x0, 0.0f}, {box.x1, 0.0f}, stops));
    if (outline > 0.0f) canvas.stroke(shape, outline, inkOf(color), kit::paint::Align::Inside);
}

}  // namespace content::cannons
