#pragma once
#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace tween_testing {

/// A private active manager stepped by hand, and a float to tween.
class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = engine::TweenManager::active();
        engine::TweenManager::setActive(&manager);
    }
    void TearDown() override {
        manager.clear();
        engine::TweenManager::setActive(previous_);
    }

    void step(float dt, int times = 1) {
        for (int i = 0; i < times; ++i) manager.update(dt);
    }

    /// A linear tween of `value` (eases are covered on their own).
    engine::Tween tweenValue(float end, float duration) {
        return engine::tween::to([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .ease(engine::Ease::Linear);
    }

    engine::TweenManager manager;
    float value = 0.0f;

private:
    engine::TweenManager* previous_ = nullptr;
};

}  // namespace tween_testing
