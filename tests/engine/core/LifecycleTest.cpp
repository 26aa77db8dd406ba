/*
 * Records the hooks that behaviours receive and compares them, in order, with the expected lines.
 * Recorder appends to the vector that the global `journal` points at, which is the fixture's
 * `log`; take() returns the lines so far and empties it, so an expectation covers only what
 * happened since the last call. Some tests call take() just to drop the lines of their setup.
 * step() runs one frame, and a destroyed object goes at the end of it.
 */
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using engine::GameObject;
using testing_support::EngineTest;

// Set from SetUp to the end of TearDown. Recorder writes through it without a null check, so its
// hooks may run only in between.
std::vector<std::string>* journal = nullptr;

/// Writes every hook it receives as "<object>.<Hook>".
class Recorder : public engine::Behaviour {
public:
    void note(const char* hook) { journal->push_back(gameObject().name() + "." + hook); }
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal = &log;
    }
    void TearDown() override {
        // The base goes first, so that any hook run while it tears down still finds the journal.
        EngineTest::TearDown();
        journal = nullptr;
    }
    // The vector itself stays in place, so `journal` remains valid.
    std::vector<std::string> take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, InstantiatedTreeWakesOnlyAfterTheBuilderFinished) {
    const engine::Template& tpl = engine::Templates::add("Tests/Lifecycle/Tree", [](GameObject& root) {
        // Added before the children, yet its Awake comes after "built children": hooks are held
        // back until the builder returns.
        root.addComponent<Recorder>();
        journal->push_back("built root");
        auto& child = GameObject::create("Child", &root.transform());
        child.addComponent<Recorder>();
        auto& hidden = GameObject::create("Hidden", &root.transform());
        // Inactive before its Recorder is added, so no "Hidden" line appears in the journal.
        hidden.setActive(false);
        hidden.addComponent<Recorder>();
        journal->push_back("built children");
    });
    tpl.instantiate();
    // An object gets Awake and OnEnable together before the next one wakes, whereas Start runs for
    // both before the first Update.
    EXPECT_EQ(take(), (Lines{"built root", "built children", "Tree.Awake", "Tree.OnEnable", "Child.Awake",
                             "Child.OnEnable"}));
    step();  // frame 1 at 1/60 s: no fixed step is due yet
    EXPECT_EQ(take(), (Lines{"Tree.Start", "Child.Start", "Tree.Update", "Child.Update", "Tree.LateUpdate",
                             "Child.LateUpdate"}));
    step();  // frame 2 at 2/60 s passes the first 0.02 s step
    EXPECT_EQ(take(), (Lines{"Tree.FixedUpdate", "Child.FixedUpdate", "Tree.Update", "Child.Update",
                             "Tree.LateUpdate", "Child.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationFollowsTheWholeParentChain) {
    auto& parent = GameObject::create("Parent");
    auto& child = GameObject::create("Child", &parent.transform());
    auto& rec = child.addComponent<Recorder>();
    take();

    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(rec.isActiveAndEnabled());
    // No line for this or the next call: the child is already inactive through its parent, and
    // then stays inactive through its own flag. Only the first and the last of the four calls
    // change its state.
    child.setActive(false);
    parent.setActive(true);
    EXPECT_FALSE(child.activeInHierarchy());
    child.setActive(true);
    EXPECT_EQ(take(), (Lines{"Child.OnDisable", "Child.OnEnable"}));

    rec.setEnabled(false);
    step();
    rec.setEnabled(true);
    EXPECT_EQ(take(), (Lines{"Child.OnDisable", "Child.OnEnable"}));  // no Start or Update while disabled
}

TEST_F(LifecycleTest, AwakeWaitsForTheFirstActivation) {
    auto& object = GameObject::create("Late");
    object.setActive(false);
    auto& rec = object.addComponent<Recorder>();
    step();
    EXPECT_TRUE(take().empty());
    object.setActive(true);
    EXPECT_EQ(take(), (Lines{"Late.Awake", "Late.OnEnable"}));
    object.setActive(false);
    object.setActive(true);
    EXPECT_EQ(take(), (Lines{"Late.OnDisable", "Late.OnEnable"}));
    // Start needs a frame, and none has run since the activation.
    EXPECT_FALSE(rec.started());
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameThenHandlesTestFalse) {
    auto& parent = GameObject::create("Parent");
    parent.addComponent<Recorder>();
    auto& child = GameObject::create("Child", &parent.transform());
    auto& rec = child.addComponent<Recorder>();
    engine::Ref<GameObject> parentRef(&parent), childRef(&child);
    engine::Ref<Recorder> recRef(&rec);
    step();
    take();

    engine::destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    EXPECT_TRUE(parent.destroyPending());
    // The second frame ends at 2/60 s, past 0.02 s, so FixedUpdate lines appear as well.
    step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(recRef.get(), nullptr);
    // The frame still ran for them; then both were disabled before either was destroyed.
    EXPECT_EQ(take(), (Lines{"Parent.FixedUpdate", "Child.FixedUpdate", "Parent.Update", "Child.Update",
                             "Parent.LateUpdate", "Child.LateUpdate",
                             "Parent.OnDisable", "Child.OnDisable", "Parent.OnDestroy", "Child.OnDestroy"}));
    EXPECT_EQ(world->objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsTheObject) {
    auto& object = GameObject::create("Host");
    auto& rec = object.addComponent<Recorder>();
    engine::Ref<Recorder> ref(&rec);
    take();
    // Destroyed before its first frame, the component still gets Start, Update and LateUpdate in
    // it. There is no FixedUpdate, as 1/60 s is short of a fixed step.
    engine::destroy(rec);
    step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(take(), (Lines{"Host.Start", "Host.Update", "Host.LateUpdate", "Host.OnDisable", "Host.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectNeverActivatedGetsNoDestroyHooks) {
    auto& object = GameObject::create("Sleeper");
    object.setActive(false);
    object.addComponent<Recorder>();
    // The object has not been awake, so its end is silent as well: neither OnDisable nor OnDestroy
    // is logged.
    engine::destroy(object);
    step();
    EXPECT_TRUE(take().empty());
}

struct Counter : engine::Component {
    int value = 0;
};

TEST_F(LifecycleTest, ComponentLookupInChildrenRespectsInactiveObjects) {
    auto& root = GameObject::create("Root");
    auto& a = GameObject::create("A", &root.transform());
    auto& b = GameObject::create("B", &a.transform());
    b.addComponent<Counter>().value = 2;
    // B's own flag stays on, but the inactive A above it hides it from the searches unless they
    // are passed true.
    a.setActive(false);
    EXPECT_EQ(root.getComponentInChildren<Counter>(), nullptr);
    ASSERT_NE(root.getComponentInChildren<Counter>(true), nullptr);
    EXPECT_EQ(root.getComponentInChildren<Counter>(true)->value, 2);
    EXPECT_EQ(world->findObjectOfType<Counter>(), nullptr);
    EXPECT_NE(world->findObjectOfType<Counter>(true), nullptr);
    a.setActive(true);
    EXPECT_EQ(world->findObjectsOfType<Counter>().size(), 1u);
    // The search starts at the object itself, so it gives B's own transform. Paths for find()
    // start below the transform they are called on.
    EXPECT_EQ(b.getComponentInParent<engine::Transform>(), &b.transform());
    EXPECT_EQ(root.transform().find("A/B"), &b.transform());
    EXPECT_EQ(root.transform().find("A/C"), nullptr);
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : engine::Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Made first, so its Update throws before Good's turn comes in the same frame.
    GameObject::create("Bad").addComponent<Thrower>();
    GameObject::create("Good").addComponent<Recorder>();
    take();
    step();
    EXPECT_EQ(take(), (Lines{"Good.Start", "Good.Update", "Good.LateUpdate"}));
}

}  // namespace
