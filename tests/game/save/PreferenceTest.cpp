/*
 * Runs the saved record through its whole life against real files: first start, load, save, repair
 * of odd or damaged text, and stores that cannot be read or written. Most tests put a text in the
 * store, call loadFresh() to read it as a new run would, then compare the record, the reported
 * problems, the player's notice and the files on disk. The live record is a single shared
 * instance, so a later Instance() call sees what the last load left. Damaged text has to be copied
 * aside before a save may replace it.
 */
#include "game/save/Preference.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "engine/platform/LocalClock.h"
#include "tests/game/save/SaveTestSupport.h"

namespace quenvale {
namespace {

using save_test::contains;
using save_test::SaveTest;
using save_test::startsWith;

// The prefix tells whether loading or saving reported a problem. Tests match it at the start of a
// line and mostly leave the rest of the wording free.
constexpr std::string_view kLoadError = "[Preference] --> LoadData(): ";
constexpr std::string_view kSaveError = "[Preference] --> SaveData(): ";

// Wraps hand-written elements in the root instead of using RecordXml::Write, so a test can leave
// fields out, repeat them or add foreign ones.
std::string document(std::string_view body) {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<DataGame xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
)" + std::string(body) + "\n</DataGame>";
}

// Even ids are open and NumTry equals the id, so cannons that are swapped, dropped or filled with
// defaults show up in a comparison.
std::string cannonItems(int count) {
    std::string items;
    for (int id = 0; id < count; ++id) {
        items += "<CannonStatus><IsOpen>" + std::string(id % 2 == 0 ? "true" : "false") + "</IsOpen><NumTry>" +
                 std::to_string(id) + "</NumTry><Id>" + std::to_string(id) + "</Id></CannonStatus>";
    }
    return "<CannonStatuses>" + items + "</CannonStatuses>";
}

// The cannons of cannonItems(loaded), followed by closed ones up to count.
std::vector<CannonStatus> expectedCannons(int loaded, int count) {
    std::vector<CannonStatus> cannons;
    for (int id = 0; id < count; ++id) {
        // With loaded 6 and count 10, cannon 4 is {true, 4, 4} and cannon 6 is {false, 0, 6}.
        cannons.push_back(id < loaded ? CannonStatus{id % 2 == 0, id, id} : CannonStatus{false, 0, id});
    }
    return cannons;
}

// The conversion result is dereferenced unchecked, so pass only dates that exist. Ticks are ten
// million to the second: 5'000'000 is half a second.
int64_t at(int year, int month, int day, int hour, int minute, int second, int32_t subsecondTicks = 0) {
    return *engine::ticksFromCivil({year, month, day, hour, minute, second, subsecondTicks});
}

// The file must exist before anything asks for a save, and a normal first start must neither
// report a problem nor leave a notice.
TEST_F(SaveTest, FirstStartStoresTheNewRecordAtOnce) {
    const Preference& preference = Preference::Instance();
    EXPECT_EQ(preference.DATA, "Quenvale");
    EXPECT_EQ(preference.DataGame, DataGame{});
    EXPECT_EQ(onDisk("Quenvale"), RecordXml::Write(DataGame{}));
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_FALSE(Preference::Instance().TakeNotice().has_value()) << "nothing to tell";
}

TEST_F(SaveTest, InstanceLoadsOnceAndSaveDataWritesTheLiveRecord) {
    Preference& preference = Preference::Instance();
    preference.DataGame.Coin = 250;
    // Changes the stored text behind the live record. If Instance() loaded again, Coin would turn
    // from 250 into 7 and unsaved progress would be gone.
    store->set("Quenvale", document("<Coin>7</Coin>"));
    EXPECT_EQ(&Preference::Instance(), &preference);
    EXPECT_EQ(Preference::Instance().DataGame.Coin, 250);

    EXPECT_TRUE(preference.SaveData());
    EXPECT_EQ(onDisk("Quenvale"), RecordXml::Write(preference.DataGame));
    EXPECT_EQ(loadFresh().Coin, 250);
}

// SaveSoon() only marks that a save is wanted. The record is written as it stands when the frame
// ends, so two requests cost one write and store 42, not 30.
TEST_F(SaveTest, SaveSoonWritesOnceAtTheEndOfTheFrame) {
    Preference& preference = Preference::Instance();
    const std::optional<std::string> before = onDisk("Quenvale");
    preference.DataGame.Coin = 30;
    preference.SaveSoon();
    preference.DataGame.Coin = 42;
    preference.SaveSoon();
    EXPECT_EQ(onDisk("Quenvale"), before) << "nothing is written before the frame ends";

    startup->engine().runFrame(1.0f / 60.0f);
    EXPECT_EQ(loadFresh().Coin, 42) << "the frame's last change is saved";

    // The request was served: later frames write nothing until the next one.
    std::filesystem::remove(store->fileFor("Quenvale"));
    // With the file removed, a needless write would show by bringing it back.
    startup->engine().runFrame(1.0f / 60.0f);
    EXPECT_FALSE(onDisk("Quenvale"));
    Preference::Instance().SaveSoon();
    startup->engine().runFrame(1.0f / 60.0f);
    EXPECT_EQ(onDisk("Quenvale"), RecordXml::Write(Preference::Instance().DataGame));
}

// A payout while an ad holds the screen (a rewarded video's callback) must not wait for the ad
// to close: a killed process would lose it.
TEST_F(SaveTest, SaveSoonDuringSuspendedFramesWritesAtTheNextFramesStart) {
    // Stands in for an ad: while it is set, frames go to runSuspendedFrame(), which asks for a
    // save each time.
    struct HeldScreen final : engine::FrameSuspension {
        bool suspended() const override { return true; }
        void runSuspendedFrame(float) override { Preference::Instance().SaveSoon(); }
    } held;
    Preference& preference = Preference::Instance();
    preference.DataGame.Coin = 77;
    startup->engine().setFrameSuspension(&held);
    startup->engine().runFrame(1.0f / 60.0f);  // the request comes after this frame's Platform phase
    EXPECT_NE(loadFreshFromDisk().Coin, 77);
    startup->engine().runFrame(1.0f / 60.0f);
    // The engine outlives this local object, so its pointer has to be cleared before the test
    // returns.
    startup->engine().setFrameSuspension(nullptr);
    EXPECT_EQ(loadFreshFromDisk().Coin, 77);
}

// A stored text that must load without any reported problem. A plain function pointer holds
// expect, so its lambdas cannot capture anything.
struct StoredForm {
    const char* name;
    std::string text;
    void (*expect)(DataGame& record);  // turns the new record into the expected one
};

// GoogleTest finds this by argument lookup and prints the name in its messages instead of the raw
// bytes of the struct.
void PrintTo(const StoredForm& form, std::ostream* out) { *out << form.name; }

class StoredFormTest : public SaveTest, public ::testing::WithParamInterface<StoredForm> {};

// The zone is fixed at five and a half hours ahead of UTC, since POSIX zone strings count west as
// positive. The offset case depends on it: 10:00 at +02:00 is 08:00 UTC and must load as 13:30
// local time.
TEST_P(StoredFormTest, LoadsWithInitialValuesForWhatIsMissing) {
    // Offsets are read through this machine's zone.
    const save_test::ScopedTimeZone zone("<+0530>-5:30");
    store->set("Quenvale", GetParam().text);
    DataGame expected;
    GetParam().expect(expected);
    EXPECT_EQ(loadFresh(), expected);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// None of these count as damage. Short lists are filled up, to ten cannons and four mission flags,
// while longer ones keep their length, so code that reads these lists must not assume a fixed
// size.
const StoredForm storedForms[] = {
    {"EmptyRoot", "<DataGame/>", [](DataGame&) {}},
    {"SixCannonsRepairedToTen", document(cannonItems(6)),
     [](DataGame& r) { r.CannonStatuses = expectedCannons(6, 10); }},
    {"EmptyCannonsAllClosed", document("<CannonStatuses />"),
     [](DataGame& r) { r.CannonStatuses = expectedCannons(0, 10); }},
    {"TwelveCannonsKept", document(cannonItems(12)), [](DataGame& r) { r.CannonStatuses = expectedCannons(12, 12); }},
    {"NoDoneMiKeepsFourFalse", document("<DoneMi2>true</DoneMi2><Coin>3</Coin>"),
     [](DataGame& r) {
         r.DoneMi2 = true;
         r.Coin = 3;
     }},
    {"ShortDoneMiPaddedWithFalse", document("<DoneMi><boolean>true</boolean></DoneMi>"),
     [](DataGame& r) { r.DoneMi = {true, false, false, false}; }},
    {"LongDoneMiKept", document("<DoneMi>" + std::string(5, ' ') + std::string(
                                    "<boolean>false</boolean><boolean>true</boolean><boolean>false</boolean>"
                                    "<boolean>false</boolean><boolean>true</boolean></DoneMi>")),
     [](DataGame& r) { r.DoneMi = {false, true, false, false, true}; }},
    {"RewardStatusItemsAppended", document("<DailyRewardStatus><boolean>true</boolean><boolean>false</boolean>"
                                           "</DailyRewardStatus>"),
     [](DataGame& r) { r.DailyRewardStatus = {true, false}; }},
    {"UnknownElementsSkipped",
     document("<Gems>5</Gems><Extra><Nested>x</Nested></Extra><xsi:Coin>7</xsi:Coin><Coin xmlns=\"urn:other\">8</Coin>"
              "<Coin>42</Coin><Coin>99</Coin><DoneMi><int>3</int><boolean>true</boolean></DoneMi>"
              "<CannonStatuses><CannonStatus><Skin>red</Skin><IsOpen>true</IsOpen><Id>0</Id></CannonStatus>"
              "<Turret /></CannonStatuses>"),
     [](DataGame& r) {
         // A Coin with a prefix or in another namespace is not this field, and of the two plain
         // ones the first wins, so 42 and not 99. The int item takes no place in DoneMi, and
         // Turret adds no cannon.
         r.Coin = 42;
         r.DoneMi = {true, false, false, false};
         r.CannonStatuses = expectedCannons(0, 10);
         r.CannonStatuses[0].IsOpen = true;
     }},
    {"UtcDateKeepsItsKind", document("<LastTimeViewdDailyRewardAd>2024-05-01T10:00:00.5Z</LastTimeViewdDailyRewardAd>"),
     [](DataGame& r) { r.LastTimeViewdDailyRewardAd = {at(2024, 5, 1, 10, 0, 0, 5'000'000), DateTimeKind::Utc}; }},
    {"OffsetDateReadAsLocalTime",
     document("<LastTimeViewdDailyRewardAd>2024-05-01T10:00:00+02:00</LastTimeViewdDailyRewardAd>"),
     [](DataGame& r) { r.LastTimeViewdDailyRewardAd = {at(2024, 5, 1, 13, 30, 0), DateTimeKind::Local}; }},
    {"WhitespaceInsideValues",
     document("<Coin>\n\t 42 \r\n</Coin><FirePower> 2.5 </FirePower><IsMusic>\nfalse\n</IsMusic>"
              "<DoneMi>\n\t<boolean> true </boolean>\n</DoneMi>"),
     [](DataGame& r) {
         // Blanks around a number or flag are ignored, line breaks included, so a text that was
         // re-indented by hand still loads.
         r.Coin = 42;
         r.FirePower = 2.5f;
         r.IsMusic = false;
         r.DoneMi = {true, false, false, false};
     }},
    {"CrLfTabsAndSpacesInTags",
     "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<DataGame >\r\n\t<Coin >42</Coin >\r\n"
     "\t<CannonStatuses>\r\n\t\t<CannonStatus>\r\n\t\t\t<IsOpen>true</IsOpen>\r\n\t\t</CannonStatus>\r\n"
     "\t</CannonStatuses>\r\n</DataGame\r\n>\r\n",
     [](DataGame& r) {
         // The text starts with a UTF-8 byte order mark and has blanks before the closing brackets
         // of tags. Its one cannon gives no Id and still ends up as cannon 0.
         r.Coin = 42;
         r.CannonStatuses = expectedCannons(0, 10);
         r.CannonStatuses[0].IsOpen = true;
     }},
    {"OneLineWithCdataAndComments",
     "<DataGame><!-- saved --><Coin><![CDATA[4]]><!-- x -->2</Coin><HighScore>&#55;</HighScore></DataGame>",
     [](DataGame& r) {
         // The value is joined from its pieces: 4 from the CDATA section and 2 after the comment
         // make 42. The character reference 55 is the digit 7.
         r.Coin = 42;
         r.HighScore = 7;
     }},
};

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Document, StoredFormTest, ::testing::ValuesIn(storedForms),
                         [](const ::testing::TestParamInfo<StoredForm>& form) { return form.param.name; });

// A record in which every value differs from its initial one, so a value that was kept shows.
DataGame everyValueSet() {
    DataGame r;
    r.CurrenCanon = 3;
    r.IsMusic = false;
    r.IsSound = false;
    r.IsVibrate = false;
    r.FirstDie = true;
    r.FirstChangeMode = false;
    r.RateUs = true;
    r.IsLoginGG = true;
    // NumTry is the id plus one, so no cannon has the 0 of an untried one. The damage cases also
    // find their cannon by it: NumTry 2 is cannon 1 and NumTry 4 is cannon 3.
    for (int id = 0; id < 10; ++id) r.CannonStatuses[static_cast<size_t>(id)] = {id % 3 != 0, id + 1, id};
    r.Coin = 1234;
    r.CoinUpgradeSpeed = 45.5f;
    r.CoinUpgradePower = 61.25f;
    r.FirstOpen = false;
    r.DailyRewardStatus = {true, true};
    r.LastDay = 5;
    r.LastOnlineTime = at(2024, 5, 1, 10, 0, 0);
    r.DailyRewardCycleCount = 4;
    r.DailyRewardLastTime = at(2024, 4, 30, 9, 0, 0);
    r.NumLose = 2;
    r.NumBallShoot = 77;
    r.NumUpgradeSpeed = 3;
    r.NumBossKill = 1;
    r.NumPlay = 9;
    r.DoneMi = {true, true, true, true};
    r.DoneMi2 = true;
    r.DoneMi4 = true;
    r.HighScore = 4321;
    r.HighPercent = 55;
    r.CurrentLevel = 7;
    r.FirePower = 2.5f;
    r.FireSpeed = 9;
    r.NumOfViewdDailyRewardAd = 2;
    r.LastTimeViewdDailyRewardAd = {at(2024, 4, 29, 8, 0, 0), DateTimeKind::Unspecified};
    return r;
}

// The written document with the first `from` replaced by `to`.
std::string damaged(std::string text, const std::vector<std::pair<std::string, std::string>>& edits) {
    // Each edit works on the text the one before it left, and changes the first match only. A
    // marker that is not found would leave the text whole and the case would test nothing, hence
    // the check.
    for (const auto& [from, to] : edits) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
}

std::string fullDocument() { return RecordXml::Write(everyValueSet()); }

// The written document up to just before `marker` (which it must hold).
std::string cutBefore(const std::string& marker) { return fullDocument().substr(0, fullDocument().find(marker)); }

// lost counts single values, not elements: a cannon whose IsOpen and NumTry are both unreadable
// counts as 2. At -1 the test skips the comparison of the kept count in the notice.
struct Damage {
    const char* name;
    std::string text;
    void (*expect)(DataGame& record);  // turns everyValueSet() into the expected record
    int lost;                          // values not kept; -1 when the text reaches only so far
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class SalvageTest : public SaveTest, public ::testing::WithParamInterface<Damage> {};

// Follows one damaged record from load to save. The load fills in what it can, reports the damage
// and copies the exact text aside; the stored text stays until SaveData() replaces it with the
// repaired record.
TEST_P(SalvageTest, KeepsEveryGoodValueAndTheOriginalText) {
    const std::string& text = GetParam().text;
    store->set("Quenvale", text);
    DataGame expected = everyValueSet();
    GetParam().expect(expected);

    EXPECT_EQ(loadFresh(), expected);
    ASSERT_FALSE(problems.empty());
    EXPECT_TRUE(startsWith(problems[0], kLoadError)) << problems[0];
    EXPECT_TRUE(contains(problems[0], "\"Quenvale.unreadable\"")) << problems[0];
    // The damaged texts contain line breaks themselves, so a report that quoted them raw would
    // spread over several lines.
    for (const std::string& line : problems) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_EQ(onDisk("Quenvale.unreadable"), text);
    EXPECT_EQ(onDisk("Quenvale"), text);  // replaced only at the next save

    const std::optional<std::string> notice = Preference::Instance().TakeNotice();
    ASSERT_TRUE(notice.has_value());
    EXPECT_TRUE(contains(*notice, "damaged")) << *notice;
    EXPECT_TRUE(contains(*notice, store->fileFor("Quenvale.unreadable").string())) << *notice;
    if (GetParam().lost >= 0) {
        // The total is taken from the expected record, because the number of values depends on its
        // list lengths. With one value lost, the notice must give the total less one, of the
        // total.
        const int values = RecordXml::ValueCount(expected);
        const std::string kept = GetParam().lost == 0 ? "All " + std::to_string(values) + " values were kept"
                                                      : std::to_string(values - GetParam().lost) + " of " +
                                                            std::to_string(values) + " values were kept";
        EXPECT_TRUE(contains(*notice, kept)) << *notice;
    }
    EXPECT_FALSE(Preference::Instance().TakeNotice().has_value()) << "told once";

    // The save writes the repaired record and must leave the copy as it was, since that is now the
    // only place the old text exists.
    EXPECT_TRUE(Preference::Instance().SaveData());
    EXPECT_EQ(onDisk("Quenvale"), RecordXml::Write(expected));
    EXPECT_EQ(onDisk("Quenvale.unreadable"), text);
}

// Markers that span lines rely on the exact line breaks and indents RecordXml::Write produces, so
// a change to its layout means changing them too. A wrong root name or namespace loses 0 values:
// the text counts as damaged, yet its fields are still read. The numbers out of range are well
// formed but do not fit: 99999999999 is above the int32 limit of 2147483647, and 1e39 is above the
// float limit of about 3.4e38. The 31 zero bytes are exactly as long as the element they cover.
const Damage damages[] = {
    {"BadInteger", damaged(fullDocument(), {{"<Coin>1234<", "<Coin>abc<"}}), [](DataGame& r) { r.Coin = 0; }, 1},
    {"IntegerOutOfRange", damaged(fullDocument(), {{"<Coin>1234<", "<Coin>99999999999<"}}),
     [](DataGame& r) { r.Coin = 0; }, 1},
    {"BadLong", damaged(fullDocument(), {{"<LastOnlineTime>", "<LastOnlineTime>x"}}),
     [](DataGame& r) { r.LastOnlineTime = 0; }, 1},
    {"FloatOverflow", damaged(fullDocument(), {{"<FirePower>2.5<", "<FirePower>1e39<"}}),
     [](DataGame& r) { r.FirePower = 1.0f; }, 1},
    {"BadBool", damaged(fullDocument(), {{"<IsMusic>false<", "<IsMusic>yes<"}}), [](DataGame& r) { r.IsMusic = true; },
     1},
    {"BadDate", damaged(fullDocument(), {{"2024-04-29T08:00:00", "2024-02-30T08:00:00"}}),
     [](DataGame& r) { r.LastTimeViewdDailyRewardAd = {}; }, 1},
    // A cannon's unreadable value is what a fresh record gives that cannon: cannon 1 is owned.
    {"BadCannonItem", damaged(fullDocument(), {{"<IsOpen>true</IsOpen>\n      <NumTry>2<", "<IsOpen>maybe</IsOpen>\n      <NumTry>2x<"}}),
     [](DataGame& r) { r.CannonStatuses[1] = {true, 0, 1}; }, 2},
    {"BadMissionFlag", damaged(fullDocument(), {{"<DoneMi>\n    <boolean>true</boolean>\n    <boolean>true", "<DoneMi>\n    <boolean>true</boolean>\n    <boolean>maybe"}}),
     [](DataGame& r) { r.DoneMi = {true, false, true, true}; }, 1},
    {"TwoBadValues", damaged(fullDocument(), {{"<Coin>1234<", "<Coin>abc<"}, {"<HighScore>4321<", "<HighScore><x/><"}}),
     [](DataGame& r) {
         // Coin holds text that is no number, HighScore an element where text belongs. Each costs
         // only its own value.
         r.Coin = 0;
         r.HighScore = 0;
     }, 2},
    {"AnotherRoot", damaged(fullDocument(), {{"<DataGame ", "<Record "}, {"</DataGame>", "</Record>"}}),
     [](DataGame&) {}, 0},
    {"RootInANamespace", damaged(fullDocument(), {{"<DataGame ", "<DataGame xmlns=\"urn:other\" "}}), [](DataGame&) {},
     0},
    // Not well-formed from here on: a tolerant parse recovers what the text still holds.
    {"DamagedEndTag", damaged(fullDocument(), {{"</Coin>", "</Cain>"}}), [](DataGame& r) { r.Coin = 0; }, 1},
    {"DamagedStartTag", damaged(fullDocument(), {{"<Coin>", "<Co&n>"}}), [](DataGame& r) { r.Coin = 0; }, 1},
    {"LostSlashInEndTag", damaged(fullDocument(), {{"</HighScore>", "<HighScore>"}}),
     [](DataGame& r) { r.HighScore = 0; }, 1},
    {"ZerosOverAValue",
     damaged(fullDocument(), {{"<NumBallShoot>77</NumBallShoot>", std::string(31, '\0')}}),
     [](DataGame& r) { r.NumBallShoot = 0; }, 1},
    {"TruncatedInAValue", cutBefore("5</HighPercent>"),
     [](DataGame& r) {
         // The cut turns 55 into a lone 5, which would pass as a number. A value whose end tag is
         // missing must therefore be dropped, not read as 5. The fields set after it are written
         // later in the text, so they are lost as well.
         const DataGame fresh;
         r.HighPercent = fresh.HighPercent;
         r.CurrentLevel = fresh.CurrentLevel;
         r.FirePower = fresh.FirePower;
         r.FireSpeed = fresh.FireSpeed;
         r.NumOfViewdDailyRewardAd = fresh.NumOfViewdDailyRewardAd;
         r.LastTimeViewdDailyRewardAd = fresh.LastTimeViewdDailyRewardAd;
     }, -1},
    // Cut inside cannon 3: what it holds is kept, the rest of it and the later cannons are a
    // fresh record's, and so is every later field.
    {"TruncatedInTheCannons", cutBefore("<NumTry>4</NumTry>"),
     [](DataGame& r) {
         // CurrenCanon to IsLoginGG are written before the cannons and so survive the cut. They
         // are copied into a fresh record, and r keeps the full set until the last line replaces
         // it.
         DataGame fresh;
         fresh.CannonStatuses = {r.CannonStatuses[0], r.CannonStatuses[1], r.CannonStatuses[2], {false, 0, 3}};
         for (int id = 4; id < 10; ++id) fresh.CannonStatuses.push_back({false, 0, id});
         fresh.CurrenCanon = r.CurrenCanon;
         fresh.IsMusic = r.IsMusic;
         fresh.IsSound = r.IsSound;
         fresh.IsVibrate = r.IsVibrate;
         fresh.FirstDie = r.FirstDie;
         fresh.FirstChangeMode = r.FirstChangeMode;
         fresh.RateUs = r.RateUs;
         fresh.IsLoginGG = r.IsLoginGG;
         r = fresh;
     }, -1},
    {"NotXml", "this is not a record", [](DataGame& r) { r = DataGame{}; }, -1},
    {"Zeros", std::string(64, '\0'), [](DataGame& r) { r = DataGame{}; }, -1},
    {"Empty", "", [](DataGame& r) { r = DataGame{}; }, -1},
};

INSTANTIATE_TEST_SUITE_P(Document, SalvageTest, ::testing::ValuesIn(damages),
                         [](const ::testing::TestParamInfo<Damage>& damage) { return damage.param.name; });

// Copies are numbered from the second on, and an earlier one is never overwritten. A text that
// already has a copy gets no new one, so repeated starts without a save do not pile up files.
TEST_F(SaveTest, AnotherDamagedRecordNeverReplacesAnEarlierCopy) {
    const std::string first = document("<Coin>first</Coin>");
    const std::string second = document("<Coin>second</Coin>");
    store->set("Quenvale", first);
    loadFresh();
    store->set("Quenvale", second);
    loadFresh();
    EXPECT_EQ(onDisk("Quenvale.unreadable"), first);
    EXPECT_EQ(onDisk("Quenvale.unreadable.2"), second);

    // The same damaged text again, as after a crash before any save: its copy is already kept.
    store->set("Quenvale", first);
    loadFresh();
    EXPECT_FALSE(onDisk("Quenvale.unreadable.3").has_value());
    std::vector<std::string> copies;
    for (const std::string& line : problems)
        if (contains(line, "the old text is kept under")) copies.push_back(line);
    // Each of the three loads reports where its text is kept. The third must point back to the
    // first copy, whose text is the same.
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_TRUE(contains(copies[2], "\"Quenvale.unreadable\"")) << copies[2];
}

// Only the copy is too large for the disk's limit; the fresh document would fit.
class FileSizeLimit {
public:
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignoring it first
    // makes the write fail with an error instead. Only the soft limit is lowered, so it can be
    // raised again without special rights. The limit holds for the whole process, test output
    // files included.
    explicit FileSizeLimit(rlim_t bytes) {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        // When the limit cannot be set, active() is false and the tests skip themselves.
        active_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // Lifts the limit even when a failed ASSERT leaves the test early, so later tests can write
    // again.
    ~FileSizeLimit() { lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active() const { return active_; }
    void lift() {
        // Makes a second call harmless, as the destructor runs after an explicit lift(). The limit
        // goes back before the signal's default action does, so no write in between can end the
        // process.
        if (!active_) return;
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        ::signal(SIGXFSZ, SIG_DFL);
        active_ = false;
    }

private:
    rlimit previous_{};
    bool active_ = false;
};

// The copy needs 16 KiB and the limit is 8 KiB, so it cannot be made. A save that went ahead
// anyway would fit and would destroy the only text left, so SaveData() must refuse.
TEST_F(SaveTest, SavingWaitsUntilTheDamagedRecordIsKept) {
    const std::string damaged(16 * 1024, 'x');
    store->set("Quenvale", damaged);
    FileSizeLimit limit(8 * 1024);
    if (!limit.active()) GTEST_SKIP() << "cannot limit the file size";
    // Makes sure the refusal comes from the missing copy and not from the record's own size.
    ASSERT_LT(RecordXml::Write(DataGame{}).size(), 8u * 1024);

    loadFresh();
    EXPECT_FALSE(Preference::Instance().SaveData());
    limit.lift();
    EXPECT_FALSE(onDisk("Quenvale.unreadable").has_value());
    EXPECT_EQ(onDisk("Quenvale"), damaged);
    ASSERT_FALSE(problems.empty());
    EXPECT_TRUE(startsWith(problems.back(), kSaveError)) << problems.back();

    // With room again, the same call first makes the overdue copy and then writes the record, with
    // no new load in between.
    EXPECT_TRUE(Preference::Instance().SaveData());
    EXPECT_EQ(onDisk("Quenvale.unreadable"), damaged);
    EXPECT_EQ(onDisk("Quenvale"), RecordXml::Write(DataGame{}));
}

// A record that cannot be read is not the same as a missing one: the game runs on a new record,
// but storing it could wipe out progress. Every save in this run is refused, while the player is
// told only once.
TEST_F(SaveTest, AStoredRecordThatCannotBeReadIsNeverSavedOver) {
    const std::filesystem::path folderInPlace = store->fileFor("Quenvale");
    std::filesystem::create_directories(folderInPlace);
    // A file inside keeps the folder from being removed or replaced by a simple remove or rename.
    std::ofstream(folderInPlace / "inside") << "keep me";

    EXPECT_EQ(loadFresh(), DataGame{});
    EXPECT_FALSE(Preference::Instance().SaveData());
    EXPECT_TRUE(std::filesystem::is_directory(folderInPlace));
    // The load reports first and the refused save after it, so the last two lines are checked in
    // that order.
    ASSERT_GE(problems.size(), 2u);
    EXPECT_TRUE(startsWith(problems[problems.size() - 2], kLoadError)) << problems[problems.size() - 2];
    EXPECT_TRUE(startsWith(problems.back(), kSaveError)) << problems.back();
    EXPECT_EQ(Preference::Instance().TakeNotice(),
              "Your saved game cannot be read (something other than a file is in its place). It is left as it "
              "is, and nothing will be saved this run.");
    EXPECT_FALSE(Preference::Instance().SaveData());
    EXPECT_FALSE(Preference::Instance().TakeNotice().has_value()) << "told once";
}

TEST_F(SaveTest, AFifoInPlaceOfTheRecordIsToldAndLeftAlone) {
    // Opening a FIFO for reading normally blocks until a writer appears, so a load that simply
    // opened the path would hang the game at its start.
    ASSERT_EQ(::mkfifo(store->fileFor("Quenvale").c_str(), 0644), 0) << std::strerror(errno);
    EXPECT_EQ(loadFresh(), DataGame{});  // and does not wait for a writer
    EXPECT_FALSE(Preference::Instance().SaveData());
    // Renaming a new file over the path would work and remove the FIFO, so its type shows whether
    // the save left it alone.
    EXPECT_EQ(std::filesystem::status(store->fileFor("Quenvale")).type(), std::filesystem::file_type::fifo);
    const std::optional<std::string> notice = Preference::Instance().TakeNotice();
    ASSERT_TRUE(notice.has_value());
    EXPECT_TRUE(contains(*notice, "cannot be read (something other than a file is in its place)")) << *notice;
}

// Permissions mean nothing to the superuser.
bool permissionsApply() { return ::geteuid() != 0; }

// Without write permission on the folder the record can still be read, but no file can be created
// beside it. The notice has to be there right after the load, before the first save fails.
TEST_F(SaveTest, AStoreThatCannotBeWrittenIsToldBeforeAnyProgressIsLost) {
    if (!permissionsApply()) GTEST_SKIP() << "running as the superuser";
    store->set("Quenvale", document("<Coin>500</Coin>"));
    std::filesystem::permissions(store->folder(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_EQ(loadFresh().Coin, 500);
    EXPECT_EQ(Preference::Instance().TakeNotice(),
              "Your progress cannot be saved this run: the game is not allowed to use its save folder.");
    EXPECT_FALSE(Preference::Instance().SaveData());
    EXPECT_FALSE(Preference::Instance().TakeNotice().has_value()) << "told once";
    // Given back before the last check, and because deleting the files in a folder needs write
    // permission on it.
    std::filesystem::permissions(store->folder(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(onDisk("Quenvale"), document("<Coin>500</Coin>"));
}

TEST_F(SaveTest, AStoreWithoutRoomForTheRecordIsToldAtTheStart) {
    const std::string stored = RecordXml::Write(DataGame{});
    store->set("Quenvale", stored);
    // Half the record's size stops writing but not reading, so the record loads and only a trial
    // write at the start can find the problem.
    FileSizeLimit limit(stored.size() / 2);
    if (!limit.active()) GTEST_SKIP() << "cannot limit the file size";
    loadFresh();
    EXPECT_EQ(Preference::Instance().TakeNotice(), "Your progress cannot be saved this run: the file would be too large.");
    limit.lift();
    EXPECT_EQ(onDisk("Quenvale"), stored);
    const std::vector<std::filesystem::path> left(std::filesystem::directory_iterator(store->folder()), {});
    EXPECT_EQ(left.size(), 1u) << "the trial write leaves nothing behind";
}

TEST_F(SaveTest, AStoreFolderThatCannotBeMadeIsToldOnTheFirstStart) {
    // The fixture's own startup is taken down first, and the new one gets a path where a plain
    // file stands, so no save folder can be created under it.
    store = nullptr;
    startup.reset();
    const std::filesystem::path blocked = dataDir / "file";
    std::ofstream(blocked) << "a file where the data dir's folder should be";
    startup = std::make_unique<GameStartup>(startupIn(blocked));
    EXPECT_EQ(loadFresh(), DataGame{});
    EXPECT_EQ(Preference::Instance().TakeNotice(),
              "Your progress cannot be saved this run: a file is in the place of the save folder.");
}

TEST_F(SaveTest, ASaveThatFailsLaterIsToldAtTheNextChance) {
    loadFresh();
    EXPECT_FALSE(Preference::Instance().TakeNotice().has_value());
    // The load went well and left no notice. Only the failing save can discover that the folder
    // has gone, and it must leave a notice for the next TakeNotice().
    std::filesystem::remove_all(store->folder());
    EXPECT_FALSE(Preference::Instance().SaveData());
    EXPECT_EQ(Preference::Instance().TakeNotice(), "Your progress cannot be saved this run: the save folder is missing.");
}

TEST_F(SaveTest, WithoutAStoreTheRecordLivesInMemoryOnly) {
    store = nullptr;
    startup.reset();
    // A default engine has no store. The record then starts with its initial values, with the load
    // reporting one problem, and saving returns false.
    auto storeless = std::make_unique<engine::Engine>();
    EXPECT_EQ(loadFresh(), DataGame{});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(startsWith(problems[0], kLoadError)) << problems[0];
    EXPECT_FALSE(Preference::Instance().SaveData());

    // An engine with a store that runs later still holds a record this one never read.
    storeless.reset();
    // The live record was made without looking at any store. Writing it into this one would
    // replace the 500 coins with a new record, so having a store now is not enough: the record
    // must have been loaded from it.
    engine::Engine withStore(startupIn(dataDir).engine);
    withStore.settings()->set("Quenvale", document("<Coin>500</Coin>"));
    EXPECT_FALSE(Preference::Instance().SaveData());
    EXPECT_EQ(onDisk("Quenvale"), document("<Coin>500</Coin>"));
    EXPECT_TRUE(startsWith(problems.back(), kSaveError)) << problems.back();
    // The instance outlives the engines of this test, so it is dropped here and the next use has
    // to load again.
    Preference::ForgetInstance();
}

}  // namespace
}  // namespace quenvale
