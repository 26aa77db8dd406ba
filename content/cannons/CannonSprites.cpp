/*
 * Registers the pictures a cannon is assembled from, each with a canvas size, a pivot and a
 * drawing callback that runs later. Sizes are fixed except for the barrel's, which follows the
 * design's kind and length. Paths come from cannonSpritePath(), which the skeleton's slots use
 * too, so both sides agree on the names.
 */
#include "content/cannons/CannonSprites.h"

#include <cmath>

#include "content/cannons/CannonLayout.h"
#include "content/kit/paint/Sprites.h"
#include "engine/resources/Resources.h"

namespace content::cannons {
namespace {

struct Part {
    const char* name;
    int width;
    int height;
    engine::Vec2 pivotPixels;  // from the canvas's top-left, y down
    kit::paint::Drawing draw;
};

int barrelCanvasWidth(BarrelKind kind) {
    switch (kind) {
    case BarrelKind::Single: return 90;
    case BarrelKind::Twin: return 110;
    case BarrelKind::Triple: return 170;
    case BarrelKind::Gatling: return 110;
    case BarrelKind::Wide: return 100;
    case BarrelKind::Quad: return 140;
    }
    // Reached only by a value outside the listed kinds.
    return 150;
}

void registerPart(int id, const Part& part) {
    const std::string path = cannonSpritePath(id, part.name);
    if (engine::Resources<engine::Sprite>::has(path)) return;
    const float w = static_cast<float>(part.width), h = static_cast<float>(part.height);
    // Turns a pixel pivot measured down from the top into fractions measured up from the bottom:
    // Body's {120, 110} on 240 by 150 becomes about {0.5, 0.27}.
    const kit::paint::SpriteOptions options{.pivot = {part.pivotPixels.x / w, 1.0f - part.pivotPixels.y / h},
                                     .pixelsPerUnit = layout::kPixelsPerUnit};
    kit::paint::registerSprite(path, part.width, part.height, options, part.draw);
}

}  // namespace

std::string cannonSpritePath(int id, std::string_view part) {
    return "Images/Cannons/" + std::to_string(id) + "/" + std::string(part);
}

void registerCannonSprites(int id) {
    if (id < 0 || id >= kCannonCount) return;
    // The callbacks keep a reference to this design and run after the function has returned, so
    // the table entry must outlive them.
    const CannonDesign& d = cannonDesigns()[static_cast<std::size_t>(id)];
    const int barrelWidth = barrelCanvasWidth(d.barrel);
    const int barrelHeight = static_cast<int>(std::lround(d.barrelLength * layout::kPixelsPerUnit)) + 40;
    // The pivot lies 14 pixels above the bottom edge. A barrel 60 pixels long gets a canvas 100
    // high with its pivot at 86, so the muzzle falls at 26, leaving room above it.
    const engine::Vec2 barrelPivot{barrelWidth * 0.5f, barrelHeight - 14.0f};
    registerPart(id, {"Body", 240, 150, {120, 110}, [&d](kit::paint::Picture& c) { drawBody(c, d); }});
    registerPart(id, {"Wheel", 72, 72, {36, 36}, [&d](kit::paint::Picture& c) { drawWheel(c, d); }});
    registerPart(id, {"Turret", 130, 90, {65, 60}, [&d](kit::paint::Picture& c) { drawTurret(c, d); }});
    registerPart(id, {"Barrel", barrelWidth, barrelHeight, barrelPivot, [&d](kit::paint::Picture& c) { drawBarrel(c, d, false); }});
    registerPart(id, {"Shadow", 240, 48, {120, 24}, [](kit::paint::Picture& c) { drawGroundShadow(c); }});
    registerPart(id, {"Arm", 100, 110, {50, 36}, [&d](kit::paint::Picture& c) { drawArm(c, d); }});
    registerPart(id, {"Flash", 90, 90, {45, 70}, [&d](kit::paint::Picture& c) { drawFlash(c, d); }});
    if (d.shape == BodyShape::Tank) registerPart(id, {"Tread", 240, 80, {120, 70}, [&d](kit::paint::Picture& c) { drawTread(c, d); }});
    // Same size and pivot as Barrel, so swapping the two doesn't shift the barrels.
    if (d.barrel == BarrelKind::Gatling)
        registerPart(id, {"BarrelSpin", barrelWidth, barrelHeight, barrelPivot,
                          [&d](kit::paint::Picture& c) { drawBarrel(c, d, true); }});
}

}  // namespace content::cannons
