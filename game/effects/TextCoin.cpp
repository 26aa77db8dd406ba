/*
 * Shows a dollar amount that sways sideways while it rises, and destroys the object once the rise
 * ends. StartEffect sets up both movements; each update of the sway calls FlipForFinishedSweeps,
 * which switches the text between red and white once per finished sweep. _sweeps remembers how
 * many sweeps have been handled, and the endless sway stops only with the object.
 */
#include "game/effects/TextCoin.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tweens.h"
#include "game/effects/EffectKit.h"

namespace quenvale {

namespace {
constexpr engine::Color kRed = engine::Color::rgb8(255, 48, 48);
}

void TextCoin::StartEffect(std::int32_t value, engine::Vec2 position, float size, float scale) {
    using engine::Random;
    if (auto* text = WorldText.get()) effects::showText(*text, "$" + std::to_string(value));
    const float swayTime = Random::range(0.4f, 0.6f);
    transform().setPosition({position.x + size, position.y});

    _sway = engine::tween::moveX(transform(), position.x - size, swayTime)
                .loops(-1, engine::LoopType::Yoyo)
                .onUpdate([this] { FlipForFinishedSweeps(); });
    transform().setLocalScale(transform().localScale() * scale);

    engine::GameObject* self = &gameObject();
    engine::tween::moveY(transform(), position.y + 8.0f * size, Random::range(1.5f, 2.0f))
        .onComplete([self] { engine::destroy(*self); });
}

void TextCoin::FlipForFinishedSweeps() {
    // Whole sweeps played so far: the loop part of the elapsed time, exact in loop units.
    const float sweepTime = _sway.duration(false);
    if (!(sweepTime > 0.0f)) return;
    const auto finished = std::llround((_sway.elapsed(true) - _sway.elapsed(false)) / sweepTime);
    // Catches up when a slow frame spans several sweeps: with _sweeps at 2 and 4 finished it flips
    // twice.
    for (; _sweeps < finished; ++_sweeps) {
        _red = !_red;
        if (auto* text = WorldText.get()) text->color = _red ? kRed : engine::Color::white();
    }
}

}  // namespace quenvale
