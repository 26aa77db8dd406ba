#pragma once
#include <string>
#include <string_view>

#include "content/cannons/CannonDesigns.h"
#include "content/kit/paint/Picture.h"

namespace content::cannons {

/// "Images/Cannons/<id>/<part>".
std::string cannonSpritePath(int id, std::string_view part);

/// Registers the parts of cannon `id` (Shadow, Body, Wheel, Turret, Barrel, Arm, Flash; Tread for tank
/// bodies, BarrelSpin for the gatling); they are drawn when first loaded. Already registered
/// parts are left as they are, so calling it again costs nothing.
void registerCannonSprites(int id);

// Drawings behind the parts. Each canvas puts the part's pivot where the skeleton expects it.
void drawBody(kit::paint::Picture& canvas, const CannonDesign& design);
void drawTread(kit::paint::Picture& canvas, const CannonDesign& design);
void drawWheel(kit::paint::Picture& canvas, const CannonDesign& design);
void drawTurret(kit::paint::Picture& canvas, const CannonDesign& design);
void drawBarrel(kit::paint::Picture& canvas, const CannonDesign& design, bool spinFrame);
void drawArm(kit::paint::Picture& canvas, const CannonDesign& design);
void drawFlash(kit::paint::Picture& canvas, const CannonDesign& design);
void drawGroundShadow(kit::paint::Picture& canvas);

}  // namespace content::cannons
