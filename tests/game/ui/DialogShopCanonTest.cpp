/*
 * Drives the cannon shop inside the running play stage: opening on a page, paging and dragging,
 * the state of its buttons, using and buying a cannon. A test usually edits the live save data
 * first, opens the shop with openOn, which waits until a page has the focus, then taps buttons and
 * reads the outcome back from the save data, the cannon in play, the sound recorder and files on
 * disk. The last fixture writes pictures of the shop and runs only when an environment variable
 * names a folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/PagedScrollSnap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/app/GameController.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/DialogManager.h"
#include "game/ui/DialogShopCanon.h"
#include "game/ui/FormatUtil.h"
#include "game/ui/MenuUI.h"
#include "game/weapons/Canon.h"
#include "game/weapons/CanonItem.h"
#include "tests/support/game/PlayHarness.h"

namespace {

using quenvale::CanonItem;
using quenvale::DialogShopCanon;

// Returns a reference to the live record of the Preference singleton, so what a test writes here
// is what the game reads. Values should be set before the shop opens on a page, as the state tests
// do.
quenvale::DataGame& data() { return quenvale::Preference::Instance().DataGame; }

/// The real play stage at START with the shop made by the dialog manager.
class DialogShopCanonTest : public testing_support::PlayHarness {
protected:
    void SetUp() override {
        PlayHarness::SetUp();
        stepSeconds(0.5);  // the menu has come in
        // The cast yields null both when no shop was made and when the dialog has another type.
        // The assertion below then fails in SetUp, and the test body does not run.
        shop = dynamic_cast<DialogShopCanon*>(quenvale::GameController::DialogManager->DialogShopCanon());
        ASSERT_NE(shop, nullptr);
    }

    /// Opens the shop on `id` and lets it settle and focus.
    void openOn(std::int32_t id) {
        shop->Show(id);
        stepSeconds(0.5);
    }
    bool isOpen() const { return shop->gameObject().activeSelf(); }
    // A null part counts as hidden. Only the part's own flag is read, so a button can count as
    // shown while the shop around it is closed; check isOpen as well where that matters.
    static bool shown(const engine::Component* part) { return part && part->gameObject().activeSelf(); }
    // Expects a Text somewhere below the button, because the result is dereferenced directly.
    static std::string labelOf(const engine::Button& button) {
        return button.gameObject().getComponentInChildren<engine::Text>(true)->text;
    }
    static float alphaOf(const engine::Button& button) {
        return button.gameObject().getComponent<engine::UiImage>()->color.a;
    }
    // Counts one-shot plays by clip name, so the name is taken from the loaded resource and not
    // written out here. Without a recorder the answer is 0.
    int successSounds() const {
        const std::string clip = engine::Resources<engine::AudioClip>::load(quenvale::DATA_RESOURCES::AUDIO::SUCCESS)->name();
        const auto* recorder = world->service<engine::AudioSystem>().recorder();
        return recorder ? static_cast<int>(recorder->count(engine::AudioEvent::Kind::OneShot, clip)) : 0;
    }
    // Opens the file anew on each call, so it shows what has reached the disk and not what is
    // still in memory. A file that does not exist gives an empty string.
    std::string storedRecord() const {
        std::ifstream file(dataDir / "store" / "Quenvale");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // Events may still be held in memory, so a test flushes them through the analytics controller
    // before reading this.
    std::string analyticsLog() const {
        std::ifstream file(dataDir / "analytics.jsonl");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // Takes the page's index in CanonItems, which is also its cannon id. Reading x alone is enough
    // for the comparisons made here.
    float figureScale(int page) const {
        return shop->CanonItems[static_cast<std::size_t>(page)]->SkeletonPanel->transform().localScale().x;
    }

    DialogShopCanon* shop = nullptr;
};

TEST_F(DialogShopCanonTest, HasTenCannonPagesWithNamesAndPricesAndTheMenuOpensItOnTheCannonInUse) {
    ASSERT_EQ(shop->CanonItems.size(), 10u);
    // Also pins down that index and id are the same for 0 to 9. The other tests rely on this when
    // they index CanonItems with a cannon id.
    for (int id = 0; id < 10; ++id) {
        const CanonItem& item = *shop->CanonItems[static_cast<std::size_t>(id)];
        EXPECT_EQ(item.CanonId, id);
        EXPECT_FALSE(item.CanonName.empty());
        EXPECT_GE(item.PriceCoin, 0);
    }
    // Cannon 4 is neither the first page nor the cannon a fresh game uses, so the shop can open
    // there only by asking which cannon is in use.
    play().SetCanon(4);
    tap(*play().MenuUI->ButtonShopCanon);
    stepSeconds(0.5);
    ASSERT_TRUE(isOpen());
    ASSERT_NE(shop->CurrentCanonItem(), nullptr);
    EXPECT_EQ(shop->CurrentCanonItem()->CanonId, 4);
    EXPECT_EQ(shop->TextName->text, shop->CanonItems[4]->CanonName);
}

TEST_F(DialogShopCanonTest, FocusesTheRequestedCannonTwoFramesAfterOpening) {
    // Opening on another page first gives the list a place to move away from, so page 5 is reached
    // by the second Show alone.
    openOn(2);
    shop->Hide();
    stepSeconds(0.5);
    shop->Show(5);
    // Right after Show there may be no focus at all or still an old one; the -1 stands for none,
    // and both are accepted as long as it is not 5 yet.
    EXPECT_NE(shop->CurrentCanonItem() ? shop->CurrentCanonItem()->CanonId : -1, 5);
    step();
    EXPECT_EQ(shop->PageList->currentPage(), 5) << "the list is on the page after the first frame";
    step();
    ASSERT_NE(shop->CurrentCanonItem(), nullptr);
    EXPECT_EQ(shop->CurrentCanonItem()->CanonId, 5);
    EXPECT_TRUE(shop->CanonItems[5]->IsFocus());
    // Both neighbours of page 5 and the first page are checked, so a focus that spilled over to an
    // adjacent page would be noticed.
    for (int id : {0, 4, 6}) EXPECT_FALSE(shop->CanonItems[static_cast<std::size_t>(id)]->IsFocus());
}

TEST_F(DialogShopCanonTest, AnIdWithoutAPageLeavesTheListWhereItWas) {
    openOn(3);
    // The shop is still open on cannon 3 and has pages 0 to 9 only. An unknown id must neither
    // move the list nor lose the focus.
    shop->Show(42);
    stepSeconds(0.5);
    ASSERT_NE(shop->CurrentCanonItem(), nullptr);
    EXPECT_EQ(shop->CurrentCanonItem()->CanonId, 3);
}

// One row of the table: the save data to set up, then what the shop must show for it. useLabel is
// read only if use is true, so rows with a hidden button leave it empty.
struct StateCase {
    const char* name;
    int id;
    bool open;
    int numTry;
    int level;
    bool use;
    const char* useLabel;
    bool buy;
    const char* unlock;  // null: hidden
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class DialogShopCanonStates : public DialogShopCanonTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(DialogShopCanonStates, ButtonsAndLockTextDescribeTheFocusedCannon) {
    const StateCase c = GetParam();
    auto& status = data().CannonStatuses[static_cast<std::size_t>(c.id)];
    status.IsOpen = c.open;
    status.NumTry = c.numTry;
    data().CurrentLevel = c.level;
    // The balance is the same in each row, so differences between rows come from ownership, trials
    // and level, not from coins.
    data().Coin = 10'000'000;
    openOn(c.id);
    EXPECT_EQ(shown(shop->ButtonUse.get()), c.use);
    if (c.use) {
        EXPECT_EQ(labelOf(*shop->ButtonUse), c.useLabel);
    }
    EXPECT_EQ(shown(shop->ButtonBuy.get()), c.buy);
    EXPECT_EQ(shown(shop->TextUnlock.get()), c.unlock != nullptr);
    if (c.unlock) {
        EXPECT_EQ(shop->TextUnlock->text, c.unlock);
    }
    // Checked in all rows, including owned and locked cannons: the price text follows the focused
    // page whatever the buttons do.
    EXPECT_EQ(shop->TextPrice->text, quenvale::FormatUtil::FormatMoneyDetail(shop->CanonItems[static_cast<std::size_t>(c.id)]->PriceCoin));
}

// The rows show which rule wins. Owning a cannon beats everything: cannon 8 is usable at level 0
// once owned. The level lock beats trials: at level 19, two trials of cannon 8 still give only the
// lock text. The limit is inclusive, so level 20 already offers BUY for cannon 8, and level 50 for
// cannon 9. Cannon 0 offers USE without being owned.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogShopCanonStates,
    ::testing::Values(StateCase{"Owned", 2, true, 0, 0, true, "USE", false, nullptr},
                      StateCase{"TrialTwo", 3, false, 2, 0, true, "USE\n(2 time)", false, nullptr},
                      StateCase{"NoTrial", 3, false, 0, 0, false, "", true, nullptr},
                      StateCase{"FreeNotOwned", 0, false, 0, 0, true, "USE", false, nullptr},
                      StateCase{"Cannon8Level19", 8, false, 0, 19, false, "", false,
                                "Clear level <color=yellow>20</color> to unlock"},
                      StateCase{"Cannon8Level19Trial", 8, false, 2, 19, false, "", false,
                                "Clear level <color=yellow>20</color> to unlock"},
                      StateCase{"Cannon8Level20", 8, false, 0, 20, false, "", true, nullptr},
                      StateCase{"Cannon8Owned", 8, true, 0, 0, true, "USE", false, nullptr},
                      StateCase{"Cannon9Level49", 9, false, 0, 49, false, "", false,
                                "Clear level <color=yellow>50</color> to unlock"},
                      StateCase{"Cannon9Level50", 9, false, 0, 50, false, "", true, nullptr}),
    [](const auto& param) { return std::string(param.param.name); });

// 0.5 is the normal alpha of an arrow and 0.1 the dimmed one. The next arrow is expected to dim at
// cannon 6, although the pages run on to 9. Page 4 comes last to show that both arrows recover.
TEST_F(DialogShopCanonTest, ThePageArrowsDimAtCannonsZeroAndSix) {
    openOn(0);
    EXPECT_FLOAT_EQ(alphaOf(*shop->ButtonPre), 0.1f);
    EXPECT_FLOAT_EQ(alphaOf(*shop->ButtonNext), 0.5f);
    openOn(6);
    EXPECT_FLOAT_EQ(alphaOf(*shop->ButtonPre), 0.5f);
    EXPECT_FLOAT_EQ(alphaOf(*shop->ButtonNext), 0.1f);
    openOn(4);
    EXPECT_FLOAT_EQ(alphaOf(*shop->ButtonPre), 0.5f);
    EXPECT_FLOAT_EQ(alphaOf(*shop->ButtonNext), 0.5f);
}

TEST_F(DialogShopCanonTest, TheCentredFigureIsLargestAndHalfAPageAwayIsSmallest) {
    openOn(3);
    EXPECT_FLOAT_EQ(figureScale(3), 1.2f);
    EXPECT_FLOAT_EQ(figureScale(2), 0.9f);
    EXPECT_FLOAT_EQ(figureScale(4), 0.9f);
    engine::RectTransform& content = *shop->PageList->scrollRect()->content;
    const float w = shop->PageList->pageStep();
    const engine::Vec2 rest = content.anchoredPosition();
    struct Offset {
        float pages;
        float page3;
        float page4;
    };
    // The scale falls evenly from 1.2 at the centre to 0.9 at half a page and stays there. A
    // quarter page gives 1.2 - 0.3 * 0.25 / 0.5 = 1.05. At an offset of 0.75, cannon 4 is only a
    // quarter page from the centre, so it has the 1.05.
    for (const Offset o : {Offset{0.25f, 1.05f, 0.9f}, Offset{0.5f, 0.9f, 0.9f}, Offset{0.75f, 0.9f, 1.05f}}) {
        // Each offset is measured from the saved resting place, so they do not add up. UpdateScale
        // is called directly and no frame runs in between, so the list gets no chance to snap back
        // to a page.
        content.setAnchoredPosition(rest - engine::Vec2{o.pages * w, 0.0f});
        shop->UpdateScale();
        EXPECT_NEAR(figureScale(3), o.page3, 1e-4f) << o.pages << " of a page towards cannon 4";
        EXPECT_NEAR(figureScale(4), o.page4, 1e-4f) << o.pages << " of a page towards cannon 4";
    }
}

TEST_F(DialogShopCanonTest, PagingClearsTheFocusWhileMovingAndFocusesTheNextPageOnceSettled) {
    openOn(2);
    tap(*shop->ButtonNext);
    // No frame is stepped here after the tap, so the focus has to be dropped as the glide starts.
    // Until it settles, CurrentCanonItem is null and callers must allow for that.
    EXPECT_EQ(shop->CurrentCanonItem(), nullptr) << "no focus while the list glides";
    EXPECT_FALSE(shop->CanonItems[2]->IsFocus());
    stepSeconds(0.5);
    ASSERT_NE(shop->CurrentCanonItem(), nullptr);
    EXPECT_EQ(shop->CurrentCanonItem()->CanonId, 3);
    EXPECT_FLOAT_EQ(figureScale(3), 1.2f);
}

TEST_F(DialogShopCanonTest, ADragSettlesOnTheNearestPageAndFocusesIt) {
    openOn(4);
    const float w = shop->PageList->pageStep();
    const engine::Vec2 from = centreOf(*shop->PageList);
    // Canvas units to screen pixels: the list's width on the screen over its width in the layout.
    const auto corners = engine::RectTransform::of(shop->PageList->gameObject()).worldCorners();
    // pageStep is in canvas units but the pointer moves in pixels. A list 1200 units wide that
    // covers 600 pixels gives 0.5, so a drag of 100 units is 50 pixels.
    const float pixelsPerUnit = (corners[2].x - corners[0].x) / engine::RectTransform::of(shop->PageList->gameObject()).size().x;
    press(from);
    step();
    // Twenty small moves of 0.03 page each add up to 0.6 of a page to the left. That is past the
    // halfway point, so page 5 is nearer than page 4 when the pointer is released.
    for (int i = 1; i <= 20; ++i) {
        move(from - engine::Vec2{0.6f * w * pixelsPerUnit * static_cast<float>(i) / 20.0f, 0.0f});
        step();
    }
    EXPECT_EQ(shop->CurrentCanonItem(), nullptr);
    step(30);  // held still, so the release is no fling
    release(from - engine::Vec2{0.6f * w * pixelsPerUnit, 0.0f});
    stepSeconds(0.6);
    ASSERT_NE(shop->CurrentCanonItem(), nullptr);
    EXPECT_EQ(shop->CurrentCanonItem()->CanonId, 5);
}

TEST_F(DialogShopCanonTest, UseMakesTheFocusedCannonTheCannonInUse) {
    // The USE button is shown only for a cannon that may be used, so cannon 5 is made owned before
    // the shop opens.
    data().CannonStatuses[5].IsOpen = true;
    openOn(5);
    tap(*shop->ButtonUse);
    stepSeconds(0.5);
    EXPECT_FALSE(isOpen());
    // The saved choice and the cannon in play are separate values, and both must change.
    EXPECT_EQ(data().CurrenCanon, 5);
    EXPECT_EQ(canon().CanonId, 5);
}

TEST_F(DialogShopCanonTest, OneCoinShortClosesTheShopAndBuysNothing) {
    const std::int32_t price = shop->GetCanonItem(3)->PriceCoin;
    // With a price of 0 the balance below would become -1, and the cannon would not be one that
    // has to be bought.
    ASSERT_GT(price, 0);
    data().Coin = price - 1;
    openOn(3);
    // Being short of coins does not hide the button; the shortage is dealt with only when it is
    // tapped.
    ASSERT_TRUE(shown(shop->ButtonBuy.get()));
    tap(*shop->ButtonBuy);
    stepSeconds(0.5);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(data().Coin, price - 1);
    EXPECT_FALSE(data().CannonStatuses[3].IsOpen);
    EXPECT_EQ(data().CurrenCanon, 0);
    EXPECT_EQ(successSounds(), 0);
}

TEST_F(DialogShopCanonTest, BuyingWithExactlyThePriceLeavesNoCoinsAndPlaysTheCannon) {
    const CanonItem& item = *shop->GetCanonItem(3);
    // The smallest balance that suffices, which together with the test above fixes the limit:
    // price - 1 fails and price succeeds, leaving exactly 0.
    data().Coin = item.PriceCoin;
    openOn(3);
    tap(*shop->ButtonBuy);
    stepSeconds(0.5);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(data().Coin, 0);
    EXPECT_TRUE(data().CannonStatuses[3].IsOpen);
    EXPECT_EQ(data().CurrenCanon, 3);
    EXPECT_EQ(canon().CanonId, 3);
    EXPECT_EQ(successSounds(), 1);
    const std::string stored = storedRecord();
    // The test never asks for a save, so the purchase itself must have written the file. The
    // searched text depends on the exact layout, with IsOpen, NumTry and Id in this order and six
    // spaces of indent; a change to the format must be carried over here.
    EXPECT_NE(stored.find("<IsOpen>true</IsOpen>\n      <NumTry>0</NumTry>\n      <Id>3</Id>"), std::string::npos)
        << "the purchase is on the disk at once:\n" << stored;
    // Resource events are collected first, and this call writes them out; the log is read only
    // after it.
    quenvale::GameController::AnalyticsController->LogAllChachedResourceEvents();
    const std::string log = analyticsLog();
    EXPECT_NE(log.find("\"flow\":\"sink\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"itemType\":\"Cannon\",\"itemId\":\"" + item.CanonName + "\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"amount\":" + std::to_string(item.PriceCoin)), std::string::npos) << log;

    openOn(3);
    EXPECT_TRUE(shown(shop->ButtonUse.get())) << "an owned cannon offers USE";
    EXPECT_EQ(labelOf(*shop->ButtonUse), "USE");
}

/// Pictures of the shop for a person to look at (owned, trial, buy and locked pages).
class DialogShopCanonShots : public DialogShopCanonTest, public ::testing::WithParamInterface<testing_support::ShotSize> {
protected:
    // Starts from the shop fixture's own configuration and passes it through inOutput with this
    // test's size, so one test body serves both picture sizes.
    quenvale::GameStartupConfig startupConfig() const override {
        return inOutput(DialogShopCanonTest::startupConfig(), GetParam());
    }
};

TEST_P(DialogShopCanonShots, Pages) {
    // Without the variable the test reports itself as skipped, so ordinary runs write no files.
    const char* folder = std::getenv("QUENVALE_DIALOG_SHOTS");
    if (!folder) GTEST_SKIP() << "set QUENVALE_DIALOG_SHOTS to a folder to write the pictures";
    std::filesystem::create_directories(folder);
    data().Coin = 123456;
    // Level 12 keeps cannon 8 locked, as that needs 20. Cannon 2 is made owned, cannon 5 gets two
    // trials and cannon 3 is left alone, which yields the four states named below.
    data().CurrentLevel = 12;
    data().CannonStatuses[2].IsOpen = true;
    data().CannonStatuses[5].NumTry = 2;
    struct Shot {
        int id;
        const char* name;
        double wait;  // after settling: the rocket cannon's first pair is on its way
    };
    for (const Shot s : {Shot{2, "shop-owned", 1.0}, Shot{5, "shop-trial", 1.0}, Shot{3, "shop-buy", 0.6},
                         Shot{8, "shop-locked", 1.0}}) {
        openOn(s.id);
        stepSeconds(s.wait);
        writeShot(GetParam(), folder, s.name);
    }
}

// One upright and one wide screen. The generated test names, such as 720x1280, use only letters
// and digits, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Sizes, DialogShopCanonShots,
                         ::testing::Values(testing_support::ShotSize{720, 1280}, testing_support::ShotSize{1920, 1080}),
                         [](const auto& size) {
                             return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
