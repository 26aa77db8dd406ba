#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ui/Popup.h"

namespace engine {
class Text;
}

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
    /// Shows text that needs longer than a glance: it stays still for holdTime seconds.
    void Show(const std::string& text, float holdTime);
    void OnShowComplete() override;

protected:
    bool ShowsBanner() const override { return false; }

private:
    engine::Routine _hide();

    float _holdTime = HOLD_TIME;
};

}  // namespace quenvale
