#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Recycler.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

/// A timeline of tweens, nested sequences and callbacks. Children are owned by the sequence and
/// placed at its time; sequence time is the loop position mapped through the sequence's ease
/// (linear unless set). Editing stops once the sequence has started.
class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    void append(const std::shared_ptr<TweenCore>& tween);
    void join(const std::shared_ptr<TweenCore>& tween);
    void insert(float atSeconds, const std::shared_ptr<TweenCore>& tween);
    void appendInterval(float seconds);
    void prependInterval(float seconds);
    void appendCallback(std::function<void()> callback);
    void insertCallback(float atSeconds, std::function<void()> callback);

    void rearm() override;

private:
    struct Item {
        float start = 0.0f;
        float end = 0.0f;
        std::shared_ptr<TweenCore> tween;  // or, when null, a callback at `start`
        std::function<void()> callback;
        bool fired = false;  // this pass
    };

    bool editable(const char* operation) const;
    bool adopt(const std::shared_ptr<TweenCore>& tween, const char* operation);
    void place(float atSeconds, const std::shared_ptr<TweenCore>& tween);
    void placeCallback(float atSeconds, std::function<void()> callback);

    void captureValues() override;
    void applyAt(float position, bool fireCallbacks) override;
    bool tracksPasses() const override { return true; }
    void enterPass(bool atStart) override;
    void killChildren() override;

    float timeAt(float position) const;
    /// Moves sequence time to `time`, placing every child whose span the move touches, in the
    /// order of the move, and firing the callbacks it reaches that have not fired this pass.
    void moveTo(float time, bool fireCallbacks);
    void visit(Item& item, float time, float low, float high, bool forward, bool fireCallbacks);

    // Most sequences hold a few items: their room comes recycled.
    static constexpr std::size_t kUsualItems = 4;
    std::vector<Item, RecyclingAllocator<Item, kUsualItems>> items_;
    float time_ = 0.0f;
    float lastStart_ = 0.0f;  // where join() places its tween
};

}  // namespace engine::detail
