/*
 * Draws a seven-day reward calendar and pays the reward of the day it was opened on. Show stores
 * that day and fills the cells, OnShowComplete moves the saved cycle on once the dialog is open,
 * and OnCollect pays from the stored day, so the advance does not change what is paid. Coins go
 * through PayCoins, while cannon tries are added straight to CannonStatuses in the save data.
 */
#include "game/ui/DialogDailyReward.h"

#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/LocalClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/app/GameController.h"
#include "game/save/Preference.h"
#include "game/ui/DialogManager.h"
#include "game/ui/DialogShopCanon.h"
#include "game/ui/CoinPayout.h"

namespace quenvale {
namespace {

DataGame& Data() { return Preference::Instance().DataGame; }

void Log(const std::string& method, const std::string& message) {
    engine::Log::debug(std::string(DialogDailyReward::_SCRIPT_NAME) + method + "(): " + message);
}

CannonStatus* StatusOf(std::int32_t canonId) {
    auto& statuses = Data().CannonStatuses;
    // An id outside the list yields null, which IsOwned reads as not owned and GrantCannonTries
    // stops on.
    if (canonId < 0 || canonId >= static_cast<std::int32_t>(statuses.size())) return nullptr;
    return &statuses[static_cast<std::size_t>(canonId)];
}

bool IsOwned(std::int32_t canonId) {
    const CannonStatus* status = StatusOf(canonId);
    return status && status->IsOpen;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* live = object.get()) live->setActive(shown);
}

}  // namespace

std::int32_t DialogDailyReward::CoinBonus(std::int32_t day) const {
    return day >= 0 && day < DAY_COUNT ? _coinBonus[static_cast<std::size_t>(day)] : 0;
}

std::int32_t DialogDailyReward::CycleDay(std::int32_t cycleCount) {
    const std::int32_t day = cycleCount % DAY_COUNT;
    // A C++ remainder takes the sign of the dividend: -1 % 7 is -1 and is shifted to 6, while 9
    // gives 2 directly.
    return day < 0 ? day + DAY_COUNT : day;
}

bool DialogDailyReward::GivesCannonTries(std::int32_t day) {
    // The day index doubles as the cannon id, so days 3 to 6 ask about cannons 3 to 6.
    return day >= FIRST_CANNON_DAY && day < DAY_COUNT && !IsOwned(day);
}

void DialogDailyReward::Start() {
    Popup::Start();
    engine::Ref<DialogDailyReward> self(this);
    if (engine::Button* button = ButtonCollect.get())
        button->onClick.addListener([self] {
            if (DialogDailyReward* dialog = self.get()) dialog->OnCollect();
        });
}

void DialogDailyReward::Show(std::int32_t day) {
    Popup::Show();
    _currentDay = day;
    _collected = false;
    ShowCells();
    Log("Show", "day " + std::to_string(day + 1));
}

void DialogDailyReward::ShowCells() {
    for (std::size_t index = 0; index < Days.size(); ++index) {
        quenvale::Day* cell = Days[index].get();
        if (!cell) continue;
        const auto day = static_cast<std::int32_t>(index);
        // Cells are reused between showings, so an earlier day's colour and flash are cleared
        // before today's are set below.
        if (engine::UiImage* background = cell->Background.get()) background->color = ColorNormal;
        SetShown(cell->GoDone, day < _currentDay);
        SetShown(cell->Flash, false);
        if (day >= FIRST_CANNON_DAY) {
            SetShown(cell->GoCannon, !IsOwned(day));
            SetShown(cell->GoCoin, IsOwned(day));
        }
        if (day == _currentDay) {
            if (engine::UiImage* background = cell->Background.get()) background->color = ColorFocus;
            SetShown(cell->Flash, true);
        }
    }
}

void DialogDailyReward::OnShowComplete() {
    Popup::OnShowComplete();
    DataGame& data = Data();
    data.DailyRewardLastTime = engine::LocalClock::now();
    // Read into the cycle first, so a damaged count can neither overflow nor stay outside it.
    data.DailyRewardCycleCount = (CycleDay(data.DailyRewardCycleCount) + 1) % DAY_COUNT;
}

void DialogDailyReward::OnCollect() {
    // Closes ahead of the checks, so a press shuts the dialog even when there is nothing left to
    // pay.
    Hide();
    if (_currentDay < 0 || _currentDay >= DAY_COUNT) return;
    if (_collected) return;
    _collected = true;
    // Ownership is read again at the press instead of relying on what ShowCells drew; with cannon
    // 3 owned, day 3 pays 1500 coins.
    if (GivesCannonTries(_currentDay)) {
        GrantCannonTries(_currentDay);
        return;
    }
    PayCoins(CoinBonus(_currentDay), "MainMenu", "DailyReward");
}

void DialogDailyReward::GrantCannonTries(std::int32_t canonId) {
    CannonStatus* status = StatusOf(canonId);
    if (!status) return;
    // Compared before adding, because the sum itself could overflow; a count one below the maximum
    // stops at the maximum.
    status->NumTry = status->NumTry > std::numeric_limits<std::int32_t>::max() - TRIES_PER_DAY
                         ? std::numeric_limits<std::int32_t>::max()
                         : status->NumTry + TRIES_PER_DAY;
    Log("OnCollect", "two more tries of cannon " + std::to_string(canonId));
    DialogManager* dialogs = GameController::DialogManager.get();
    if (DialogShopCanon* shop = dialogs ? dialogs->DialogShopCanon() : nullptr) shop->Show(canonId);
}

}  // namespace quenvale
