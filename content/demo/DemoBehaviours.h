#pragma once
// The demo's few behaviours live beside its builder: the demo exercises the engine and is not
// part of the game, so it has nothing to put in game/.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/WorldText.h"

namespace content::demo {

/// The physics layer of the demo's balls, the one its ray sees.
inline constexpr const char* kDemoBallLayer = "Ball";

/// Slides a kinematic paddle towards the pointer's x while the pointer is held.
class DemoPaddle : public engine::Behaviour {
public:
    float halfWidth = 1.0f;
    float limit = 4.0f;  // half the playfield width
    float speed = 25.0f;
    void FixedUpdate() override;
};

/// Counts the trigger contacts that begin on its strip and shows the count.
class DemoContactCounter : public engine::Behaviour {
public:
    engine::Ref<engine::WorldText> label;
    int contacts = 0;
    void Start() override { show(); }
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void show();
};

/// Casts a ray straight up from its object against the balls' layer and draws it to the hit.
class DemoRay : public engine::Behaviour {
public:
    engine::Ref<engine::LineRenderer> line;
    float length = 20.0f;
    bool hitLastFrame = false;
    void LateUpdate() override;
};

}  // namespace content::demo
