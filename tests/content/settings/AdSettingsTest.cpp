/*
 * Reads ad settings back through AdData after the content is registered, checking the length and
 * alphabet of the ids, and that an unknown network name gives empty strings instead of failing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/Content.h"
#include "game/ads/ostrel/AdData.h"
#include "game/ads/ostrel/AdNetworkManager.h"

namespace {

bool allOf(const std::string& text, const std::string& alphabet) {
    // An empty text passes, since all_of holds for an empty range; the separate size checks are
    // what reject a missing id.
    return std::all_of(text.begin(), text.end(), [&](char c) { return alphabet.find(c) != std::string::npos; });
}

TEST(AdSettingsTest, TheNetworkHasAnApplicationKeyAndADistinctIdPerPlacement) {
    content::registerAll();
    const Ostrel::AdData data(Ostrel::AdNetworkManager::NETWORK_KEY);
    EXPECT_EQ(data.AppId().size(), 70u);
    EXPECT_TRUE(allOf(data.AppId(), "abcdefghijklmnopqrstuvwxyz")) << data.AppId();
    // The set drops duplicates, so two placements sharing one id would leave four entries and fail
    // the count of five.
    const std::set<std::string> placements = {data.RewardedVideoTest(), data.RewardedVideoGameOverDialog(),
                                              data.RewardedVideoDialogIdleEarn(), data.RewardedVideoDialogSecondChance(),
                                              data.RewardedVideoDialogAdDailyReward()};
    EXPECT_EQ(placements.size(), 5u);
    for (const std::string& id : placements) {
        EXPECT_EQ(id.size(), 24u) << id;
        EXPECT_TRUE(allOf(id, "0123456789abcdef")) << id;
    }
}

TEST(AdSettingsTest, ANetworkWithoutSettingsStillHasItsEntryInEveryMap) {
    const Ostrel::AdData data("NoSuchNetwork");
    EXPECT_EQ(data.AppId(), "");
    EXPECT_EQ(data.RewardedVideoTest(), "");
}

}  // namespace
