#pragma once
#include <cstdint>

#include "game/app/GameStartup.h"
#include "main/CommandLine.h"

namespace quenvale {

/// The run the command line asks for, seeded with `seed`: a window with sound, or headless with
/// the recording audio and an offscreen surface when a screenshot is wanted; the store and the
/// analytics in the data dir; generated assets cached in the user's cache folder (see
/// AssetCache::defaultFolder); the local clock from --now, moving with game time.
GameStartupConfig startupFor(const cli::Options& options, std::uint64_t seed);

}  // namespace quenvale
