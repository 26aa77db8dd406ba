#pragma once

namespace content {

/// Registers everything content provides: fonts, sprites, clips, templates and scenes.
/// Safe to call more than once.
void registerAll();

}  // namespace content
