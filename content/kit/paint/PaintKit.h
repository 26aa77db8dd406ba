#pragma once
// The vector paint kit: everything a sprite builder needs in one include.
//
//   using namespace content::kit::paint;
//   registerSprite("Sprites/Coin", 128, 128, {.pixelsPerUnit = 128}, [](Picture& canvas) {
//       const Shape coin = Shape::circle({64, 60}, 50);
//       const Mask mask = canvas.mask(coin, 16);
//       canvas.dropShadow(mask, {.offset = {0, 6}, .blur = 4});
//       canvas.fill(mask, radial({48, 40}, 80, evenStops({hex("#fff3a0"), hex("#ffb300")})));
//       canvas.innerShadow(mask, {.offset = {-4, -6}, .blur = 5, .color = hex("#b35c00").withAlpha(0.5f)});
//       canvas.stroke(coin, 5, hex("#a05000"), Align::Inside);
//       canvas.fill(Shape::star({64, 60}, 26, 12, 5, 0, 3), hex("#fff8d0"));
//       canvas.gloss(mask);
//   });
//   std::shared_ptr<engine::Sprite> coin = sprite("Sprites/Coin");  // drawn now, cached after
//
// Coordinates are canvas pixels with y down; angles are degrees turning clockwise on screen.
#include "content/kit/paint/Geometry.h"
#include "content/kit/paint/Mask.h"
#include "content/kit/paint/Paint.h"
#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Path.h"
#include "content/kit/paint/Picture.h"
#include "content/kit/paint/Rasterizer.h"
#include "content/kit/paint/Shading.h"
#include "content/kit/paint/Shape.h"
#include "content/kit/paint/Sprites.h"
