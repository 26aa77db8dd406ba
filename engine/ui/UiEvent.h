#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// A list of listeners called in the order they were added (a button's onClick, a slider's
/// onValueChanged...). Listeners may add or remove listeners while being called: the call goes
/// to the listeners present when it began, skipping any removed meanwhile.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Returns an id for removeListener.
    int addListener(Listener listener) {
        const int id = nextId_++;
        listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot)
            if (stillListening(e.id) && *e.call) (*e.call)(args...);
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> call;  // shared so a snapshot survives the listener's removal
    };
    bool stillListening(int id) const {
        for (const Entry& e : listeners_)
            if (e.id == id) return true;
        return false;
    }

    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
