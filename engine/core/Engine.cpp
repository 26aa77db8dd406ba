/*
 * Drives the game frame by frame and carries objects, components and scenes from creation to
 * destruction. runFrame walks the phase table, where the engine's own callbacks are registered
 * first, so scene swaps, starts, fixed steps, updates, routines and destroys follow one set order.
 * Destroys and scene loads are queued until their phase comes, and new objects stay asleep until
 * the outermost construction ends. Hooks may create or destroy things while a list is being
 * walked, so the loops go by index, vacated behaviour slots become null, and weak handles are
 * checked again before use.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/platform/LocalClock.h"
#include "engine/resources/AssetCache.h"
#include "engine/storage/SettingsStore.h"

namespace engine {
namespace {

Engine* currentEngine = nullptr;
constexpr double kFixedStepSeconds = 0.02;  // double keeps step counts free of float rounding

/// A throwing hook is logged and the frame goes on, as one failing component must not stop the game.
template <class Fn>
void guarded(const Component& c, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        // Reading the component after its hook threw relies on destroyLater only queueing: a
        // component that destroyed itself in the hook still exists here.
        Log::error(std::string("exception in ") + hook + " of '" + c.gameObject().name() + "': " + e.what());
    } catch (...) {
        Log::error(std::string("unknown exception in ") + hook + " of '" + c.gameObject().name() + "'");
    }
}

}  // namespace

Engine::Engine(StartupConfig config)
    : activeScene_(std::make_unique<Scene>("")),
      survivors_(std::make_unique<Scene>("KeptAcrossLoads")),
      config_(std::move(config)) {
    assert(!currentEngine && "one engine at a time");
    currentEngine = this;
    // Comes before a service can exist, since services register their callbacks when they are
    // created and would otherwise run ahead of the engine's work in a shared phase.
    registerOwnPhases();
    if (config_.seed) Random::seed(*config_.seed);
    setScreenSize(config_.screen);
    if (!config_.folders.data.empty()) settings_ = std::make_unique<SettingsStore>(config_.folders.data);
    LocalClock::setSource(config_.clock);
    AssetCache::configure(config_.folders.cache, config_.contentVersion);
}

// The order matters. Services first drop work that could reach objects, then the objects die while
// the services still exist, because component destructors may call into them. The callbacks go
// before the services they may refer to, and currentEngine is reset last so that Engine::current()
// keeps working throughout.
Engine::~Engine() {
    routines_.stopEverything();
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) (*it)->shutDown();
    behaviours_.clear();
    objects_.clear();  // components die with their objects; weak handles see them gone
    for (auto& callbacks : phases_) callbacks.clear();
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it)
        services_.erase(std::type_index(typeid(**it)));
    LocalClock::setSource(nullptr);
    AssetCache::configure({}, {});
    currentEngine = nullptr;
}

Engine& Engine::current() {
    assert(currentEngine && "no engine is running");
    return *currentEngine;
}

bool Engine::exists() { return currentEngine != nullptr; }

void Engine::setScreenSize(ScreenSize size) { screen_ = {std::max(1, size.width), std::max(1, size.height)}; }

// ---- frame ---------------------------------------------------------------------------------

void Engine::registerOwnPhases() {
    onPhase(FramePhase::SceneSwap, [this] { processSceneLoads(); });
    onPhase(FramePhase::FixedUpdate, [this] {
        forEachLiveBehaviour([](Behaviour& b) { guarded(b, "FixedUpdate", [&] { b.FixedUpdate(); }); });
    });
    onPhase(FramePhase::Update, [this] {
        runStarts();  // what the fixed steps created starts before its first Update
        forEachLiveBehaviour([](Behaviour& b) { guarded(b, "Update", [&] { b.Update(); }); });
    });
    onPhase(FramePhase::Routines, [this] { routines_.runFramePhase(); });
    onPhase(FramePhase::LateUpdate, [this] {
        forEachLiveBehaviour([](Behaviour& b) { guarded(b, "LateUpdate", [&] { b.LateUpdate(); }); });
    });
    onPhase(FramePhase::EndOfFrame, [this] { routines_.runEndOfFramePhase(); });
    onPhase(FramePhase::Destroys, [this] {
        processDestroys();
        compactBehaviours();
    });
}

void Engine::onPhase(FramePhase phase, FrameCallback callback) {
    phases_[static_cast<std::size_t>(phase)].push_back(std::move(callback));
}

// The delta is stored before the Platform phase, so its callbacks already read this frame's value.
// Suspension is asked about only after that phase, which may have just begun or ended it; a
// suspended frame returns before beginFrameTime, so game time stands still.
void Engine::runFrame(float deltaSeconds) {
    ++framesBegun_;
    runDelta_ = std::clamp(deltaSeconds, 0.0f, Time::kMaxDeltaTime);
    runPhases(FramePhase::Platform, FramePhase::Platform);
    if (framesSuspended()) {
        ++suspendedFrames_;
        suspension_->runSuspendedFrame(runDelta_);
        return;
    }
    beginFrameTime(deltaSeconds);
    runPhases(FramePhase::Input, FramePhase::SceneSwap);
    runStarts();  // before the first fixed step, even in a frame that has none
    runFixedSteps();
    runPhases(FramePhase::Update, FramePhase::Destroys);
}

void Engine::beginFrameTime(float deltaSeconds) {
    // A negative delta becomes zero, so game time never runs backwards.
    const float delta = std::clamp(deltaSeconds, 0.0f, Time::kMaxDeltaTime);
    ++time_.frameCount;
    time_.frameDeltaTime = delta;
    time_.frameTime += delta;
    time_.time = time_.frameTime;
    time_.deltaTime = delta;
}

void Engine::runPhases(FramePhase first, FramePhase last) {
    for (auto p = static_cast<std::size_t>(first); p <= static_cast<std::size_t>(last); ++p) {
        // By index: a callback may create a service, which registers callbacks of its own.
        std::vector<FrameCallback>& callbacks = phases_[p];
        for (std::size_t i = 0; i < callbacks.size(); ++i) callbacks[i]();
    }
}

// Runs the steps that have come due by frameTime, which may be none or several. With frameTime at
// 0.05 and no steps done, steps run at 0.02 and 0.04; the third, at 0.06, waits for a later frame.
// The 1e-9 tolerance lets a step run when the summed frame time lands a hair below its multiple.
// During the steps, time and deltaTime hold the fixed clock's values, and the frame's values are
// put back afterwards.
void Engine::runFixedSteps() {
    time_.inFixedStep = true;
    time_.deltaTime = Time::kFixedDeltaTime;
    // Step counting in whole steps keeps the fixed clock free of accumulated rounding.
    while (static_cast<double>(fixedStepsDone_ + 1) * kFixedStepSeconds <= time_.frameTime + 1e-9) {
        ++fixedStepsDone_;
        time_.fixedTime = static_cast<double>(fixedStepsDone_) * kFixedStepSeconds;
        time_.time = time_.fixedTime;
        runPhases(kFirstFixedPhase, kLastFixedPhase);
    }
    time_.inFixedStep = false;
    time_.time = time_.frameTime;
    time_.deltaTime = time_.frameDeltaTime;
}

// The count is taken up front, so behaviours registered by a Start hook wait for the next call.
// One that is not live is passed over and gets its Start in a later call, once it is enabled and
// active.
void Engine::runStarts() {
    ++iterating_;
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || b->started_ || !b->live_) continue;
        // Set before the hook, so a Start that throws is logged once and not tried again every
        // frame.
        b->started_ = true;
        guarded(*b, "Start", [&] { b->Start(); });
    }
    --iterating_;
}

template <class Hook>
void Engine::forEachLiveBehaviour(Hook hook) {
    // While iterating_ is above zero, compactBehaviours leaves the list alone, so indices stay
    // valid even if a hook runs another pass. Behaviours unregistered meanwhile show up as null.
    ++iterating_;
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->live_ && b->started_) hook(*b);
    }
    --iterating_;
}

// Unlike the frame hooks, this does not ask for started_, so a behaviour can be told of a pause
// before its Start has run.
void Engine::sendApplicationPause(bool paused) {
    ++iterating_;
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->live_)
            guarded(*b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
    --iterating_;
}

void Engine::sendApplicationQuit() {
    ++iterating_;
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->live_) guarded(*b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
    --iterating_;
}

// ---- objects -------------------------------------------------------------------------------

GameObject& Engine::createObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject& object = *owned;
    object.slot_ = objects_.size();
    objects_.push_back(std::move(owned));
    object.scene_ = activeScene_.get();
    // Marked before the object is attached and its active state refreshed, because activate
    // ignores objects under construction; their hooks wait for finishConstruction.
    object.constructing_ = constructing();
    if (object.constructing_) constructed_.push_back(&object);
    object.transform_.attach(parent);
    object.refreshActiveInHierarchy();
    return object;
}

// Builders may instantiate further templates. Each level raises constructionDepth_, and only the
// return to zero wakes the batch: an inner call goes from 2 to 1 and leaves its objects asleep, so
// no Awake sees a half-built tree.
GameObject& Engine::instantiate(const Template& source, Transform* parent) {
    ++constructionDepth_;
    GameObject& root = createObject(source.name(), nullptr);
    try {
        source.builder_(root);
    } catch (...) {
        --constructionDepth_;
        // The partly built root is queued for destruction, and the batch is still finished at the
        // outermost level so that its objects do not stay marked as constructing.
        destroyLater(root);
        if (constructionDepth_ == 0) finishConstruction();
        throw;
    }
    if (parent) root.transform().setParent(parent, false);
    --constructionDepth_;
    if (constructionDepth_ == 0) finishConstruction();
    return root;
}

void Engine::finishConstruction() {
    // The list is taken over first, so hooks that instantiate fill a fresh batch of their own. All
    // constructing marks are cleared before the first hook runs, so one object's Awake can
    // activate another of the same batch.
    std::vector<GameObject*> batch = std::move(constructed_);
    constructed_.clear();
    std::vector<Ref<GameObject>> handles(batch.begin(), batch.end());
    for (GameObject* o : batch) o->constructing_ = false;
    for (const auto& handle : handles)
        if (GameObject* o = handle.get(); o && o->activeInHierarchy_) activate(*o);
}

void Engine::registerBehaviour(Behaviour& behaviour) {
    behaviour.slot_ = behaviours_.size();
    behaviours_.push_back(&behaviour);
}

// A disabled component still gets its Awake when its object activates; enabling it later then
// delivers just OnEnable. The conditions are tested after Awake because that hook may disable or
// destroy the component or deactivate its object.
void Engine::wake(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        guarded(c, "Awake", [&] { c.Awake(); });
    }
    if (c.enabled_ && !c.live_ && !c.destroyQueued_ && c.owner_->activeInHierarchy_) {
        // Set before the hook, so that a component disabling itself inside OnEnable is seen as
        // live by disableComponent and receives its OnDisable.
        c.live_ = true;
        guarded(c, "OnEnable", [&] { c.OnEnable(); });
    }
}

void Engine::activate(GameObject& object) {
    if (object.constructing_) return;
    // Index loop: a hook may add components to this object.
    for (std::size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i)
        wake(*object.components_[i]);
}

void Engine::deactivate(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // Done for disabled behaviours too, since disableComponent does not stop routines and some
        // may remain.
        if (auto* b = dynamic_cast<Behaviour*>(&c)) routines_.stopAll(*b);
        if (c.live_) {
            c.live_ = false;
            guarded(c, "OnDisable", [&] { c.OnDisable(); });
        }
    }
}

void Engine::enableComponent(Component& c) {
    if (c.owner_->constructing_ || !c.owner_->activeInHierarchy_) return;
    wake(c);
}

void Engine::disableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::keepAcrossSceneLoads(GameObject& object) {
    // Works on the topmost ancestor, so passing a child keeps its whole tree. The root is detached
    // while scene_ still names the old scene and attached again after the change, which moves it
    // from one root list to the other.
    Transform& root = object.transform().root();
    GameObject& top = root.gameObject();
    if (top.scene_ == survivors_.get()) return;
    root.detach();
    top.scene_ = survivors_.get();
    root.attach(nullptr);
}

// ---- destruction ---------------------------------------------------------------------------

void Engine::destroyLater(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        if (go->destroyPending_) return;
        go->destroyPending_ = true;
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::error("a transform cannot be destroyed on its own; destroy its object");
            return;
        }
        if (c->destroyQueued_) return;
        c->destroyQueued_ = true;
    }
    destroyQueue_.emplace_back(&object);
}

void Engine::processDestroys() {
    // Hooks may destroy more; keep going until the queue stays empty.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (const Ref<Object>& queued : batch) {
            Object* object = queued.get();
            if (!object) continue;  // went with a parent destroyed earlier in the batch
            if (auto* go = dynamic_cast<GameObject*>(object)) destroyTree(*go);
            else destroyComponent(*static_cast<Component*>(object));
        }
    }
}

// OnDisable comes before OnDestroy, and a component that never woke gets neither. Erasing the
// owning pointer frees the component, so nothing may touch it afterwards.
void Engine::destroyComponent(Component& c) {
    GameObject& owner = *c.owner_;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) routines_.stopAll(*b);
    if (c.live_) {
        c.live_ = false;
        guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
    if (c.awoken_) guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    if (auto* b = dynamic_cast<Behaviour*>(&c)) unregisterBehaviour(*b);
    auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                           [&](const auto& p) { return p.get() == &c; });
    if (it != owner.components_.end()) owner.components_.erase(it);
}

// Goes over the whole tree in separate passes: every object is deactivated before the first
// OnDestroy, and nothing is freed until those hooks are done, so they can still reach their
// relatives.
void Engine::destroyTree(GameObject& object) {
    std::vector<GameObject*> tree;
    collectTree(object, tree);
    std::vector<Ref<GameObject>> handles(tree.begin(), tree.end());
    for (GameObject* o : tree) o->destroyPending_ = true;
    for (const auto& h : handles)
        if (GameObject* o = h.get()) deactivate(*o);
    for (const auto& h : handles)
        if (GameObject* o = h.get())
            for (std::size_t i = 0; i < o->components_.size(); ++i)
                if (Component& c = *o->components_[i]; c.awoken_) guarded(c, "OnDestroy", [&] { c.OnDestroy(); });

    // The hooks may have re-parented objects out of the tree; free what is still under it.
    if (!object.alive()) return;
    tree.clear();
    collectTree(object, tree);
    object.transform_.detach();
    // collectTree lists parents before children, so walking backwards frees children first: for A
    // with children B and C, and D under B, the list is A, B, D, C and the freeing order C, D, B,
    // A.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) freeObject(**it);
}

void Engine::collectTree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform_.children()) collectTree(child->gameObject(), out);
}

void Engine::freeObject(GameObject& object) {
    for (auto& c : object.components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            routines_.stopAll(*b);
            unregisterBehaviour(*b);
        }
    }
    // Removal swaps with the last entry to avoid shifting the table: freeing slot 1 of 5 moves the
    // object from slot 4 into slot 1 and updates its slot_. The table's order therefore changes,
    // and with it which of several matches find returns first.
    const std::size_t slot = object.slot_;
    if (slot != objects_.size() - 1) {
        std::swap(objects_[slot], objects_.back());
        objects_[slot]->slot_ = slot;
    }
    objects_.pop_back();  // ~GameObject marks the object and its components dead
}

void Engine::unregisterBehaviour(Behaviour& b) {
    // The pointer comparison makes a second call for the same behaviour do nothing.
    if (b.slot_ < behaviours_.size() && behaviours_[b.slot_] == &b) {
        behaviours_[b.slot_] = nullptr;
        ++behaviourHoles_;
    }
}

// Closes the gaps in registration order and renumbers: A, null, C becomes A, C, and C's slot_
// drops from 2 to 1. Without the renumbering, unregisterBehaviour would miss its entry.
void Engine::compactBehaviours() {
    if (iterating_ > 0 || behaviourHoles_ == 0) return;
    std::erase(behaviours_, nullptr);
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->slot_ = i;
    behaviourHoles_ = 0;
}

// ---- scenes --------------------------------------------------------------------------------

std::shared_ptr<const SceneLoad> Engine::loadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>(name);
    pendingLoads_.push_back(load);
    return load;
}

void Engine::processSceneLoads() {
    // Taken over first, so a load requested while scenes are being replaced waits for the next
    // frame. Several loads from one frame run in order, each replacing the scene before it.
    std::vector<std::shared_ptr<SceneLoad>> loads = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (auto& load : loads) replaceScene(*load);
}

void Engine::replaceScene(SceneLoad& load) {
    const SceneBuilder* builder = SceneRegistry::find(load.sceneName_);
    if (!builder) {
        Log::error("scene '" + load.sceneName_ + "' is not registered");
        load.failed_ = true;
        load.done_ = true;
        return;
    }
    // The new scene becomes active before the old one is torn down, so objects created by
    // OnDisable or OnDestroy hooks land in the new scene.
    std::unique_ptr<Scene> old = std::move(activeScene_);
    activeScene_ = std::make_unique<Scene>(load.sceneName_);
    const std::vector<Transform*> oldRoots = old->roots_;
    std::vector<Ref<GameObject>> handles;
    for (Transform* root : oldRoots) handles.emplace_back(&root->gameObject());
    for (const auto& h : handles)
        if (GameObject* o = h.get()) destroyTree(*o);
    // Whatever the hooks left in the old scene moves over rather than dangle.
    for (Transform* root : std::vector<Transform*>(old->roots_)) {
        root->detach();
        root->gameObject().scene_ = activeScene_.get();
        root->attach(nullptr);
    }

    // The whole scene counts as one construction, so its objects wake together after the builder
    // returns.
    ++constructionDepth_;
    try {
        (*builder)();
    } catch (const std::exception& e) {
        Log::error("building scene '" + load.sceneName_ + "' failed: " + e.what());
    }
    --constructionDepth_;
    if (constructionDepth_ == 0) finishConstruction();
    load.done_ = true;
}

// Active scene first, survivors after, so findObjectOfType prefers a match in the loaded scene.
std::vector<const Transform*> Engine::rootsInOrder() const {
    std::vector<const Transform*> roots(activeScene_->roots_.begin(), activeScene_->roots_.end());
    roots.insert(roots.end(), survivors_->roots_.begin(), survivors_->roots_.end());
    return roots;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy_ && o->compareTag(tag)) return o.get();
    return nullptr;
}

GameObject* Engine::find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy_ && o->name() == name) return o.get();
    return nullptr;
}

}  // namespace engine
