#pragma once
#include <string>
#include <string_view>

#include "content/kit/paint/Canvas.h"
#include "content/cannons/CannonDesigns.h"

namespace content::cannons {

/// "Images/Cannons/<id>/<part>".
std::string cannonSpritePath(int id, std::string_view part);

/// Registers the parts of cannon `id` (Shadow, Body, Wheel, Turret, Barrel, Arm, Flash; Tread for tank
/// bodies, BarrelSpin for the gatling); they are drawn when first loaded. Already registered
/// parts are left as they are, so calling it again costs nothing.
void registerCannonSprites(int id);

// Drawings behind the parts. Each canvas puts the part's pivot where the skeleton expects it.
void drawBody(art::Canvas& canvas, const CannonDesign& design);
void drawTread(art::Canvas& canvas, const CannonDesign& design);
void drawWheel(art::Canvas& canvas, const CannonDesign& design);
void drawTurret(art::Canvas& canvas, const CannonDesign& design);
void drawBarrel(art::Canvas& canvas, const CannonDesign& design, bool spinFrame);
void drawArm(art::Canvas& canvas, const CannonDesign& design);
void drawFlash(art::Canvas& canvas, const CannonDesign& design);
void drawGroundShadow(art::Canvas& canvas);

}  // namespace content::cannons
