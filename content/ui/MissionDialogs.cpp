/*
 * Builds the daily missions dialog as a tree of UI objects and connects its parts to the game's
 * DialogDailyMission component. From top to bottom the panel holds a title, a track of four steps,
 * two milestone bonus buttons, one row per mission and a closing line. Each builder creates its
 * objects and stores pointers to them in the dialog or in the row's MissionItem, so those
 * components must exist before the helpers run. The order in which rows and steps are built is
 * also their order in the dialog's lists. Registration adds the template under its prefab name,
 * with buildDailyMission as the function that fills the root object.
 */
#include "content/ui/MissionDialogs.h"

#include <array>

#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Sprites.h"
#include "content/ui/AdDailyRewardDialog.h"
#include "content/ui/BoldText.h"
#include "content/ui/DialogLook.h"
#include "content/ui/DialogSprites.h"
#include "content/ui/MainMenuSprites.h"
#include "content/ui/MissionSprites.h"
#include "content/ui/PlayHud.h"
#include "content/ui/PlayHudSprites.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/ui/DialogDailyMission.h"

namespace content::ui {
namespace {

using engine::Color;
using engine::TextAnchor;
using engine::UiBuilder;
using engine::Vec2;
using kit::paint::hex;

// Positions inside the panel are offsets from its centre, with y growing upwards.
constexpr Vec2 kPanelSize{640, 960};
constexpr Vec2 kRowSize{596, 130};
constexpr float kFirstRowY = 90.0f;
// Rows are 130 high, so a step of 140 leaves gaps of 10. Row centres fall at 90, -50, -190 and
// -330, and the last row ends at -395, above the closing line, whose top is at -414.
constexpr float kRowStep = 140.0f;
constexpr float kButtonX = 196.0f;
constexpr Vec2 kCollectSize{164, 84};
// Centred at x -40, the bar runs from -175 to 95. The collect button starts at 196 - 82 = 114, so
// widening either one by much makes them touch.
constexpr float kBarWidth = 270.0f;
constexpr float kStepsY = 330.0f;
constexpr float kBonusY = 226.0f;

const Color kTitleInk = hex("#24306b");
const Color kStepLocked = hex("#4a5488");
const Color kStepReached = hex("#3cc24a");

struct Mission {
    // The title spells out the goal as plain text and is not derived from target, so the two have
    // to be changed together.
    const char* title;
    // A reference, not a copy: it has to name a string that lives as long as the table, as the
    // namespace-level sprite paths do. A literal here would leave it pointing at a temporary
    // string.
    const std::string& icon;
    std::int32_t target;
};

/// The four missions in row order; each target is the row's NeedValue.
const std::array<Mission, 4>& missions() {
    // A function-level static is built once on the first call, so references into it stay valid
    // for the rest of the run.
    static const std::array<Mission, 4> rows{Mission{"DESTROY 500 BALLS", kMissionBallIconSprite, 500},
                                             Mission{"10 SPEED UPGRADES", kMenuSpeedIconSprite, 10},
                                             Mission{"PLAY 50 GAMES", kMissionPlayIconSprite, 50},
                                             Mission{"DEFEAT A BOSS", kHudSkullSprite, 1}};
    return rows;
}

void picture(UiBuilder b, const std::string& sprite) {
    // Pictures do not catch presses, so one placed on a button leaves the press to the button.
    b.image(kit::paint::sprite(sprite)).preserveAspect().raycastTarget(false);
}

/// A green button with a coin in front of the amount; it carries the group that says whether it
/// can be used. The amount is its first text.
engine::Button& coinButton(const UiBuilder& parent, std::string name, Vec2 at, Vec2 size) {
    UiBuilder button = bigButton(parent, std::move(name), ButtonStyle::Primary, "0", at, size).group();
    // The label is narrowed to make place for the coin: it starts 62 in from the shadow room,
    // while the coin is centred at 36. Its bottom inset also includes the button's lip, which
    // moves its centre up by half the lip, level with the coin.
    if (engine::Transform* label = button.object().transform().find("Text"))
        UiBuilder(label->gameObject()).stretch(kDialogShadowRoom + 62.0f, kDialogShadowRoom + kDialogButtonLip,
                                               kDialogShadowRoom + 14.0f, kDialogShadowRoom);
    picture(button.child("Coin").anchor({0, 0.5f}).position({kDialogShadowRoom + 36.0f, kDialogButtonLip / 2.0f})
                .size({58, 58}),
            kHudCoinSprite);
    return button.get<engine::Button>();
}

/// The HUD's rounded bar, shown only; its count sits on it.
engine::Slider& progressBar(const UiBuilder& row, quenvale::MissionItem& item) {
    UiBuilder bar = row.child("Slider").position({-40, -26}).size({kBarWidth, kHudBarHeight});
    engine::Slider& slider = hudProgressBar(bar, 1.0f);
    UiBuilder count = bar.child("TextValue").stretch(0, 2, 0, 0);
    // Reads item.NeedValue, so the caller has to set that first; a target of 500 gives "0/500".
    boldText(count, "0/" + std::to_string(item.NeedValue), 28).bestFit(18, 28);
    item.TextValue = &count.get<engine::Text>();
    return slider;
}

/// The marks of a complete mission: the word where the bar was, and a tick where the collect
/// button stands until it is used.
engine::GameObject& completeMark(const UiBuilder& row) {
    UiBuilder mark = row.child("Complete").stretch();
    // Has the same place and width as the bar in progressBar, so the word takes exactly the bar's
    // spot.
    UiBuilder word = mark.child("Text").position({-40, -26}).size({kBarWidth, 52});
    boldText(word, "COMPLETE!", 34, TextAnchor::MiddleCenter, hex("#6fe05a"), hex("#1f6e18")).bestFit(22, 34);
    picture(mark.child("Tick").position({kButtonX, 0}).size({88, 88}), kMissionCheckSprite);
    return mark.object();
}

// Builds one row and adds its MissionItem to the dialog. The index picks the mission and the
// height: index 2 gives 90 - 280 = -190. It must be below missions().size(), as the lookup is not
// checked.
void buildRow(const UiBuilder& panel, quenvale::DialogDailyMission& dialog, std::size_t index) {
    const Mission& mission = missions()[index];
    UiBuilder row = panel.child("Mission" + std::to_string(index))
                        .position({0, kFirstRowY - kRowStep * static_cast<float>(index)}).size(kRowSize);
    // The insets are negative so that the card picture grows by its shadow room; the visible card
    // then matches the row's own size and the shadow falls outside it.
    row.child("Card").stretch(-kMissionRowRoom, -kMissionRowRoom, -kMissionRowRoom, -kMissionRowRoom)
        .image(kit::paint::sprite(kMissionRowSprite)).sliced().raycastTarget(false);
    auto& item = row.object().addComponent<quenvale::MissionItem>();
    // Must come before progressBar, which writes the target into the count.
    item.NeedValue = mission.target;
    picture(row.child("Icon").anchor({0, 0.5f}).position({62, 0}).size({88, 88}), mission.icon);
    UiBuilder title = row.child("Title").position({-40, 28}).size({kBarWidth + 20.0f, 48});
    title.text(mission.title, art::font(art::kFontBold), 30, kTitleInk, TextAnchor::MiddleCenter)
        .bestFit(18, 30).raycastTarget(false);
    item.Slider = &progressBar(row, item);
    item.Complete = &completeMark(row);
    // Shares the collect button's place and starts inactive.
    UiBuilder done = row.child("GoDone").position({kButtonX, 0}).size({88, 88}).active(false);
    picture(done, kMissionCheckSprite);
    item.GoDone = &done.object();
    // Added after the tick of completeMark, so that the button lies over the tick while it is
    // shown.
    item.ButtonCollect = &coinButton(row, "ButtonCollect", {kButtonX, 0}, kCollectSize);
    dialog.MissionItems.emplace_back(&item);
}

/// The four steps on their groove, one lit per mission collected.
void buildSteps(const UiBuilder& panel, quenvale::DialogDailyMission& dialog) {
    UiBuilder track = panel.child("Steps").position({0, kStepsY}).size({440, 26});
    track.child("Groove").stretch().image(kit::paint::sprite(kMissionTrackSprite)).sliced().raycastTarget(false);
    for (int i = 0; i < 4; ++i) {
        // The steps sit at x -165, -55, 55 and 165, evenly spread about the middle of the track.
        UiBuilder step = track.child("Step" + std::to_string(i)).position({-165.0f + 110.0f * static_cast<float>(i), 0})
                             .size({66, 66});
        picture(step, kMissionStepSprite);
        // The colour tints the image that picture() has just made, so it has to follow that call.
        step.color(kStepLocked);
        UiBuilder number = step.child("Number").stretch(0, 2, 0, 0);
        boldText(number, std::to_string(i + 1), 32);
        dialog.ImageStep.emplace_back(&step.get<engine::UiImage>());
    }
}

/// A milestone bonus: a chest on its coin button. Nothing stands behind it, as a locked button
/// lets it show through.
engine::Button& bonusButton(const UiBuilder& panel, std::string name, const char* caption, float x) {
    // The chest is centred 6 left of the button's left edge and is 92 wide, so it sticks out by
    // 52. Moving the button right by half of that, 26, keeps button and chest together centred on
    // x.
    engine::Button& button = coinButton(panel, std::move(name), {x + 26.0f, kBonusY}, {196, 84});
    UiBuilder chest = UiBuilder(button.gameObject()).child("Chest").anchor({0, 0.5f}).position({-6, 8}).size({92, 92});
    picture(chest, kMissionChestSprite);
    // The caption is added after the amount, which has to stay the button's first text.
    UiBuilder words = UiBuilder(button.gameObject()).child("Caption").anchor({0.5f, 1}).position({-14, 2}).size({220, 36});
    words.text(caption, art::font(art::kFontBold), 26, kTitleInk, TextAnchor::MiddleCenter).raycastTarget(false);
    return button;
}

void buildDailyMission(engine::GameObject& root) {
    // The component comes first because the frame, steps, bonuses and rows are all given the
    // dialog to fill.
    auto& dialog = root.addComponent<quenvale::DialogDailyMission>();
    UiBuilder panel = dialogFrame(root, dialog, kPanelSize);
    titleRibbon(panel, "DAILY MISSIONS", 560.0f);
    // The locked colour is the same one buildSteps gives the steps, so a step set back to
    // ColorBlack looks as it did when built.
    dialog.ColorBlack = kStepLocked;
    dialog.ColorGreen = kStepReached;
    buildSteps(panel, dialog);
    dialog.Button2 = &bonusButton(panel, "Button2", "2 MISSIONS", -150.0f);
    dialog.Button4 = &bonusButton(panel, "Button4", "ALL 4", 150.0f);
    for (std::size_t i = 0; i < missions().size(); ++i) buildRow(panel, dialog, i);
    bodyText(panel, "TextRenew", "New missions every day!", {0, -436}, {520, 44}, 28);
    dialog.ButtonClose = &closeButton(panel).get<engine::Button>();
    // Escape and the close button share one Button, so both lead to the same action.
    dialog.ButtonEscape = dialog.ButtonClose;
    dialog.SpriteCoins = {kit::paint::sprite(kHudCoinSprite)};
}

}  // namespace

// Registers the mission pictures along with the templates that show them. The speed icon in the
// second row is not among them: it is registered by registerMainMenuSprites.
void registerMissionDialogs() {
    registerMissionSprites();
    engine::Templates::add(quenvale::DATA_RESOURCES::PREFAB::DIALOG_DAILY_MISSION, buildDailyMission);
    registerAdDailyRewardDialog();
}

}  // namespace content::ui
