#pragma once
#include <box2d/box2d.h>

#include <array>
#include <cstdint>

#include "engine/physics/ContactPairs.h"

namespace engine {

/// Box2D makes no contact unless a dynamic body takes part. This pass finds the trigger
/// overlaps it leaves out (kinematic against kinematic or static), starting from each
/// kinematic fixture and asking the broadphase for candidates; static against static is left out.
/// A probe whose layer meets none of the layers the non-dynamic fixtures are on asks nothing: a
/// volley of bullets over static walls it ignores costs no queries.
class TriggerOverlapPass : public b2QueryCallback {
public:
    /// Bit b of entry a: layers a and b ignore each other.
    using LayerMatrix = std::array<std::uint32_t, 32>;

    explicit TriggerOverlapPass(ContactPairs& pairs) : pairs_(pairs) {}

    /// Marks the pairs overlapping now; call after ContactPairs::clearOverlaps.
    void run(b2World& world, const LayerMatrix& ignoredLayers);

    bool ReportFixture(b2Fixture* fixture) override;

private:
    /// The layers of the enabled non-dynamic fixtures, all of them and the triggers alone.
    struct Present {
        std::uint32_t any = 0;
        std::uint32_t triggers = 0;
        bool outsideMask = false;  // a layer outside 0..31, which meets every layer
    };
    static Present presentLayers(b2World& world);
    static bool mayMeetAny(const b2Fixture& probe, const Present& present, const LayerMatrix& ignoredLayers);

    ContactPairs& pairs_;
    b2Fixture* probe_ = nullptr;
};

}  // namespace engine
