#pragma once
#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 toVec2(const b2Vec2& v) { return {v.x, v.y}; }
/// Box2D asserts (and the broadphase breaks) on infinite or NaN coordinates.
inline bool isFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace engine
