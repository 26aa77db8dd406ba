#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "game/ads/ostrel/AtomicSharedPtr.h"

namespace Ostrel {

/// Names one subscription, to end it with; 0 names none.
using EventToken = std::uint64_t;
inline constexpr EventToken kNoEventToken = 0;

/// One event of an ad: its subscribers, raised with the ad as sender. The network raises events
/// on its own thread while the game subscribes and unsubscribes on the main one, so the list is
/// never changed in place: every change builds a new list and swaps it in whole, and a raise
/// walks the list it loaded, untouched by changes made meanwhile.
template <class Sender, class Args>
class AdEvent {
public:
    using Handler = std::function<void(Sender& sender, const Args& e)>;

    AdEvent() = default;
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    /// Adds `handler` (an empty one is not added and gets kNoEventToken).
    EventToken Subscribe(Handler handler) {
        if (!handler) return kNoEventToken;
        const Subscriber added{_lastToken.fetch_add(1) + 1, std::move(handler)};
        replace([&added](List& list) { list.push_back(added); });
        return added.token;
    }

    /// Ends the subscription; an unknown or spent token changes nothing.
    void Unsubscribe(EventToken token) {
        if (token == kNoEventToken) return;
        replace([token](List& list) { std::erase_if(list, [token](const Subscriber& s) { return s.token == token; }); });
    }

    bool HasSubscribers() const {
        const auto list = _subscribers.load();
        return list && !list->empty();
    }

    /// Calls every subscriber with the arguments `makeArgs()` builds; with no subscriber nothing
    /// is built or called.
    template <class MakeArgs>
    void Raise(Sender& sender, MakeArgs&& makeArgs) const {
        const auto list = _subscribers.load();
        if (!list || list->empty()) return;
        const Args& args = std::forward<MakeArgs>(makeArgs)();
        for (const Subscriber& s : *list) s.handler(sender, args);
    }

private:
    struct Subscriber {
        EventToken token;
        Handler handler;
    };
    using List = std::vector<Subscriber>;

    template <class Edit>
    void replace(Edit edit) {
        std::shared_ptr<const List> current = _subscribers.load();
        for (;;) {
            auto next = std::make_shared<List>(current ? *current : List{});
            edit(*next);
            if (_subscribers.compare_exchange_strong(current, std::shared_ptr<const List>(std::move(next)))) return;
        }
    }

    AtomicSharedPtr<const List> _subscribers;
    std::atomic<EventToken> _lastToken{0};
};

}  // namespace Ostrel
