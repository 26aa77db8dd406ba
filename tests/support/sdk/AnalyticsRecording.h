#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StartupConfig.h"
#include "engine/platform/LocalClock.h"
#include "sdk/analytics/Analytics.h"
#include "tests/support/engine/EngineTest.h"

namespace analytics_test {

inline constexpr const char* kTime = "2026-12-23T10:15:00";

/// An engine whose local clock stands at kTime, so every event line carries that time.
class StandingClockTest : public testing_support::EngineTest {
protected:
    engine::StartupConfig startupConfig() const override {
        engine::StartupConfig config;
        config.clock = [] { return *engine::parseLocalDateTime(kTime); };
        return config;
    }
};

/// While alive: the analytics SDK writes into a fresh temporary data dir and log lines are
/// captured. Everything is put back on destruction.
class AnalyticsRecording {
public:
    AnalyticsRecording() {
        char pattern[] = "/tmp/quenvale-analytics-XXXXXX";
        const char* made = mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        dataDir = made ? made : "";
        engine::Log::setSink(&capture, this);
        sdk::analytics::Analytics::configure(dataDir);
    }
    ~AnalyticsRecording() {
        sdk::analytics::Analytics::configure({});
        engine::Log::setSink(nullptr, nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    AnalyticsRecording(const AnalyticsRecording&) = delete;
    AnalyticsRecording& operator=(const AnalyticsRecording&) = delete;

    std::filesystem::path file() const { return dataDir / "analytics.jsonl"; }

    /// The whole file, empty when there is none.
    std::string contents() const {
        std::ifstream in(file(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    /// The lines written since the last call, without their newlines.
    std::vector<std::string> newLines() {
        const std::string all = contents();
        std::vector<std::string> lines;
        std::size_t start = consumed_;
        for (std::size_t end; (end = all.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(all.substr(start, end - start));
        consumed_ = start;
        return lines;
    }

    std::vector<std::string> logLines(engine::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& [lineLevel, line] : log)
            if (lineLevel == level) out.push_back(line);
        return out;
    }

    std::filesystem::path dataDir;
    std::vector<std::pair<engine::LogLevel, std::string>> log;

private:
    static void capture(engine::LogLevel level, std::string_view line, void* user) {
        static_cast<AnalyticsRecording*>(user)->log.emplace_back(level, std::string(line));
    }

    std::size_t consumed_ = 0;
};

/// The line the SDK writes for an event of `kind` whose remaining fields are `fields` (already JSON).
inline std::string expectedLine(std::string_view kind, std::string_view fields = "") {
    std::string line = std::string("{\"time\":\"") + kTime + "\",\"kind\":\"" + std::string(kind) + "\"";
    if (!fields.empty()) line += "," + std::string(fields);
    return line + "}";
}

}  // namespace analytics_test
