/*
 * Resolves a component's transform and active state through its owner, and passes real changes of
 * the enabled flag to the engine; without an owner or engine only the flag changes.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || !Engine::exists()) return;
    if (enabled) Engine::current().enableComponent(*this);
    else Engine::current().disableComponent(*this);
}

}  // namespace engine
