#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

/// A stored object tree that can be instantiated. Its address is its identity: a path keeps
/// the same Template for the whole process, so pools and caches may key on it.
class Template {
public:
    /// Fills the freshly made root object (named after the template) with components and children.
    using Builder = std::function<void(GameObject& root)>;

    Template(std::string path, Builder builder);
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& path() const { return path_; }
    /// The last segment of the path ("Prefabs/Components/Ball" is "Ball").
    const std::string& name() const { return name_; }

    /// A fresh copy at the template's own local placement, under `parent` (local values kept).
    GameObject& instantiate(Transform* parent = nullptr) const;

private:
    friend class Templates;
    friend class Engine;
    std::string path_;
    std::string name_;
    Builder builder_;
};

/// The process-wide catalogue of templates by resource path.
class Templates {
public:
    /// Registers or replaces the builder behind `path`; the Template itself stays the same object.
    static const Template& add(const std::string& path, Template::Builder builder);
    /// Null when nothing is registered under `path`.
    static const Template* find(const std::string& path);
    static std::vector<std::string> paths();
};

}  // namespace engine
