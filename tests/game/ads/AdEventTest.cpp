/*
 * Checks an event that calls its subscribers in turn with the sender and the arguments of that
 * raise. Subscribe() hands out a token and Unsubscribe() takes it back; Raise() is given a
 * function that makes the arguments and runs it only when someone is subscribed. Raising and
 * changing the list may happen on different threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "game/ads/ostrel/AdEvent.h"
#include "game/ads/ostrel/EventArgs.h"

namespace {

struct Sender {};
using Event = Ostrel::AdEvent<Sender, Ostrel::EventArgs>;

TEST(AdEventTest, RaisesEverySubscriberWithTheSenderUntilItsTokenIsRemoved) {
    Event event;
    Sender sender;
    std::vector<int> calls;
    const Ostrel::EventToken first = event.Subscribe([&](Sender& s, const Ostrel::EventArgs&) {
        EXPECT_EQ(&s, &sender);
        calls.push_back(1);
    });
    // The token is dropped, so this handler stays subscribed for the rest of the test and accounts
    // for both 2s.
    event.Subscribe([&](Sender&, const Ostrel::EventArgs&) { calls.push_back(2); });
    EXPECT_EQ(event.Subscribe(nullptr), Ostrel::kNoEventToken);

    event.Raise(sender, [] { return Ostrel::EventArgs::Empty; });
    event.Unsubscribe(first);
    event.Unsubscribe(first);  // spent: changes nothing
    event.Unsubscribe(Ostrel::kNoEventToken);
    event.Raise(sender, [] { return Ostrel::EventArgs::Empty; });
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST(AdEventTest, WithoutSubscribersNothingIsBuiltOrCalled) {
    Event event;
    Sender sender;
    bool built = false;
    event.Raise(sender, [&] {
        built = true;
        return Ostrel::EventArgs::Empty;
    });
    EXPECT_FALSE(built);
    EXPECT_FALSE(event.HasSubscribers());
}

// Changes of the list from one thread while another raises: each raise sees a whole list.
TEST(AdEventTest, SubscribersComeAndGoWhileAnotherThreadRaises) {
    Event event;
    Sender sender;
    // Atomic because the handlers run on the raising thread while this one reads the count.
    std::atomic<int> calls{0};
    std::atomic<bool> done{false};
    const Ostrel::EventToken kept = event.Subscribe([&](Sender&, const Ostrel::EventArgs&) { ++calls; });
    std::thread raiser([&] {
        while (!done) event.Raise(sender, [] { return Ostrel::EventArgs::Empty; });
    });
    for (int i = 0; i < 2000; ++i) event.Unsubscribe(event.Subscribe([&](Sender&, const Ostrel::EventArgs&) { ++calls; }));
    // The raiser may not have run yet on a fast machine: let it raise at least once.
    while (calls.load() == 0) std::this_thread::yield();
    // Stopping before a call was counted could leave the count at 0 and fail the last check. The
    // wait above ends because the kept handler is still subscribed.
    done = true;
    raiser.join();
    event.Unsubscribe(kept);
    EXPECT_FALSE(event.HasSubscribers());
    EXPECT_GT(calls.load(), 0);
}

}  // namespace
