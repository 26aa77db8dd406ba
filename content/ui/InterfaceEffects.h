#pragma once
#include <string>

#include "engine/ui/UiBuilder.h"

namespace content::ui {

// The decorative effects the interface layouts place: the shine that sweeps a button or a panel
// and the snow that falls over an area.

inline const std::string kShineSprite = "Images/UI/Effects/Shine";
inline const std::string kSnowflakeSprite = "Images/UI/Effects/Snowflake";
inline const std::string kSnowflakeTemplate = "Prefabs/Effects/Snowflake";

/// Where a shine is kept inside its host, inset from the host's rect: rect clipping cannot
/// follow round corners, so the inset keeps the stripe off them.
struct ShineInsets {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

/// A shine sweeping across `host`, whose image sets the sweep distance; drawn over the host's
/// own image and under whatever the host holds already (texts, icons). Returns the clip area.
engine::UiBuilder shine(const engine::UiBuilder& host, ShineInsets insets, float stripeWidth = 70.0f);
/// The same over the host's image `hostImage` (one of its children, say its framed backing).
engine::UiBuilder shine(const engine::UiBuilder& host, engine::UiImage& hostImage, ShineInsets insets,
                        float stripeWidth = 70.0f);

/// Snow falling over the whole of `parent`, behind everything `parent` holds. Returns the snow
/// area (it takes no pointer hits).
engine::UiBuilder snowfall(const engine::UiBuilder& parent);

/// Registers the shine and flake pictures and the flake template.
void registerInterfaceEffects();

}  // namespace content::ui
