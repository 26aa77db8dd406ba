#pragma once
#include <string>
#include <vector>

#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Picture.h"

namespace content::kit::paint {

/// Small finished pictures that show what the kit can do (and keep it honest in tests and in the
/// gallery): each uses shapes, gradients, effects and layers together.
struct Sample {
    std::string name{};
    engine::Image image{};
};

/// A glossy ball with a happy face, on a size x size canvas.
engine::Image drawSampleBall(int size, Color body);
/// A raised rounded button with a play icon.
engine::Image drawSampleButton(int width, int height, Color face);
/// A rounded star on a medallion with rays and a progress ring.
engine::Image drawSampleBadge(int size);
/// A heart drawn from Bezier curves.
engine::Image drawSampleHeart(int size);

std::vector<Sample> drawSamples();

}  // namespace content::kit::paint
