/*
 * Makes sounds and sprites ready ahead of use on worker threads. The constructor queues a task per
 * listed path, sounds first, and workers take the next index until the list runs out or the
 * destructor stops and joins them.
 */
#include "main/AssetWarmup.h"

#include <exception>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetWork.h"
#include "engine/resources/Resources.h"

namespace quenvale {

AssetWarmup::AssetWarmup(unsigned threads) {
    for (std::string& path : engine::Resources<engine::AudioClip>::paths()) tasks_.push_back({true, std::move(path)});
    for (std::string& path : engine::Resources<engine::Sprite>::paths()) tasks_.push_back({false, std::move(path)});
    engine::AssetWork::resume();
    for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

AssetWarmup::~AssetWarmup() {
    stop_ = true;
    engine::AssetWork::requestStop();
    for (std::thread& worker : workers_) worker.join();
    engine::AssetWork::resume();
}

void AssetWarmup::make(const Task& task) {
    if (task.sound) {
        if (auto clip = engine::Resources<engine::AudioClip>::loadKept(task.path)) clip->interleaved();
    } else if (auto sprite = engine::Resources<engine::Sprite>::loadKept(task.path); sprite && sprite->texture) {
        sprite->texture->image();
    }
}

void AssetWarmup::work() {
    while (!stop_) {
        const std::size_t i = next_++;
        if (i >= tasks_.size()) return;
        try {
            make(tasks_[i]);
        } catch (const engine::AssetWorkStopped&) {
            // A stopped task ends the worker and is not counted in done_.
            return;
        } catch (const std::exception& e) {
            engine::Log::error("[AssetWarmup] --> work(): cannot make '" + tasks_[i].path + "': " + e.what());
        }
        // Reached after a logged failure too, so a broken asset still counts and the worker goes
        // on with the next task.
        ++done_;
    }
}

}  // namespace quenvale
