#include "game/ui/Toast.h"

#include "engine/ui/Text.h"

namespace quenvale {

void Toast::Show() {
    // A toast shown again while the last one waits to leave gets its own full time on screen.
    if (isActiveAndEnabled()) stopAllRoutines();
    Popup::Show();
}

void Toast::Show(const std::string& text) { Show(text, HOLD_TIME); }

void Toast::Show(const std::string& text, float holdTime) {
    Show();
    _holdTime = holdTime;
    if (engine::Text* line = Text.get()) line->text = text;
}

void Toast::OnShowComplete() {
    Popup::OnShowComplete();
    startRoutine(_hide());
}

engine::Routine Toast::_hide() {
    co_await engine::waitSeconds(_holdTime);
    Hide();
}

}  // namespace quenvale
