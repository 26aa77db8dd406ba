#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "game/app/BaseController.h"
#include "sdk/analytics/Analytics.h"

namespace quenvale {

/// One cached coin flow: the coins summed so far for an item id.
struct ResourceEventData {
    ResourceEventData(std::string itemType, std::string itemId, std::int32_t amount)
        : ItemType(std::move(itemType)), ItemId(std::move(itemId)), Amount(amount) {}

    std::string ItemType;
    std::string ItemId;
    std::int32_t Amount;
};

/// Reports level progression and the game's coin flows to analytics. Coin flows are summed per
/// item id (earned and spent apart) and sent in one batch when the main menu opens, when the
/// application is paused and when it quits; coins cached when the process dies are lost.
/// Named events are sent as they come.
class AnalyticsController : public BaseController {
public:
    static constexpr const char* _SCRIPT_NAME = "[AnalyticsController] --> ";

    /// When true nothing is cached or sent; the SDK is still initialised.
    bool IsTest = false;

    void Start() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

    /// `levelNum` is the 0-based level; the progression is named "Lvl_" and the level the player sees.
    void LogLevelComplete(std::int32_t levelNum);
    void LogLevelFailed(std::int32_t levelNum, std::int32_t score);

    void CacheResourceSink(const std::string& itemType, const std::string& itemId, std::int32_t amount);
    void CacheResourceSource(const std::string& itemType, const std::string& itemId, std::int32_t amount);
    /// Sends every cached sink, then every cached source, and empties both caches.
    void LogAllChachedResourceEvents();

    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const std::string& paramName, float paramValue);

private:
    static constexpr const char* _CURRENCY_NAME = "Coin";

    using ResourceCache = std::map<std::string, ResourceEventData>;

    void Cache(ResourceCache& cache, sdk::analytics::FlowType flow, const std::string& itemType,
               const std::string& itemId, std::int32_t amount);
    static void Send(sdk::analytics::FlowType flow, const ResourceEventData& record);
    static void SendAndClear(ResourceCache& cache, sdk::analytics::FlowType flow);

    ResourceCache _sinkEvents;
    ResourceCache _sourceEvents;
};

}  // namespace quenvale
