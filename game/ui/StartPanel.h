#pragma once
#include "engine/core/Object.h"
#include "game/ui/GameState.h"

namespace engine {
class Text;
}  // namespace engine

namespace quenvale {

/// The panel shown at START until the main menu takes its place: the title, the level about to
/// be played and the invitation to tap.
class StartPanel : public GameState {
public:
    engine::Ref<engine::Text> TextLevel;
    /// The invitation to play; its colour follows the scenery behind it.
    engine::Ref<engine::Text> TextSwipeToPlay;

    void Open() override;
    void Update() override;

private:
    float _pulseTime = 0.0f;
};

}  // namespace quenvale
