#include "content/ui/MainMenu.h"

#include "content/art/Fonts.h"
#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Sprites.h"
#include "content/ui/BoldText.h"
#include "content/ui/DialogLook.h"
#include "content/ui/DialogSprites.h"
#include "content/ui/InterfaceEffects.h"
#include "content/ui/MainMenuSprites.h"
#include "content/ui/ModeSwitch.h"
#include "content/ui/ModeSwitchSprites.h"
#include "content/ui/PlayHud.h"
#include "content/ui/PlayHudSprites.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/AdditionButton.h"
#include "game/ui/ButtonShake.h"
#include "game/ui/MenuUI.h"
#include "game/ui/SlideToShoot.h"

namespace content::ui {
namespace {

using engine::Color;
using engine::TextAnchor;
using engine::UiBuilder;
using engine::Vec2;
using kit::paint::hex;

// Above the playfield, below the dialogs.
constexpr int kMenuSortingOrder = 10;
constexpr float kSideMargin = 14.0f;
constexpr float kTopStripHeight = 300.0f;
constexpr float kBottomStripHeight = 400.0f;  // the upgrade hint included
// The upgrade cards stand either side of the cannon, which stays in sight between them.
constexpr float kCardWidth = 268.0f;
constexpr float kCardOffset = 212.0f;
constexpr float kRoundButton = 104.0f;
// The upgrade button's face inside its halo, clear of the rounded corners and of the lip.
constexpr ShineInsets kUpgradeFaceInsets{28.0f, 30.0f, 28.0f, 20.0f};

void decor(UiBuilder b, const std::string& sprite) {
    b.image(kit::paint::sprite(sprite)).preserveAspect().raycastTarget(false);
}

/// A picture drawn over its shadow room: the object keeps the visible size.
UiBuilder framed(const UiBuilder& owner, const std::string& sprite, float room) {
    return owner.child("Backing").stretch(-room, -room, -room, -room)
        .image(kit::paint::sprite(sprite)).sliced().raycastTarget(false);
}

void buildTop(const UiBuilder& panel, quenvale::MenuUI& menu) {
    UiBuilder top = panel.child("Top").anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position({0, 0})
                        .size({0, kTopStripHeight});
    menu.Top = &top.rect();

    UiBuilder badge = top.child("LevelBadge").anchor({0, 1}).position({kSideMargin + 62, -72}).size({128, 128});
    decor(badge, kHudLevelBadgeSprite);
    UiBuilder level = badge.child("TextLevel").stretch(22, 28, 22, 22);
    boldText(level, "Lv 1", 30, TextAnchor::MiddleCenter, Color::white(), hex("#2a1477")).bestFit(18, 30);
    menu.TextLevel = &level.get<engine::Text>();

    // Where the survival best score shows instead of the level (the holder is off in level mode).
    UiBuilder best = top.child("HighScore").anchor({0, 1}).pivot({0, 0.5f}).position({kSideMargin, -72})
                         .size({230, kHudChipHeight});
    framed(best, kHudChipSprite, kHudShadowRoom);
    decor(best.child("Crown").anchor({0, 0.5f}).position({34, 4}).size({58, 49}), kHudCrownSprite);
    UiBuilder bestText = best.child("TextHighScore").stretch(66, 0, 16, 0);
    boldText(bestText, "0", 34);
    menu.TextHighScore = &bestText.get<engine::Text>();
    best.active(false);

    UiBuilder coins = top.child("CoinCounter").anchor({1, 1}).pivot({1, 0.5f}).position({-kSideMargin, -72})
                          .size({210, 70});
    framed(coins, kHudChipSprite, kHudShadowRoom);
    UiBuilder coinIcon = coins.child("ImageMyCoin").anchor({0, 0.5f}).position({8, 2}).size({86, 86});
    decor(coinIcon, kHudCoinSprite);
    menu.ImageMyCoin = &coinIcon.get<engine::UiImage>();
    UiBuilder coinText = coins.child("TextCoin").stretch(56, 0, 18, 0);
    boldText(coinText, "0", 42, TextAnchor::MiddleCenter, hex("#ffd23c"), hex("#8a4a00")).bestFit(24, 42);
    menu.TextCoin = &coinText.get<engine::Text>();

    UiBuilder shadow = top.child("TitleShadow").anchors({0, 1}, {1, 1}).position({6, -208}).size({0, 130});
    boldText(shadow, "QUENVALE", 92, TextAnchor::MiddleCenter, kTextEdgeInk.withAlpha(0.45f),
             kTextEdgeInk.withAlpha(0.0f), {0, 0});
    UiBuilder title = top.child("Title").anchors({0, 1}, {1, 1}).position({0, -200}).size({0, 130});
    boldText(title, "QUENVALE", 92, TextAnchor::MiddleCenter, hex("#ffd23c"), hex("#c0392b"), {5, -6});
}

/// A round orange button with a glyph; returns its builder.
UiBuilder roundButton(const UiBuilder& parent, std::string name, Vec2 anchor, Vec2 at, const std::string& glyph) {
    UiBuilder button = parent.child(std::move(name)).anchor(anchor).position(at).size({kRoundButton, kRoundButton})
                           .image(kit::paint::sprite(kMenuRoundButtonSprite));
    decor(button.child("Glyph").stretch(18, 20, 18, 14), glyph);
    return button;
}

template <class ButtonType>
ButtonType& wireRound(UiBuilder& button) {
    auto& made = button.object().addComponent<ButtonType>();
    made.targetGraphic = &button.get<engine::UiImage>();
    button.with<quenvale::AdditionButton>(quenvale::EFFECT_TYPE::NORMAL);
    return made;
}

void buildSideButtons(const UiBuilder& center, quenvale::MenuUI& menu) {
    const float left = kSideMargin + kRoundButton / 2.0f;
    const float right = -left;
    UiBuilder rank = roundButton(center, "ButtonRank", {0, 1}, {left, -360}, kMenuRankGlyphSprite);
    menu.ButtonRank = &wireRound<engine::Button>(rank);
    UiBuilder setting = roundButton(center, "ButtonSetting", {0, 1}, {left, -480}, kMenuSettingGlyphSprite);
    menu.ButtonSetting = &wireRound<engine::Button>(setting);
    UiBuilder shop = roundButton(center, "ButtonShopCanon", {1, 1}, {right, -360}, kMenuShopGlyphSprite);
    menu.ButtonShopCanon = &wireRound<engine::Button>(shop);
    UiBuilder mission = roundButton(center, "ButtonDailyMission", {1, 1}, {right, -480}, kMenuMissionGlyphSprite);
    menu.ButtonDailyMission = &wireRound<engine::Button>(mission);
    UiBuilder dot = mission.child("ImageDot").anchor({1, 1}).position({-14, -14}).size({36, 36});
    decor(dot, kMenuDotSprite);
    menu.ImageDot = &dot.get<engine::UiImage>();
    dot.active(false);
    UiBuilder gift = roundButton(center, "ButtonAdDailyReward", {1, 1}, {right, -600}, kMenuGiftGlyphSprite);
    menu.ButtonAdDailyReward = &wireRound<quenvale::ButtonShake>(gift);
}

/// The hand sliding along its track; every image is authored at the right end of the swipe.
void buildSwipeHint(const UiBuilder& center) {
    UiBuilder hint = center.child("SlideToShoot").anchor({0.5f, 0}).position({0, 580}).size({420, 150});
    auto& slide = hint.object().addComponent<quenvale::SlideToShoot>();
    UiBuilder bar = hint.child("ImageBar").anchor({0.5f, 0.5f}).position({0, 8}).size({400, 40});
    framed(bar, kMenuSwipeBarSprite, kMenuShadowRoom);
    bar.image(nullptr, Color::white().withAlpha(0.0f)).raycastTarget(false);
    slide.ImageBar = &bar.get<engine::UiImage>();
    const auto trail = [&hint](const char* name, float x) {
        UiBuilder made = hint.child(name).anchor({0.5f, 0.5f}).position({x, 8}).size({120, 60});
        decor(made, kMenuSwooshSprite);
        made.color(Color::white().withAlpha(0.0f));
        return &made.get<engine::UiImage>();
    };
    slide.ImageSwoosh3 = trail("ImageSwoosh3", 10);
    slide.ImageSwoosh2 = trail("ImageSwoosh2", 50);
    slide.ImageSwoosh1 = trail("ImageSwoosh1", 90);
    UiBuilder hand = hint.child("ImageHand").anchor({0.5f, 0.5f}).position({150, -28}).size({112, 120});
    decor(hand, kMenuHandSprite);
    hand.color(Color::white().withAlpha(0.0f));
    slide.ImageHand = &hand.get<engine::UiImage>();
}

void buildCenter(const UiBuilder& panel, quenvale::MenuUI& menu) {
    UiBuilder center = panel.child("Center").stretch().group(1.0f, true, true);
    menu.Center = &center.rect();
    // Light snow over the scenery behind every control; it fades with the menu.
    snowfall(center);
    buildSideButtons(center, menu);
    buildModeSwitch(center, menu);
    buildSwipeHint(center);
    // Its colour follows the scenery (white at night, grey by day); the edge turns white under
    // the grey, so it reads over both. The words name the real control: a finger held down.
    UiBuilder prompt = center.child("HoldToPlay").anchors({0, 0}, {1, 0}).position({0, 460}).size({-40, 80});
    boldText(prompt, "HOLD & DRAG TO PLAY", 44, TextAnchor::MiddleCenter, Color::white(), kTextEdgeInk, {3, -3})
        .bestFit(28, 44);
    menu.TextSwipeToPlay = &prompt.get<engine::Text>();
}

struct UpgradeParts {
    engine::Text* readout;
    engine::UiImage* coinIcon;
    engine::Button* button;
    engine::GameObject* flash;
};

/// One upgrade: the card with the icon, the name and the current value, and under it the price
/// button; the golden flash round the button shows while the upgrade is affordable.
UpgradeParts upgradeCard(const UiBuilder& bottom, const char* name, const char* label, float x,
                         const std::string& icon) {
    UiBuilder card = bottom.child(name).anchor({0.5f, 0}).pivot({0.5f, 0}).position({x, 22}).size({kCardWidth, 230});
    UiBuilder face = card.child("Card").anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position({0, 0}).size({0, 120});
    framed(face, kMenuCardSprite, kMenuShadowRoom);
    decor(face.child("Icon").anchor({0, 0.5f}).position({50, 0}).size({80, 80}), icon);
    UiBuilder caption = face.child("Label").anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position({40, -10}).size({-90, 40});
    boldText(caption, label, 28, TextAnchor::MiddleCenter, hex("#cfe0ff")).bestFit(18, 28);
    UiBuilder value = face.child("TextValue").anchors({0, 0}, {1, 0}).pivot({0.5f, 0}).position({40, 12}).size({-90, 60});
    boldText(value, "0", 48, TextAnchor::MiddleCenter).bestFit(26, 48);

    UiBuilder button = bigButton(card, "ButtonUpgrade", ButtonStyle::Primary, "0", {0, 0}, {kCardWidth - 8, 96}, false);
    button.anchor({0.5f, 0}).pivot({0.5f, 0}).position({0, -kDialogShadowRoom});
    // The halo rings the button just outside its edge and the shine crosses its face, both only
    // while the upgrade is affordable: a grey button does not glint. Inside the button they
    // follow its press, under its price and coin.
    UiBuilder flash = button.child("Flash").size({kCardWidth + 28, 124});
    flash.object().transform().setAsFirstSibling();
    framed(flash, kMenuFlashSprite, kMenuShadowRoom);
    shine(flash, button.get<engine::UiImage>(), kUpgradeFaceInsets);
    // The price sits right of a coin; the coin dims with it when the balance falls short.
    if (engine::Transform* price = button.object().transform().find("Text"))
        UiBuilder(price->gameObject()).stretch(112, 26, 32, 16);
    UiBuilder coin = button.child("ImageCoin").anchor({0, 0.5f}).position({72, 4}).size({74, 74});
    decor(coin, kHudCoinSprite);
    return {&value.get<engine::Text>(), &coin.get<engine::UiImage>(), &button.get<engine::Button>(), &flash.object()};
}

/// The one-time hint over the speed card: a bubble and an arrow bobbing towards the button.
void buildUpgradeHint(const UiBuilder& bottom, quenvale::MenuUI& menu) {
    UiBuilder hint = bottom.child("ImageTutUpgrade").anchor({0.5f, 0}).position({-kCardOffset, 352}).size({250, 66});
    hint.image(nullptr, Color::white().withAlpha(0.0f)).raycastTarget(false);
    framed(hint, kMenuHintBubbleSprite, kMenuShadowRoom);
    UiBuilder words = hint.child("Text").stretch(10, 4, 10, 0);
    boldText(words, "UPGRADE!", 38, TextAnchor::MiddleCenter, Color::white(), hex("#b34a00")).bestFit(22, 38);
    UiBuilder arrow = hint.child("ImageArrow").anchor({0.5f, 0}).position({0, -36}).size({58, 64});
    decor(arrow, kMenuHintArrowSprite);
    menu.ImageTutUpgrade = &hint.get<engine::UiImage>();
    menu.ImageArrow = &arrow.get<engine::UiImage>();
    hint.active(false);
}

void buildPrivacyLink(const UiBuilder& bottom, quenvale::MenuUI& menu) {
    UiBuilder link = bottom.child("ButtonPrivacyPolicy").anchor({0.5f, 0}).pivot({0.5f, 0}).position({0, 4})
                         .size({140, 50}).image(nullptr, Color::white().withAlpha(0.0f)).button();
    UiBuilder words = link.child("Text").stretch();
    boldText(words, "Privacy", 26, TextAnchor::MiddleCenter, hex("#dfe8ff")).bestFit(16, 26);
    menu.ButtonPrivacyPolicy = &link.get<engine::Button>();
}

void buildBottom(const UiBuilder& panel, quenvale::MenuUI& menu) {
    UiBuilder bottom = panel.child("Bottom").anchors({0, 0}, {1, 0}).pivot({0.5f, 0}).position({0, 0})
                           .size({0, kBottomStripHeight});
    menu.Bottom = &bottom.rect();
    const UpgradeParts speed = upgradeCard(bottom, "UpgradeSpeed", "FIRE SPEED", -kCardOffset, kMenuSpeedIconSprite);
    menu.TextFireSpeed = speed.readout;
    menu.ImageCoinSpeed = speed.coinIcon;
    menu.ButonUpgradeSpeed = speed.button;
    menu.FlashSpeed = speed.flash;
    const UpgradeParts power = upgradeCard(bottom, "UpgradePower", "FIRE POWER", kCardOffset, kMenuPowerIconSprite);
    menu.TextFirePower = power.readout;
    menu.ImageCoinPower = power.coinIcon;
    menu.ButtonUpgradePower = power.button;
    menu.FlashPower = power.flash;
    buildPrivacyLink(bottom, menu);
    buildUpgradeHint(bottom, menu);
}

/// The whole menu behind its buttons: a press that reaches it starts the run.
void buildPlayArea(const UiBuilder& panel, quenvale::MenuUI& menu) {
    UiBuilder area = panel.child("PlayArea").stretch().image(nullptr, Color::white().withAlpha(0.0f));
    engine::Ref<quenvale::MenuUI> bound(&menu);
    area.object().addComponent<engine::EventTrigger>().onPointerDown.addListener([bound](engine::PointerEventData&) {
        if (quenvale::MenuUI* owner = bound.get()) owner->StartGameThisFrame();
    });
}

void buildMainMenu(engine::GameObject& root) {
    engine::RectTransform::of(root);
    root.addComponent<engine::Canvas>().setSortingOrder(kMenuSortingOrder);
    UiBuilder panel = UiBuilder(root).child("Panel").stretch();
    auto& menu = panel.object().addComponent<quenvale::MenuUI>();
    menu.CoinSprites.push_back(kit::paint::sprite(kHudCoinSprite));
    buildPlayArea(panel, menu);
    buildCenter(panel, menu);
    buildTop(panel, menu);
    buildBottom(panel, menu);
}

}  // namespace

void registerMainMenu() {
    registerMainMenuSprites();
    registerModeSwitchSprites();
    registerInterfaceEffects();
    engine::Templates::add(kMainMenuTemplate, buildMainMenu);
}

}  // namespace content::ui
