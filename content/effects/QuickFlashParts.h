#pragma once
#include <string_view>

#include "engine/core/Transform.h"
#include "game/effects/QuickFlash.h"

namespace content::effects {

/// A flash picture under `parent`, at rest (alpha 0) until its QuickFlash plays.
quenvale::QuickFlash& addQuickFlash(engine::Transform& parent, std::string_view name, const char* art,
                                    int sortingOrder, float seconds);

}  // namespace content::effects
