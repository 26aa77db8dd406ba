/*
 * Checks which cannon the built-in player picks to buy, and then the whole purchase through the
 * running game. A fixture's constructor fills `record`, `beforeFirstScene` writes it to the store
 * as XML, and the game starts from that stored text. From then on `data()` is the live record, and
 * changes to `record` no longer reach the game. The table-driven cases ask for the pick alone,
 * while the last test steps frames until two runs have started.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/PagedScrollSnap.h"
#include "game/app/GameController.h"
#include "game/play/AutoPlayer.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/save/RecordXml.h"
#include "game/ui/DialogManager.h"
#include "game/ui/DialogShopCanon.h"
#include "tests/support/game/PlayHarness.h"

// The built-in player's visits to the cannon shop, through the real menu, pointer and shop.

namespace {

using quenvale::Game_Status;

class AutoPlayerShopTest : public testing_support::PlayHarness {
protected:
    void beforeFirstScene() override { ASSERT_TRUE(store->set("Quenvale", quenvale::RecordXml::Write(record))); }
    quenvale::DataGame& data() { return quenvale::Preference::Instance().DataGame; }

    quenvale::DataGame record;
};

// One row is a saved game and the pick it must lead to. The price may be at most half the coins:
// cannon 2 costs 5,000, so 9,999 coins buy nothing and 10,000 are just enough.
struct ShopCase {
    const char* name;
    std::int32_t level;
    std::int32_t coin;
    std::int32_t ownedUpTo;  // cannons 0 to this one owned
    std::int32_t triesOf;    // a cannon with two tries, or -1
    // The id of the cannon to buy, or -1 when none qualifies.
    std::int32_t expected;
};

// Prices: 5,000, 15,000, 30,000, 60,000, 100,000, 150,000, 250,000 and 500,000 for cannons 2 to 9.
const ShopCase kShopCases[] = {
    {"JustShortOfTwiceThePrice", 25, 9'999, 1, -1, -1},
    {"TwiceThePrice", 25, 10'000, 1, -1, 2},
    {"TheCheapestNotOwned", 25, 1'000'000, 2, -1, 3},
    {"ACannonWithTriesIsNotForSale", 25, 1'000'000, 2, 3, 4},
    {"LevelLockBeforeLevelTwenty", 19, 1'000'000, 7, -1, -1},
    {"LevelLockOpenAtTwenty", 20, 1'000'000, 7, -1, 8},
    {"LastCannonLockedBeforeFifty", 49, 1'000'000, 8, -1, -1},
    {"LastCannonOpenAtFifty", 50, 1'000'000, 8, -1, 9},
    {"EverythingOwned", 60, 1'000'000, 9, -1, -1},
};

class CannonToBuyTest : public AutoPlayerShopTest, public ::testing::WithParamInterface<ShopCase> {
protected:
    CannonToBuyTest() {
        const ShopCase& row = GetParam();
        record.CurrentLevel = row.level;
        record.Coin = row.coin;
        // The bound is inclusive, so `ownedUpTo` 2 opens cannons 0, 1 and 2 and leaves 3 as the
        // cheapest one not owned.
        for (std::int32_t id = 0; id <= row.ownedUpTo; ++id) record.CannonStatuses[static_cast<std::size_t>(id)].IsOpen = true;
        // With cannons 0 to 2 owned and two tries on cannon 3, the pick has to skip 3 although it
        // is not open, and lands on 4.
        if (row.triesOf >= 0) record.CannonStatuses[static_cast<std::size_t>(row.triesOf)].NumTry = 2;
    }
};

// `CannonToBuy` takes no arguments, so a row can reach it only through the saved record the game
// was started with.
TEST_P(CannonToBuyTest, PicksTheCheapestCannonOnSaleAtHalfTheCoins) {
    EXPECT_EQ(quenvale::AutoPlayer::CannonToBuy(), GetParam().expected);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CannonToBuyTest, ::testing::ValuesIn(kShopCases),
                         [](const auto& row) { return std::string(row.param.name); });

class FromLevelTwentySixWithCoins : public AutoPlayerShopTest {
protected:
    FromLevelTwentySixWithCoins() {
        // Levels count from 0, so 25 is the twenty-sixth: past the lock at 20 and short of the one
        // at 50.
        record.CurrentLevel = 25;
        record.Coin = 300'000;
    }
};

// The shop opens on the cannon in use; the player drags the list to cannon 2, the cheapest on
// sale, buys it, plays its next run with it, and buys one cannon per visit to the menu.
TEST_F(FromLevelTwentySixWithCoins, BuysTheCheapestCannonThroughTheShopAndPlaysWithIt) {
    quenvale::AutoPlayer::Install();
    quenvale::DialogShopCanon* shop = quenvale::GameController::DialogManager->DialogShopCanon();
    ASSERT_NE(shop, nullptr);
    int pageChanges = 0;
    shop->PageList->onSelectionChangeEnd.addListener([&pageChanges](int) { ++pageChanges; });
    int runs = 0;
    std::int32_t firstRunCannon = -1;
    Game_Status last = play().GameStatus;
    // At 60 frames a second this allows 300 seconds of play, which keeps a player that gets stuck
    // from looping forever.
    for (int frame = 0; frame < 300 * 60 && runs < 2; ++frame) {
        step();
        // A run counts only on the change from START to PLAYING, so resuming after GAMEOVER would
        // not add one. `++runs` sits behind both tests and is reached only on that change; the
        // cannon is noted for the first run alone.
        if (play().GameStatus == Game_Status::PLAYING && last == Game_Status::START && ++runs == 1)
            firstRunCannon = data().CurrenCanon;
        last = play().GameStatus;
    }
    ASSERT_EQ(runs, 2);
    EXPECT_EQ(firstRunCannon, 2);
    EXPECT_EQ(pageChanges, 2) << "paged from cannon 0 to cannon 2 by two drags";
    EXPECT_TRUE(data().CannonStatuses[2].IsOpen);
    EXPECT_FALSE(data().CannonStatuses[9].IsOpen) << "behind its level-50 lock";
    // The search is on raw text, so the three fields must stand next to each other in this order.
    EXPECT_NE(analyticsText().find(R"("amount":5000,"itemType":"Cannon","itemId":"Trident")"), std::string::npos);
    EXPECT_LT(data().Coin, 300'000 - 5'000) << "upgrades bought after the cannon";
}

}  // namespace
