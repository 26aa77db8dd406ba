/*
 * Maps points between world units and screen pixels around the camera's position. Enabling
 * registers the camera with RenderSystem and disabling removes it, and main() asks that same
 * system for its camera.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {

Camera* Camera::main() {
    if (!Engine::exists()) return nullptr;
    RenderSystem* system = Engine::current().findService<RenderSystem>();
    return system ? system->mainCamera() : nullptr;
}

float Camera::halfWidth() const { return orthographicSize * Screen::aspect(); }

// The visible height is twice orthographicSize, which must not be zero: a size of 5 on a screen
// 1920 high gives 192 pixels per unit.
float Camera::pixelsPerUnit() const { return static_cast<float>(Screen::height()) / (2.0f * orthographicSize); }

Vec2 Camera::screenToWorld(Vec2 p) const {
    const Vec2 centre = transform().position();
    const float ppu = pixelsPerUnit();
    return {centre.x + (p.x - Screen::width() * 0.5f) / ppu, centre.y + (p.y - Screen::height() * 0.5f) / ppu};
}

Vec2 Camera::worldToScreen(Vec2 w) const {
    const Vec2 centre = transform().position();
    const float ppu = pixelsPerUnit();
    return {(w.x - centre.x) * ppu + Screen::width() * 0.5f, (w.y - centre.y) * ppu + Screen::height() * 0.5f};
}

void Camera::OnEnable() { Engine::current().service<RenderSystem>().addCamera(*this); }

void Camera::OnDisable() {
    // Does nothing when there is no RenderSystem to leave.
    if (auto* system = Engine::current().findService<RenderSystem>()) system->removeCamera(*this);
}

}  // namespace engine
