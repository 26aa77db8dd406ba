#pragma once
#include "content/kit/paint/PaintKit.h"

namespace content::ui {

/// The navy that edges and shades everything of the game's interface.
inline const engine::Color kUiInk = kit::paint::hex("#1b2350");

/// A soft shadow of `mask` dropped straight down in the interface's ink.
inline void inkShadow(kit::paint::Picture& c, const kit::paint::Mask& mask, float drop, float blur, float alpha) {
    c.dropShadow(mask, {.offset = {0.0f, drop}, .blur = blur, .color = kUiInk.withAlpha(alpha)});
}

}  // namespace content::ui
