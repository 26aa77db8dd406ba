#pragma once
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonBuilder.h"

namespace skeleton_test {

/// A one-colour square sprite, `pixels` wide, one world unit wide.
inline std::shared_ptr<engine::Sprite> square(engine::Color color, int pixels = 8) {
    auto tex = std::make_shared<engine::Texture>(engine::Image(pixels, pixels, engine::Image::toPixel(color)), "square");
    return engine::Sprite::fromTexture(tex, static_cast<float>(pixels));
}

/// A chain root -> arm -> hand and a bone "free" no animation keys, with a slot per bone and:
/// "swing" (arm 0 -> 90 degrees over 1 s, linear), "lift" (arm moves up 1 over 0.5 s),
/// "point" (arm at 45 from 0 on), "blink" (hand hidden from 0.25 s, shown again at 0.75 s).
inline std::shared_ptr<const engine::SkeletonData> armData() {
    engine::SkeletonBuilder b("Arm");
    b.bone("root");
    b.bone("arm", "root", {.x = 1});
    b.bone("hand", "arm", {.x = 1});
    b.bone("free", "root");
    b.slot("Body", "root", square(engine::Color::white()), {.width = 0.5f, .height = 0.5f});
    b.slot("Hand", "hand", square(engine::Color::white()), {.width = 0.2f, .height = 0.2f});
    b.animation("swing").rotate("arm", {{0, 0}, {1, 90}});
    b.animation("lift").translate("arm", {{0, 0, 0}, {0.5f, 0, 1}});
    b.animation("point").rotate("arm", {{0, 45}});
    b.animation("blink").attachment("Hand", {{0.25f, ""}, {0.75f, "Hand"}}).duration(1);
    return b.build();
}

}  // namespace skeleton_test
