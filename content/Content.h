#pragma once
#include <string>
#include <vector>

namespace content {

/// Registers everything content provides: fonts, sprites, clips, templates and scenes.
/// Safe to call more than once.
void registerAll();

/// Path prefixes of the assets that only the engine's sample scenes (the demo, the gallery) use.
const std::vector<std::string>& sampleSceneAssetFolders();
/// True for the sample scenes' own names.
bool isSampleScene(const std::string& scene);

}  // namespace content
