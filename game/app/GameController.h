#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace quenvale {

class ScreenManager;
class AudioController;
class AnalyticsController;
class DialogManager;
class AdsController;

/// The root component of the first scene. When created it fixes the frame rate, computes the
/// canvas scale and publishes the manager components below it; it then keeps the root alive
/// across scene loads and saves the game when the application is paused, resumed or quits.
class GameController : public BaseController {
public:
    static constexpr const char* _SCRIPT_NAME = "[GameController] --> ";
    inline static const float SCREEN_GRAPHIC_WIDTH = 720.0f;
    inline static const float SCREEN_GRAPHIC_HEIGHT = 1280.0f;

    // The managers, filled once when the root is created; empty when a manager is missing.
    inline static engine::Ref<quenvale::ScreenManager> ScreenManager;
    inline static engine::Ref<quenvale::AudioController> AudioController;
    inline static engine::Ref<quenvale::AnalyticsController> AnalyticsController;
    inline static engine::Ref<quenvale::DialogManager> DialogManager;
    inline static engine::Ref<quenvale::AdsController> AdsController;

    float CanvasScale = 1.0f;
    float HexaScale = 1.0f;

    /// The same object as BaseController::GameController().
    static quenvale::GameController* Instance() { return BaseController::GameController(); }

    /// The game's page in the app store: the store-page prefix and the package identifier.
    static std::string LinkGame();
    /// The developer's page in the same store.
    static std::string LinkStore();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;
};

}  // namespace quenvale
