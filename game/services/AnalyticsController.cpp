/*
 * Reports level results and named events straight to the analytics SDK, but gathers coin flows
 * first. CacheResourceSink and CacheResourceSource both go through Cache, which logs the flow and
 * adds it to one of two maps, spent or earned, keyed by item id. LogAllChachedResourceEvents later
 * empties both maps through SendAndClear, and pause and quit trigger it too.
 */
#include "game/services/AnalyticsController.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace quenvale {
namespace {

using sdk::analytics::Analytics;
using sdk::analytics::FlowType;
using sdk::analytics::ProgressionStatus;

// Widened so that the last level index still names a level instead of overflowing.
std::string ProgressionName(std::int32_t levelNum) { return "Lvl_" + std::to_string(std::int64_t{levelNum} + 1); }

// Adds in 64 bits, where two int32 values cannot overflow, and then checks the range: 2147483647 +
// 1 gives 2147483648 and is refused.
bool SumFits(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t{a} + b;
    return sum >= std::numeric_limits<std::int32_t>::min() && sum <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

void AnalyticsController::Start() {
    BaseController::Start();
    Analytics::initialize();
    engine::Log::info(std::string(_SCRIPT_NAME) + "Start(): analytics initialised");
}

// The callback also reports the return from a pause (`pause` false), when there is nothing to
// flush.
void AnalyticsController::OnApplicationPause(bool pause) {
    if (!pause) return;
    LogAllChachedResourceEvents();
    engine::Log::info(std::string(_SCRIPT_NAME) + "OnApplicationPause(): all resource events sent on pause");
}

void AnalyticsController::OnApplicationQuit() {
    LogAllChachedResourceEvents();
    engine::Log::info(std::string(_SCRIPT_NAME) + "OnApplicationQuit(): all resource events sent on quit");
}

// Level index 0 is reported as "Lvl_1".
void AnalyticsController::LogLevelComplete(std::int32_t levelNum) {
    if (IsTest) return;
    Analytics::addProgressionEvent(ProgressionStatus::Complete, ProgressionName(levelNum));
}

void AnalyticsController::LogLevelFailed(std::int32_t levelNum, std::int32_t score) {
    if (IsTest) return;
    Analytics::addProgressionEvent(ProgressionStatus::Fail, ProgressionName(levelNum), score);
}

void AnalyticsController::CacheResourceSink(const std::string& itemType, const std::string& itemId,
                                            std::int32_t amount) {
    Cache(_sinkEvents, FlowType::Sink, itemType, itemId, amount);
}

void AnalyticsController::CacheResourceSource(const std::string& itemType, const std::string& itemId,
                                              std::int32_t amount) {
    Cache(_sourceEvents, FlowType::Source, itemType, itemId, amount);
}

// While IsTest is set the caches are left as they are, so coins cached before it was switched on
// wait for a flush after it is switched off.
void AnalyticsController::LogAllChachedResourceEvents() {
    if (IsTest) return;
    SendAndClear(_sinkEvents, FlowType::Sink);
    SendAndClear(_sourceEvents, FlowType::Source);
}

// Bypasses the caches, so an event can reach the SDK before coins that were cached earlier.
void AnalyticsController::LogEvent(const std::string& eventName) {
    if (IsTest) return;
    Analytics::addNamedEvent(eventName);
}

void AnalyticsController::LogEvent(const std::string& eventName, const std::string& paramName, float paramValue) {
    if (IsTest) return;
    Analytics::addNamedEvent(eventName, paramName, paramValue);
}

// Entries are found by item id alone and a merge keeps the newest call's item type, so ids must be
// distinct across the item types of one flow.
void AnalyticsController::Cache(ResourceCache& cache, FlowType flow, const std::string& itemType,
                                const std::string& itemId, std::int32_t amount) {
    if (IsTest) return;
    // Each flow on its own line: the batches sent later sum them, and the balance report needs
    // every single price and payout where it happened among the runs.
    engine::Log::debug(std::string(_SCRIPT_NAME) +
                       (flow == FlowType::Source ? "CacheResourceSource(): " : "CacheResourceSink(): ") +
                       std::to_string(amount) + " " + _CURRENCY_NAME + " " + itemType + "/" + itemId);
    auto found = cache.find(itemId);
    if (found == cache.end()) {
        cache.emplace(itemId, ResourceEventData(itemType, itemId, amount));
        return;
    }
    // With 30 held, an amount of 20 leaves 50. With 2147483600 held, an amount of 100 sends the
    // held coins and the entry restarts at 100.
    std::int32_t sum = amount;
    // A sum past the int32 range would overflow: the coins held so far go out now instead.
    if (SumFits(found->second.Amount, amount))
        sum += found->second.Amount;
    else
        Send(flow, found->second);
    found->second = ResourceEventData(itemType, itemId, sum);
}

void AnalyticsController::Send(FlowType flow, const ResourceEventData& record) {
    Analytics::addResourceEvent(flow, _CURRENCY_NAME, static_cast<float>(record.Amount), record.ItemType,
                                record.ItemId);
}

// Clearing after the loop keeps the next flush from counting the same coins twice; an empty cache
// sends nothing.
void AnalyticsController::SendAndClear(ResourceCache& cache, FlowType flow) {
    for (const auto& entry : cache) Send(flow, entry.second);
    cache.clear();
}

}  // namespace quenvale
