#pragma once
#include "engine/core/Object.h"
#include "game/ui/Popup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace quenvale {

class RewardedAdController;

/// Offers, with a five-second countdown, to continue the lost run after a rewarded video.
class DialogSecondChance : public Popup {
public:
    static constexpr const char* _SCRIPT_NAME = "[DialogSecondChance] --> ";

    engine::Ref<RewardedAdController> AdController;
    engine::Ref<engine::Text> TextTime;
    engine::Ref<engine::Button> ButtonSecondChance;

    void Awake() override;
    void Start() override;
    void Show() override;
    void SecondChance();
    void OnEarnedReward();
    void Update() override;

private:
    bool _end = false;
    float _time = 0.0f;
};

}  // namespace quenvale
