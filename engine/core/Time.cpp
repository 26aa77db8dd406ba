/*
 * Forwards static calls to the current engine's time state, so the values and the frame rate set
 * here belong to that engine.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::deltaTime() { return Engine::current().time().deltaTime; }
double Time::time() { return Engine::current().time().time; }
std::int64_t Time::frameCount() { return Engine::current().time().frameCount; }
int Time::targetFrameRate() { return Engine::current().time().targetFrameRate; }
void Time::setTargetFrameRate(int fps) { Engine::current().time().targetFrameRate = fps; }

}  // namespace engine
