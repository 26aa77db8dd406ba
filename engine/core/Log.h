#pragma once
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

/// The process log: every line goes to the log file (when one is open) and, when
/// echoing is on, to standard error. Tests can capture lines with a sink.
class Log {
public:
    using Sink = void (*)(LogLevel, std::string_view line, void* user);

    static void debug(std::string_view message);
    static void info(std::string_view message);
    static void warning(std::string_view message);
    static void error(std::string_view message);
    static void write(LogLevel level, std::string_view message);

    /// Opens (truncating) the log file of this run; false if it cannot be opened.
    static bool openFile(const std::string& path);
    static void closeFile();
    static void setEcho(bool toStandardError);
    static void setSink(Sink sink, void* user);
};

}  // namespace engine
