#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace content::scenes {

void buildLoadScene();
void buildMainScene();
void buildPlayScene();

/// The manager objects that sit under the root beside the stage machine.
void addManagers(engine::GameObject& root);
/// The main camera at the playfield's size, with a background colour.
engine::GameObject& makeCamera(engine::Color background);

}  // namespace content::scenes
