/*
 * Ties a skeleton player to a renderer's life: enabling registers it with the skeleton system,
 * which advances it each frame, and disabling takes it out before the base class is disabled.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonDrawing.h"
#include "engine/skeleton/SkeletonSystem.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data) : player_(std::move(data)) {}

void SkeletonAnimation::OnEnable() {
    Renderer::OnEnable();
    Engine::current().service<SkeletonSystem>().add(player_, *this);
}

void SkeletonAnimation::OnDisable() {
    // The system may be absent here, in which case there is nothing to unregister from.
    if (auto* system = Engine::current().findService<SkeletonSystem>()) system->remove(player_);
    Renderer::OnDisable();
}

void SkeletonAnimation::draw(RenderContext& context) {
    // Bones may have changed since the last advance, and drawSkeleton reads world transforms
    // without updating them.
    player_.refreshPose();
    drawSkeleton(context, player_.skeleton(), transform().localToWorld(), Color::white(), SkeletonDrawSpace::World);
}

}  // namespace engine
