#include "content/field/PlayfieldTemplates.h"

#include <string>

#include "content/art/Fonts.h"
#include "content/art/EffectArt.h"
#include "content/art/PlayArt.h"
#include "content/effects/QuickFlashParts.h"
#include "content/field/BallFaceArt.h"
#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Sprites.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/common/ObjectTags.h"
#include "game/common/PhysicsLayers.h"
#include "game/effects/QuickFlash.h"
#include "game/field/Ball.h"
#include "game/field/Coin.h"

namespace content::field {
namespace {

constexpr float kDiscRadius = 0.5f;

constexpr int kCoinOrder = 5;
constexpr int kBallOrder = 10;
constexpr int kEyeOrder = 11;
// Brief and not quite opaque: the colour and the face still show through the blink.
constexpr float kHitFlashSeconds = 0.1f;
constexpr float kHitFlashAlpha = 0.7f;
constexpr int kNumberOrder = 13;

// The outline around the number, in the number's own units; baked with it into one picture.
constexpr float kOutlineReach = 0.05f;
const engine::Color kOutlineColour = kit::paint::hex("#1f1a2e").withAlpha(0.85f);

// Balls wear the four faces in turn, so a crowded field shows a mix of moods.
int gNextFace = 0;

engine::WorldText& addNumberText(engine::GameObject& object, int order, engine::Color colour) {
    auto& text = object.addComponent<engine::WorldText>();
    text.font = art::font(art::kFontBold);
    text.fontSize = kBallNumberFontSize;
    text.color = colour;
    text.sortingOrder = order;
    text.upright = true;  // the ball spins; its number must not read upside down
    return text;
}

void buildNumber(engine::GameObject& root, quenvale::Ball& ball) {
    auto& number = engine::GameObject::create("Number", &root.transform());
    number.transform().setLocalPosition({0.0f, kBallNumberY});
    number.transform().setLocalScale({0.3f, 0.3f});
    auto& text = addNumberText(number, kNumberOrder, engine::Color::white());
    text.outlineWidth = kOutlineReach;
    text.outlineColor = kOutlineColour;
    ball.WorldText = &text;
}

void buildBall(engine::GameObject& root) {
    root.setTag(quenvale::ObjectTags::BALL);
    root.setLayer(engine::Layers::nameToLayer(quenvale::PhysicsLayers::BALL));

    auto& view = root.addComponent<engine::SpriteRenderer>();
    view.sprite = kit::paint::sprite(art::ballSpritePath(1));
    view.sortingOrder = kBallOrder;

    auto& body = root.addComponent<engine::Rigidbody2D>();
    body.setMass(kBallMass);
    body.setGravityScale(0.0f);  // until released
    body.setFreezeRotation(true);  // the spin is a tween

    auto& shape = root.addComponent<engine::CircleCollider2D>();
    shape.setRadius(kDiscRadius);
    shape.setTrigger(true);  // until released
    // Elastic and slippery: the walls and other balls give back every bit of speed.
    shape.setMaterial({.friction = 0.0f, .bounciness = 1.0f});

    auto& ball = root.addComponent<quenvale::Ball>();
    ball.SpriteView = &view;
    ball.Body = &body;
    ball.CircleShape = &shape;

    auto& eye = engine::GameObject::create("Eye", &root.transform());
    auto& face = eye.addComponent<engine::SpriteRenderer>();
    face.sprite = kit::paint::sprite(ballFaceSpritePath(gNextFace % kBallFaceCount + 1));
    gNextFace = (gNextFace + 1) % kBallFaceCount;
    face.sortingOrder = kEyeOrder;
    ball.Eye = &face;

    // Over the body and face, under the number: the whole ball blinks white when hit.
    auto& flash = effects::addQuickFlash(root.transform(), "HitFlash", art::kHitFlashArt, kEyeOrder, kHitFlashSeconds);
    flash.PeakAlpha = kHitFlashAlpha;
    ball.HitFlash = &flash;

    buildNumber(root, ball);
}

void buildCoin(engine::GameObject& root) {
    root.setTag(quenvale::ObjectTags::COIN);
    root.setLayer(engine::Layers::nameToLayer(quenvale::PhysicsLayers::COIN));

    auto& view = root.addComponent<engine::SpriteRenderer>();
    view.sprite = kit::paint::sprite(art::coinSpritePath(1));
    view.sortingOrder = kCoinOrder;

    auto& body = root.addComponent<engine::Rigidbody2D>();
    body.setMass(kCoinMass);
    body.setGravityScale(kCoinGravityScale);
    body.setFreezeRotation(true);  // a round coin would roll away for ever

    auto& shape = root.addComponent<engine::CircleCollider2D>();
    shape.setRadius(kDiscRadius);
    shape.setMaterial({.friction = 0.8f, .bounciness = 0.3f});

    auto& coin = root.addComponent<quenvale::Coin>();
    coin.SpriteView = &view;
    coin.Body = &body;
    coin.CircleShape = &shape;
}

}  // namespace

void registerPlayfieldTemplates() {
    registerBallFaceArt();
    engine::Templates::add(quenvale::DATA_RESOURCES::PREFAB::BALL, buildBall);
    engine::Templates::add(quenvale::DATA_RESOURCES::PREFAB::COIN, buildCoin);
}

}  // namespace content::field
