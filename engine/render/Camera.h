#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// The orthographic world camera. Screen points are in pixels of the game screen with the origin
/// at the bottom-left (y up), as pointer positions are.
class Camera : public Component {
public:
    /// Half the visible height in world units.
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::rgb8(30, 34, 52);

    /// The first enabled camera of an active object (the game has one); null when there is none.
    static Camera* main();

    float halfHeight() const { return orthographicSize; }
    float halfWidth() const;
    Vec2 screenToWorld(Vec2 screenPoint) const;
    Vec2 worldToScreen(Vec2 worldPoint) const;
    /// World units to screen pixels.
    float pixelsPerUnit() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
