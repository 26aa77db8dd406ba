/*
 * Builds a small physics scene from sprites painted in code. registerDemoScene registers the
 * sprites before it adds buildDemo as the scene's builder, so the names that spriteObject looks up
 * are already known when the scene is built. The make functions then add colliders, bodies and
 * behaviours to the objects spriteObject returns. Picture sizes, collider sizes and the constants
 * below describe the same shapes, so they have to change together.
 */
#include "content/demo/DemoScene.h"

#include <array>

#include "content/art/Fonts.h"
#include "content/demo/DemoBehaviours.h"
#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Picture.h"
#include "content/kit/paint/Samples.h"
#include "content/kit/paint/Sprites.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace content::demo {
namespace {

using kit::paint::hex;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr float kHalfWidth = 4.5f;   // the visible half width on a 9:16 screen with size 8
constexpr float kGroundY = -7.25f;  // the ground fills the bottom of the view
constexpr float kBallSpriteRadius = 104.0f / 256.0f;  // the sample ball's disc in sprite units

const std::array<Color, 4> kBallColors = {hex("#ffb020"), hex("#4cd964"), hex("#3fa9ff"), hex("#ff5c8a")};
const std::array<float, 4> kBallRadius = {0.35f, 0.55f, 0.8f, 1.1f};

void registerSprites() {
    using kit::paint::Picture;
    using kit::paint::Shape;
    kit::paint::registerSprite("Demo/Background", 90, 160, {.pixelsPerUnit = 10.0f}, [](Picture& c) {
        c.fill(Shape::rect(c.box()), kit::paint::vertical(c.box(), hex("#263a7a"), hex("#5b3f8f")));
    });
    kit::paint::registerSprite("Demo/Ground", 360, 60, {.pixelsPerUnit = 40.0f}, [](Picture& c) {
        const auto box = c.box();
        c.fill(Shape::roundedRect(box, 12.0f), kit::paint::vertical(box, hex("#7ee26b"), hex("#3c9a3a")));
        c.stroke(Shape::roundedRect(box, 12.0f), 3.0f, hex("#2a6b2a"), kit::paint::Align::Inside);
    });
    kit::paint::registerSprite("Demo/Wall", 20, 640, {.pixelsPerUnit = 40.0f}, [](Picture& c) {
        c.fill(Shape::roundedRect(c.box(), 8.0f), kit::paint::vertical(c.box(), hex("#9aa7d8"), hex("#5a6699")));
    });
    kit::paint::registerSprite("Demo/Paddle", 200, 50, {.pixelsPerUnit = 100.0f}, [](Picture& c) {
        const auto box = c.box();
        c.fill(Shape::roundedRect(box, 20.0f), kit::paint::vertical(box, hex("#ffe07a"), hex("#ff9f1c")));
        c.stroke(Shape::roundedRect(box, 20.0f), 4.0f, hex("#b35c00"), kit::paint::Align::Inside);
    });
    kit::paint::registerSprite("Demo/Strip", 90, 6, {.pixelsPerUnit = 10.0f}, [](Picture& c) {
        c.fill(Shape::rect(c.box()), Color::white().withAlpha(0.35f));
    });
    // Each painter captures its own copy of size, so it does not depend on the loop variable.
    for (int size = 0; size < 4; ++size)
        kit::paint::registerSprite("Demo/Ball/" + std::to_string(size), [size] {
            auto texture = std::make_shared<engine::Texture>(kit::paint::drawSampleBall(256, kBallColors[size]),
                                                             "Demo/Ball/" + std::to_string(size));
            // The pivot sits on the disc's centre, 120 pixels below the top edge, so the picture
            // lines up with the circle collider and spins about its middle.
            return engine::Sprite::fromTexture(texture, 256.0f, {0.5f, 1.0f - 120.0f / 256.0f});
        });
}

// Higher orders draw on top: background -100, boxes 0, strip 1, ray 4, paddle 5, balls 10, count
// 20.
GameObject& spriteObject(const std::string& name, const std::string& sprite, Vec2 at, int order) {
    auto& o = GameObject::create(name);
    o.transform().setPosition(at);
    auto& r = o.addComponent<engine::SpriteRenderer>();
    r.sprite = kit::paint::sprite(sprite);
    r.sortingOrder = order;
    return o;
}

void makeCamera() {
    auto& o = GameObject::create("Main Camera");
    o.setTag("MainCamera");
    auto& camera = o.addComponent<engine::Camera>();
    camera.orthographicSize = 8.0f;
    camera.backgroundColor = hex("#263a7a");
    // The picture is exactly the 9 by 16 view; at 1.2 it covers 10.8 by 19.2, leaving a margin on
    // slightly wider screens.
    spriteObject("Background", "Demo/Background", {0.0f, 0.0f}, -100).transform().setLocalScale({1.2f, 1.2f});
}

// These boxes get no Rigidbody2D, so they stay put while the balls bounce off them.
void makeSolidBox(const std::string& name, const std::string& sprite, Vec2 at, Vec2 size, const char* tag) {
    auto& o = spriteObject(name, sprite, at, 0);
    o.setTag(tag);
    auto& box = o.addComponent<engine::BoxCollider2D>();
    box.setSize(size);
    box.setMaterial({.friction = 0.0f, .bounciness = 1.0f});
}

// size must be 0 to 3, because it indexes kBallRadius and picks the sprite name.
void makeBall(int size, Vec2 at, Vec2 velocity) {
    auto& o = spriteObject("Ball " + std::to_string(size), "Demo/Ball/" + std::to_string(size), at, 10);
    o.setTag("ball");
    o.setLayer(engine::Layers::nameToLayer(kDemoBallLayer));
    // Brings the painted disc to the wanted radius: for size 0, 0.35 / 0.40625 is about 0.86. The
    // collider below takes the unscaled radius, since this scale applies to it too.
    const float scale = kBallRadius[size] / kBallSpriteRadius;
    o.transform().setLocalScale({scale, scale});
    auto& body = o.addComponent<engine::Rigidbody2D>();
    body.setVelocity(velocity);
    auto& circle = o.addComponent<engine::CircleCollider2D>();
    circle.setRadius(kBallSpriteRadius);
    circle.setMaterial({.friction = 0.0f, .bounciness = 1.0f});
}

void makePaddle() {
    auto& o = spriteObject("Paddle", "Demo/Paddle", {0.0f, kGroundY + 1.75f}, 5);
    auto& body = o.addComponent<engine::Rigidbody2D>();
    // Kinematic, so gravity and ball hits do not move it.
    body.setKinematic(true);
    o.addComponent<engine::BoxCollider2D>().setSize({2.0f, 0.5f});
    // 4.5 - 0.25 = 4.25 is where the walls' inner faces are, as each wall is 0.5 wide and centred
    // on the view's edge.
    o.addComponent<DemoPaddle>().limit = kHalfWidth - 0.25f;

    auto& eye = GameObject::create("Ray", &o.transform());
    // Just above the paddle's top edge, which is 0.25 above its centre.
    eye.transform().setLocalPosition({0.0f, 0.3f});
    auto& line = eye.addComponent<engine::LineRenderer>();
    line.width = 0.06f;
    line.sortingOrder = 4;
    eye.addComponent<DemoRay>().line = &line;
}

void makeStrip() {
    auto& o = spriteObject("Trigger Strip", "Demo/Strip", {0.0f, 0.0f}, 1);
    auto& box = o.addComponent<engine::BoxCollider2D>();
    box.setSize({2.0f * kHalfWidth, 0.6f});
    // As a trigger the strip notices balls without deflecting them.
    box.setTrigger(true);
    auto& counter = o.addComponent<DemoContactCounter>();

    auto& label = GameObject::create("Count");
    label.transform().setPosition({0.0f, 6.8f});
    auto& text = label.addComponent<engine::WorldText>();
    text.font = art::font(art::kFontBold);
    text.fontSize = 0.6f;
    text.sortingOrder = 20;
    counter.label = &text;
}

void buildDemo() {
    makeCamera();
    makeSolidBox("Ground", "Demo/Ground", {0.0f, kGroundY}, {9.0f, 1.5f}, "ground");
    makeSolidBox("Left Wall", "Demo/Wall", {-kHalfWidth, 0.0f}, {0.5f, 16.0f}, "Untagged");
    makeSolidBox("Right Wall", "Demo/Wall", {kHalfWidth, 0.0f}, {0.5f, 16.0f}, "Untagged");
    // The starting places keep the balls apart: the tightest pair, sizes 2 and 3, is about 2.56
    // between centres while their radii add up to 1.9.
    makeBall(0, {-2.5f, 4.0f}, {2.0f, 0.0f});
    makeBall(1, {-0.8f, 5.0f}, {-1.5f, 0.0f});
    makeBall(2, {1.0f, 3.5f}, {2.5f, 0.0f});
    makeBall(3, {2.6f, 5.5f}, {-2.0f, 0.0f});
    makePaddle();
    makeStrip();
}

}  // namespace

void registerDemoScene() {
    registerSprites();
    engine::SceneRegistry::add(kDemoScene, buildDemo);
}

}  // namespace content::demo
