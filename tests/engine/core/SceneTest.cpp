/*
 * Checks that scene loads finish in a later frame, replace the loaded scene, spare kept objects
 * and leave things alone on failure. Two small scenes are registered once for the suite, and their
 * Marker components write awake and destroyed lines to a shared log. A test requests a load, steps
 * one frame, then looks at the load handle, the world and the log.
 */
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using engine::GameObject;
using testing_support::EngineTest;

// Shared by all tests in this file, so SetUp empties it before each one.
std::vector<std::string> sceneLog;

struct Marker : engine::Behaviour {
    void Awake() override { sceneLog.push_back(gameObject().name() + " awake"); }
    void OnDestroy() override { sceneLog.push_back(gameObject().name() + " destroyed"); }
};

class SceneTest : public EngineTest {
protected:
    static void SetUpTestSuite() {
        engine::SceneRegistry::add("Tests.First", [] { GameObject::create("FirstThing").addComponent<Marker>(); });
        engine::SceneRegistry::add("Tests.Second", [] {
            auto& a = GameObject::create("SecondThing");
            a.addComponent<Marker>();
            GameObject::create("Child", &a.transform()).addComponent<Marker>();
        });
    }
    void SetUp() override {
        EngineTest::SetUp();
        sceneLog.clear();
    }
};

TEST_F(SceneTest, LoadCompletesOnALaterFrameAndReplacesTheScene) {
    auto first = world->loadSceneAsync("Tests.First");
    EXPECT_FALSE(first->isDone());
    step();
    EXPECT_TRUE(first->isDone());
    EXPECT_EQ(world->activeScene().name(), "Tests.First");
    ASSERT_NE(world->find("FirstThing"), nullptr);

    // The log shows the order within the swap: the old scene's objects are destroyed before the
    // new scene's wake, and the parent wakes before the child created after it.
    auto second = world->loadSceneAsync("Tests.Second");
    step();
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(world->find("FirstThing"), nullptr);
    EXPECT_EQ(sceneLog, (std::vector<std::string>{"FirstThing awake", "FirstThing destroyed", "SecondThing awake",
                                                  "Child awake"}));
}

TEST_F(SceneTest, KeptObjectsSurviveSceneLoads) {
    auto& keeper = GameObject::create("Keeper");
    auto& child = GameObject::create("KeeperChild", &keeper.transform());
    child.addComponent<Marker>();
    world->keepAcrossSceneLoads(child);  // keeps its whole root tree
    auto& doomed = GameObject::create("Doomed");
    // These refs turn false once their object is destroyed, so the test can ask about doomed
    // without touching a dead object.
    engine::Ref<GameObject> keeperRef(&keeper), doomedRef(&doomed);

    world->loadSceneAsync("Tests.First");
    step();
    EXPECT_TRUE(keeperRef);
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(keeper.scene(), &world->survivorScene());
    EXPECT_EQ(child.scene(), &world->survivorScene());
    EXPECT_NE(world->findObjectOfType<Marker>(), nullptr);
}

// A failed load still counts as done, so code waiting on isDone() does not hang and has to ask
// failed() as well.
TEST_F(SceneTest, UnknownSceneFailsAndKeepsTheLoadedOne) {
    world->loadSceneAsync("Tests.First");
    step();
    auto load = world->loadSceneAsync("Tests.Nowhere");
    step();
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    EXPECT_NE(world->find("FirstThing"), nullptr);
}

}  // namespace
