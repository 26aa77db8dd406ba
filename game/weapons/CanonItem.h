#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "game/app/BaseController.h"

namespace engine {
class GameObject;
class SkeletonGraphic;
class Template;
class Transform;
struct Sprite;
}  // namespace engine

namespace quenvale {

/// One cannon's page in the shop: its figure in the interface, name and price, and while in focus
/// a live preview firing rows of interface bullets and showing its attachment. The two cannons
/// kept for later levels show a dark silhouette with a caption until unlocked.
class CanonItem : public BaseController {
public:
    static constexpr const char* _SCRIPT_NAME = "[CanonItem] --> ";

    std::int32_t CanonId = 0;
    /// The figure; its first child text (found also when inactive) is the lock caption.
    engine::Ref<engine::SkeletonGraphic> SkeletonPanel;
    std::string IdleName;
    std::string FireName = "fire_01";
    engine::Ref<engine::Transform> BulletEmitter;
    /// Carries an image and a BulletUI.
    const engine::Template* BulletPrefab = nullptr;
    /// The attachment preview, shown only in focus; none on cannons without one.
    engine::Ref<engine::GameObject> GoPlugin;
    std::string CanonName;
    /// 0: no coin price.
    std::int32_t PriceCoin = 0;
    std::shared_ptr<const engine::Sprite> SpriteBullet;
    /// Laser beams of the attachment preview that swing while shown, each with its swing
    /// direction (1 or -1, so a pair sweeps mirrored).
    std::vector<std::pair<engine::Ref<engine::Transform>, std::int32_t>> LazeHands;

    /// Called by the shop for every page whenever the focused page changes.
    void SetFocus(bool isFocus);
    /// Fires one preview row of `num` bullets fanning out from `position` (world).
    void SpawnBullet(engine::Vec2 position, std::int32_t num);
    /// An endless swing of `hand` by 30·t degrees either way.
    void TweenLaze(engine::Transform& hand, std::int32_t t);

    /// Whether the page fires: in focus and not locked.
    bool IsFocus() const { return _isFocus; }
    /// Whether the page shows the locked look (as of the last SetFocus).
    bool IsLocked() const { return _locked; }
    /// Where preview objects live: the container above the paged list, so they survive paging.
    engine::Transform* PreviewParent() const;
    /// Whether the cannon is still behind its level lock; none for cannons without one.
    bool LockedByLevel() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowLockedLook(bool locked);
    void PlayAnimation(const std::string& name);
    void FirePreview();

    float _fireSpeed = 30.0f;
    float _maxSpeed = 10.0f;
    float _timeSpawn = 0.0f;
    float _oddSpeed = 0.0f;
    bool _isFocus = false;
    bool _locked = false;
    std::vector<engine::Sequence> _lazes;
};

}  // namespace quenvale
