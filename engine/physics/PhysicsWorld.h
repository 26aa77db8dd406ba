#pragma once
#include <array>
#include <cstdint>
#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/ContactFilter.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/ContactPairs.h"
#include "engine/physics/InterpolatedPoses.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/TriggerOverlapPass.h"

namespace engine {

class Collider2D;

/// The engine's Box2D world, stepped inside each fixed step of the frame. A step: teleport the
/// bodies whose transforms code moved (and rebuild colliders whose scale changed); Box2D's step;
/// write the moving bodies' poses to their transforms; find the trigger overlaps Box2D leaves
/// out; then deliver the contact callbacks.
///
/// Bodies never sleep: Box2D refreshes the contacts of awake bodies only, and code teleports
/// static colliders onto bodies at rest.
class PhysicsWorld : public EngineService {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr Vec2 kDefaultGravity{0.0f, -9.81f};
    /// Ray casts with no end (infinite distance) stop this far out.
    static constexpr float kMaxRayDistance = 1.0e6f;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The running engine's world, created on first use.
    static PhysicsWorld& current();

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);

    /// Colliders on layers `a` and `b` never touch (neither contacts nor trigger calls) when
    /// `ignore`. Takes effect for pairs that meet from now on. Layers outside 0..31 are ignored.
    void ignoreLayerCollision(int a, int b, bool ignore);
    bool layersCollide(int a, int b) const;

    /// One fixed step of Time::kFixedDeltaTime: simulate(), then deliverContacts(). The engine
    /// runs the two in their own phases of every fixed step. Each is refused inside a callback.
    void step();
    void simulate();
    void deliverContacts();

    /// The closest collider on a layer in `layerMask` that the ray meets within `distance`
    /// (world units along the unit direction). Bodies are where the last step, or their
    /// creation or activation, put them: transforms moved since count from the next step.
    std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float distance, int layerMask,
                                        bool hitTriggers) const;

    /// For drawing a frame: each moving body's transform holds its pose `alpha` (0..1) of the
    /// way between its last two steps, until showPhysicsPoses(). Box2D is not told.
    void showDrawnPoses(float alpha);
    void showPhysicsPoses();

    /// Steps taken so far.
    std::int64_t stepCount() const { return steps_; }
    /// Pairs touching or overlapping as of the last step.
    std::size_t contactPairCount() const { return pairs_.liveCount(); }
    std::size_t bodyCount() const { return static_cast<std::size_t>(world_.GetBodyCount()); }

    // For the physics components.
    b2World& box2d() { return world_; }
    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);
    void dropContactsOf(Collider2D& collider);

private:
    std::array<std::uint32_t, 32> ignoredLayers_{};  // bit b of entry a: layers a and b ignore each other
    bool refuseInsideCallbacks() const;
    void pullTransforms();
    void pushTransforms();

    ContactPairs pairs_;
    ContactListener listener_{pairs_};
    ContactFilter filter_;
    TriggerOverlapPass overlaps_{pairs_};
    ContactEvents events_;
    InterpolatedPoses interpolated_;
    b2World world_;
    std::vector<Collider2D*> colliders_;  // every enabled collider, watched for scale changes
    std::int64_t steps_ = 0;
    bool stepping_ = false;
};

}  // namespace engine
