/*
 * Keeps scene builders in one process-wide map, where adding a name again replaces its builder and
 * names come out sorted.
 */
#include "engine/core/Scene.h"

#include <map>

namespace engine {
namespace {
// The local static is built on first use, so static initialisers elsewhere can already register
// scenes.
std::map<std::string, SceneBuilder>& registry() {
    static std::map<std::string, SceneBuilder> scenes;
    return scenes;
}
}  // namespace

void SceneRegistry::add(const std::string& name, SceneBuilder builder) { registry()[name] = std::move(builder); }

const SceneBuilder* SceneRegistry::find(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::names() {
    std::vector<std::string> out;
    for (const auto& [name, _] : registry()) out.push_back(name);
    return out;
}

}  // namespace engine
