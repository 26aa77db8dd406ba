#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Template;
}

namespace quenvale {

class DialogAdDailyReward;
class DialogDailyMission;
class DialogDailyReward;
class DialogGameOver;
class DialogIdleEarn;
class DialogLevelClear;
class DialogRateUs;
class DialogSecondChance;
class DialogSetting;
class DialogShopCanon;
class Popup;
class Toast;

/// Owns one instance of every dialog, made from its template on first request, and counts the
/// open ones. Lives under the root, so the dialogs survive stage changes.
/// A property whose template is not set logs that and returns null.
class DialogManager : public engine::Behaviour {
public:
    static constexpr const char* _SCRIPT_NAME = "[DialogManager] --> ";

    /// Every dialog made so far, in the order made.
    std::vector<engine::Ref<Popup>> ListDialogs;

    // Templates, set by the scene.
    const engine::Template* ToastPrefabs = nullptr;
    const engine::Template* LevelClearPrefabs = nullptr;
    const engine::Template* SecondChancePrefab = nullptr;
    const engine::Template* GameOverPrefab = nullptr;
    const engine::Template* ShopCanonPrefab = nullptr;
    const engine::Template* OfflineEarnPrefab = nullptr;
    const engine::Template* DailyReward = nullptr;
    const engine::Template* SettingPrefab = nullptr;
    const engine::Template* RateUsPrefab = nullptr;
    const engine::Template* DailyMission = nullptr;
    const engine::Template* AdDailyReward = nullptr;

    quenvale::Toast* Toast();
    quenvale::DialogLevelClear* DialogLevelClear();
    quenvale::DialogSecondChance* DialogSecondChance();
    quenvale::DialogGameOver* DialogGameOver();
    quenvale::DialogShopCanon* DialogShopCanon();
    quenvale::DialogIdleEarn* DialogIdleEarn();
    quenvale::DialogDailyReward* DialogDailyReward();
    quenvale::DialogSetting* DialogSetting();
    quenvale::DialogRateUs* DialogRateUs();
    quenvale::DialogDailyMission* DialogDailyMission();
    quenvale::DialogAdDailyReward* DialogAdDailyReward();

    /// Makes the four dialogs that own a rewarded video, so their videos start loading at once.
    void Start() override;
    /// Gives Esc and a controller's B the top-most open dialog's own way out.
    void Awake() override;

    /// The open dialog drawn over the others (the last shown), not counting one closing or a
    /// toast; null when none is open.
    Popup* TopDialog() const;

    void HideAllDialog();
    /// Dialogs whose object is active; one sliding out still counts.
    int GetNumberActiveDialog() const;

private:
    template <class T>
    T* dialog(const char* property, const engine::Template* prefab, engine::Ref<T>& instance);
    Popup* createDialog(const engine::Template& prefab);

    engine::Ref<quenvale::Toast> _toast;
    engine::Ref<quenvale::DialogLevelClear> _levelClearPrefabs;
    engine::Ref<quenvale::DialogSecondChance> _dialogSecondChance;
    engine::Ref<quenvale::DialogGameOver> _dialogGameOver;
    engine::Ref<quenvale::DialogShopCanon> _dialogShopCanon;
    engine::Ref<quenvale::DialogIdleEarn> _dialogIdleEarn;
    engine::Ref<quenvale::DialogDailyReward> _dialogDailyReward;
    engine::Ref<quenvale::DialogSetting> _dialogSetting;
    engine::Ref<quenvale::DialogRateUs> _dialogRateUs;
    engine::Ref<quenvale::DialogDailyMission> _dialogDailyMission;
    engine::Ref<quenvale::DialogAdDailyReward> _dialogAdDailyReward;
};

}  // namespace quenvale
