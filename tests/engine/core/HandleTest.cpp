/*
 * Checks that a handle tests false once its object is gone: after its slot was taken by a new
 * object, after a new engine replaced the old one, and with no engine at all. makeMarked() gives
 * four handles of different types for one object, and the tests hold on to them past the object's
 * end.
 */
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectTable.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Ref;

class HandleTest : public testing_support::EngineTest {};

struct Marker : engine::Behaviour {
    int id = 0;
};

/// Handles of every kind to one marker and its object.
struct Handles {
    Ref<GameObject> object;
    Ref<Marker> marker;
    Ref<engine::Component> component;
    Ref<engine::Object> base;
};

// `marker`, `component` and `base` refer to one component through three types, so the checks cover
// converted handles too.
Handles makeMarked(int id) {
    auto& object = GameObject::create("Marked");
    auto& marker = object.addComponent<Marker>();
    marker.id = id;
    Ref<Marker> ref(&marker);
    return {Ref<GameObject>(&object), ref, ref, Ref<engine::Object>(ref)};
}

TEST_F(HandleTest, ANewObjectInAReusedSlotIsNotReachedThroughAnOldHandle) {
    std::vector<Handles> old;
    for (int i = 0; i < 50; ++i) old.push_back(makeMarked(i));
    // Copied while the objects live, to show that a copy goes stale like its original.
    std::vector<Handles> copies = old;
    step();
    for (const Handles& h : old) engine::destroy(*h.object);
    step();
    const std::size_t slots = engine::ObjectTable::current()->slotCount();

    std::vector<Handles> fresh;
    for (int i = 0; i < 50; ++i) fresh.push_back(makeMarked(100 + i));
    // Without reuse the checks below would prove nothing about old handles, hence the hard stop.
    ASSERT_EQ(engine::ObjectTable::current()->slotCount(), slots) << "the new objects took the freed slots";
    for (const std::vector<Handles>* set : {&old, &copies}) {
        for (const Handles& h : *set) {
            EXPECT_FALSE(h.object);
            EXPECT_FALSE(h.marker);
            EXPECT_FALSE(h.component);
            EXPECT_FALSE(h.base);
            EXPECT_EQ(h.marker.get(), nullptr);
        }
    }
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        ASSERT_TRUE(fresh[i].marker);
        EXPECT_EQ(fresh[i].marker->id, static_cast<int>(100 + i));
        EXPECT_TRUE(fresh[i].base);
        EXPECT_FALSE(old[i].marker == fresh[i].marker);
    }
    Ref<Marker> reset = fresh[0].marker;
    reset.reset();
    EXPECT_FALSE(reset);
    EXPECT_TRUE(fresh[0].marker) << "resetting a copy leaves the others";
}

TEST_F(HandleTest, HandlesFromAnEndedEngineTestFalseInTheNextOne) {
    // Static fields keep handles across engines; the next engine's objects reuse the same slots.
    std::vector<Handles> earlier;
    for (int i = 0; i < 10; ++i) earlier.push_back(makeMarked(i));
    restart();
    // Checked before the new objects exist, and again below once they do.
    for (const Handles& h : earlier) EXPECT_FALSE(h.marker);
    std::vector<Handles> later;
    for (int i = 0; i < 10; ++i) later.push_back(makeMarked(i));
    for (std::size_t i = 0; i < earlier.size(); ++i) {
        EXPECT_FALSE(earlier[i].object);
        EXPECT_FALSE(earlier[i].marker);
        EXPECT_TRUE(later[i].marker);
    }
    // Ends the engine while the handles live on.
    world.reset();
    for (const Handles& h : later) EXPECT_FALSE(h.base) << "no engine: nothing resolves";
}

}  // namespace
