#pragma once
#include <string>

#include "content/kit/paint/Palette.h"
#include "engine/core/Math.h"
#include "engine/ui/UiBuilder.h"

namespace engine {
class Text;
}
namespace quenvale {
class AdButton;
class Popup;
}  // namespace quenvale

namespace content::ui {

// The shared look of every dialog, one builder per piece, on the 720 x 1280 reference canvas.

inline const engine::Color kDialogBackdropColor = kit::paint::hex("#0a1030").withAlpha(0.72f);
/// Above every menu and HUD canvas.
inline constexpr int kDialogSortingOrder = 100;

enum class ButtonStyle { Primary, Secondary, Video };

/// Makes `root` a dialog's screen-filling root carrying `popup`: a dimmed backdrop that takes
/// every tap behind the dialog, and a panel of `size` in the middle (the part that slides).
/// Returns the panel.
engine::UiBuilder dialogFrame(engine::GameObject& root, quenvale::Popup& popup, engine::Vec2 size,
                              engine::Color backdrop = kDialogBackdropColor);
/// The dimmed full-screen backdrop.
engine::UiBuilder dialogBackdrop(const engine::UiBuilder& root, engine::Color color = kDialogBackdropColor);
/// The framed panel, centred in `parent`.
engine::UiBuilder dialogPanel(const engine::UiBuilder& parent, engine::Vec2 size);
/// The red ribbon across the panel's top edge with the title on it; returns the title text.
engine::Text& titleRibbon(const engine::UiBuilder& panel, std::string title, float width = 520.0f);
/// Dark bold text in the panel's face, wrapped in `size`.
engine::Text& bodyText(const engine::UiBuilder& parent, std::string name, std::string content, engine::Vec2 at,
                       engine::Vec2 size, int fontSize = 38);
/// A big rounded button of visible `size` centred at `at`; returns its builder (the object
/// carries the button and its press feedback, the child "Text" its label). A primary button
/// carries a sweeping shine unless `shining` is false.
engine::UiBuilder bigButton(const engine::UiBuilder& parent, std::string name, ButtonStyle style, std::string label,
                            engine::Vec2 at, engine::Vec2 size = {300.0f, 110.0f}, bool shining = true);
/// A video button: a big button with the video icon and the loading spinner in front of its
/// label, and an AdButton showing its controller's state on them.
quenvale::AdButton& videoButton(const engine::UiBuilder& parent, std::string name, std::string label,
                                engine::Vec2 at, engine::Vec2 size = {360.0f, 120.0f});
/// The round close button on the panel's top-right corner.
engine::UiBuilder closeButton(const engine::UiBuilder& panel);
/// A coin and an amount in a sunken pill centred at `at`; returns the amount text.
engine::Text& coinRow(const engine::UiBuilder& parent, std::string name, int amount, engine::Vec2 at,
                      float width = 280.0f);

/// Registers the pictures the pieces use.
void registerDialogLook();

}  // namespace content::ui
