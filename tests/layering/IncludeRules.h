#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace layering {

/// One quoted include that breaks a rule: the including file and the included path, both
/// relative to the source root, and the rule it breaks.
struct Breach {
    std::string file;
    std::string included;
    std::string rule;
};

/// The include rules of the source tree under `root`:
/// - each layer includes only itself and the layers below it (engine < sdk < game < content <
///   main); tests of a layer, and the test headers they include, reach no higher layer (the
///   game's tests boot the real content), benchmarks no higher than main;
/// - a folder of the game includes only the folders its subsystem builds on, and only the
///   start-up, the ad and the analytics code reach the vendor stand-ins in sdk/;
/// - the toolkits in content/kit build on the engine alone, and the engine's own sample scenes
///   in content use nothing of the game.
std::vector<Breach> breaches(const std::filesystem::path& root);

std::string describe(const std::vector<Breach>& found);

}  // namespace layering
