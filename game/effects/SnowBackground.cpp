#include "game/effects/SnowBackground.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/weapons/VemoPool.h"

namespace quenvale {
namespace {

constexpr float kMinScale = 0.2f;
constexpr float kMaxScale = 1.0f;
constexpr float kMinAlpha = 0.5f;
constexpr float kMaxAlpha = 1.0f;
/// Fall speeds in local units a second, whole numbers from the first up to the second, exclusive.
constexpr int kMinSpeed = 100;
constexpr int kSpeedsEnd = 150;
/// Mixed into the run's seed: the snow's draws are its own and leave the game's sequence alone.
constexpr std::uint64_t kSnowStream = 0x536e6f77u;

/// The area as it is now; an empty one without a rectangle.
engine::Rect AreaOf(const engine::Ref<engine::RectTransform>& area) {
    engine::RectTransform* rect = area.get();
    if (!rect) return {};
    rect->updateLayout();
    return rect->rect();
}

/// Seconds to fall `distance` at `speed`; a flake at or below the bottom edge lands at once.
float FallSeconds(float distance, int speed) {
    const float seconds = distance / static_cast<float>(speed);
    return std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
}

}  // namespace

void SnowBackground::Start() {
    BaseController::Start();
    _random.reseed(engine::Random::currentSeed() ^ kSnowStream);
    if (!ImageSnow) return;
    VemoPool::Preload(ImageSnow, &transform(), FLAKE_COUNT);
    StartFirstFlakes();
}

void SnowBackground::OnEnable() {
    BaseController::OnEnable();
    // Closed in the very frame it first opened: the first flakes still have to be made.
    if (started() && !_snowing) StartFirstFlakes();
    SetFlakesPlaying(true);
}

void SnowBackground::OnDisable() {
    BaseController::OnDisable();
    SetFlakesPlaying(false);
}

void SnowBackground::StartFirstFlakes() {
    if (ImageSnow) startRoutine(SnowFirstFlakes());
}

engine::Routine SnowBackground::SnowFirstFlakes() {
    co_await engine::endOfFrame();
    _snowing = true;
    const engine::Rect area = AreaOf(RectArea);
    for (std::int32_t i = 0; i < FLAKE_COUNT; ++i) CreateSnow(area.y + _random.range(0.0f, area.height));
}

void SnowBackground::CreateSnow(float posY) {
    if (!ImageSnow) return;
    const engine::Rect area = AreaOf(RectArea);
    engine::GameObject& flake = VemoPool::Spawn(ImageSnow, &transform());
    engine::Transform& placement = flake.transform();
    placement.setLocalPosition({area.x + _random.range(0.0f, area.width), posY});
    const float scale = _random.range(kMinScale, kMaxScale);
    placement.setLocalScale({scale, scale});
    if (auto* image = flake.getComponent<engine::UiImage>())
        image->color = engine::Color::white().withAlpha(_random.range(kMinAlpha, kMaxAlpha));
    const int speed = _random.range(kMinSpeed, kSpeedsEnd);
    const engine::Ref<SnowBackground> self(this);
    const engine::Ref<engine::GameObject> fallen(&flake);
    engine::tween::localMoveY(placement, area.y, FallSeconds(posY - area.y, speed))
        .target(&flake)
        .onComplete([self, fallen] {
            if (engine::GameObject* made = fallen.get()) VemoPool::Despawn(*made);
            if (SnowBackground* snow = self.get()) {
                const engine::Rect now = AreaOf(snow->RectArea);
                snow->CreateSnow(now.y + now.height);
            }
        });
}

void SnowBackground::SetFlakesPlaying(bool playing) {
    if (!ImageSnow) return;
    engine::Transform& own = transform();
    for (int i = 0; i < own.childCount(); ++i) {
        engine::GameObject& child = own.child(i)->gameObject();
        if (!child.activeSelf()) continue;
        if (playing) engine::playTweensOf(&child);
        else engine::pauseTweensOf(&child);
    }
}

}  // namespace quenvale
