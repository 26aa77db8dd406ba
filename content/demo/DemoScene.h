#pragma once
#include <string>

namespace content::demo {

inline const std::string kDemoScene = "demo";

/// The engine's own demo (not part of the game): balls of four sizes bouncing between walls on a
/// ground, a paddle following the pointer, a trigger strip counting contacts and a ray drawn to
/// the first ball above the paddle.
void registerDemoScene();

}  // namespace content::demo
