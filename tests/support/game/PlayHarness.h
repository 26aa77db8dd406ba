#pragma once
#include "engine/core/Math.h"
#include "tests/support/game/GameHarness.h"

namespace quenvale {
class Canon;
class EffectController;
class FrameGame;
class PlayController;
}  // namespace quenvale

namespace testing_support {

/// The real game booted headless from its first scene to the play stage at START, with a fresh
/// saved record (discarded again after the test).
class PlayHarness : public GameHarness {
protected:
    void SetUp() override;
    /// Runs after the store exists and before the first scene loads the saved record: a fixture
    /// may write a record of its own into the store here.
    virtual void beforeFirstScene() {}

    /// With no record of its own, a fixture starts as a player who has had today's daily reward
    /// and was never away, so no dialog greets it at the menu. A fixture that wants the greeting
    /// clears this in its constructor (or writes its own record).
    bool greetedToday = true;

    quenvale::PlayController& play();
    quenvale::FrameGame& field();
    quenvale::Canon& canon();
    quenvale::EffectController& effects();

    /// A screen point (pixels, origin bottom-left) above world point `at`.
    engine::Vec2 screenPointAt(engine::Vec2 at);
    /// Presses in the middle of the playfield and keeps the finger down: the run starts.
    void pressToStart();
};

}  // namespace testing_support
