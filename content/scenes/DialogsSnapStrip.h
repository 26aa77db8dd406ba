#pragma once

namespace engine {
class UiBuilder;
}
namespace quenvale {
class DialogShowcase;
}

namespace content::scenes {

/// The dialogs scene's snap list: five swipeable cards under the buttons, with a dot and a
/// caption marking the page at rest.
void buildSnapStrip(const engine::UiBuilder& page, quenvale::DialogShowcase& showcase);

}  // namespace content::scenes
