/*
 * Runs a fixed list of loading tasks on worker threads. The constructor fills tasks_ before it
 * starts the threads and nothing changes the list afterwards, so workers read it without a lock
 * and share only atomic counters. The destructor asks for a stop, joins every worker and only then
 * resets the shared stop flag.
 */
#include "engine/resources/AssetWarmup.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "engine/audio/AudioClip.h"
#include "engine/core/FreedMemory.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureUploads.h"
#include "engine/resources/AssetWork.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// A plain prefix test: "a/b" also matches "a/bc/d", so a folder needs its closing slash.
bool under(const std::string& path, const std::vector<std::string>& folders) {
    return std::any_of(folders.begin(), folders.end(), [&](const std::string& f) { return path.starts_with(f); });
}

}  // namespace

AssetWarmup::AssetWarmup(unsigned threads, const std::vector<std::string>& leftOut)
    : started_(std::chrono::steady_clock::now()) {
    for (std::string& path : Resources<AudioClip>::paths())
        if (!under(path, leftOut)) tasks_.push_back({true, std::move(path)});
    for (std::string& path : Resources<Sprite>::paths())
        if (!under(path, leftOut)) tasks_.push_back({false, std::move(path)});
    // Must come before the first thread: a stop still set would end the new workers' tasks.
    AssetWork::resume();
    for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

AssetWarmup::~AssetWarmup() {
    // stop_ ends a worker between tasks; the request below reaches into a long task.
    stop_ = true;
    AssetWork::requestStop();
    const auto asked = std::chrono::steady_clock::now();
    for (std::thread& worker : workers_) worker.join();
    // Only after the joins, or a worker that had not yet polled would miss the stop.
    AssetWork::resume();
    TextureUploads::clear();
    if (!finished()) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
        Log::info("[AssetWarmup] --> ~AssetWarmup(): stopped with " + std::to_string(tasks_.size() - done_.load()) +
                  " of " + std::to_string(tasks_.size()) + " left, " + std::to_string(ms.count()) + " ms after asking");
    }
}

void AssetWarmup::make(const Task& task) {
    if (task.sound) {
        if (auto clip = Resources<AudioClip>::loadKept(task.path)) clip->render();
    } else if (auto sprite = Resources<Sprite>::loadKept(task.path); sprite && sprite->texture) {
        sprite->texture->image();
        TextureUploads::offer(sprite->texture);
    }
}

void AssetWarmup::work() {
    while (!stop_) {
        // Each worker gets an index of its own, in list order.
        const std::size_t i = next_++;
        if (i >= tasks_.size()) return;
        try {
            make(tasks_[i]);
        } catch (const AssetWorkStopped&) {
            // Not counted as done, so the destructor reports the task as left.
            return;
        } catch (const std::exception& e) {
            Log::error("[AssetWarmup] --> work(): cannot make '" + tasks_[i].path + "': " + e.what());
        }
        // A failed task counts too, so finished() can still come true. Only one increment reaches
        // the total, so this block runs once.
        if (++done_ == tasks_.size()) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_);
            Log::info("[AssetWarmup] --> work(): " + std::to_string(tasks_.size()) + " sounds and pictures ready after " +
                              std::to_string(ms.count()) + " ms");
            returnFreedMemory();  // what rendering and reading the cache used for a while
        }
    }
}

}  // namespace engine
