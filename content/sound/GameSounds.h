#pragma once

namespace content::sound {

/// Puts a synthesized clip behind every sound path of the game's catalogue: the two music loops
/// and the effects. Each renders on its first load.
void registerGameSounds();

}  // namespace content::sound
