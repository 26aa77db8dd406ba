#pragma once

namespace quenvale {

/// Tells the player on the start screen what went wrong with their saved game, once: the notice
/// Preference holds is shown in the dialog manager's toast, long enough to be read.
class SaveNoticeToast {
public:
    static constexpr const char* _SCRIPT_NAME = "[SaveNoticeToast] --> ";
    /// Seconds on screen at the least, and per character of the notice.
    static constexpr float MIN_HOLD_TIME = 4.0f;
    static constexpr float HOLD_TIME_PER_CHARACTER = 0.06f;

    /// Shows the pending notice, if any; does nothing without a toast to show it in.
    static void ShowPending();
};

}  // namespace quenvale
