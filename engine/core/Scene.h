#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Transform;

/// A set of root objects. The engine holds the loaded scene and a scene of survivors
/// (objects marked to outlive scene loads).
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<Transform*>& roots() const { return roots_; }

private:
    friend class Engine;
    friend class Transform;
    std::string name_;
    std::vector<Transform*> roots_;
};

/// Builds a scene's objects; the engine makes the new scene active before calling it.
using SceneBuilder = std::function<void()>;

/// Scene builders by name, registered once per process (content registers its scenes).
class SceneRegistry {
public:
    static void add(const std::string& name, SceneBuilder builder);
    static const SceneBuilder* find(const std::string& name);
    static bool has(const std::string& name) { return find(name) != nullptr; }
    static std::vector<std::string> names();
};

/// Progress of an asynchronous scene load.
class SceneLoad {
public:
    explicit SceneLoad(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    const std::string& sceneName() const { return sceneName_; }
    bool isDone() const { return done_; }
    /// Done without loading: the name was unknown.
    bool failed() const { return failed_; }

private:
    friend class Engine;
    std::string sceneName_;
    bool done_ = false;
    bool failed_ = false;
};

}  // namespace engine
