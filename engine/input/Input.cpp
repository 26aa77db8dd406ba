#include "engine/input/Input.h"

namespace engine {

Input::Input(Engine& engine) : engine_(engine) {
    // The platform phase runs in every frame, so a suspended frame's recorded events reach the
    // foreground that takes them.
    engine.onPhase(FramePhase::Platform, [this] { queuePlayback(engine_.framesBegun()); });
    engine.onPhase(FramePhase::Input, [this, &engine] { beginFrame(engine.time()); });
}

Input& Input::current() { return Engine::current().service<Input>(); }

void Input::playScript(std::vector<ScriptedPointerStep> steps) { script_.assign(steps.begin(), steps.end()); }

void Input::playBack(std::vector<FramedPointerEvent> events) {
    pending_.clear();
    playback_.assign(events.begin(), events.end());
}

void Input::queuePlayback(std::int64_t frame) {
    while (!playback_.empty() && playback_.front().frame <= frame) {
        pending_.push_back(playback_.front().event);
        playback_.pop_front();
    }
}

void Input::tapped(const PointerEvent& event) {
    if (tap_) tap_({engine_.framesBegun(), event});
}

void Input::beginFrame(const TimeState& time) {
    frame_ = time.frameCount;
    while (!script_.empty()) {
        const ScriptedPointerStep& s = script_.front();
        const bool due = s.frame >= 0 ? s.frame <= time.frameCount : s.seconds <= time.frameTime + 1e-9;
        if (!due) break;
        pending_.push_back(s.event);
        script_.pop_front();
    }
    for (const Source& source : sources_) source();
    // Listeners may queue more (the autoplayer reacting); those wait for the next frame.
    std::vector<PointerEvent> events;
    events.swap(pending_);
    for (const PointerEvent& e : events) {
        tapped(e);
        apply(e);
    }
}

void Input::cancelPointer() {
    if (!held_) return;
    apply({PointerEvent::Kind::Release, position_, true});
}

std::vector<PointerEvent> Input::takeQueued() {
    std::vector<PointerEvent> events;
    events.swap(pending_);
    for (const PointerEvent& e : events) tapped(e);
    return events;
}

void Input::apply(const PointerEvent& e) {
    if (ignoringUntilRelease_) {
        if (e.kind == PointerEvent::Kind::Release) ignoringUntilRelease_ = false;
        return;
    }
    position_ = e.position;
    switch (e.kind) {
        case PointerEvent::Kind::Press:
            held_ = true;
            pressedFrame_ = frame_;
            break;
        case PointerEvent::Kind::Release:
            held_ = false;
            releasedFrame_ = frame_;
            break;
        case PointerEvent::Kind::Move: break;
    }
    // By index: a listener may add another (the first canvas brings the event system).
    for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i](e);
}

}  // namespace engine
