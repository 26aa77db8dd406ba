/*
 * Builds the pieces that dialogs are put together from: backdrop and panel, title ribbon, texts,
 * buttons and coin row. A dialog starts with dialogFrame, which links the popup to its backdrop
 * and panel, and passes the returned panel to the other builders. Callers give visible sizes, but
 * the framed pictures carry kRoom of shadow on each side. A child picture therefore overhangs its
 * owner by that much, or, in bigButton, the object itself is enlarged.
 */
#include "content/ui/DialogLook.h"

#include "content/art/Fonts.h"
#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Sprites.h"
#include "content/ui/BoldText.h"
#include "content/ui/DialogSprites.h"
#include "content/ui/InterfaceEffects.h"
#include "content/ui/SnapListSprites.h"
#include "content/ui/PlayHud.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/AdditionButton.h"
#include "game/ui/Popup.h"

namespace content::ui {
namespace {

using engine::Color;
using engine::TextAnchor;
using engine::UiBuilder;
using engine::Vec2;
using kit::paint::hex;

constexpr float kRoom = kDialogShadowRoom;

const Color kBodyInk = hex("#24306b");

// Where a shine may run: the face of a button above its lip, and the ribbon's band above its
// folds, each kept clear of the rounded corners.
constexpr float kCornerClear = 10.0f;
// Insets run left, bottom, right, top. A button's rect includes the shadow room, so kRoom is part
// of each value here; the ribbon's rect is the visible size, so its insets leave it out.
constexpr ShineInsets kButtonFaceInsets{kRoom + kCornerClear, kRoom + kDialogButtonLip + 6.0f, kRoom + kCornerClear,
                                        kRoom + 6.0f};
constexpr ShineInsets kRibbonBandInsets{54.0f, 24.0f, 54.0f, 6.0f};

struct StyleArt {
    // Held by reference, so it has to be bound to a string that outlives the struct.
    const std::string& sprite;
    Color edge;
};

StyleArt artOf(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Primary: return {kDialogButtonPrimarySprite, hex("#1f6e18")};
        case ButtonStyle::Secondary: return {kDialogButtonSecondarySprite, hex("#173f8a")};
        case ButtonStyle::Video: return {kDialogButtonVideoSprite, hex("#3a168a")};
    }
    // Reached just for a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new style lacks a case.
    return {kDialogButtonPrimarySprite, hex("#1f6e18")};
}

/// A picture drawn over its own shadow room: the object keeps the visible size.
UiBuilder framedImage(const UiBuilder& owner, const std::string& sprite) {
    return owner.child("Backing").stretch(-kRoom, -kRoom, -kRoom, -kRoom)
        .image(kit::paint::sprite(sprite)).sliced().raycastTarget(false);
}

}  // namespace

UiBuilder dialogBackdrop(const UiBuilder& root, Color color) {
    // Left as a raycast target, unlike the decorative pictures, because it has to catch the taps.
    return root.child("BackgroundBlur").stretch().image(nullptr, color);
}

UiBuilder dialogPanel(const UiBuilder& parent, Vec2 size) {
    UiBuilder panel = parent.child("Group").anchor({0.5f, 0.5f}).size(size);
    framedImage(panel, kDialogPanelSprite);
    return panel;
}

UiBuilder dialogFrame(engine::GameObject& root, quenvale::Popup& popup, Vec2 size, Color backdrop) {
    UiBuilder rootUi(root);
    rootUi.stretch();
    // The backdrop is created before the panel so that the panel lies over it.
    UiBuilder blur = dialogBackdrop(rootUi, backdrop);
    UiBuilder panel = dialogPanel(rootUi, size);
    popup.BackgroundBlur = &blur.get<engine::UiImage>();
    popup.Group = &panel.rect();
    return panel;
}

engine::Text& titleRibbon(const UiBuilder& panel, std::string title, float width) {
    UiBuilder ribbon = panel.child("Ribbon").anchor({0.5f, 1.0f}).position({0.0f, 6.0f}).size({width, 118.0f});
    // The band is the upper part of the picture; the folds hang below it.
    UiBuilder backing = framedImage(ribbon, kDialogRibbonSprite);
    shine(ribbon, backing.get<engine::UiImage>(), kRibbonBandInsets, 90.0f);
    UiBuilder text = ribbon.child("Title").stretch(70.0f, 24.0f, 70.0f, 0.0f);
    boldText(text, std::move(title), 54, TextAnchor::MiddleCenter, Color::white(), hex("#8a1020"), {3, -4})
        .bestFit(30, 54);
    return text.get<engine::Text>();
}

engine::Text& bodyText(const UiBuilder& parent, std::string name, std::string content, Vec2 at, Vec2 size,
                       int fontSize) {
    UiBuilder text = parent.child(std::move(name)).position(at).size(size);
    // Integer arithmetic: multiplying first makes the smallest size 38 * 2 / 3 = 25, whereas 2 / 3
    // on its own would be 0.
    text.text(std::move(content), art::font(art::kFontBold), fontSize, kBodyInk, TextAnchor::MiddleCenter)
        .bestFit(fontSize * 2 / 3, fontSize)
        .raycastTarget(false);
    return text.get<engine::Text>();
}

UiBuilder bigButton(const UiBuilder& parent, std::string name, ButtonStyle style, std::string label, Vec2 at,
                    Vec2 size, bool shining) {
    const StyleArt art = artOf(style);
    // The button's own image is the picture with its shadow room, so the tap area is a little
    // more generous than what is drawn.
    UiBuilder button = parent.child(std::move(name)).position(at).size({size.x + 2 * kRoom, size.y + 2 * kRoom})
                           .image(kit::paint::sprite(art.sprite)).sliced().button()
                           .with<quenvale::AdditionButton>(quenvale::EFFECT_TYPE::NORMAL);
    // The insets undo the enlargement, and the extra kDialogButtonLip at the bottom centres the
    // label on the face instead of on face and lip together. A button 300 wide leaves 268 for its
    // label.
    UiBuilder text = button.child("Text").stretch(kRoom + 16.0f, kRoom + kDialogButtonLip, kRoom + 16.0f, kRoom);
    boldText(text, std::move(label), 48, TextAnchor::MiddleCenter, Color::white(), art.edge, {3, -4})
        .bestFit(26, 48);
    // The main action of a screen catches the eye.
    if (style == ButtonStyle::Primary && shining) shine(button, kButtonFaceInsets);
    return button;
}

UiBuilder closeButton(const UiBuilder& panel) {
    return panel.child("ButtonClose").anchor({1.0f, 1.0f}).position({-14.0f, -14.0f}).size({96, 96})
        .image(kit::paint::sprite(kDialogCloseSprite)).button()
        .with<quenvale::AdditionButton>(quenvale::EFFECT_TYPE::NORMAL);
}

engine::Text& coinRow(const UiBuilder& parent, std::string name, int amount, Vec2 at, float width) {
    UiBuilder row = parent.child(std::move(name)).position(at).size({width, 84.0f});
    row.child("Well").stretch(-kRoom, -kRoom, -kRoom, -kRoom)
        .image(kit::paint::sprite(kDialogAmountWellSprite)).sliced().raycastTarget(false);
    // The coin is 84 wide and centred 40 from the left edge, so it spans -2 to 82 and the amount,
    // starting at 88, stays clear of it.
    row.child("Coin").anchor({0.0f, 0.5f}).position({40.0f, 2.0f}).size({84, 84})
        .image(kit::paint::sprite(kHudCoinSprite)).raycastTarget(false);
    UiBuilder text = row.child("TextAmount").stretch(88.0f, 0.0f, 24.0f, 0.0f);
    boldText(text, std::to_string(amount), 50, TextAnchor::MiddleCenter, hex("#ffd23c"), hex("#8a4a00"), {3, -4})
        .bestFit(28, 50);
    return text.get<engine::Text>();
}

// The builders ask for pictures by path, so this belongs before the first dialog is built.
void registerDialogLook() {
    registerDialogSprites();
    registerInterfaceEffects();
    registerSnapListSprites();
}

}  // namespace content::ui
