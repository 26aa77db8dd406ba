/*
 * Moves a pending save notice from Preference into the dialog manager's toast and times it by the
 * notice's length.
 */
#include "game/ui/SaveNoticeToast.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/app/GameController.h"
#include "game/save/Preference.h"
#include "game/ui/DialogManager.h"
#include "game/ui/Toast.h"

namespace quenvale {

void SaveNoticeToast::ShowPending() {
    if (!Preference::Instance().HasNotice()) return;
    DialogManager* dialogs = GameController::DialogManager.get();
    quenvale::Toast* toast = dialogs ? dialogs->Toast() : nullptr;
    if (!toast) return;  // the notice waits for a screen that can show it
    const std::optional<std::string> notice = Preference::Instance().TakeNotice();
    if (!notice) return;
    engine::Log::info(std::string(_SCRIPT_NAME) + "ShowPending(): " + *notice);
    // The size is in bytes, and the minimum rules up to 66 of them: 50 give 3.0 s and are held for
    // 4.0, while 100 give 6.0 s.
    const float hold = std::max(MIN_HOLD_TIME, HOLD_TIME_PER_CHARACTER * static_cast<float>(notice->size()));
    toast->Show(*notice, hold);
}

}  // namespace quenvale
