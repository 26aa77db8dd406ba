#pragma once
#include <string>

#include "content/art/Fonts.h"
#include "content/kit/paint/Palette.h"
#include "content/ui/UiInk.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiBuilder.h"

namespace content::ui {

/// The dark ink that edges the play screens' texts.
inline const engine::Color kTextEdgeInk = kUiInk;

/// Bold text with a thick edge, readable over any background; it never takes pointer hits. The
/// edge turns white when the game gives the text a colour too dark for it.
inline engine::UiBuilder& boldText(engine::UiBuilder& b, std::string content, int size,
                                   engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                                   engine::Color ink = engine::Color::white(), engine::Color edge = kTextEdgeInk,
                                   engine::Vec2 edgeOffset = {3.0f, -3.0f}) {
    b.text(std::move(content), art::font(art::kFontBold), size, ink, alignment)
        .overflow(engine::HorizontalWrapMode::Overflow, engine::VerticalWrapMode::Overflow)
        .outline(edge, edgeOffset)
        .raycastTarget(false);
    b.get<engine::Outline>().contrastColor = engine::Color::white();
    return b;
}

}  // namespace content::ui
