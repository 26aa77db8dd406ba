#include "engine/core/Engine.h"
#include "engine/storage/SettingsStore.h"

namespace engine {

// Apart from the rest of the store, so the store itself builds without the engine (its fuzz target).
SettingsStore* SettingsStore::processStore() { return Engine::exists() ? Engine::current().settings() : nullptr; }

}  // namespace engine
