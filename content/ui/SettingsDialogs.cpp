/*
 * Builds the settings and rate-us dialogs as UI trees and hands their buttons and marks to the
 * game's dialog components. registerSettingsDialogs registers the art and adds one builder per
 * template name. Each builder adds the dialog component to the root, passes it to dialogFrame,
 * fills the panel that comes back and sets the component's pointers on the way. There is only
 * layout and wiring here; what a tap does is left to those components.
 */
#include "content/ui/SettingsDialogs.h"

#include "content/art/Fonts.h"
#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Sprites.h"
#include "content/ui/BoldText.h"
#include "content/ui/DialogLook.h"
#include "content/ui/DialogSprites.h"
#include "content/ui/SettingsDialogsArt.h"
#include "engine/core/Template.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/ui/AdditionButton.h"
#include "game/ui/DialogRateUs.h"
#include "game/ui/DialogSetting.h"

namespace content::ui {
namespace {

using engine::Color;
using engine::TextAnchor;
using engine::UiBuilder;
using engine::Vec2;
using kit::paint::hex;

constexpr float kRoom = kDialogShadowRoom;
const Color kLabelInk = hex("#5a6aa8");
constexpr float kSwitchSize = 150.0f;
constexpr float kSwitchSpacing = 180.0f;
constexpr float kStarSize = 104.0f;
constexpr float kStarSpacing = 108.0f;

// The box is 170 wide against a button spacing of 180, so neighbouring captions do not touch; a
// label too long for it shrinks from 30 down to 20.
void caption(const UiBuilder& parent, std::string name, std::string content, Vec2 at) {
    UiBuilder text = parent.child(std::move(name)).position(at).size({170, 44});
    text.text(std::move(content), art::font(art::kFontBold), 30, kLabelInk, TextAnchor::MiddleCenter)
        .bestFit(20, 30)
        .raycastTarget(false);
}

// Non-owning pointers into the built tree, used only to carry the two components from switchButton
// to the dialog's fields.
struct Switch {
    engine::Button* button;
    engine::UiImage* offMark;
};

/// A square blue button with a glyph, its name under it and the crossed-out mark over it.
Switch switchButton(const UiBuilder& panel, std::string name, std::string label, float x, const std::string& glyph) {
    // The shadow room is added on both sides, so the visible face comes out at 150 and faces 180
    // apart leave a gap of 30.
    UiBuilder button = panel.child(name).position({x, 10}).size({kSwitchSize + 2 * kRoom, kSwitchSize + 2 * kRoom})
                           .image(kit::paint::sprite(kDialogButtonSecondarySprite)).sliced().button()
                           .with<quenvale::AdditionButton>(quenvale::EFFECT_TYPE::NORMAL);
    button.child("Glyph").position({0, kDialogButtonLip / 2.0f}).size({104, 104})
        .image(kit::paint::sprite(glyph)).preserveAspect().raycastTarget(false);
    // Added after the glyph, so it is drawn over it. No on or off state is set here: the mark
    // starts visible and the dialog receives it through offMark.
    UiBuilder mark = button.child("ImageX").position({0, kDialogButtonLip / 2.0f}).size({120, 120})
                         .image(kit::paint::sprite(kSettingOffMark)).raycastTarget(false);
    // The name was copied into the button above, not moved, because it is needed again here. The
    // caption is a child of the panel, so it does not move or scale with the button.
    caption(panel, name + "Label", std::move(label), {x, -100});
    return {&button.get<engine::Button>(), &mark.get<engine::UiImage>()};
}

void buildSetting(engine::GameObject& root) {
    auto& dialog = root.addComponent<quenvale::DialogSetting>();
    UiBuilder panel = dialogFrame(root, dialog, {640, 490});
    titleRibbon(panel, "SETTINGS");
    const Switch music = switchButton(panel, "ButtonMusic", "MUSIC", -kSwitchSpacing, kSettingMusicGlyph);
    const Switch sound = switchButton(panel, "ButtonSound", "SOUND", 0.0f, kSettingSoundGlyph);
    const Switch vibrate = switchButton(panel, "ButtonVibrate", "VIBRATION", kSwitchSpacing, kSettingVibrateGlyph);
    dialog.ButtonMusic = music.button;
    dialog.ImageXMusic = music.offMark;
    dialog.ButtonSound = sound.button;
    dialog.ImageXSound = sound.offMark;
    dialog.ButtonVibrate = vibrate.button;
    dialog.ImageXVibrate = vibrate.offMark;
    bodyText(panel, "TextHint", "Tap to switch on or off", {0, -170}, {520, 50}, 30);
    dialog.ButtonClose = &closeButton(panel).get<engine::Button>();
    // There is no separate escape button: both fields point at the close button.
    dialog.ButtonEscape = dialog.ButtonClose;
}

/// One golden star of the rating row, centred at `x` of its holder.
void star(const UiBuilder& holder, int index, float x) {
    // The star takes no taps itself, so a tap on it goes to the see-through button that holds it.
    holder.child("Star" + std::to_string(index)).position({x, 0}).size({kStarSize, kStarSize})
        .image(kit::paint::sprite(kRateStar)).raycastTarget(false);
}

void buildRateUs(engine::GameObject& root) {
    auto& dialog = root.addComponent<quenvale::DialogRateUs>();
    UiBuilder panel = dialogFrame(root, dialog, {620, 540});
    titleRibbon(panel, "RATE US");
    panel.child("Heart").position({0, 120}).size({110, 110}).image(kit::paint::sprite(kRateHeart)).raycastTarget(false);
    bodyText(panel, "TextMessage", "Enjoying Quenvale?\nTap a star to rate it!", {0, 0}, {540, 110});
    // The first four stars are one rating of one to four; the fifth is the five-star rating.
    const float first = -2.0f * kStarSpacing;
    // With first at -216 this area is centred at -54 and 432 wide, covering -270 to 162. Its stars
    // sit at -162, -54, 54 and 162 inside it, which is -216, -108, 0 and 108 in the panel.
    UiBuilder fourStars = panel.child("Button14Stars").position({first + 1.5f * kStarSpacing, -140})
                              .size({4.0f * kStarSpacing, kStarSize + 10.0f})
                              .image(nullptr, Color::white().withAlpha(0.0f)).button()
                              .with<quenvale::AdditionButton>(quenvale::EFFECT_TYPE::NORMAL);
    for (int i = 0; i < 4; ++i) star(fourStars, i + 1, (static_cast<float>(i) - 1.5f) * kStarSpacing);
    // Centred at 216 and 108 wide, it covers 162 to 270: the two tap areas meet with neither gap
    // nor overlap, and the fifth star keeps the even spacing of the row.
    UiBuilder fiveStars = panel.child("Button5Stars").position({first + 4.0f * kStarSpacing, -140})
                              .size({kStarSpacing, kStarSize + 10.0f})
                              .image(nullptr, Color::white().withAlpha(0.0f)).button()
                              .with<quenvale::AdditionButton>(quenvale::EFFECT_TYPE::NORMAL);
    star(fiveStars, 5, 0.0f);
    dialog.Button14Stars = &fourStars.get<engine::Button>();
    dialog.Button5Stars = &fiveStars.get<engine::Button>();
    dialog.ButtonClose = &closeButton(panel).get<engine::Button>();
    dialog.ButtonEscape = dialog.ButtonClose;
}

}  // namespace

void registerSettingsDialogs() {
    registerSettingsDialogsArt();
    engine::Templates::add(quenvale::DATA_RESOURCES::PREFAB::DIALOG_SETTING, buildSetting);
    engine::Templates::add(quenvale::DATA_RESOURCES::PREFAB::DIALOG_RATE_US, buildRateUs);
}

}  // namespace content::ui
