#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/StartupConfig.h"
#include "engine/core/Time.h"

namespace engine {

class Behaviour;
class SettingsStore;
class Template;

/// A per-engine subsystem (physics world, input, tweens, renderer...) created on first use through
/// Engine::service<T>() with the engine as its only constructor argument; it registers its frame
/// work into its FramePhase. Services outlive every object of the engine, so components may call
/// into them from their destructors and hooks.
class EngineService {
public:
    virtual ~EngineService() = default;
    /// The engine is shutting down and its objects are about to go: drop work that could reach them.
    virtual void shutDown() {}
};

/// Takes over whole frames while the game stands still (a foreground holding the screen): the
/// engine runs the Platform phase, then, while suspended() is true, hands the rest of the frame
/// here instead of running the game's phases.
class FrameSuspension {
public:
    virtual ~FrameSuspension() = default;
    virtual bool suspended() const = 0;
    /// Everything the frame does while suspended; no game time passes and no frame is counted.
    virtual void runSuspendedFrame(float deltaSeconds) = 0;
};

/// The running world: objects, scenes, time and routines, advanced one frame at a time through
/// the phases of FramePhase. One engine exists at a time and is reached through Engine::current().
class Engine {
public:
    /// Starts from `config`: seeds the random generator, sets the screen, opens the settings store
    /// in the data dir and installs the local clock, all for as long as this engine runs.
    explicit Engine(StartupConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    /// Advances one frame by `deltaSeconds` of game time (capped at Time::kMaxDeltaTime); while
    /// frames are suspended, only the Platform phase and the suspension run.
    void runFrame(float deltaSeconds);
    /// The (capped) delta the latest frame was run with, suspended frames included: the clock
    /// of whatever keeps running while the game stands still.
    float runDeltaTime() const { return runDelta_; }
    /// Frames run while suspended, for logs and tests.
    std::int64_t suspendedFrames() const { return suspendedFrames_; }
    /// Calls of runFrame so far, the one running included, suspended frames too: the frame
    /// numbers a recording of the run keys its events on (the frame counter skips suspended ones).
    std::int64_t framesBegun() const { return framesBegun_; }
    /// At most one; null removes it.
    void setFrameSuspension(FrameSuspension* suspension) { suspension_ = suspension; }
    bool framesSuspended() const { return suspension_ && suspension_->suspended(); }

    // Application events, delivered to every active and enabled behaviour.
    void sendApplicationPause(bool paused);
    void sendApplicationQuit();

    // Scenes.
    Scene& activeScene() { return *activeScene_; }
    Scene& survivorScene() { return *survivors_; }
    /// Starts replacing the loaded scene; the swap happens at the start of the next frame.
    std::shared_ptr<const SceneLoad> loadSceneAsync(const std::string& name);
    /// Keeps a root object (and its children) alive across scene loads.
    void keepAcrossSceneLoads(GameObject& object);

    GameObject& createObject(std::string name, Transform* parent);
    GameObject& instantiate(const Template& source, Transform* parent);

    /// Every live object, in creation order, for lookups.
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (const Transform* root : rootsInOrder())
            if (T* found = root->gameObject().getComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const Transform* root : rootsInOrder())
            for (T* found : root->gameObject().getComponentsInChildren<T>(includeInactive)) out.push_back(found);
        return out;
    }
    GameObject* findWithTag(std::string_view tag) const;
    GameObject* find(std::string_view name) const;

    template <class S>
    S& service() {
        auto it = services_.find(std::type_index(typeid(S)));
        if (it == services_.end()) {
            auto created = std::make_unique<S>(*this);
            S& ref = *created;
            services_.emplace(std::type_index(typeid(S)), std::move(created));
            serviceOrder_.push_back(&ref);
            return ref;
        }
        return static_cast<S&>(*it->second);
    }
    template <class S>
    S* findService() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    RoutineScheduler& routines() { return routines_; }
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    std::size_t objectCount() const { return objects_.size(); }

    // What the engine was started with, and the state it owns from it.
    const StartupConfig& config() const { return config_; }
    /// The game's screen in pixels (Screen reads it).
    ScreenSize screen() const { return screen_; }
    /// Sides below one pixel become one.
    void setScreenSize(ScreenSize size);
    /// The settings store in the configured data dir; null when none is configured.
    SettingsStore* settings() const { return settings_.get(); }

    /// Subsystems hook into the frame here: `callback` runs at `phase` of every frame (of every
    /// fixed step for the fixed phases), after the engine's own work of that phase.
    using FrameCallback = std::function<void()>;
    void onPhase(FramePhase phase, FrameCallback callback);

    // Used by objects and components; not for game code.
    void destroyLater(Object& object);
    void registerBehaviour(Behaviour& behaviour);
    void activate(GameObject& object);
    void deactivate(GameObject& object);
    void enableComponent(Component& component);
    void disableComponent(Component& component);
    bool constructing() const { return constructionDepth_ > 0; }

private:
    std::vector<const Transform*> rootsInOrder() const;
    void processSceneLoads();
    void replaceScene(SceneLoad& load);
    void runStarts();
    void registerOwnPhases();
    void beginFrameTime(float deltaSeconds);
    void runFixedSteps();
    void runPhases(FramePhase first, FramePhase last);
    template <class Hook>
    void forEachLiveBehaviour(Hook hook);
    void processDestroys();
    void destroyTree(GameObject& object);
    void destroyComponent(Component& component);
    static void collectTree(GameObject& object, std::vector<GameObject*>& out);
    void freeObject(GameObject& object);
    void finishConstruction();
    void wake(Component& component);
    void unregisterBehaviour(Behaviour& behaviour);
    void compactBehaviours();

    ObjectTable handles_;  // first in, last out: every object of the engine holds a slot in it
    TimeState time_;
    std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
    std::vector<EngineService*> serviceOrder_;  // torn down newest first
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> survivors_;
    std::vector<Behaviour*> behaviours_;
    std::size_t behaviourHoles_ = 0;
    int iterating_ = 0;
    std::vector<Ref<Object>> destroyQueue_;  // a queued object may go with a parent destroyed before it
    std::vector<std::shared_ptr<SceneLoad>> pendingLoads_;
    int constructionDepth_ = 0;
    std::vector<GameObject*> constructed_;
    RoutineScheduler routines_;
    std::array<std::vector<FrameCallback>, kFramePhaseCount> phases_;
    std::int64_t fixedStepsDone_ = 0;
    float runDelta_ = 0.0f;
    std::int64_t suspendedFrames_ = 0;
    std::int64_t framesBegun_ = 0;
    FrameSuspension* suspension_ = nullptr;
    StartupConfig config_;
    ScreenSize screen_;
    std::unique_ptr<SettingsStore> settings_;
};

}  // namespace engine
