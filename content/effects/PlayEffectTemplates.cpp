#include "content/effects/PlayEffectTemplates.h"

#include <array>
#include <memory>
#include <string>

#include "content/art/EffectArt.h"
#include "content/art/FlashFrames.h"
#include "content/art/Fonts.h"
#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Sprites.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/effects/BloodEffect.h"
#include "game/effects/DustEffect.h"
#include "game/effects/ExplosiveEffect.h"
#include "game/effects/PowerUpEffect.h"
#include "game/effects/SpriteSheetEff.h"
#include "game/effects/TextBlood.h"
#include "game/effects/TextCoin.h"

namespace content::effects {
namespace {

using engine::Color;
using engine::GameObject;

// Where the three rings start: the burst tweens them out to 0.8, 1.1 and 1.4.
constexpr std::array<float, 3> kRingStartScale{0.25f, 0.35f, 0.45f};
// Streaks over the rings, puffs under them.
constexpr int kPuffOrder = kEffectSortingOrder - 1;
constexpr int kStreakOrder = kEffectSortingOrder + 1;

/// The effect picture at `base` shown `factor` times as large (same pixels, fewer a unit).
void registerResized(const char* path, const char* base, float factor) {
    const std::string source = base;
    kit::paint::registerSprite(path, [source, path, factor]() -> std::shared_ptr<engine::Sprite> {
        const std::shared_ptr<engine::Sprite> original = kit::paint::sprite(source);
        if (!original) return nullptr;
        auto resized = std::make_shared<engine::Sprite>(*original);
        resized->pixelsPerUnit = original->pixelsPerUnit / factor;
        resized->name = path;
        return resized;
    });
}

// The effects scale their drops and puffs down to a fraction of the picture, and the picture's
// own size sets how far a drop falls: these sizes give drops of up to a quarter of a unit falling
// up to three quarters of a unit below the ball, and dust puffs that read as a cloud. Streaks are slimmer than the picture,
// since a big ball's burst scales them up nearly threefold.
void registerSizedPictures() {
    registerResized(kBloodDropSprite, art::kBloodDropArt, 2.5f);
    registerResized(kDustPuffSprite, art::kDustPuffArt, 2.5f);
    registerResized(kStreakSprite, art::kBurstStreakArt, 0.6f);
}

engine::SpriteRenderer& addSprite(GameObject& object, const char* path, int order, Color color = Color::white()) {
    auto& view = object.addComponent<engine::SpriteRenderer>();
    view.sprite = kit::paint::sprite(path);
    view.sortingOrder = order;
    view.color = color;
    return view;
}

engine::SpriteRenderer& addChildSprite(GameObject& root, const char* name, const char* path, int order, float scale) {
    GameObject& child = GameObject::create(name, &root.transform());
    child.transform().setLocalScale({scale, scale});
    return addSprite(child, path, order);
}

void buildBurst(GameObject& root) {
    auto& burst = root.addComponent<quenvale::ExplosiveEffect>();
    burst.Circle1 = &addChildSprite(root, "Circle1", art::kBurstRingArt, kEffectSortingOrder, kRingStartScale[0]);
    burst.Circle2 = &addChildSprite(root, "Circle2", art::kBurstRingArt, kEffectSortingOrder, kRingStartScale[1]);
    burst.Circle3 = &addChildSprite(root, "Circle3", art::kBurstRingArt, kEffectSortingOrder, kRingStartScale[2]);
    burst.Line = engine::Templates::find(kBurstStreakPrefab);
    burst.BallBlur = engine::Templates::find(kBurstPuffPrefab);
}

void buildBurstPuff(GameObject& root) {
    root.transform().setLocalScale({0.6f, 0.6f});
    addSprite(root, art::kBurstPuffArt, kPuffOrder, Color::white().withAlpha(0.85f));
}

void buildDustPuff(GameObject& root) {
    // A warm off-white, so the dust reads as kicked-up ground rather than steam.
    addSprite(root, kDustPuffSprite, kEffectSortingOrder, kit::paint::hex("#f4ead8").withAlpha(0.95f));
}

void buildDust(GameObject& root) {
    root.addComponent<quenvale::DustEffect>().BallBlur = engine::Templates::find(kDustPuffPrefab);
}

void buildBlood(GameObject& root) {
    root.addComponent<quenvale::BloodEffect>().SpriteView = &addSprite(root, kBloodDropSprite, kEffectSortingOrder);
}

void buildPowerUp(GameObject& root) {
    // Invisible until the effect fades it in.
    auto& flash = addSprite(root, art::kPowerUpArt, kEffectSortingOrder, Color::white().withAlpha(0.0f));
    root.addComponent<quenvale::PowerUpEffect>().SpriteView = &flash;
}

struct TextLook {
    float fontSize;
    Color fill;
    Color outline;
};

/// A bold text over eight dark copies of itself: readable over any background.
engine::WorldText& addOutlinedText(GameObject& root, const TextLook& look) {
    const auto addText = [&look](GameObject& object, Color color, int order) -> engine::WorldText& {
        auto& text = object.addComponent<engine::WorldText>();
        text.font = art::font(art::kFontBold);
        text.fontSize = look.fontSize;
        text.color = color;
        text.sortingOrder = order;
        return text;
    };
    engine::WorldText& main = addText(root, look.fill, kEffectTextSortingOrder);
    const float d = look.fontSize * 0.07f, e = d * 0.7071f;
    const std::array<engine::Vec2, 8> offsets{{{d, 0}, {-d, 0}, {0, d}, {0, -d}, {e, e}, {-e, e}, {e, -e}, {-e, -e}}};
    for (const engine::Vec2 offset : offsets) {
        GameObject& copy = GameObject::create("Outline", &root.transform());
        copy.transform().setLocalPosition(offset);
        addText(copy, look.outline, kEffectTextSortingOrder - 1);
    }
    return main;
}

void buildTextBlood(GameObject& root) {
    const TextLook look{.fontSize = 0.5f, .fill = kit::paint::hex("#fff4d6"), .outline = kit::paint::hex("#8c0f24")};
    root.addComponent<quenvale::TextBlood>().WorldText = &addOutlinedText(root, look);
}

void buildTextCoin(GameObject& root) {
    // Sized for the coin's own scale (about 0.3), which the effect multiplies in.
    const TextLook look{.fontSize = 1.2f, .fill = kit::paint::hex("#ffd84a"), .outline = kit::paint::hex("#5a3206")};
    root.addComponent<quenvale::TextCoin>().WorldText = &addOutlinedText(root, look);
}

/// A template that plays `count` frames once and removes itself.
engine::Template::Builder frameAnimation(std::string (*framePath)(int), int count) {
    return [framePath, count](GameObject& root) {
        auto& player = root.addComponent<quenvale::SpriteSheetEff>();
        for (int i = 0; i < count; ++i) player.Sprites.push_back(kit::paint::sprite(framePath(i)));
        auto& view = root.addComponent<engine::SpriteRenderer>();
        view.sortingOrder = kEffectSortingOrder;
        view.sprite = player.Sprites.front();
        player.SpriteView = &view;
    };
}

}  // namespace

void registerPlayEffectTemplates() {
    art::registerFlashFrames();
    registerSizedPictures();
    engine::Templates::add(kBurstStreakPrefab, [](GameObject& root) { addSprite(root, kStreakSprite, kStreakOrder); });
    engine::Templates::add(kBurstPuffPrefab, buildBurstPuff);
    engine::Templates::add(kDustPuffPrefab, buildDustPuff);
    engine::Templates::add(kExploPrefab, buildBurst);
    engine::Templates::add(kDustPrefab, buildDust);
    engine::Templates::add(kBloodPrefab, buildBlood);
    engine::Templates::add(kPowerUpPrefab, buildPowerUp);
    engine::Templates::add(kTextBloodPrefab, buildTextBlood);
    engine::Templates::add(quenvale::DATA_RESOURCES::PREFAB::TEXT_COIN, buildTextCoin);
    engine::Templates::add(kRocketEffectPrefab,
                           frameAnimation(art::rocketFlashFramePath, art::kRocketFlashFrameCount));
    engine::Templates::add(kBombEffectPrefab, frameAnimation(art::bombFlashFramePath, art::kBombFlashFrameCount));
}

}  // namespace content::effects
