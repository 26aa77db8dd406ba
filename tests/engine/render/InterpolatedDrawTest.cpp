#include <cmath>
#include <functional>
#include <utility>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kStep = 0.02f;
constexpr float kPixelsPerUnit = 64.0f;  // a 720 x 1280 screen through a camera of size 10

/// Keeps where each quad of the last frame was drawn, in world units.
class QuadRecorder final : public engine::RenderBackend {
public:
    struct Quad {
        Vec2 centre;
        float rotation;  // degrees, from the bottom edge
    };

    bool drawsPixels() const override { return false; }
    void begin(engine::Color) override { quads.clear(); }
    void drawTriangles(const engine::Texture*, const engine::Vertex* v, int count, const int*, int) override {
        if (count != 4) return;
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = toWorld(v[i].position);
        const Vec2 bottom = corners[1] - corners[0];
        quads.push_back({(corners[0] + corners[2]) * 0.5f, std::atan2(bottom.y, bottom.x) * engine::kRadToDeg});
    }
    void setClip(std::optional<engine::RectInt>) override {}
    void end() override {}
    bool readPixels(engine::Image&) override { return false; }

    std::vector<Quad> quads;

private:
    static Vec2 toWorld(Vec2 px) {
        return {(px.x - engine::Screen::width() * 0.5f) / kPixelsPerUnit,
                (engine::Screen::height() * 0.5f - px.y) / kPixelsPerUnit};
    }
};

/// Runs `action` in the FixedUpdate of one chosen step.
class StepAction : public engine::Behaviour {
public:
    std::function<void()> action;
    void FixedUpdate() override {
        if (action) std::exchange(action, nullptr)();
    }
};

class InterpolatedDrawTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::setSize(720, 1280);
        GameObject::create("Camera").addComponent<engine::Camera>().orthographicSize = 10.0f;
        auto recording = std::make_unique<QuadRecorder>();
        recorder = recording.get();
        world->service<engine::RenderSystem>().setBackend(std::move(recording));
        world->service<engine::PhysicsWorld>().setGravity({0.0f, 0.0f});
    }

    /// A one-unit square under a kinematic body moving at `velocity` (and turning), with a
    /// smaller square as its child one unit above it.
    engine::Rigidbody2D& mover(Vec2 at, Vec2 velocity, float degreesPerSecond) {
        GameObject& object = GameObject::create("Mover");
        object.transform().setPosition(at);
        object.addComponent<engine::SpriteRenderer>().sprite = square();
        object.addComponent<engine::BoxCollider2D>();
        auto& body = object.addComponent<engine::Rigidbody2D>();
        body.setKinematic(true);
        body.setVelocity(velocity);
        body.setAngularVelocity(degreesPerSecond);
        GameObject& child = GameObject::create("Child", &object.transform());
        child.transform().setLocalPosition({0.0f, 1.0f});
        child.transform().setLocalScale({0.5f, 0.5f});
        child.addComponent<engine::SpriteRenderer>().sprite = square();
        return body;
    }

    static std::shared_ptr<engine::Sprite> square() {
        static auto texture = std::make_shared<engine::Texture>(engine::Image(4, 4, engine::Image::toPixel(engine::Color::white())), "square");
        return engine::Sprite::fromTexture(texture, 4.0f);
    }

    /// One frame; its picture's quads in drawing order (the mover, then its child).
    const std::vector<QuadRecorder::Quad>& frame() {
        step();
        return recorder->quads;
    }

    QuadRecorder* recorder = nullptr;
};

TEST_F(InterpolatedDrawTest, AMovingBodyIsDrawnOneStepBehindAtEveryFrame) {
    const Vec2 start{-3.0f, 2.0f}, velocity{6.0f, -3.0f};
    const float spin = 90.0f;
    auto& body = mover(start, velocity, spin);
    step(2);  // the first step places the body; from the second on it is drawn between steps
    for (int i = 0; i < 12; ++i) {
        const auto& quads = frame();
        ASSERT_EQ(quads.size(), 2u);
        // Frames come every 1/60 s and steps every 1/50 s: only drawing one step behind moves
        // the body by the same amount every frame.
        const float drawnAt = static_cast<float>(world->time().frameTime) - kStep;
        const Vec2 expected = start + velocity * drawnAt;
        EXPECT_NEAR(quads[0].centre.x, expected.x, 1e-3f) << "frame " << i;
        EXPECT_NEAR(quads[0].centre.y, expected.y, 1e-3f) << "frame " << i;
        EXPECT_NEAR(quads[0].rotation, spin * drawnAt, 1e-2f) << "frame " << i;
        // The child rides along with the drawn pose.
        const float turn = spin * drawnAt * engine::kDegToRad;
        EXPECT_NEAR(quads[1].centre.x, expected.x - std::sin(turn), 1e-3f) << "frame " << i;
        EXPECT_NEAR(quads[1].centre.y, expected.y + std::cos(turn), 1e-3f) << "frame " << i;
        // Outside the drawing the transform keeps the pose physics gave it.
        EXPECT_EQ(body.transform().position(), body.position());
        EXPECT_FLOAT_EQ(body.transform().rotation(), body.rotation());
    }
}

TEST_F(InterpolatedDrawTest, DrawingLeavesThePhysicsRunUnchanged) {
    // A box dropped on the ground bounces the same whether or not its frames are drawn.
    auto run = [this](bool drawing) {
        world.reset();
        SetUp();
        world->service<engine::PhysicsWorld>().setGravity({0.0f, -9.81f});
        world->service<engine::RenderSystem>().setDrawing(drawing);
        GameObject& ground = GameObject::create("Ground");
        ground.transform().setPosition({0.0f, -5.0f});
        ground.addComponent<engine::BoxCollider2D>().setSize({20.0f, 1.0f});
        auto& body = mover({0.0f, 0.0f}, {1.0f, 0.0f}, 30.0f);
        body.setKinematic(false);
        std::vector<std::pair<Vec2, float>> poses;
        for (int i = 0; i < 120; ++i) {
            step();
            poses.emplace_back(body.transform().position(), body.transform().rotation());
        }
        return poses;
    };
    const auto drawn = run(true);
    EXPECT_LT(drawn.back().first.y, -3.0f);  // it reached the ground
    EXPECT_EQ(drawn, run(false));
}

TEST_F(InterpolatedDrawTest, ATeleportIsDrawnAtOnceNeverSmearedAcross) {
    enum class Where { BetweenFrames, InAStepFromAPool };
    for (const Where where : {Where::BetweenFrames, Where::InAStepFromAPool}) {
        world.reset();
        SetUp();
        const Vec2 velocity{6.0f, 0.0f};
        auto& body = mover({0.0f, 0.0f}, velocity, 0.0f);
        step(10);
        const Vec2 target{-20.0f, 5.0f};
        GameObject& object = body.gameObject();
        if (where == Where::BetweenFrames) {
            object.transform().setPosition(target);
        } else {
            // A pool hands the object out again inside a step, after it lay unused.
            object.setActive(false);
            step(3);
            auto& action = GameObject::create("Pool").addComponent<StepAction>();
            action.action = [&object, target] {
                object.setActive(true);
                object.transform().setPosition(target);
            };
        }
        // From the first frame on it is drawn at the target or a little along its way, never
        // on the stretch it jumped over.
        for (int i = 0; i < 6; ++i) {
            const auto& quads = frame();
            if (quads.empty()) continue;  // the pool has not handed it out yet
            const float reach = velocity.x * kStep * static_cast<float>(i + 1);
            EXPECT_GE(quads[0].centre.x, target.x - 1e-4f) << "frame " << i;
            EXPECT_LE(quads[0].centre.x, target.x + reach) << "frame " << i;
            EXPECT_NEAR(quads[0].centre.y, target.y, 1e-4f) << "frame " << i;
        }
        EXPECT_GT(body.position().x, target.x);  // and it went on moving from there
    }
}

TEST_F(InterpolatedDrawTest, WhatCodeMovesEachFrameIsDrawnAsItIs) {
    // A bullet rises with the steps while a tween slides it sideways every frame.
    auto& body = mover({0.0f, 0.0f}, {0.0f, 5.0f}, 0.0f);
    step(3);
    for (int i = 0; i < 8; ++i) {
        const float x = 0.1f * static_cast<float>(i);
        const Vec2 at = body.transform().position();
        body.transform().setPosition({x, at.y});
        world->service<engine::RenderSystem>().renderFrame();
        ASSERT_FALSE(recorder->quads.empty());
        EXPECT_NEAR(recorder->quads[0].centre.x, x, 1e-5f) << "frame " << i;
        const float drawnAt = static_cast<float>(world->time().frameTime) - kStep;
        EXPECT_NEAR(recorder->quads[0].centre.y, 5.0f * drawnAt, 1e-3f) << "frame " << i;
        step();
    }
}

}  // namespace
