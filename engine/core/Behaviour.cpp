/*
 * Forwards a behaviour's routine calls to the running engine's scheduler, passing the behaviour
 * itself so that stopAllRoutines can end them together; starting is also refused once its
 * destruction is queued.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

RoutineId Behaviour::startRoutine(Routine routine) {
    if (!isActiveAndEnabled() || destroyQueued()) {
        Log::warning("routine not started: '" + gameObject().name() + "' is inactive or disabled");
        return 0;
    }
    return Engine::current().routines().start(*this, std::move(routine));
}

void Behaviour::stopRoutine(RoutineId id) { Engine::current().routines().stop(id); }

void Behaviour::stopAllRoutines() { Engine::current().routines().stopAll(*this); }

}  // namespace engine
