/*
 * Builds the idle-earnings and daily-reward dialogs and registers each under its prefab path. Each
 * builder adds the dialog component to the root, passes it to dialogFrame for the common frame,
 * then fills the panel and stores pointers to the parts the dialog drives. The daily reward is
 * made of seven cells from dayCell, which calls coinReward and cannonReward for the contents. Days
 * are counted from 0 in this code, while the cell's Id and its label count from 1.
 */
#include "content/ui/RewardDialogs.h"

#include <string>

#include "content/cannons/CannonSkeletons.h"
#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Sprites.h"
#include "content/ui/BoldText.h"
#include "content/ui/DialogLook.h"
#include "content/ui/PlayHud.h"
#include "content/ui/RewardSprites.h"
#include "engine/core/Template.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AdButton.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/ui/DialogDailyReward.h"
#include "game/ui/DialogIdleEarn.h"

namespace content::ui {
namespace {

using engine::Color;
using engine::TextAnchor;
using engine::UiBuilder;
using engine::Vec2;
using kit::paint::hex;

const Color kLabelInk = hex("#3c4a8a");
const Color kAmountInk = hex("#ffd23c");
const Color kAmountEdge = hex("#8a4a00");
// Partly transparent, so a finished day's reward stays visible beneath the shade.
const Color kDoneShade = hex("#1b2350").withAlpha(0.45f);
/// The coins each calendar day shows on its cell (the dialog pays from its own table).
constexpr int kDayCoins[] = {100, 400, 1000, 1500, 2000, 2500, 3000};

// Three cells at a pitch of 202 span 2 * 202 + 186 = 590, the width of the last cell, so the
// bottom row lines up with the rows above.
constexpr Vec2 kCellSize{186, 214};
constexpr Vec2 kLastCellSize{590, 190};

void buildIdleEarn(engine::GameObject& root) {
    auto& dialog = root.addComponent<quenvale::DialogIdleEarn>();
    UiBuilder panel = dialogFrame(root, dialog, {600, 800});
    titleRibbon(panel, "WELCOME BACK!", 470.0f);
    panel.child("Clock").position({0, 215}).size({170, 170}).image(kit::paint::sprite(kIdleClockSprite))
        .raycastTarget(false);
    bodyText(panel, "TextMessage", "While you were away\nyour cannon earned:", {0, 70}, {520, 110});
    dialog.TextCoin = &coinRow(panel, "Coins", 0, {0, -45}, 320);
    dialog.ButtonX3 = ui::videoButton(panel, "ButtonX3", "x3 COINS", {0, -180}, {400, 124}).Button;
    dialog.ButtonCollect =
        &bigButton(panel, "ButtonCollect", ButtonStyle::Primary, "COLLECT", {0, -320}, {330, 106})
             .get<engine::Button>();
    dialog.ButtonClose = &closeButton(panel).get<engine::Button>();
    // Both fields point at the same button, so either route ends in the same click handling.
    dialog.ButtonEscape = dialog.ButtonClose;
}

/// A few coins fanned out, more for a bigger day.
UiBuilder coinPile(const UiBuilder& cell, int coins, float size, Vec2 at) {
    UiBuilder pile = cell.child("Coins").position(at).size({size * 2.0f, size});
    for (int i = 0; i < coins; ++i) {
        // Centres the fan on the pile: three coins of size 78 sit at about -32.8, 0 and 32.8, and
        // a single coin at 0. Neighbours overlap because the step is only 0.42 of a coin, and odd
        // coins are shifted slightly in y.
        const float offset = (static_cast<float>(i) - static_cast<float>(coins - 1) / 2.0f) * size * 0.42f;
        pile.child("Coin" + std::to_string(i)).position({offset, (i % 2) * size * 0.08f}).size({size, size})
            .image(kit::paint::sprite(kHudCoinSprite)).raycastTarget(false);
    }
    return pile;
}

/// The cell's amount in gold: coins, or a cannon's tries.
void amountText(const UiBuilder& parent, std::string content, Vec2 at, Vec2 size, int fontSize) {
    UiBuilder text = parent.child("TextAmount").position(at).size(size);
    // Long amounts shrink to fit, down to half the size: a 62 may drop to 31.
    boldText(text, std::move(content), fontSize, TextAnchor::MiddleCenter, kAmountInk, kAmountEdge, {3, -4})
        .bestFit(fontSize / 2, fontSize);
}

/// The coin picture and amount of `day`; on the wide last cell they sit side by side.
UiBuilder coinReward(const UiBuilder& cell, int day, bool wide) {
    UiBuilder reward = cell.child("GoCoin").stretch();
    // Days 0 and 1 show one and two coins, later days three; the wide cell ignores this and shows
    // four. `day` also indexes kDayCoins, so it must stay within 0 to 6.
    const int coins = day < 2 ? day + 1 : 3;
    if (wide) {
        coinPile(reward, 4, 96, {150, -10});
        amountText(reward, std::to_string(kDayCoins[day]), {-130, -10}, {240, 80}, 62);
    } else {
        coinPile(reward, coins, 78, {0, 6});
        amountText(reward, std::to_string(kDayCoins[day]), {0, -70}, {170, 56}, 44);
    }
    return reward;
}

/// The cannon of `day` standing in the cell, with the tries it gives.
UiBuilder cannonReward(const UiBuilder& cell, int day, bool wide) {
    UiBuilder reward = cell.child("GoCannon").stretch();
    const float scale = wide ? 118.0f : 78.0f;
    const Vec2 floor = wide ? Vec2{150, -78} : Vec2{0, -44};
    // A rect of zero size, so its position is simply the point where the figure is placed; the
    // drawn size comes from referenceScale.
    UiBuilder figure = reward.child("Figure").position(floor).size({0, 0});
    figure.object().addComponent<engine::SkeletonGraphic>(cannons::cannonSkeleton(day)).referenceScale = scale;
    if (wide)
        amountText(reward, "2 TRIES", {-130, -10}, {240, 80}, 56);
    else
        amountText(reward, "2 TRIES", {0, -70}, {170, 56}, 38);
    return reward;
}

// Builds one calendar cell and fills in its Day component. The children are created from back to
// front: glow, background, label, rewards, then the done shade over everything. Any cell wider
// than kCellSize gets the side-by-side layout.
quenvale::Day& dayCell(const UiBuilder& panel, int day, Vec2 at, Vec2 size) {
    const bool wide = size.x > kCellSize.x;
    UiBuilder cell = panel.child("Day" + std::to_string(day + 1)).position(at).size(size);
    auto& cellDay = cell.object().addComponent<quenvale::Day>();
    cellDay.Id = day + 1;
    const float reach = kDayGlowReach;
    cellDay.Flash = &cell.child("Flash").stretch(-reach, -reach, -reach, -reach)
                         .image(kit::paint::sprite(kDayGlowSprite)).sliced().raycastTarget(false).active(false).object();
    UiBuilder background = cell.child("Background").stretch(-16, -16, -16, -16)
                               .image(kit::paint::sprite(kDayCellSprite)).sliced().raycastTarget(false);
    cellDay.Background = &background.get<engine::UiImage>();
    UiBuilder label = cell.child("TextDay").anchor({0.5f, 1.0f}).position({0, -26}).size({size.x - 20, 44});
    boldText(label, "DAY " + std::to_string(day + 1), 34, TextAnchor::MiddleCenter, Color::white(), kLabelInk, {2, -3});
    // From the first cannon day on, the cell holds both rewards, with the cannon showing and the
    // coins hidden, so the dialog can swap them through the two pointers. Earlier days have coins
    // alone and leave both pointers as Day initialised them.
    if (day >= quenvale::DialogDailyReward::FIRST_CANNON_DAY) {
        cellDay.GoCannon = &cannonReward(cell, day, wide).object();
        cellDay.GoCoin = &coinReward(cell, day, wide).active(false).object();
    } else {
        coinReward(cell, day, wide);
    }
    // Uses the background's sprite and insets, so the shade has exactly the cell's outline. The
    // tick is its child and is shown or hidden along with it.
    UiBuilder done = cell.child("GoDone").stretch(-16, -16, -16, -16).image(kit::paint::sprite(kDayCellSprite), kDoneShade)
                         .sliced().raycastTarget(false);
    done.child("Tick").size({92, 92}).image(kit::paint::sprite(kDayDoneSprite)).raycastTarget(false);
    done.active(false);
    cellDay.GoDone = &done.object();
    return cellDay;
}

void buildDailyReward(engine::GameObject& root) {
    auto& dialog = root.addComponent<quenvale::DialogDailyReward>();
    UiBuilder panel = dialogFrame(root, dialog, {660, 960});
    titleRibbon(panel, "DAILY REWARD");
    dialog.ColorNormal = hex("#bcd3ff");
    dialog.ColorFocus = hex("#ffd54a");
    constexpr float kColumn = 202.0f;
    const Vec2 rows[] = {{0, 280}, {0, 52}};
    for (int day = 0; day < 6; ++day) {
        // The remainder picks the column and the quotient the row: day 4 gives column 1 and row 1,
        // so x = 0 and y = 52.
        const Vec2 at{(static_cast<float>(day % 3) - 1.0f) * kColumn, rows[day / 3].y};
        dialog.Days.emplace_back(&dayCell(panel, day, at, kCellSize));
    }
    // Appended after the loop so that the index in Days stays equal to the day: Days[6] has Id 7.
    dialog.Days.emplace_back(&dayCell(panel, 6, {0, -168}, kLastCellSize));
    dialog.ButtonCollect =
        &bigButton(panel, "ButtonCollect", ButtonStyle::Primary, "COLLECT", {0, -358}, {330, 110})
             .get<engine::Button>();
}

}  // namespace

// The coin piles also draw kHudCoinSprite, which registerPlayHudSprites registers, so the HUD's
// sprites are needed too before these dialogs are built.
void registerRewardDialogs() {
    registerRewardSprites();
    engine::Templates::add(quenvale::DATA_RESOURCES::PREFAB::DIALOG_IDLE_EARN, buildIdleEarn);
    engine::Templates::add(quenvale::DATA_RESOURCES::PREFAB::DIALOG_DAILY_REWARD, buildDailyReward);
}

}  // namespace content::ui
