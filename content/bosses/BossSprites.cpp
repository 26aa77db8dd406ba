/*
 * Names the boss pictures by path and hands them to the paint kit, skipping paths that are already
 * registered.
 */
#include "content/bosses/BossSprites.h"

#include "content/bosses/BossLayout.h"
#include "engine/resources/Resources.h"

namespace content::bosses {

std::string bossSpritePath(std::string_view boss, std::string_view part) {
    return "Images/Bosses/" + std::string(boss) + "/" + std::string(part);
}

void registerBossSprites() {
    detail::registerGloomwingSprites();
    detail::registerCragmawSprites();
    detail::registerBombSprites();
}

namespace detail {

static_assert(px(1.0f) == layout::kPixelsPerUnit);

void registerPart(std::string_view boss, const PartPicture& part) {
    const std::string path = bossSpritePath(boss, part.name);
    if (engine::Resources<engine::Sprite>::has(path)) return;
    const float w = static_cast<float>(part.width), h = static_cast<float>(part.height);
    // The pivot becomes a fraction measured up from the bottom, while pivotPixels counts down from
    // the top, so y is flipped: 150 on a canvas 200 high gives 1 - 0.75 = 0.25.
    const kit::paint::SpriteOptions options{.pivot = {part.pivotPixels.x / w, 1.0f - part.pivotPixels.y / h},
                                            .pixelsPerUnit = layout::kPixelsPerUnit};
    kit::paint::registerSprite(path, part.width, part.height, options, part.draw);
}

}  // namespace detail

}  // namespace content::bosses
