#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

enum class SelectionTransition { None, ColorTint };
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

/// The tints of a colour-tint transition; they multiply into the target graphic's colour.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor = Color::rgb8(245, 245, 245);
    Color pressedColor = Color::rgb8(200, 200, 200);
    Color disabledColor = Color::rgb8(200, 200, 200, 128);
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

/// Base of the controls the pointer works (buttons, toggles, sliders): an interactable flag
/// (also cleared by a non-interactable canvas group above), and a state (normal, highlighted
/// while hovered, pressed while held, disabled) shown by tinting targetGraphic.
/// A non-interactable control still takes pointer hits, so it blocks what lies below it.
class Selectable : public Behaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    Ref<Graphic> targetGraphic;
    SelectionTransition transition = SelectionTransition::ColorTint;
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    /// Its own flag and every canvas group above allow interaction.
    bool isInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    /// Shows the current state on the target graphic.
    void applyState(bool instant);

private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

}  // namespace engine
