/*
 * Runs one shop page: its figure, its level lock and its preview of the cannon firing. SetFocus
 * decides whether the page is locked, and from that whether it fires, which animation plays and
 * whether the attachment shows. While _isFocus holds, Update builds up time and sends out rows of
 * pooled interface bullets, which a tween fans out sideways. Start sets the attachment's beams
 * swinging, and OnDestroy ends those swings.
 */
#include "game/weapons/CanonItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonError.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/common/NumberCast.h"
#include "game/save/Preference.h"
#include "game/weapons/VemoPool.h"

namespace quenvale {
namespace {

constexpr std::int32_t kLevelLockedCannon = 8;
constexpr std::int32_t kLevelLockedCannonLevel = 20;
constexpr std::int32_t kLateLockedCannon = 9;
constexpr std::int32_t kLateLockedCannonLevel = 50;
/// The spacing of a preview row, in bullet widths (written as w × 5 × 0.25 by the designers).
constexpr float kRowSpacing = 5.0f * 0.25f;
constexpr float kRowFanTime = 0.13f;
constexpr float kLazeSwing = 30.0f;
constexpr int kPreviewAncestors = 3;

void Log(const char* method, const std::string& message) {
    engine::Log::debug(std::string(CanonItem::_SCRIPT_NAME) + method + "(): " + message);
}

bool CannonIsOpen(std::int32_t id) {
    const auto& statuses = Preference::Instance().DataGame.CannonStatuses;
    // A cannon the saved list has no entry for counts as not open.
    return id >= 0 && static_cast<std::size_t>(id) < statuses.size() && statuses[static_cast<std::size_t>(id)].IsOpen;
}

}  // namespace

engine::Transform* CanonItem::PreviewParent() const {
    engine::Transform* at = &transform();
    // Stops early if there are fewer ancestors, and then gives the topmost one.
    for (int i = 0; i < kPreviewAncestors && at->parent(); ++i) at = at->parent();
    return at;
}

bool CanonItem::LockedByLevel() const {
    const std::int32_t level = Preference::Instance().DataGame.CurrentLevel;
    // The level must reach the number itself: cannon 9 is locked at CurrentLevel 49 and free at
    // 50, unless it is already open, which frees it at any level.
    if (CanonId == kLateLockedCannon) return level < kLateLockedCannonLevel && !CannonIsOpen(CanonId);
    if (CanonId == kLevelLockedCannon) return level < kLevelLockedCannonLevel && !CannonIsOpen(CanonId);
    return false;
}

void CanonItem::SetFocus(bool isFocus) {
    _isFocus = isFocus;
    if (CanonId == kLateLockedCannon || CanonId == kLevelLockedCannon) {
        // Settled before the animation and the attachment below, since both read _isFocus.
        _locked = LockedByLevel();
        if (_locked) _isFocus = false;  // a locked page neither fires nor shows its attachment
        ShowLockedLook(_locked);
    }
    PlayAnimation(_isFocus ? FireName : IdleName);
    if (engine::GameObject* plugin = GoPlugin.get()) plugin->setActive(_isFocus);
}

void CanonItem::ShowLockedLook(bool locked) {
    engine::SkeletonGraphic* figure = SkeletonPanel.get();
    if (!figure) return;
    if (auto* caption = figure->gameObject().getComponentInChildren<engine::Text>(true))
        caption->gameObject().setActive(locked);
    figure->color = locked ? engine::Color{0.0f, 0.0f, 0.0f, 1.0f} : engine::Color::white();
}

void CanonItem::PlayAnimation(const std::string& name) {
    engine::SkeletonGraphic* figure = SkeletonPanel.get();
    if (!figure) return;
    try {
        figure->state().setAnimation(0, name, true);
    } catch (const engine::SkeletonError& error) {
        Log("SetFocus", error.what());
        figure->state().clearTracks();
    }
}

void CanonItem::Update() {
    if (_isFocus) FirePreview();
}

void CanonItem::FirePreview() {
    // The fixed step, not the frame time: the preview keeps the cadence the cannon has in play.
    _timeSpawn += engine::Time::fixedDeltaTime();
    const float interval = 1.0f / std::min(_fireSpeed, _maxSpeed);
    if (_timeSpawn < interval) return;
    // Taking off one interval instead of setting zero keeps the leftover time, so the pace does
    // not drift.
    _timeSpawn -= interval;
    // With speeds 30 and 10 a row is due every 0.1 s and holds 3 bullets, with nothing left over
    // in _oddSpeed.
    const std::int32_t num = truncateToInt32(std::max((_oddSpeed + _fireSpeed) / _maxSpeed, 1.0f));
    _oddSpeed = std::max(0.0f, _oddSpeed + _fireSpeed - static_cast<float>(num) * _maxSpeed);
    const engine::Transform* muzzle = BulletEmitter.get();
    SpawnBullet(muzzle ? muzzle->position() : transform().position(), num);
}

void CanonItem::SpawnBullet(engine::Vec2 position, std::int32_t num) {
    if (!BulletPrefab) {
        Log("SpawnBullet", "no bullet template; nothing fired");
        return;
    }
    engine::Transform* parent = PreviewParent();
    for (std::int32_t i = 0; i < num; ++i) {
        engine::GameObject& made = VemoPool::Spawn(BulletPrefab, parent);
        auto* image = made.getComponent<engine::UiImage>();
        if (image && SpriteBullet) image->sprite = SpriteBullet;
        // Placed in world units first, as the row is then worked out in the parent's units from
        // the local x that results.
        made.transform().setPosition(position);
        const float w = image ? image->rectTransform().size().x : 0.0f;
        const float x = made.transform().localPosition().x;
        // For 3 bullets 20 wide around x 0 the spacing is 25, so they end at -25, 0 and 25.
        const float to = x - static_cast<float>(num - 1) * kRowSpacing * w / 2.0f + static_cast<float>(i) * kRowSpacing * w;
        engine::tween::localMoveX(made.transform(), to, kRowFanTime).id(&made);
    }
}

void CanonItem::TweenLaze(engine::Transform& hand, std::int32_t t) {
    const float swing = kLazeSwing * static_cast<float>(t);
    engine::Sequence laze = engine::tween::sequence();
    // One round lasts 2.5 s: a wait, then with t 1 a turn to -30, to 30 and back to 0 degrees. The
    // next round waits at that same 0, so the restart does not jump.
    laze.appendInterval(0.5f)
        .append(engine::tween::localRotate(hand, -swing, 0.5f))
        .append(engine::tween::localRotate(hand, swing, 1.0f))
        .append(engine::tween::localRotate(hand, 0.0f, 0.5f));
    laze.loops(-1, engine::LoopType::Restart);
    _lazes.push_back(laze);
}

void CanonItem::Start() {
    for (const auto& [hand, t] : LazeHands)
        if (engine::Transform* swinging = hand.get()) TweenLaze(*swinging, t);
}

void CanonItem::OnDestroy() {
    // The swings repeat without end, so they must be stopped when the page goes.
    for (engine::Sequence& laze : _lazes) laze.kill();
}

}  // namespace quenvale
