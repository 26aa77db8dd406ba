#include "engine/physics/StepMotion.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {
namespace {

StepMotion::Pose localPose(const Transform& t) { return {t.localPosition(), t.localRotation()}; }

/// Part way from `from` to `to`, unless `now` no longer holds `to`: then code moved it since.
float between(float from, float to, float now, float alpha) { return now == to ? from + (to - from) * alpha : now; }

/// The same turn as `to - from`, the short way round.
float shortTurn(float from, float to) { return std::remainder(to - from, 360.0f); }

}  // namespace

void StepMotion::beginStep(const Transform& transform) { start_ = localPose(transform); }

void StepMotion::endStep(const Transform& transform, std::int64_t step) {
    end_ = localPose(transform);
    if (restart_) start_ = end_;
    restart_ = false;
    endedStep_ = step;
}

bool StepMotion::drawnPose(const Transform& transform, std::int64_t lastStep, float alpha, Pose& out) const {
    if (endedStep_ != lastStep || restart_) return false;
    const Pose now = localPose(transform);
    out.position = {between(start_.position.x, end_.position.x, now.position.x, alpha),
                    between(start_.position.y, end_.position.y, now.position.y, alpha)};
    out.rotation = between(end_.rotation - shortTurn(start_.rotation, end_.rotation), end_.rotation, now.rotation, alpha);
    return true;
}

}  // namespace engine
