#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace tween_testing {

/// An engine whose tween manager is stepped by hand, and a float to tween.
class TweenFixture : public ::testing::Test {
protected:
    void TearDown() override { manager.clear(); }

    void step(float dt, int times = 1) {
        for (int i = 0; i < times; ++i) manager.update(dt);
    }

    /// A linear tween of `value` (eases are covered on their own).
    engine::Tween tweenValue(float end, float duration) {
        return engine::tween::to([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .ease(engine::Ease::Linear);
    }

    engine::Engine world;
    engine::TweenManager& manager = world.service<engine::TweenManager>();
    float value = 0.0f;
};

}  // namespace tween_testing
