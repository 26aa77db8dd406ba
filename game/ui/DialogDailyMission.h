#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ui/Popup.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
class UiImage;
struct Sprite;
}  // namespace engine

namespace quenvale {

/// One row of the daily missions: progress, the complete mark, and the collect button.
class MissionItem : public engine::Behaviour {
public:
    engine::Ref<engine::Button> ButtonCollect;
    engine::Ref<engine::Text> TextValue;
    engine::Ref<engine::Slider> Slider;
    engine::Ref<engine::GameObject> Complete;
    engine::Ref<engine::GameObject> GoDone;
    std::int32_t NeedValue = 0;

    /// Shows the progress towards NeedValue; a collected mission keeps no button.
    void SetValue(std::int32_t value, bool isDone);
    /// The collect button is lit: the mission was complete when last shown.
    bool IsCollectable() const;
};

/// Four missions counted through the day, each collected once for coins, and two milestone bonuses after two
/// and after all four are collected.
class DialogDailyMission : public Popup {
public:
    static constexpr const char* _SCRIPT_NAME = "[DialogDailyMission] --> ";

    std::vector<engine::Ref<quenvale::MissionItem>> MissionItems;
    std::vector<engine::Ref<engine::UiImage>> ImageStep;
    engine::Ref<engine::Button> Button2;
    engine::Ref<engine::Button> Button4;
    engine::Color ColorBlack = engine::Color::black();
    engine::Color ColorGreen = engine::Color::white();
    engine::Ref<engine::Button> ButtonClose;
    std::vector<std::shared_ptr<const engine::Sprite>> SpriteCoins;

    void Start() override;
    void Show() override;
    /// Refreshes the milestone part: the steps reached and which bonuses can be taken.
    void CheckDone();
    /// Ten coins bursting from a world position; decoration only, the coins are already paid.
    void StartCoinEffect(engine::Vec2 position);
    /// A click on row `row`'s collect button; ignored unless the mission is complete and not yet paid.
    void CollectMission(std::size_t row);
    /// A click on Button2 (`collected` 2) or Button4 (4); ignored unless that bonus is available.
    void CollectMilestone(int collected);

protected:
    std::int32_t _reward2Day = 0;
    std::int32_t _reward4Day = 0;
    std::int32_t _reward = 0;

private:
    /// Every row and the milestone part from the record as it is now.
    void ShowProgress();
    /// Pays `amount` and bursts coins from `button`, which is hidden.
    void PayOut(std::int32_t amount, engine::Button* button);
};

}  // namespace quenvale
