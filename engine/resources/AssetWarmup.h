#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

namespace engine {

/// Makes every registered sound and picture while the game loads, on worker threads, so no
/// frame of play ever waits for a synthesizer or a painter: each asset is loaded once, kept for
/// the run, and its samples or pixels made (or read from the disk cache). Sounds go first, the
/// music loops being the longest work. Destroying it, as the game quits, stops the work at once
/// rather than waiting for a loop to finish rendering. Assets under `leftOut` (path prefixes:
/// the folders of scenes this run does not open) are not made ahead.
class AssetWarmup {
public:
    explicit AssetWarmup(unsigned threads, const std::vector<std::string>& leftOut = {});
    ~AssetWarmup();
    AssetWarmup(const AssetWarmup&) = delete;
    AssetWarmup& operator=(const AssetWarmup&) = delete;

    bool finished() const { return done_.load() == tasks_.size(); }

private:
    struct Task {
        bool sound;
        std::string path;
    };
    void work();
    static void make(const Task& task);

    std::chrono::steady_clock::time_point started_;
    std::vector<Task> tasks_;
    std::atomic<std::size_t> next_{0};
    std::atomic<std::size_t> done_{0};
    std::atomic<bool> stop_{false};
    std::vector<std::thread> workers_;
};

}  // namespace engine
