/*
 * Holds one process-wide stop flag that long work polls; relaxed ordering is enough because no
 * other data is handed over through it.
 */
#include "engine/resources/AssetWork.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<bool> stopAsked{false};
}

void AssetWork::requestStop() { stopAsked.store(true, std::memory_order_relaxed); }
void AssetWork::resume() { stopAsked.store(false, std::memory_order_relaxed); }
bool AssetWork::stopRequested() { return stopAsked.load(std::memory_order_relaxed); }

void AssetWork::throwIfStopped() {
    if (stopRequested()) throw AssetWorkStopped();
}

}  // namespace engine
