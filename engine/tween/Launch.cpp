/*
 * Hands a newly built tween to the current manager and returns a weak handle, so keeping the
 * handle does not keep the tween alive.
 */
#include "engine/tween/Launch.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine::detail {

Tween launch(const std::shared_ptr<TweenCore>& core, const Object* target, const char* factory) {
    TweenManager* manager = TweenManager::current();
    if (!manager) {
        Log::error(std::string("[Tween] --> ") + factory + "(): no engine is running, the tween cannot run");
        return Tween();
    }
    core->setTarget(target);
    manager->add(core);
    return Tween(std::weak_ptr<TweenCore>(core));
}

}  // namespace engine::detail
