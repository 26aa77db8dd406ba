#include "content/ui/PlayHud.h"

#include "content/art/Fonts.h"
#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Sprites.h"
#include "content/ui/BoldText.h"
#include "content/ui/PlayHudSprites.h"
#include "engine/core/Template.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/PlayUI.h"

namespace content::ui {
namespace {

using kit::paint::hex;
using engine::Color;
using engine::TextAnchor;
using engine::UiBuilder;
using engine::Vec2;

// Above the playfield, below the dialogs.
constexpr int kHudSortingOrder = 10;
constexpr float kTopStripHeight = 260.0f;
constexpr float kProgressRowY = -166.0f;  // from the top of the strip
constexpr float kBarInset = 120.0f;        // from each side of the screen
/// A pill image reaching into the shadow room drawn around its sprite.
void pillBacking(const UiBuilder& parent, const std::string& sprite) {
    const float room = kHudShadowRoom;
    parent.child("Backing").stretch(-room, -room, -room, -room).image(kit::paint::sprite(sprite)).sliced().raycastTarget(false);
}

void decorImage(UiBuilder b, const std::string& sprite) { b.image(kit::paint::sprite(sprite)).preserveAspect().raycastTarget(false); }

/// The rounded bar from 0 to 100 with no handle; its fill never drops below a round dot, which
/// the level badge covers.
engine::Slider& buildProgressBar(const UiBuilder& bar) {
    pillBacking(bar, kHudBarTrackSprite);
    const float fillHeight = kHudBarHeight - 2.0f * kHudBarRim;
    const float end = kHudBarRim + fillHeight / 2.0f;
    UiBuilder area = bar.child("Fill Area").stretch(end, kHudBarRim, end, kHudBarRim);
    UiBuilder fill = area.child("Fill").anchors({0, 0}, {0, 1}).size({fillHeight, 0})
                         .image(kit::paint::sprite(kHudBarFillSprite)).sliced().raycastTarget(false);
    auto& slider = bar.object().addComponent<engine::Slider>();
    slider.fillRect = &fill.rect();
    slider.targetGraphic = &fill.get<engine::UiImage>();
    // Shown only: the bar must neither follow the finger nor grey out as a disabled control.
    slider.transition = engine::SelectionTransition::None;
    slider.setInteractable(false);
    slider.setMinValue(0.0f);
    slider.setMaxValue(100.0f);
    slider.setValueWithoutNotify(0.0f);
    slider.updateVisuals();
    return slider;
}

void buildTopStrip(const UiBuilder& panel, quenvale::PlayUI& ui) {
    UiBuilder top = panel.child("Top").anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position({0, 0}).size({0, kTopStripHeight});
    ui.Top = &top.rect();

    UiBuilder coins = top.child("CoinCounter").anchor({1, 1}).pivot({1, 1}).position({-24, -30}).size({200, kHudChipHeight});
    pillBacking(coins, kHudChipSprite);
    decorImage(coins.child("CoinIcon").anchor({0, 0.5f}).position({8, 2}).size({84, 84}), kHudCoinSprite);
    UiBuilder coinText = coins.child("TextCoin").stretch(56, 0, 18, 0);
    boldText(coinText, "0", 40);
    ui.TextCoin = &coinText.get<engine::Text>();

    UiBuilder bar = top.child("Progress").anchors({0, 1}, {1, 1}).position({0, kProgressRowY})
                        .size({-2.0f * kBarInset, kHudBarHeight});
    ui.Progress = &buildProgressBar(bar);
    UiBuilder next = bar.child("NextLevel").anchor({1, 0.5f}).position({14, 0}).size({112, 112});
    decorImage(next, kHudNextBadgeSprite);
    UiBuilder nextText = next.child("TextNextLevel").stretch(12, 16, 12, 10);
    boldText(nextText, "2", 42, TextAnchor::MiddleCenter, Color::white(), hex("#9a4b00")).bestFit(22, 42);
    ui.TextNextLevel = &nextText.get<engine::Text>();

    UiBuilder score = top.child("TextScore").anchors({0, 1}, {1, 1}).position({0, kProgressRowY})
                          .size({-2.0f * kBarInset, 64});
    boldText(score, "0%", 46);
    ui.TextScore = &score.get<engine::Text>();

    UiBuilder badge = top.child("LevelBadge").anchor({0, 1}).position({82, kProgressRowY}).size({140, 140});
    decorImage(badge, kHudLevelBadgeSprite);
    UiBuilder level = badge.child("TextCurrentLevel").stretch(26, 30, 26, 24);
    boldText(level, "Lv 1", 32, TextAnchor::MiddleCenter, Color::white(), hex("#2a1477")).bestFit(18, 32);
    ui.TextCurrentLevel = &level.get<engine::Text>();
}

/// The centre holds the survival best score just under the strip.
void buildCenter(const UiBuilder& panel, quenvale::PlayUI& ui) {
    UiBuilder center = panel.child("Center").stretch().group(1.0f, false, false);
    ui.Center = &center.rect();

    UiBuilder holder = center.child("HighScore").anchor({0.5f, 1}).pivot({0.5f, 1}).position({0, -244})
                           .size({300, kHudChipHeight});
    pillBacking(holder, kHudChipSprite);
    decorImage(holder.child("Crown").anchor({0, 0.5f}).position({36, 4}).size({64, 54}), kHudCrownSprite);
    UiBuilder label = holder.child("Label").anchors({0, 0}, {0, 1}).pivot({0, 0.5f}).position({74, 0}).size({90, 0});
    boldText(label, "BEST", 28, TextAnchor::MiddleLeft, hex("#ffd23c"));
    UiBuilder best = holder.child("TextHighScore").stretch(160, 0, 20, 0);
    boldText(best, "0", 36, TextAnchor::MiddleRight);
    ui.TextHighScore = &best.get<engine::Text>();
    holder.active(false);
}

void buildPlayHud(engine::GameObject& root) {
    engine::RectTransform::of(root);
    root.addComponent<engine::Canvas>().setSortingOrder(kHudSortingOrder);
    UiBuilder panel = UiBuilder(root).child("Panel").stretch();
    auto& ui = panel.object().addComponent<quenvale::PlayUI>();
    buildTopStrip(panel, ui);
    buildCenter(panel, ui);
}

}  // namespace

void registerPlayHud() {
    registerPlayHudSprites();
    engine::Templates::add(kPlayHudTemplate, buildPlayHud);
}

}  // namespace content::ui
