/*
 * Numbers each renderer at construction and keeps it registered with the render system while
 * enabled.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {
std::uint64_t nextCreationOrder = 1;
}

Renderer::Renderer() : creationOrder_(nextCreationOrder++) {}

void Renderer::OnEnable() { Engine::current().service<RenderSystem>().addRenderer(*this); }

void Renderer::OnDisable() {
    // Looks the system up without requiring it, so disabling is harmless when there is none.
    if (auto* system = Engine::current().findService<RenderSystem>()) system->removeRenderer(*this);
}

}  // namespace engine
