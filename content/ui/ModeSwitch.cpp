/*
 * Builds the main menu's mode switch: one wide button with a framed window between two arrows,
 * behind which the mode panels can slide. The window clips its contents, so a panel placed one
 * window width to the side is hidden. Level, survival and locked survival each get a panel built
 * from the same pattern, and each builder stores its rect, and the text that can change, in the
 * ModeGame component. The component is therefore created before the panels. The finished switch is
 * handed to MenuUI and starts inactive.
 */
#include "content/ui/ModeSwitch.h"

#include <string>

#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Sprites.h"
#include "content/ui/BoldText.h"
#include "content/ui/ModeSwitchSprites.h"
#include "content/ui/PlayHud.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiImage.h"
#include "game/ui/AdditionButton.h"
#include "game/ui/MenuUI.h"
#include "game/ui/ModeGame.h"

namespace content::ui {
namespace {

using engine::Color;
using engine::TextAnchor;
using engine::UiBuilder;
using engine::Vec2;
using kit::paint::hex;

// Level with the round side buttons' first row, clear of them on both sides.
constexpr float kSwitchY = -360.0f;
constexpr Vec2 kSwitchSize{420.0f, 112.0f};
constexpr Vec2 kWindowSize{300.0f, 92.0f};
constexpr float kWindowRim = 6.0f;
constexpr Vec2 kArrowSize{48.0f, 64.0f};
// Works out to 150 + 6 + 4 + 24 = 184: half the window, its rim, a gap of 4 and half the arrow.
// The arrow then ends at 208, just inside the switch's half width of 210, so it stays within the
// area that takes the press.
constexpr float kArrowX = kWindowSize.x / 2.0f + kWindowRim + 4.0f + kArrowSize.x / 2.0f;
constexpr float kIconX = 46.0f;
constexpr float kIconSize = 68.0f;
// The icon spans x 12 to 80, so the words start 6 pixels after it.
constexpr float kWordsLeft = 86.0f;

void decor(UiBuilder b, const std::string& sprite) {
    // Decorations do not catch presses, which leaves them to the button on the switch's root.
    b.image(kit::paint::sprite(sprite)).preserveAspect().raycastTarget(false);
}

/// A panel the size of the window, parked at `x`, with its icon and caption; returns it.
UiBuilder panel(const UiBuilder& window, const char* name, float x, const std::string& face,
                const std::string& icon, const char* caption, Color edge) {
    UiBuilder made = window.child(name).anchor({0.5f, 0.5f}).position({x, 0}).size(kWindowSize)
                         .image(kit::paint::sprite(face)).sliced().raycastTarget(false);
    decor(made.child("Icon").anchor({0, 0.5f}).position({kIconX, 0}).size({kIconSize, kIconSize}), icon);
    // The anchors span the panel's full width, so the width given is a difference: -86 - 12 makes
    // the caption 300 - 98 = 202 wide, from x 86 to 288.
    UiBuilder words = made.child("Caption").anchors({0, 1}, {1, 1}).pivot({0, 1})
                          .position({kWordsLeft, -8}).size({-kWordsLeft - 12, 34});
    boldText(words, caption, 26, TextAnchor::MiddleCenter, Color::white(), edge).bestFit(16, 26);
    return made;
}

/// The panel's lower line, under the caption.
UiBuilder lowerLine(const UiBuilder& panel, float left) {
    // Anchored to the bottom edge and stretched like the caption, with the same right inset of 12;
    // a larger left value narrows the line instead of pushing it out of the panel.
    return panel.child("Line").anchors({0, 0}, {1, 0}).pivot({0, 0}).position({left, 8})
        .size({-left - 12, 46});
}

// Builds the panel placed at 0, the window's centre, so it is the one in view at the start. "Lv 1"
// is only the first text; the label is kept in TextLevel.
void buildLevelPanel(const UiBuilder& window, quenvale::ModeGame& mode) {
    const Color edge = hex("#2a1477");
    UiBuilder level = panel(window, "GoChalenger", 0.0f, kModeLevelPanelSprite, kModeFlagIconSprite, "LEVELS", edge);
    UiBuilder line = lowerLine(level, kWordsLeft);
    boldText(line, "Lv 1", 40, TextAnchor::MiddleCenter, hex("#ffe36b"), edge).bestFit(22, 40);
    mode.GoChalenger = &level.rect();
    mode.TextLevel = &line.get<engine::Text>();
}

void buildSurvivalPanel(const UiBuilder& window, quenvale::ModeGame& mode, float parked) {
    const Color edge = hex("#7a0f1c");
    UiBuilder survival = panel(window, "GoSurvival", parked, kModeSurvivalPanelSprite, kHudSkullSprite,
                               "SURVIVAL", edge);
    // The crown takes x 90 to 138, so the score line starts at 86 + 56 = 142 instead of at the
    // usual left edge.
    decor(survival.child("Crown").anchor({0, 0}).pivot({0, 0}).position({kWordsLeft + 4, 10}).size({48, 40}),
          kHudCrownSprite);
    UiBuilder best = lowerLine(survival, kWordsLeft + 56);
    boldText(best, "0", 38, TextAnchor::MiddleCenter, hex("#ffe36b"), edge).bestFit(20, 38);
    // Starts inactive; its rect and score text are stored all the same, so ModeGame can reach
    // them.
    survival.active(false);
    mode.GoSurvival = &survival.rect();
    mode.TextHighScore = &best.get<engine::Text>();
}

// Builds the survival panel for the locked state. It shares its parked place with the open one, so
// only one of the two should be active at a time.
void buildLockedPanel(const UiBuilder& window, quenvale::ModeGame& mode, float parked) {
    const Color edge = hex("#2e3342");
    UiBuilder locked = panel(window, "GoSurvivalDisable", parked, kModeLockedPanelSprite, kModeLockIconSprite,
                             "SURVIVAL", edge);
    UiBuilder line = lowerLine(locked, kWordsLeft);
    // The level is fixed text, and ModeGame gets no pointer to this line, unlike the level and
    // score texts.
    boldText(line, "UNLOCKS AT LV 10", 24, TextAnchor::MiddleCenter, hex("#e8ecf6"), edge).bestFit(14, 24);
    locked.active(false);
    mode.GoSurvivalDisable = &locked.rect();
}

engine::UiImage& arrow(const UiBuilder& root, const char* name, float x, const std::string& sprite) {
    UiBuilder made = root.child(name).anchor({0.5f, 0.5f}).position({x, 0}).size(kArrowSize);
    decor(made, sprite);
    return made.get<engine::UiImage>();
}

}  // namespace

// Puts the switch together under the parent and gives the menu its ModeGame. The order matters:
// the component has to exist before the panels and arrows store themselves in it, and the frame is
// added before the window so that it lies behind the panels.
void buildModeSwitch(const UiBuilder& parent, quenvale::MenuUI& menu) {
    // The whole switch takes the press, arrows included, so a near miss does not start a run.
    UiBuilder root = parent.child("ModeGame").anchor({0.5f, 1}).position({0, kSwitchY}).size(kSwitchSize)
                         .image(nullptr, Color::white().withAlpha(0.0f)).button()
                         .with<quenvale::AdditionButton>(quenvale::EFFECT_TYPE::NORMAL);
    auto& mode = root.object().addComponent<quenvale::ModeGame>();
    mode.Button = &root.get<engine::Button>();

    // The frame is larger than the window by its rim and shadow room on each side, so its opening
    // matches the area the mask leaves visible.
    const float room = kModeWindowShadowRoom + kWindowRim;
    root.child("Frame").anchor({0.5f, 0.5f}).size({kWindowSize.x + 2 * room, kWindowSize.y + 2 * room})
        .image(kit::paint::sprite(kModeWindowSprite)).sliced().raycastTarget(false);
    // Clips to 300 by 92. A panel centred at 300 spans 150 to 450, while the window ends at 150,
    // so no part of a parked panel shows.
    UiBuilder window = root.child("RectMask").anchor({0.5f, 0.5f}).size(kWindowSize).with<engine::RectMask2D>();
    mode.RectMask = &window.rect();
    // The level panel shows; the survival panels wait beyond the window's right edge.
    const float parked = kWindowSize.x;
    buildLevelPanel(window, mode);
    buildSurvivalPanel(window, mode, parked);
    buildLockedPanel(window, mode, parked);

    mode.PreMode = &arrow(root, "PreMode", -kArrowX, kModeArrowLeftSprite);
    mode.NextMode = &arrow(root, "NextMode", kArrowX, kModeArrowRightSprite);
    menu.ModeGame = &mode;
    root.active(false);
}

}  // namespace content::ui
