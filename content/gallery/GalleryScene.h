#pragma once
#include <string>

namespace content::gallery {

inline const std::string kGalleryScene = "gallery";

/// The engine's UI gallery (not part of the game): every widget, a skeleton playing an
/// animation, and buttons that play synthesized sounds.
void registerGalleryScene();

}  // namespace content::gallery
