/*
 * Writes the level line when the start panel opens and makes the prompt swell and shrink while it
 * updates.
 */
#include "game/ui/StartPanel.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/save/Preference.h"

namespace quenvale {
namespace {

// A slow breath: the prompt swells by a few percent and back, inviting without shouting.
constexpr float kPulseSeconds = 1.3f;
constexpr float kPulseGrowth = 0.07f;
constexpr float kTwoPi = 6.2831853f;

}  // namespace

void StartPanel::Open() {
    // A CurrentLevel of 0 reads as LEVEL 1.
    if (auto* text = TextLevel.get())
        text->text = "LEVEL " + std::to_string(static_cast<long long>(Preference::Instance().DataGame.CurrentLevel) + 1);
    _pulseTime = 0.0f;
    GameState::Open();
}

void StartPanel::Update() {
    engine::Text* prompt = TextSwipeToPlay.get();
    if (!prompt) return;
    _pulseTime = std::fmod(_pulseTime + engine::Time::deltaTime(), kPulseSeconds);
    // The cosine starts and ends the cycle at scale 1, so the wrap does not jump; halfway, at 0.65
    // s, it peaks at 1.07.
    const float swell = 1.0f + kPulseGrowth * 0.5f * (1.0f - std::cos(kTwoPi * _pulseTime / kPulseSeconds));
    prompt->transform().setLocalScale({swell, swell});
}

}  // namespace quenvale
