#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Controls.h"

namespace engine {

class RenderContext;
class Selectable;

/// The screen rect of a control, in screen pixels (origin bottom-left).
struct ScreenRect {
    Vec2 min;
    Vec2 max;
    Vec2 centre() const { return (min + max) * 0.5f; }
    float area() const { return (max.x - min.x) * (max.y - min.y); }
};

/// Menus and dialogs without a mouse: one control at a time has the focus, shown by a ring
/// around it, and the keys and game controllers (Controls) move it and press it.
///
/// The controls it can focus are the clickable, interactable selectables a tap at their centre
/// would reach right now: on the screen, not covered (a dialog's backdrop takes the taps behind
/// it, so only the top-most dialog's controls count), inside no faded-out group. Pressing one
/// taps it through the virtual finger, so it acts exactly as under a finger.
///
/// The ring shows once the keys or a controller are used and hides when the mouse is; while
/// it shows, a focus that goes away (its dialog closed) passes to the largest control on
/// screen, the main action as a rule.
class FocusNavigator : public EngineService {
public:
    explicit FocusNavigator(Engine& engine);
    ~FocusNavigator() override;

    static FocusNavigator& current();

    // Selectables register while enabled.
    void add(Selectable& selectable);
    void remove(Selectable& selectable);

    /// The controls the focus can go to now, in reading order (rows top to bottom, then left
    /// to right).
    std::vector<Selectable*> candidates();
    bool focusable(Selectable& selectable);
    Selectable* focused() const { return focused_.get(); }
    /// Also shows the ring.
    void focus(Selectable* selectable);
    bool ringShown() const { return active_ && focused_; }

    /// Which control Esc or B presses now (the open dialog's close, back or continue button),
    /// or null where there is none; set by the game.
    using EscapeTarget = std::function<Selectable*()>;
    void setEscapeTarget(EscapeTarget target) { escapeTarget_ = std::move(target); }

    /// The control's rect on the screen.
    static ScreenRect screenRect(const Selectable& selectable);
    /// The part of it that shows: a plain picture's clear margins left out.
    static ScreenRect visibleRect(const Selectable& selectable);

    /// Ring geometry in reference units: its gap to the control and how far it breathes.
    static constexpr float kRingGap = 5.0f;
    static constexpr float kRingPulse = 3.0f;
    static constexpr int kRingOrder = 1 << 20;  // above every canvas

private:
    void onAction(NavAction action);
    void onDeviceUsed(bool controls);
    /// Moves the focus to the nearest control whose centre lies in `direction`.
    void move(Vec2 direction);
    void step(int by);
    /// The largest control, the nearest the centre of the screen among equals.
    Selectable* mainCandidate();
    void press();
    void pressEscape();
    /// Every frame: a focus that went away passes on while the ring shows.
    void refresh();
    void drawRing(RenderContext& context);

    Engine& engine_;
    Controls& controls_;
    std::vector<Ref<Selectable>> selectables_;
    Ref<Selectable> focused_;
    bool active_ = false;
    EscapeTarget escapeTarget_;
    int overlayId_ = 0;
};

}  // namespace engine
