/*
 * Writes the error that execute logs for a throwing handler, naming the object that received the
 * event.
 */
#include "engine/ui/ExecuteEvents.h"

#include "engine/core/Log.h"

namespace engine {

void ExecuteEvents::reportFailure(const GameObject& object, const std::string& what) {
    Log::error("exception in a pointer event handler of '" + object.name() + "': " + what);
}

}  // namespace engine
