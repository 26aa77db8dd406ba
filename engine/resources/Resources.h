#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

/// The resource catalogue: assets of one kind (sprites, fonts, clips...) looked up by resource
/// path. Content registers a builder per path; the first load builds the asset and caches it
/// (once: a second thread loading the same path meanwhile waits for it). A path with nothing
/// behind it loads as null, which callers test for.
template <class T>
class Resources {
public:
    using Builder = std::function<std::shared_ptr<T>()>;

    /// Registers (or replaces) the builder behind `path`; a cached asset of the path is dropped.
    static void add(const std::string& path, Builder builder) {
        std::lock_guard lock(state().mutex);
        Entry& e = state().entries[path];
        e.builder = std::move(builder);
        e.cached.reset();
        e.kept = false;
    }

    /// The asset behind `path`, built on first use; null when nothing is registered there.
    static std::shared_ptr<T> load(const std::string& path) {
        std::shared_ptr<std::mutex> building;
        {
            std::lock_guard lock(state().mutex);
            auto it = state().entries.find(path);
            if (it == state().entries.end() || !it->second.builder) return nullptr;
            if (it->second.cached) return it->second.cached;
            building = it->second.building;
        }
        // Built outside the catalogue's lock (builders may load other paths), under the path's own.
        std::lock_guard buildLock(*building);
        Builder builder;
        {
            std::lock_guard lock(state().mutex);
            Entry& e = state().entries[path];
            if (e.cached) return e.cached;
            builder = e.builder;
        }
        std::shared_ptr<T> built = builder ? builder() : nullptr;
        std::lock_guard lock(state().mutex);
        Entry& e = state().entries[path];
        if (!e.cached) e.cached = std::move(built);
        return e.cached;
    }

    /// Loads `path` and keeps it for the rest of the run: unloadUnused leaves it alone. For
    /// assets made ahead while the game loads, which would otherwise be made again in play.
    static std::shared_ptr<T> loadKept(const std::string& path) {
        std::shared_ptr<T> asset = load(path);
        std::lock_guard lock(state().mutex);
        if (auto it = state().entries.find(path); it != state().entries.end() && asset) it->second.kept = true;
        return asset;
    }

    static bool has(const std::string& path) {
        std::lock_guard lock(state().mutex);
        auto it = state().entries.find(path);
        return it != state().entries.end() && it->second.builder;
    }

    /// Forgets cached assets nobody holds any more; they are rebuilt when next loaded.
    static int unloadUnused() {
        std::lock_guard lock(state().mutex);
        int dropped = 0;
        for (auto& [path, e] : state().entries)
            if (e.cached && !e.kept && e.cached.use_count() == 1) {
                e.cached.reset();
                ++dropped;
            }
        return dropped;
    }

    static std::vector<std::string> paths() {
        std::lock_guard lock(state().mutex);
        std::vector<std::string> out;
        for (const auto& [path, e] : state().entries) out.push_back(path);
        return out;
    }

private:
    struct Entry {
        Builder builder;
        std::shared_ptr<T> cached;
        bool kept = false;
        std::shared_ptr<std::mutex> building = std::make_shared<std::mutex>();
    };
    struct State {
        std::mutex mutex;
        std::map<std::string, Entry> entries;
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace engine
