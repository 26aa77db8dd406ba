/*
 * Creates the game's dialogs from templates on demand, keeps one live instance of each kind and
 * answers questions about which are open. The typed accessors go through dialog(), which reuses
 * its stored instance or calls createDialog to build a hidden one below the manager. createDialog
 * also enters it in ListDialogs, the shared list that TopDialog, HideAllDialog and
 * GetNumberActiveDialog walk. Awake connects the escape key to the topmost dialog's ButtonEscape.
 */
#include "game/ui/DialogManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "game/ui/DialogAdDailyReward.h"
#include "game/ui/DialogDailyMission.h"
#include "game/ui/DialogDailyReward.h"
#include "game/ui/DialogGameOver.h"
#include "game/ui/DialogIdleEarn.h"
#include "game/ui/DialogLevelClear.h"
#include "game/ui/DialogRateUs.h"
#include "game/ui/DialogSecondChance.h"
#include "game/ui/DialogSetting.h"
#include "game/ui/DialogShopCanon.h"
#include "game/ui/Popup.h"
#include "game/ui/Toast.h"

namespace quenvale {

template <class T>
T* DialogManager::dialog(const char* property, const engine::Template* prefab, engine::Ref<T>& instance) {
    // Tested at each request, so a dialog that has since been destroyed is built anew instead of
    // being returned as a dead pointer.
    if (T* live = instance.get()) return live;
    if (!prefab) {
        engine::Log::warning(std::string(_SCRIPT_NAME) + property + "(): no template set, no dialog made");
        return nullptr;
    }
    Popup* made = createDialog(*prefab);
    // The cast also accepts null, so a failed createDialog, which has logged its own error, passes
    // through without a second message.
    T* typed = dynamic_cast<T*>(made);
    if (made && !typed)
        engine::Log::error(std::string(_SCRIPT_NAME) + property + "(): the template '" + prefab->path() +
                           "' holds another kind of dialog");
    // After a failure the slot stays empty, and the next request tries again.
    instance = typed;
    return typed;
}

quenvale::Toast* DialogManager::Toast() { return dialog("Toast", ToastPrefabs, _toast); }
quenvale::DialogLevelClear* DialogManager::DialogLevelClear() {
    return dialog("DialogLevelClear", LevelClearPrefabs, _levelClearPrefabs);
}
quenvale::DialogSecondChance* DialogManager::DialogSecondChance() {
    return dialog("DialogSecondChance", SecondChancePrefab, _dialogSecondChance);
}
quenvale::DialogGameOver* DialogManager::DialogGameOver() {
    return dialog("DialogGameOver", GameOverPrefab, _dialogGameOver);
}
quenvale::DialogShopCanon* DialogManager::DialogShopCanon() {
    return dialog("DialogShopCanon", ShopCanonPrefab, _dialogShopCanon);
}
quenvale::DialogIdleEarn* DialogManager::DialogIdleEarn() {
    return dialog("DialogIdleEarn", OfflineEarnPrefab, _dialogIdleEarn);
}
quenvale::DialogDailyReward* DialogManager::DialogDailyReward() {
    return dialog("DialogDailyReward", DailyReward, _dialogDailyReward);
}
quenvale::DialogSetting* DialogManager::DialogSetting() {
    return dialog("DialogSetting", SettingPrefab, _dialogSetting);
}
quenvale::DialogRateUs* DialogManager::DialogRateUs() { return dialog("DialogRateUs", RateUsPrefab, _dialogRateUs); }
quenvale::DialogDailyMission* DialogManager::DialogDailyMission() {
    return dialog("DialogDailyMission", DailyMission, _dialogDailyMission);
}
quenvale::DialogAdDailyReward* DialogManager::DialogAdDailyReward() {
    return dialog("DialogAdDailyReward", AdDailyReward, _dialogAdDailyReward);
}

void DialogManager::Awake() {
    engine::Ref<DialogManager> self(this);
    // The function is asked for its target when one is needed, so it follows dialogs opened or
    // closed after Awake; with none open it gives null.
    engine::FocusNavigator::current().setEscapeTarget([self]() -> engine::Selectable* {
        const DialogManager* manager = self.get();
        const Popup* top = manager ? manager->TopDialog() : nullptr;
        return top ? top->ButtonEscape.get() : nullptr;
    });
}

Popup* DialogManager::TopDialog() const {
    Popup* top = nullptr;
    for (const engine::Ref<Popup>& dialog : ListDialogs) {
        Popup* popup = dialog.get();
        // A closing dialog is still active while it slides out; skipping it lets the escape key
        // reach the one underneath.
        if (!popup || !popup->gameObject().activeSelf() || popup->IsClosing()) continue;
        // A toast only tells; it keeps nothing from the player.
        if (dynamic_cast<quenvale::Toast*>(popup)) continue;
        // Dialogs are siblings below the manager; each one shown becomes the last.
        if (!top || popup->transform().siblingIndex() > top->transform().siblingIndex()) top = popup;
    }
    return top;
}

void DialogManager::Start() {
    // These four are built up front and the others at their first request. The results are
    // ignored, as the calls serve only to fill the slots, and a slot already filled is skipped.
    if (!_dialogSecondChance) DialogSecondChance();
    if (!_dialogGameOver) DialogGameOver();
    if (!_dialogIdleEarn) DialogIdleEarn();
    if (!_dialogAdDailyReward) DialogAdDailyReward();
}

Popup* DialogManager::createDialog(const engine::Template& prefab) {
    engine::GameObject& made = prefab.instantiate();
    // Switched off before it joins the manager's children, so a new dialog does not appear until
    // its Show.
    made.setActive(false);
    made.transform().setParent(&transform(), false);
    Popup* popup = made.getComponent<Popup>();
    if (!popup) {
        engine::Log::error(std::string(_SCRIPT_NAME) + "createDialog(): the template '" + prefab.path() +
                           "' has no dialog on its root");
        // Without a Popup nothing could track or hide the object, so it is not left behind below
        // the manager.
        engine::destroy(made);
        return nullptr;
    }
    // The entry outlives a dialog that is destroyed later, which is why readers of the list test
    // the Ref before using it.
    ListDialogs.emplace_back(popup);
    return popup;
}

void DialogManager::HideAllDialog() {
    // A copy: a Hide may finish at once and so must not see the list change under it.
    const std::vector<engine::Ref<Popup>> dialogs = ListDialogs;
    for (const engine::Ref<Popup>& dialog : dialogs)
        if (Popup* popup = dialog.get(); popup && popup->gameObject().activeSelf()) popup->Hide();
}

int DialogManager::GetNumberActiveDialog() const {
    int open = 0;
    // Counts by activity alone, so toasts and dialogs still sliding out are included, unlike in
    // TopDialog; the number can be 1 while TopDialog gives null.
    for (const engine::Ref<Popup>& dialog : ListDialogs)
        if (Popup* popup = dialog.get(); popup && popup->gameObject().activeSelf()) ++open;
    return open;
}

}  // namespace quenvale
