#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace sdk::analytics {

enum class ProgressionStatus { Complete, Fail };
enum class FlowType { Source, Sink };

/// The game's analytics backend: every event it is given becomes one JSON object a line in
/// <dataDir>/analytics.jsonl, stamped with the local time:
///
///   {"time":"2026-12-23T10:15:00","kind":"progression","status":"fail","name":"Lvl_12","score":340}
///
/// Events are written whether or not initialize() was called; initialize() only records that the
/// game started its analytics. Floats that are NaN or infinite are written as null. A write the
/// disk refuses is logged once as an error (again only after a write has succeeded in between)
/// and the event is dropped; the caller never sees a failure. Main thread only.
class Analytics {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";

    /// Where events go from now on; an empty path stops recording (events are then dropped, with
    /// one warning). The folder is not created here: it is the data dir the game already made.
    static void configure(const std::filesystem::path& dataDir);
    /// <dataDir>/analytics.jsonl, or empty when not configured.
    static const std::filesystem::path& eventFile();

    static void initialize();
    static void addProgressionEvent(ProgressionStatus status, std::string_view progression);
    static void addProgressionEvent(ProgressionStatus status, std::string_view progression, std::int32_t score);
    static void addResourceEvent(FlowType flow, std::string_view currency, float amount, std::string_view itemType,
                                 std::string_view itemId);
    static void addNamedEvent(std::string_view name);
    static void addNamedEvent(std::string_view name, std::string_view param, float value);
};

}  // namespace sdk::analytics
