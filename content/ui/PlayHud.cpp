/*
 * Builds the in-play HUD as a tree of UI objects and registers that builder as a template.
 * buildPlayHud puts PlayUI and HudClearView on the panel first, because buildTopStrip and
 * buildCenter then store pointers to the texts, rects and holders they create in PlayUI, and a
 * canvas group for each fading part in HudClearView. Siblings are created from back to front, so
 * creation order is also drawing order. hudProgressBar is shared through the header and relies on
 * the bar having the HUD's standard height.
 */
#include "content/ui/PlayHud.h"

#include "content/art/Fonts.h"
#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Sprites.h"
#include "content/ui/BoldText.h"
#include "content/ui/PlayHudSprites.h"
#include "engine/core/Template.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/HudClearView.h"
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
// One compact row along the top edge, so the balls bouncing up stay clear of it; a part that
// a ball passes behind anyway turns see-through (HudClearView).
constexpr float kTopStripHeight = 108.0f;
// The 104-high level badge centred here spans 4 to 108 below the top edge, ending exactly at the
// strip's lower edge.
constexpr float kRowY = -56.0f;  // the row's middle, from the top of the strip
constexpr float kSideMargin = 14.0f;
constexpr float kBarLeft = 96.0f;  // under the level badge's right half
constexpr float kBarWidth = 356.0f;
constexpr float kCoinCounterWidth = 164.0f;

/// A pill image reaching into the shadow room drawn around its sprite.
void pillBacking(const UiBuilder& parent, const std::string& sprite) {
    // The negative insets push the image 12 units past the parent on each side, so the visible
    // pill matches the parent's rect. Call it before adding icons or text, which have to lie on
    // top.
    const float room = kHudShadowRoom;
    parent.child("Backing").stretch(-room, -room, -room, -room).image(kit::paint::sprite(sprite)).sliced().raycastTarget(false);
}

void decorImage(UiBuilder b, const std::string& sprite) { b.image(kit::paint::sprite(sprite)).preserveAspect().raycastTarget(false); }

/// A part of the HUD that fades on its own while a ball is behind it.
UiBuilder clearingPart(UiBuilder part, quenvale::HudClearView& clearView) {
    // This adds the group whose address the next line stores, so the two lines can't be swapped.
    part.group(1.0f, false, false);
    clearView.Parts.emplace_back(&part.get<engine::CanvasGroup>());
    return part;
}

void buildTopStrip(const UiBuilder& panel, quenvale::PlayUI& ui, quenvale::HudClearView& clearView) {
    UiBuilder top = panel.child("Top").anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position({0, 0}).size({0, kTopStripHeight});
    ui.Top = &top.rect();

    UiBuilder coins = top.child("CoinCounter").anchor({1, 1}).pivot({1, 0.5f}).position({-kSideMargin, kRowY})
                          .size({kCoinCounterWidth, kHudChipHeight});
    clearingPart(coins, clearView);
    pillBacking(coins, kHudChipSprite);
    decorImage(coins.child("CoinIcon").anchor({0, 0.5f}).position({6, 2}).size({74, 74}), kHudCoinSprite);
    UiBuilder coinText = coins.child("TextCoin").stretch(50, 0, 16, 0);
    boldText(coinText, "0", 36);
    ui.TextCoin = &coinText.get<engine::Text>();

    UiBuilder bar = top.child("Progress").anchor({0, 1}).pivot({0, 0.5f}).position({kBarLeft, kRowY})
                        .size({kBarWidth, kHudBarHeight});
    clearingPart(bar, clearView);
    // The bar runs from 0 to 100, so its value is a percentage like the score text's.
    ui.Progress = &hudProgressBar(bar, 100.0f);
    UiBuilder next = bar.child("NextLevel").anchor({1, 0.5f}).position({12, 0}).size({88, 88});
    decorImage(next, kHudNextBadgeSprite);
    // The uneven insets move the number 2.5 units off the rect's middle, because the disc itself
    // is painted a little off its sprite's middle to leave room for the shadow.
    UiBuilder nextText = next.child("TextNextLevel").stretch(8, 13, 8, 8);
    // Sized for "100" inside the disc.
    boldText(nextText, "2", 30, TextAnchor::MiddleCenter, Color::white(), hex("#9a4b00"));
    ui.TextNextLevel = &nextText.get<engine::Text>();

    // In survival the score stands on its own chip where the bar would be.
    UiBuilder scoreChip = top.child("ScoreHolder").anchor({0, 1}).pivot({0, 0.5f}).position({kSideMargin, kRowY})
                              .size({kBarLeft + kBarWidth - kSideMargin, kHudChipHeight});
    // The chip runs from x = 14 to 452, the right end of the progress bar it stands in for: 96 +
    // 356 - 14 = 438 wide. It starts hidden.
    clearingPart(scoreChip, clearView);
    pillBacking(scoreChip, kHudChipSprite);
    decorImage(scoreChip.child("Skull").anchor({0, 0.5f}).position({44, 2}).size({62, 62}), kHudSkullSprite);
    ui.ScoreHolder = &scoreChip.object();
    scoreChip.active(false);

    // A child of the strip rather than of the bar or the chip, so it stays visible when either is
    // hidden. It is created after both, so it draws over them.
    UiBuilder score = top.child("TextScore").anchor({0, 1}).pivot({0, 0.5f}).position({kBarLeft, kRowY})
                          .size({kBarWidth, 56});
    clearingPart(score, clearView);
    boldText(score, "0%", 36);
    ui.TextScore = &score.get<engine::Text>();

    // Created last so that it covers the bar's left end: centred at x = 64 it reaches 116, while
    // the bar starts at 96.
    UiBuilder badge = top.child("LevelBadge").anchor({0, 1}).position({kSideMargin + 50, kRowY}).size({104, 104});
    clearingPart(badge, clearView);
    decorImage(badge, kHudLevelBadgeSprite);
    UiBuilder level = badge.child("TextCurrentLevel").stretch(20, 23, 20, 18);
    // Sized for "Lv 99" on one line.
    boldText(level, "Lv 1", 23, TextAnchor::MiddleCenter, Color::white(), hex("#2a1477"));
    ui.TextCurrentLevel = &level.get<engine::Text>();
}

/// The centre holds the survival best score, under the coin counter.
void buildCenter(const UiBuilder& panel, quenvale::PlayUI& ui, quenvale::HudClearView& clearView) {
    // This group covers the whole centre and is not handed to HudClearView; the holder below gets
    // its own group for that, so the two fades stay independent.
    UiBuilder center = panel.child("Center").stretch().group(1.0f, false, false);
    ui.Center = &center.rect();

    // The top edge lands at -56 - 30 - 14 = -100, which is 14 units below the coin counter's lower
    // edge at -86.
    UiBuilder holder = center.child("HighScore").anchor({1, 1}).pivot({1, 1})
                           .position({-kSideMargin, kRowY - kHudChipHeight / 2.0f - 14.0f}).size({260, kHudChipHeight});
    clearingPart(holder, clearView);
    pillBacking(holder, kHudChipSprite);
    decorImage(holder.child("Crown").anchor({0, 0.5f}).position({34, 4}).size({58, 49}), kHudCrownSprite);
    UiBuilder label = holder.child("Label").anchors({0, 0}, {0, 1}).pivot({0, 0.5f}).position({66, 0}).size({84, 0});
    boldText(label, "BEST", 26, TextAnchor::MiddleLeft);
    UiBuilder best = holder.child("TextHighScore").stretch(146, 0, 18, 0);
    boldText(best, "0", 32, TextAnchor::MiddleRight);
    ui.TextHighScore = &best.get<engine::Text>();
    holder.active(false);
}

void buildPlayHud(engine::GameObject& root) {
    engine::RectTransform::of(root);
    root.addComponent<engine::Canvas>().setSortingOrder(kHudSortingOrder);
    UiBuilder panel = UiBuilder(root).child("Panel").stretch();
    auto& ui = panel.object().addComponent<quenvale::PlayUI>();
    auto& clearView = panel.object().addComponent<quenvale::HudClearView>();
    buildTopStrip(panel, ui, clearView);
    buildCenter(panel, ui, clearView);
}

}  // namespace

// The fill is given a fixed width of its own on top of what the slider's value adds. With the
// 356-wide bar the fill height is 52 - 12 = 40 and the area's inset is 6 + 20 = 26, leaving 304 to
// travel: the fill is 40 wide at zero, 192 at half and 344 when full, just inside both rims. The
// sizes come from kHudBarHeight and not from `bar`, so a bar of another height would break this
// fit.
engine::Slider& hudProgressBar(const UiBuilder& bar, float maxValue) {
    pillBacking(bar, kHudBarTrackSprite);
    const float fillHeight = kHudBarHeight - 2.0f * kHudBarRim;
    const float end = kHudBarRim + fillHeight / 2.0f;
    UiBuilder area = bar.child("Fill Area").stretch(end, kHudBarRim, end, kHudBarRim);
    UiBuilder fill = area.child("Fill").anchors({0, 0}, {0, 1}).size({fillHeight, 0})
                         .image(kit::paint::sprite(kHudBarFillSprite)).sliced().raycastTarget(false);
    auto& slider = bar.object().addComponent<engine::Slider>();
    slider.fillRect = &fill.rect();
    slider.targetGraphic = &fill.get<engine::UiImage>();
    // Without a transition the slider has no disabled look to apply, so switching off interaction
    // does not tint the fill.
    slider.transition = engine::SelectionTransition::None;
    slider.setInteractable(false);
    slider.setMinValue(0.0f);
    slider.setMaxValue(maxValue);
    slider.setValueWithoutNotify(0.0f);
    // Lays the fill out once the range and value are in place, so the bar starts at its zero dot.
    slider.updateVisuals();
    return slider;
}


void registerPlayHud() {
    registerPlayHudSprites();
    engine::Templates::add(kPlayHudTemplate, buildPlayHud);
}

}  // namespace content::ui
