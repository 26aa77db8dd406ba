/*
 * Stores templates in a process-wide map by path and hands instantiation to the current engine.
 * Registering a known path swaps only its builder.
 */
#include "engine/core/Template.h"

#include <map>
#include <memory>

#include "engine/core/Engine.h"

namespace engine {
namespace {

std::map<std::string, std::unique_ptr<Template>, std::less<>>& catalogue() {
    static std::map<std::string, std::unique_ptr<Template>, std::less<>> templates;
    return templates;
}

std::string lastSegment(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

Template::Template(std::string path, Builder builder)
    : path_(std::move(path)), name_(lastSegment(path_)), builder_(std::move(builder)) {}

GameObject& Template::instantiate(Transform* parent) const { return Engine::current().instantiate(*this, parent); }

const Template& Templates::add(const std::string& path, Template::Builder builder) {
    auto& map = catalogue();
    auto it = map.find(path);
    if (it != map.end()) {
        // Replacing the builder in place keeps pointers to the template valid; copies already made
        // are not rebuilt here.
        it->second->builder_ = std::move(builder);
        return *it->second;
    }
    // The map owns the template through a unique_ptr, so later insertions leave its address alone.
    auto [inserted, _] = map.emplace(path, std::make_unique<Template>(path, std::move(builder)));
    return *inserted->second;
}

const Template* Templates::find(const std::string& path) {
    auto& map = catalogue();
    auto it = map.find(path);
    return it == map.end() ? nullptr : it->second.get();
}

std::vector<std::string> Templates::paths() {
    std::vector<std::string> out;
    for (const auto& [path, _] : catalogue()) out.push_back(path);
    return out;
}

}  // namespace engine
