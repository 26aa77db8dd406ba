/*
 * Gives the demo its moving parts: a paddle driven by velocity in the physics step, a trigger
 * strip that counts contacts, and a ray redrawn late in each frame. The three share no state.
 */
#include "content/demo/DemoBehaviours.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

namespace content::demo {

void DemoPaddle::FixedUpdate() {
    auto* body = getComponent<engine::Rigidbody2D>();
    engine::Camera* camera = engine::Camera::main();
    if (!body || !camera) return;
    const engine::Input& input = engine::Input::current();
    // Without a held pointer the target is the paddle's own place, so the velocity comes out as
    // zero and the paddle stops.
    float targetX = transform().position().x;
    if (input.pointerHeld()) targetX = camera->screenToWorld(input.pointerPosition()).x;
    // Keeps the paddle's edges inside the field: a limit of 4 and a half width of 1 allow centres
    // from -3 to 3.
    targetX = std::clamp(targetX, -limit + halfWidth, limit - halfWidth);
    const float dx = targetX - transform().position().x;
    // Arrive within one step without overshooting.
    const float vx = std::clamp(dx / engine::Time::fixedDeltaTime(), -speed, speed);
    body->setVelocity({vx, 0.0f});
}

void DemoContactCounter::OnTriggerEnter2D(engine::Collider2D&) {
    ++contacts;
    show();
}

void DemoContactCounter::show() {
    // Without a label the count still goes on.
    if (auto* text = label.get()) text->text = "contacts " + std::to_string(contacts);
}

void DemoRay::LateUpdate() {
    auto* drawn = line.get();
    if (!drawn) return;
    const engine::Vec2 origin = transform().position();
    const auto hit = engine::Physics2D::raycast(origin, {0.0f, 1.0f}, length, engine::Layers::mask(kDemoBallLayer), false);
    hitLastFrame = hit.has_value();
    drawn->start = origin;
    drawn->end = hit ? hit->point : origin + engine::Vec2{0.0f, length};
    drawn->color = hit ? engine::Color::rgb8(255, 92, 120) : engine::Color::rgb8(255, 255, 255, 120);
}

}  // namespace content::demo
