/*
 * Checks that a saved record survives being turned into XML text and read back. One test compares
 * the text of a default record with a complete document, so element order, spacing and default
 * values are all pinned by it. The other moves the fields off their defaults, writes the record,
 * reads the text and compares the two records. Both stop before using the read result if it holds
 * no record, and print the reader's problem text instead.
 */
#include "game/save/RecordXml.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/LocalClock.h"
#include "tests/game/save/SaveTestSupport.h"

namespace quenvale {
namespace {

// Line breaks and indentation count here, because the result becomes part of a document that is
// compared character for character.
std::string cannonItem(bool open, int id) {
    return std::string("    <CannonStatus>\n      <IsOpen>") + (open ? "true" : "false") +
           "</IsOpen>\n      <NumTry>0</NumTry>\n      <Id>" + std::to_string(id) + "</Id>\n    </CannonStatus>\n";
}

std::string newRecordDocument() {
    std::string cannons;
    // A new record has ten cannons with ids 0 to 9, of which ids 0 and 1 start open.
    for (int id = 0; id < 10; ++id) cannons += cannonItem(id < 2, id);
    return R"(<?xml version="1.0" encoding="utf-8"?>
<DataGame xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <CurrenCanon>0</CurrenCanon>
  <IsMusic>true</IsMusic>
  <IsSound>true</IsSound>
  <IsVibrate>true</IsVibrate>
  <FirstDie>false</FirstDie>
  <FirstChangeMode>true</FirstChangeMode>
  <RateUs>false</RateUs>
  <IsLoginGG>false</IsLoginGG>
  <CannonStatuses>
)" + cannons + R"(  </CannonStatuses>
  <Coin>0</Coin>
  <CoinUpgradeSpeed>20</CoinUpgradeSpeed>
  <CoinUpgradePower>20</CoinUpgradePower>
  <FirstOpen>true</FirstOpen>
  <DailyRewardStatus />
  <LastDay>0</LastDay>
  <LastOnlineTime>0</LastOnlineTime>
  <DailyRewardCycleCount>0</DailyRewardCycleCount>
  <DailyRewardLastTime>0</DailyRewardLastTime>
  <NumLose>0</NumLose>
  <NumBallShoot>0</NumBallShoot>
  <NumUpgradeSpeed>0</NumUpgradeSpeed>
  <NumBossKill>0</NumBossKill>
  <NumPlay>0</NumPlay>
  <DoneMi>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
  </DoneMi>
  <DoneMi2>false</DoneMi2>
  <DoneMi4>false</DoneMi4>
  <HighScore>0</HighScore>
  <HighPercent>0</HighPercent>
  <CurrentLevel>0</CurrentLevel>
  <FirePower>1</FirePower>
  <FireSpeed>5</FireSpeed>
  <NumOfViewdDailyRewardAd>0</NumOfViewdDailyRewardAd>
  <LastTimeViewdDailyRewardAd>0001-01-01T00:00:00</LastTimeViewdDailyRewardAd>
</DataGame>)";
}

TEST(RecordXml, NewRecordIsWrittenExactlyAndReadsBackEqual) {
    const std::string document = RecordXml::Write(DataGame{});
    EXPECT_EQ(document, newRecordDocument());
    const RecordReadResult read = RecordXml::Read(document);
    ASSERT_TRUE(read.Record.has_value()) << read.Problem;
    EXPECT_EQ(*read.Record, DataGame{});
}

TEST(RecordXml, EveryFieldSurvivesAWriteAndRead) {
    // The Local date set below is written with its zone's offset, so the zone must stay fixed for
    // both the write and the read.
    const save_test::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    DataGame record;
    record.CurrenCanon = 7;
    record.IsMusic = false;
    record.IsSound = false;
    record.IsVibrate = false;
    record.FirstDie = true;
    record.FirstChangeMode = false;
    record.RateUs = true;
    record.IsLoginGG = true;
    record.CannonStatuses[5] = {.IsOpen = false, .NumTry = 3, .Id = 5};
    record.CannonStatuses[9].IsOpen = true;
    // An eleventh cannon shows that the list may grow past the ten a new record starts with, and
    // that a negative NumTry is kept.
    record.CannonStatuses.push_back({.IsOpen = true, .NumTry = -1, .Id = 10});
    record.Coin = std::numeric_limits<int32_t>::min();
    record.CoinUpgradeSpeed = 0.1f;
    record.CoinUpgradePower = std::numeric_limits<float>::infinity();
    record.FirstOpen = false;
    record.DailyRewardStatus = {true, false, true};
    record.LastDay = 6;
    // Too large for a double to hold exactly: near 6.4e17 doubles lie 128 apart, so a detour
    // through one would lose the final 1.
    record.LastOnlineTime = 638'500'000'000'000'001;
    record.DailyRewardCycleCount = 6;
    record.DailyRewardLastTime = engine::kMaxTicks;
    record.NumLose = 12;
    record.NumBallShoot = 501;
    record.NumUpgradeSpeed = 10;
    record.NumBossKill = 1;
    record.NumPlay = 50;
    record.DoneMi = {true, false, true, true};
    record.DoneMi2 = true;
    record.DoneMi4 = true;
    record.HighScore = 123456;
    record.HighPercent = 99;
    record.CurrentLevel = 41;
    record.FirePower = 3.7f;
    record.FireSpeed = 25;
    record.NumOfViewdDailyRewardAd = 4;
    // A July date falls in this zone's summer time, two hours ahead of UTC, and the fraction uses
    // all seven digits a tick count can carry.
    const int64_t summerMorning = *engine::ticksFromCivil({2024, 7, 15, 8, 30, 0, 1'234'567});
    record.LastTimeViewdDailyRewardAd = {summerMorning, DateTimeKind::Local};

    const RecordReadResult read = RecordXml::Read(RecordXml::Write(record));
    ASSERT_TRUE(read.Record.has_value()) << read.Problem;
    EXPECT_EQ(*read.Record, record);
}

}  // namespace
}  // namespace quenvale
