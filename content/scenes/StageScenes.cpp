/*
 * Registers the scene builders by name and supplies two building steps for them: one makes a
 * camera, the other hangs the manager objects under a root. registerStageScenes only hands the
 * builder functions over and calls none of them itself. addManagers looks the dialog templates up
 * as it runs, so they must be registered before it.
 */
#include "content/scenes/StageScenes.h"

#include "content/scenes/DialogsScene.h"
#include "content/scenes/StageScenesParts.h"
#include "content/settings/AdSettings.h"
#include "content/ui/DialogLook.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsController.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/common/SceneNames.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AudioController.h"
#include "game/ui/DialogManager.h"

namespace content::scenes {

// The size is half the view's height: 5 gives 10 units, and 10 * 9 / 16 = 5.625 across. Unlike the
// managers, the camera is created without a parent.
engine::GameObject& makeCamera(engine::Color background) {
    auto& o = engine::GameObject::create("Main Camera");
    o.setTag("MainCamera");
    auto& camera = o.addComponent<engine::Camera>();
    camera.orthographicSize = 5.0f;  // 10 units tall: a playfield 5.625 wide on a 9:16 screen
    camera.backgroundColor = background;
    return o;
}

namespace {

/// The canvas every dialog is drawn on, above the menus and the HUD, and its templates: a path
/// with nothing registered yet leaves its template unset.
void addDialogManager(engine::GameObject& root) {
    using Prefab = quenvale::DATA_RESOURCES::PREFAB;
    auto& object = engine::GameObject::create("DialogManager", &root.transform());
    engine::RectTransform::of(object);
    // The rect, canvas and sorting order are in place before DialogManager is added, so code run
    // by that addition already finds them.
    object.addComponent<engine::Canvas>().setSortingOrder(ui::kDialogSortingOrder);
    auto& dialogs = object.addComponent<quenvale::DialogManager>();
    dialogs.ToastPrefabs = engine::Templates::find(Prefab::TOAST);
    dialogs.LevelClearPrefabs = engine::Templates::find(Prefab::DIALOG_LEVEL_CLEAR);
    dialogs.SecondChancePrefab = engine::Templates::find(Prefab::DIALOG_SECOND_CHANCE);
    dialogs.GameOverPrefab = engine::Templates::find(Prefab::DIALOG_GAME_OVER);
    dialogs.ShopCanonPrefab = engine::Templates::find(Prefab::DIALOG_SHOP_CANON);
    dialogs.OfflineEarnPrefab = engine::Templates::find(Prefab::DIALOG_IDLE_EARN);
    dialogs.DailyReward = engine::Templates::find(Prefab::DIALOG_DAILY_REWARD);
    dialogs.SettingPrefab = engine::Templates::find(Prefab::DIALOG_SETTING);
    dialogs.RateUsPrefab = engine::Templates::find(Prefab::DIALOG_RATE_US);
    dialogs.DailyMission = engine::Templates::find(Prefab::DIALOG_DAILY_MISSION);
    dialogs.AdDailyReward = engine::Templates::find(Prefab::DIALOG_AD_DAILY_REWARD);
}

}  // namespace

void addManagers(engine::GameObject& root) {
    addDialogManager(root);
    auto& audio = engine::GameObject::create("AudioController", &root.transform());
    // The source goes on first, so it is already on the object while AudioController is being
    // added.
    audio.addComponent<engine::AudioSource>();
    audio.addComponent<quenvale::AudioController>();
    engine::GameObject::create("AnalyticsController", &root.transform()).addComponent<quenvale::AnalyticsController>();
    auto& ads = engine::GameObject::create("AdsController", &root.transform()).addComponent<quenvale::AdsController>();
    // Set once addComponent has returned, so code run during the addition still sees the
    // component's own default.
    ads.IsTest = settings::kAdsTestMode;
}

// Code that asks for a scene by name should use these same constants, so a renamed scene still
// matches its builder.
void registerStageScenes() {
    engine::SceneRegistry::add(kFirstScene, buildLoadScene);
    engine::SceneRegistry::add(quenvale::SceneNames::MAIN, buildMainScene);
    engine::SceneRegistry::add(quenvale::SceneNames::PLAY, buildPlayScene);
    engine::SceneRegistry::add(kDialogsScene, buildDialogsScene);
}

}  // namespace content::scenes
