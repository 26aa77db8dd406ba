#pragma once

namespace content::sound {

/// Puts a synthesized clip behind every sound path of the game's catalogue: the two music loops
/// and the effects. Effects render on their first load, the loops when their samples are first
/// read (see registerLoop).
void registerGameSounds();

}  // namespace content::sound
