/*
 * Shows the daily missions and pays for them and for two milestone bonuses. Show derives the
 * rewards and fills the rows and bonuses from the save record. A click passes two gates: the
 * button must be lit, and the record must still agree, otherwise the display is refreshed and
 * nothing is paid. Payment then sets the collected flag, credits the coins, requests a save and
 * hides the button before the decorative burst starts. The rows, the counters and the collected
 * flags share one index, so their order must match.
 */
#include "game/ui/DialogDailyMission.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/app/GameController.h"
#include "game/common/NumberCast.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AnalyticsItemIds.h"
#include "game/services/AudioController.h"
#include "game/ui/FormatUtil.h"
#include "game/ui/MenuUI.h"

namespace quenvale {
namespace {

constexpr engine::Color kGreyed{0.5f, 0.5f, 0.5f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// These alphas are also state: IsLit treats a button as usable only at kLit, so kLocked must stay
// below it.
constexpr float kLocked = 0.6f;
constexpr float kLit = 1.0f;

constexpr int kBurstCoins = 10;
constexpr float kBurstCoinScale = 0.85f;

DataGame& Data() { return Preference::Instance().DataGame; }

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->setActive(active);
}

/// The group that says whether a button can be used; made if the layout left it out.
engine::CanvasGroup& GroupOf(engine::Button& button) {
    if (auto* group = button.gameObject().getComponent<engine::CanvasGroup>()) return *group;
    return button.gameObject().addComponent<engine::CanvasGroup>();
}

/// Lit (alpha 1, white) when it can be used, else greyed (alpha 0.6).
void Light(engine::Button* button, bool lit) {
    if (!button) return;
    GroupOf(*button).alpha = lit ? kLit : kLocked;
    if (auto* image = button->gameObject().getComponent<engine::UiImage>()) image->color = lit ? kWhite : kGreyed;
}

// A button without a CanvasGroup counts as not lit, so it cannot be collected until Light has run
// on it.
bool IsLit(const engine::Button* button) {
    if (!button) return false;
    const auto* group = button->gameObject().getComponent<engine::CanvasGroup>();
    return group && group->alpha >= kLit;
}

void SetLabel(engine::Button* button, const std::string& label) {
    if (!button) return;
    if (auto* text = button->gameObject().getComponentInChildren<engine::Text>(true)) text->text = label;
}

/// A multiple of a reward, stopping at the largest amount rather than overflowing.
std::int32_t Times(std::int32_t reward, std::int32_t factor) {
    // Multiplied in 64 bits: a reward of 1,000,000,000 times 4 would overflow 32 bits, and instead
    // stops at 2,147,483,647.
    const std::int64_t product = static_cast<std::int64_t>(reward) * factor;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(product, 0, std::numeric_limits<std::int32_t>::max()));
}

/// Credits coins, the balance stopping at the largest amount.
void Credit(std::int32_t amount) {
    DataGame& data = Data();
    data.Coin = addSaturating(data.Coin, amount);
}

std::int32_t MissionCounter(const DataGame& data, std::size_t row) {
    // The position here is the row number in the dialog and the index into DoneMi. Reordering one
    // without the others would pay for the wrong mission.
    const std::array<std::int32_t, DataGame::MISSION_COUNT> counters{data.NumBallShoot, data.NumUpgradeSpeed,
                                                                     data.NumPlay, data.NumBossKill};
    return row < counters.size() ? counters[row] : 0;
}

// A row beyond the stored flags reads as not collected; CollectMission refuses such a row before
// it writes.
bool Collected(const DataGame& data, std::size_t row) { return row < data.DoneMi.size() && data.DoneMi[row]; }

int CollectedCount(const DataGame& data) {
    return static_cast<int>(std::count(data.DoneMi.begin(), data.DoneMi.end(), true));
}

MenuUI* Menu() {
    PlayController* play = PlayController::Current();
    return play ? play->MenuUI.get() : nullptr;
}

}  // namespace

void MissionItem::SetValue(std::int32_t value, bool isDone) {
    SetActive(GoDone.get(), false);
    engine::Button* button = ButtonCollect.get();
    if (button) button->gameObject().setActive(!isDone);
    // A NeedValue of 0 is complete from the start.
    const bool complete = value >= NeedValue;
    if (engine::Slider* slider = Slider.get()) slider->gameObject().setActive(!complete);
    SetActive(Complete.get(), complete);
    // This also sets what IsCollectable reads later, so a row cannot be collected before SetValue
    // has lit its button.
    Light(button, complete);
    // A complete row has its slider hidden, so its text and bar are not updated.
    if (complete) return;
    if (engine::Text* text = TextValue.get()) text->text = std::to_string(value) + "/" + std::to_string(NeedValue);
    // With 3 of 10 done the bar stands at 0.3; the test keeps a NeedValue of 0 out of the
    // division.
    if (engine::Slider* slider = Slider.get())
        slider->setValueWithoutNotify(NeedValue > 0 ? static_cast<float>(value) / static_cast<float>(NeedValue) : 0.0f);
}

bool MissionItem::IsCollectable() const {
    const engine::Button* button = ButtonCollect.get();
    // PayOut hides the button without dimming it, so being active has to be tested as well as
    // being lit.
    return button && button->gameObject().activeSelf() && IsLit(button);
}

void DialogDailyMission::Start() {
    Popup::Start();
    engine::Ref<DialogDailyMission> self(this);
    // Skips buttons the layout left out, and holds the dialog through a Ref so that a click after
    // its destruction does nothing.
    const auto wire = [self](engine::Button* button, auto action) {
        if (!button) return;
        button->onClick.addListener([self, action] {
            if (DialogDailyMission* dialog = self.get()) action(*dialog);
        });
    };
    wire(ButtonClose.get(), [](DialogDailyMission& dialog) { dialog.Hide(); });
    // `row` is captured by value, so each button keeps its own mission index after the loop has
    // moved on.
    for (std::size_t row = 0; row < MissionItems.size(); ++row)
        if (MissionItem* item = MissionItems[row].get())
            wire(item->ButtonCollect.get(), [row](DialogDailyMission& dialog) { dialog.CollectMission(row); });
    // The number passed is how many missions must be collected, not a position.
    wire(Button2.get(), [](DialogDailyMission& dialog) { dialog.CollectMilestone(2); });
    wire(Button4.get(), [](DialogDailyMission& dialog) { dialog.CollectMilestone(4); });
}

void DialogDailyMission::Show() {
    Popup::Show();
    // A whole multiple of 10 below the power upgrade's price.
    _reward = truncateToInt32(Data().CoinUpgradePower) / 10 * 10;
    // A power of 1234.7 gives 1234, then 123, then 1230, with bonuses of 2460 and 4920. Below 10
    // the reward is 0, and a negative power is raised to 0 here.
    _reward = std::max(_reward, 0);
    _reward2Day = Times(_reward, 2);
    _reward4Day = Times(_reward, 4);
    ShowProgress();
    for (const engine::Ref<MissionItem>& item : MissionItems)
        if (MissionItem* row = item.get()) SetLabel(row->ButtonCollect.get(), FormatUtil::FormatMoney(_reward));
    SetLabel(Button2.get(), FormatUtil::FormatMoney(_reward2Day));
    SetLabel(Button4.get(), FormatUtil::FormatMoney(_reward4Day));
}

void DialogDailyMission::ShowProgress() {
    const DataGame& data = Data();
    for (std::size_t row = 0; row < MissionItems.size(); ++row)
        if (MissionItem* item = MissionItems[row].get()) item->SetValue(MissionCounter(data, row), Collected(data, row));
    CheckDone();
}

void DialogDailyMission::CheckDone() {
    const DataGame& data = Data();
    const int collected = CollectedCount(data);
    Light(Button2.get(), collected >= 2);
    Light(Button4.get(), collected >= 4);
    // With three missions collected, steps 0, 1 and 2 take ColorGreen and the rest ColorBlack.
    for (std::size_t step = 0; step < ImageStep.size(); ++step)
        if (engine::UiImage* image = ImageStep[step].get())
            image->color = static_cast<int>(step) < collected ? ColorGreen : ColorBlack;
    // Lighting and visibility are separate: a bonus not yet earned stays visible but greyed, and
    // one already taken disappears.
    if (engine::Button* button = Button2.get()) button->gameObject().setActive(!data.DoneMi2);
    if (engine::Button* button = Button4.get()) button->gameObject().setActive(!data.DoneMi4);
}

void DialogDailyMission::CollectMission(std::size_t row) {
    MissionItem* item = row < MissionItems.size() ? MissionItems[row].get() : nullptr;
    // This gate reflects the row as it was last drawn; the next one asks the record.
    if (!item || !item->IsCollectable()) return;
    DataGame& data = Data();
    // The lit button may be from before a daily reset that happened while the dialog was open.
    if (row >= data.DoneMi.size() || data.DoneMi[row] || MissionCounter(data, row) < item->NeedValue) {
        ShowProgress();
        return;
    }
    // Marked before paying, so the save requested in PayOut covers the flag and the coins
    // together, and a repeated click finds the mission already collected.
    data.DoneMi[row] = true;
    PayOut(_reward, item->ButtonCollect.get());
    // Counts the flag just set, so collecting the second or fourth mission lights its bonus at
    // once.
    CheckDone();
    if (MenuUI* menu = Menu()) menu->UpdateMission();
}

void DialogDailyMission::CollectMilestone(int collected) {
    engine::Button* button = collected >= 4 ? Button4.get() : Button2.get();
    if (!IsLit(button)) return;
    DataGame& data = Data();
    // A reference into the record, so setting `taken` below changes the stored flag itself.
    bool& taken = collected >= 4 ? data.DoneMi4 : data.DoneMi2;
    // PayOut leaves the hidden button's alpha at lit, so this flag is what refuses a second
    // payment. The count covers missions reset since the button was lit.
    if (taken || CollectedCount(data) < collected) {
        ShowProgress();
        return;
    }
    taken = true;
    PayOut(collected >= 4 ? _reward4Day : _reward2Day, button);
    if (MenuUI* menu = Menu()) menu->UpdateMission();
}

void DialogDailyMission::PayOut(std::int32_t amount, engine::Button* button) {
    // The coins are credited before any animation, so closing the dialog during the burst loses
    // nothing.
    Credit(amount);
    if (auto* analytics = GameController::AnalyticsController.get())
        analytics->CacheResourceSource(SourceMainMenuItemId::ItemType, SourceMainMenuItemId::DailyMission, amount);
    Preference::Instance().SaveSoon();
    if (!button) return;
    // Hidden first, but still there to give the burst its starting position.
    button->gameObject().setActive(false);
    StartCoinEffect(button->transform().position());
}

void DialogDailyMission::StartCoinEffect(engine::Vec2 position) {
    if (MenuUI* menu = Menu()) menu->UpgradePrice();
    if (auto* audio = GameController::AudioController.get()) audio->PlayOneShot(DATA_RESOURCES::AUDIO::COIN_FLY);
    // Without pictures the sound still plays and only the burst is left out.
    if (SpriteCoins.empty()) return;
    for (int i = 0; i < kBurstCoins; ++i) {
        const auto& picture =
            SpriteCoins[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(SpriteCoins.size())))];
        engine::UiImage& coin = CreateImage(picture, transform());
        // Keeps the flying coins from catching clicks meant for the buttons beneath them.
        coin.raycastTarget = false;
        coin.transform().setPosition(position);
        coin.transform().setLocalScale({kBurstCoinScale, kBurstCoinScale});
        engine::RectTransform& rect = engine::RectTransform::of(coin.gameObject());
        const float t = engine::Random::range(0.4f, 0.6f);
        // The target is relative to where the coin starts: up to 50 units to either side, and from
        // -20 to 150 vertically, so most coins go towards positive y.
        const engine::Vec2 target = rect.anchoredPosition() + engine::Vec2{static_cast<float>(engine::Random::range(-50, 50)),
                                                                           static_cast<float>(engine::Random::range(-20, 150))};
        const float spin = static_cast<float>(engine::Random::range(0, 360));
        // The completion tests this Ref because the coin may already have been destroyed by then.
        engine::Ref<engine::UiImage> flying(&coin);
        // The tweens use the coin by bare reference, so each is tied to a target on it and ends
        // with that target.
        const auto fade = [&coin](float alpha, float duration) {
            return engine::tween::to([&coin] { return coin.color.a; }, [&coin](float a) { coin.color.a = a; }, alpha,
                                     duration, &coin);
        };
        // Flight, spin and a fade to 0.3 run together for t, then come a pause of two thirds of t
        // and a final 0.2 s fade. With t at 0.6 that is 0.6 + 0.4 + 0.2 = 1.2 s, after which the
        // coin is destroyed.
        engine::tween::sequence()
            .append(engine::tween::localRotate(coin.transform(), spin, t).ease(engine::Ease::Linear))
            .join(engine::tween::to([&rect] { return rect.anchoredPosition(); },
                                    [&rect](engine::Vec2 at) { rect.setAnchoredPosition(at); }, target, t, &rect)
                      .ease(engine::Ease::Linear))
            .join(fade(0.3f, t).ease(engine::Ease::Linear))
            .appendInterval(2.0f * t / 3.0f)
            .append(fade(0.0f, 0.2f).ease(engine::Ease::Linear))
            .onComplete([flying] {
                if (engine::UiImage* landed = flying.get()) engine::destroy(landed->gameObject());
            })
            .target(&coin);
    }
}

}  // namespace quenvale
