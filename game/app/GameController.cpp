/*
 * Sets up the root object and saves the game at the application's turning points. Awake publishes
 * the managers in static references, through which other components such as the stage controllers
 * and BombBoss reach them; code that runs earlier finds them empty. The pause and quit handlers
 * both write through the one Preference instance.
 */
#include "game/app/GameController.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Display.h"
#include "engine/platform/LocalClock.h"
#include "engine/render/Screen.h"
#include "game/ads/AdsController.h"
#include "game/app/ScreenManager.h"
#include "game/common/GameLinks.h"
#include "game/save/Preference.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AudioController.h"
#include "game/ui/DialogManager.h"

namespace quenvale {

std::string GameController::LinkGame() { return GameLinks::StorePagePrefix + GameLinks::PackageId; }

std::string GameController::LinkStore() { return GameLinks::DeveloperPage; }

void GameController::Awake() {
    engine::Time::setTargetFrameRate(60);
    // Design height over real height: a screen 2560 pixels high gives 1280 / 2560 = 0.5.
    CanvasScale = SCREEN_GRAPHIC_HEIGHT / static_cast<float>(engine::Screen::height());
    engine::GameObject& root = gameObject();
    ScreenManager = root.getComponentInChildren<quenvale::ScreenManager>(true);
    AudioController = root.getComponentInChildren<quenvale::AudioController>(true);
    AnalyticsController = root.getComponentInChildren<quenvale::AnalyticsController>(true);
    DialogManager = root.getComponentInChildren<quenvale::DialogManager>(true);
    AdsController = root.getComponentInChildren<quenvale::AdsController>(true);
}

void GameController::Start() {
    engine::keepScreenAwake(true);
    engine::Engine::current().keepAcrossSceneLoads(gameObject());
}

void GameController::OnApplicationPause(bool pause) {
    // Only going into pause sets the time. On resume the earlier stamp stays, so it still tells
    // when the player left, though the data is saved in both cases.
    if (pause) Preference::Instance().DataGame.LastOnlineTime = engine::LocalClock::now();
    Preference::Instance().SaveData();
}

void GameController::OnApplicationQuit() {
    Preference::Instance().DataGame.LastOnlineTime = engine::LocalClock::now();
    Preference::Instance().SaveData();
}

}  // namespace quenvale
