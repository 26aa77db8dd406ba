/*
 * Sends each log line to up to three places: the open file, standard error and a sink callback.
 * The level helpers all pass through write, which shares one LogState with the setters. Its mutex
 * is held for the whole of each call, so lines from different threads do not mix.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;  // the ad network logs from its own thread
    std::FILE* file = nullptr;
    bool echo = false;
    Log::Sink sink = nullptr;
    void* sinkUser = nullptr;
};

LogState& state() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::debug(std::string_view m) { write(LogLevel::Debug, m); }
void Log::info(std::string_view m) { write(LogLevel::Info, m); }
void Log::warning(std::string_view m) { write(LogLevel::Warning, m); }
void Log::error(std::string_view m) { write(LogLevel::Error, m); }

void Log::write(LogLevel level, std::string_view message) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        // The precision limits the print to the view's length, since a string_view need not end in
        // a null character.
        std::fprintf(s.file, "%s: %.*s\n", levelName(level), static_cast<int>(message.size()), message.data());
        std::fflush(s.file);
    }
    // With echo off and neither file nor sink set, warnings and errors still reach standard error,
    // while debug and info lines are dropped.
    if (s.echo || (!s.file && level >= LogLevel::Warning && !s.sink)) {
        std::fprintf(stderr, "%s: %.*s\n", levelName(level), static_cast<int>(message.size()), message.data());
    }
    // The sink runs with the mutex held, and std::mutex is not recursive, so a sink must not call
    // back into Log.
    if (s.sink) s.sink(level, message, s.sinkUser);
}

bool Log::openFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "w");
    return s.file != nullptr;
}

void Log::closeFile() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::setEcho(bool toStandardError) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = toStandardError;
}

void Log::setSink(Sink sink, void* user) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = sink;
    s.sinkUser = user;
}

}  // namespace engine
