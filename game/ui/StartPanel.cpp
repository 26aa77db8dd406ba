#include "game/ui/StartPanel.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/save/Preference.h"

namespace quenvale {

void StartPanel::Open() {
    if (auto* text = TextLevel.get())
        text->text = "LEVEL " + std::to_string(static_cast<long long>(Preference::Instance().DataGame.CurrentLevel) + 1);
    GameState::Open();
}

}  // namespace quenvale
