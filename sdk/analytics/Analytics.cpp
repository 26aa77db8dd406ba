/*
 * Builds one JSON line per event and appends it to the configured file. Each public add method
 * chains its fields onto a stamped() line and hands it to record(), the one place that writes and
 * logs. The path and the logging flags live in a single shared Recorder without a lock, so calls
 * must not overlap.
 */
#include "sdk/analytics/Analytics.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/LocalClock.h"
#include "sdk/analytics/AppendLine.h"
#include "sdk/analytics/JsonLine.h"

namespace sdk::analytics {
namespace {

constexpr std::string_view kLogPrefix = "[Analytics] --> ";

struct Recorder {
    std::filesystem::path file;
    bool failing = false;  // the last write failed and was logged
    bool warnedUnconfigured = false;
};

Recorder& recorder() {
    static Recorder state;
    return state;
}

JsonLine stamped(std::string_view kind) {
    JsonLine line;
    line.field("time", engine::formatLocalDateTime(engine::LocalClock::now())).field("kind", kind);
    return line;
}

// Logs only when the outcome changes: for the writes good, bad, bad, good it logs an error at the
// second and an info at the fourth. Lost events are not queued for a later attempt.
void record(const JsonLine& event) {
    Recorder& state = recorder();
    if (state.file.empty()) {
        if (!state.warnedUnconfigured)
            engine::Log::warning(std::string(kLogPrefix) + "record(): no data dir configured, events are not recorded");
        state.warnedUnconfigured = true;
        return;
    }
    const auto error = appendLine(state.file, event.line());
    if (error && !state.failing) {
        engine::Log::error(std::string(kLogPrefix) + "record(): cannot append to " + state.file.string() + " (" +
                           error->describe() + "); events are dropped until a write succeeds");
    } else if (!error && state.failing) {
        engine::Log::info(std::string(kLogPrefix) + "record(): writing events to " + state.file.string() + " again");
    }
    state.failing = error.has_value();
}

// Any value other than Complete is written as "fail", so a new status needs its own case here.
std::string_view statusName(ProgressionStatus status) { return status == ProgressionStatus::Complete ? "complete" : "fail"; }

std::string_view flowName(FlowType flow) { return flow == FlowType::Source ? "source" : "sink"; }

}  // namespace

void Analytics::configure(const std::filesystem::path& dataDir) {
    // Replacing the whole Recorder also resets both flags, so the warning and the error can be
    // logged afresh. An empty dir must stay empty: joined with the file name it would become a
    // relative path, and record() would write to the working directory.
    recorder() = Recorder{dataDir.empty() ? std::filesystem::path() : dataDir / kFileName};
}

// The reference is to the live state, so a later configure() changes what a holder sees.
const std::filesystem::path& Analytics::eventFile() { return recorder().file; }

void Analytics::initialize() { record(stamped("init")); }

void Analytics::addProgressionEvent(ProgressionStatus status, std::string_view progression) {
    record(stamped("progression").field("status", statusName(status)).field("name", progression));
}

void Analytics::addProgressionEvent(ProgressionStatus status, std::string_view progression, std::int32_t score) {
    record(stamped("progression").field("status", statusName(status)).field("name", progression).field("score", score));
}

void Analytics::addResourceEvent(FlowType flow, std::string_view currency, float amount, std::string_view itemType,
                                 std::string_view itemId) {
    // The amount is written with the sign the caller gave; only the flow field tells gain from
    // spending.
    record(stamped("resource")
               .field("flow", flowName(flow))
               .field("currency", currency)
               .field("amount", amount)
               .field("itemType", itemType)
               .field("itemId", itemId));
}

void Analytics::addNamedEvent(std::string_view name) { record(stamped("event").field("name", name)); }

void Analytics::addNamedEvent(std::string_view name, std::string_view param, float value) {
    record(stamped("event").field("name", name).field("param", param).field("value", value));
}

}  // namespace sdk::analytics
