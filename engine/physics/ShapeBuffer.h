#pragma once
#include <box2d/box2d.h>

namespace engine {

/// Room for the shape a collider builds; `shape` points at the member in use.
struct ShapeBuffer {
    b2CircleShape circle;
    b2PolygonShape polygon;
    const b2Shape* shape = nullptr;
};

}  // namespace engine
