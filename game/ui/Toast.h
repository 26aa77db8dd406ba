#pragma once
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/ui/Popup.h"

namespace quenvale {

/// A dialog showing one line of text that closes itself half a second after it has slid in.
class Toast : public Popup {
public:
    static constexpr const char* _SCRIPT_NAME = "[Toast] --> ";
    /// How long the line stays still between sliding in and sliding out.
    static constexpr float HOLD_TIME = 0.5f;

    engine::Ref<engine::Text> Text;

    void Show() override;
    virtual void Show(const std::string& text);
    /// Shows text that needs reading, not a glance: wrapped in a larger box higher on the screen,
    /// still for holdTime seconds. The next Show(text) is a one-line toast again.
    void Show(const std::string& text, float holdTime);

    /// The box of text that needs reading: its size and where its centre is anchored.
    static constexpr float NOTICE_WIDTH = 680.0f;
    static constexpr float NOTICE_HEIGHT = 230.0f;
    static constexpr float NOTICE_ANCHOR_Y = 0.57f;
    static constexpr int NOTICE_MIN_FONT = 18;
    static constexpr int NOTICE_MAX_FONT = 30;
    void OnShowComplete() override;

protected:
    bool ShowsBanner() const override { return false; }

private:
    engine::Routine _hide();
    void UseNoticeForm(bool notice);

    struct Form {
        engine::Vec2 anchor;
        engine::Vec2 size;
        engine::HorizontalWrapMode wrap = engine::HorizontalWrapMode::Overflow;
        int minFont = 0;
        int maxFont = 0;
        bool richText = true;
    };
    std::optional<Form> _authored;  // the one-line form, as the template made it

    float _holdTime = HOLD_TIME;
};

}  // namespace quenvale
