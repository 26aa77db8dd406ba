/*
 * Lets one foreground at a time take the screen from the game. open only queues it; the Platform
 * phase then moves it from queued to showing, which makes suspended() true, and later gives the
 * screen back once it reports closed. While it shows, runSuspendedFrame feeds it time and pointer
 * events and draws it. The engine and the renderer hold raw pointers to State and to the
 * foreground, so these must be withdrawn before the objects go.
 */
#include "engine/platform/Foreground.h"

#include <utility>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Controls.h"
#include "engine/render/RenderSystem.h"

namespace engine {

struct ForegroundHost::State final : FrameSuspension {
    explicit State(Engine& world) : engine(world) {}

    Engine& engine;
    std::shared_ptr<Foreground> queued;
    std::shared_ptr<Foreground> showing;
    bool pointerDownOnForeground = false;

    bool suspended() const override { return showing != nullptr; }

    void platformPhase() {
        // Closing comes first, and giveBack clears showing before the resume hooks run. A hook can
        // therefore open the next foreground, which the second test takes in this same phase.
        if (showing && showing->closed()) giveBack();
        if (!showing && queued) take();
    }

    void take() {
        showing = std::move(queued);
        queued.reset();
        pointerDownOnForeground = false;
        Log::info("[ForegroundHost] --> take(): a foreground takes the screen");
        // The held press is let go before the pause hooks run, so they do not see it still down.
        if (Input* input = engine.findService<Input>()) input->cancelPointer();
        engine.sendApplicationPause(true);
        if (AudioSystem* audio = engine.findService<AudioSystem>()) audio->setSuspended(true);
        if (RenderSystem* render = engine.findService<RenderSystem>()) render->setForeground(showing.get());
    }

    void giveBack() {
        showing.reset();
        Log::info("[ForegroundHost] --> giveBack(): the game has the screen again");
        if (RenderSystem* render = engine.findService<RenderSystem>()) render->setForeground(nullptr);
        engine.sendApplicationPause(false);
        if (AudioSystem* audio = engine.findService<AudioSystem>()) audio->setSuspended(false);
        // The rest of a touch that began on the foreground is not the game's.
        if (Input* input = engine.findService<Input>(); input && pointerDownOnForeground) input->ignoreUntilRelease();
    }

    /// The keys and controllers: a press that asks the foreground to close taps its button.
    void dismissByControls() {
        Controls* controls = engine.findService<Controls>();
        Input* input = engine.findService<Input>();
        if (!controls || !input || !controls->runSuspendedFrame()) return;
        if (const std::optional<Vec2> button = showing->dismissButton()) {
            input->press(*button);
            input->release(*button);
        }
    }

    // Needs showing to be set, which is the condition suspended() reports. The controls go first
    // so that their tap can arrive with this frame's events. Without an Input the list stays
    // empty, but the foreground's clock still advances.
    void runSuspendedFrame(float deltaSeconds) override {
        dismissByControls();
        std::vector<PointerEvent> events;
        if (Input* input = engine.findService<Input>()) events = input->takeQueued();
        for (const PointerEvent& e : events) {
            // Remembers whether the last press is still held, for giveBack. A press that closes
            // the foreground with no release yet leaves this true, and the game then ignores the
            // rest of that touch.
            if (e.kind == PointerEvent::Kind::Press) pointerDownOnForeground = true;
            if (e.kind == PointerEvent::Kind::Release) pointerDownOnForeground = false;
        }
        // Held by a local: the foreground may be given back only at the next Platform phase,
        // but nothing here may outlive it meanwhile.
        const std::shared_ptr<Foreground> foreground = showing;
        foreground->frame(deltaSeconds, events);
        if (RenderSystem* render = engine.findService<RenderSystem>()) {
            render->setForeground(foreground.get());  // a renderer made while it shows
            if (render->drawing()) render->renderFrame();
        }
    }
};

// The engine keeps the plain pointer to State; allocating State separately keeps its address
// fixed, and the destructor takes the pointer back.
ForegroundHost::ForegroundHost(Engine& engine) : state_(std::make_unique<State>(engine)) {
    engine.onPhase(FramePhase::Platform, [this] { state_->platformPhase(); });
    engine.setFrameSuspension(state_.get());
}

ForegroundHost::~ForegroundHost() { state_->engine.setFrameSuspension(nullptr); }

ForegroundHost& ForegroundHost::current() { return Engine::current().service<ForegroundHost>(); }

// Refuses null as well as a second foreground. On success the current frame still runs to its end
// as the game's.
bool ForegroundHost::open(std::shared_ptr<Foreground> foreground) {
    if (!foreground || busy()) return false;
    state_->queued = std::move(foreground);
    return true;
}

bool ForegroundHost::busy() const { return state_->queued || state_->showing; }

Foreground* ForegroundHost::showing() const { return state_->showing.get(); }

void ForegroundHost::shutDown() {
    // The game is going: no hooks run for a foreground still up.
    if (RenderSystem* render = state_->engine.findService<RenderSystem>()) render->setForeground(nullptr);
    state_->engine.setFrameSuspension(nullptr);
    // Released only after the renderer has dropped its pointer, since these may be the last
    // references.
    state_->queued.reset();
    state_->showing.reset();
}

}  // namespace engine
