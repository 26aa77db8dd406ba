/*
 * Runs the shop page's cannon preview through its lock rules, rows of bullets, rocket pairs with
 * smoke and the swinging laser hand. makePage builds a canvas with one page, step advances frames
 * at 60 a second, and live gathers the objects of a type now in play, so most checks are counts of
 * what is in flight after a known time. Lock tests store the player's progress before they build
 * and focus the page.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/cannons/CannonSkeletons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiImage.h"
#include "game/save/Preference.h"
#include "game/weapons/BulletUI.h"
#include "game/weapons/CanonItem.h"
#include "game/weapons/RocketPluginUI.h"
#include "game/weapons/RocketUI.h"
#include "tests/support/game/GameHarness.h"

namespace {

using engine::GameObject;
using quenvale::CanonItem;

// A path is added once: later calls get the stored template back and their builder is ignored.
// That lets makePage ask for its templates in every test, and lets one rocket ask for the puff
// twice.
const engine::Template& testTemplate(const std::string& path, engine::Template::Builder builder) {
    if (const engine::Template* found = engine::Templates::find(path)) return *found;
    return engine::Templates::add(path, std::move(builder));
}

const engine::Template& bulletTemplate() {
    return testTemplate("Tests/Preview/BulletUI", [](GameObject& root) {
        // The spacing expected by the fan test derives from this width of 16, so the two change
        // together.
        engine::UiBuilder(root).size({16.0f, 40.0f}).image(nullptr);
        root.addComponent<quenvale::BulletUI>();
    });
}

const engine::Template& puffTemplate() {
    return testTemplate("Tests/Preview/Puff", [](GameObject& root) { engine::UiBuilder(root).size({20.0f, 20.0f}).image(nullptr); });
}

const engine::Template& rocketTemplate() {
    return testTemplate("Tests/Preview/RocketUI", [](GameObject& root) {
        engine::UiBuilder(root).size({14.0f, 40.0f}).image(nullptr);
        auto& rocket = root.addComponent<quenvale::RocketUI>();
        // Both kinds of dust use one template, so the smoke test can find every puff by a single
        // name prefix.
        rocket.Dust1 = &puffTemplate();
        rocket.Dust2 = &puffTemplate();
    });
}

/// One shop page as the dialog holds it: canvas > container > list > content > page, the page
/// carrying the cannon's figure (with its lock caption), a muzzle far below the container's top
/// so bullets stay live, and a rocket attachment preview.
class CanonItemTest : public testing_support::GameHarness {
protected:
    // Also fills container and caption, which are null until a page has been made.
    CanonItem& makePage(int id) {
        engine::UiBuilder canvas = engine::UiBuilder::canvas("Canvas");
        container = &canvas.child("Container").size({720.0f, 1280.0f}).object();
        engine::UiBuilder page = engine::UiBuilder(*container).child("List").child("Content").child("Page");
        auto& item = page.object().addComponent<CanonItem>();
        item.CanonId = id;
        item.IdleName = content::cannons::kIdleAnimation;
        item.FireName = content::cannons::kFireAnimation;
        engine::UiBuilder figure = page.child("Figure");
        item.SkeletonPanel = &figure.object().addComponent<engine::SkeletonGraphic>(content::cannons::cannonSkeleton(id));
        caption = &figure.child("Caption").text("Locked", nullptr, 30).object();
        // Starts hidden, so a visible caption proves that the page itself switched it on.
        caption->setActive(false);
        GameObject& muzzle = page.child("Muzzle").object();
        muzzle.transform().setLocalPosition({0.0f, -4000.0f});
        item.BulletEmitter = &muzzle.transform();
        item.BulletPrefab = &bulletTemplate();
        GameObject& plugin = page.child("Rockets").object();
        // Starts inactive for the same reason: only an unlocked page that takes focus is expected
        // to switch the attachment on.
        plugin.setActive(false);
        auto& rockets = plugin.addComponent<quenvale::RocketPluginUI>();
        // Page and attachment refer to each other: the attachment gets its page here, and the page
        // gets the attachment through GoPlugin below.
        rockets.CanonItem = &item;
        rockets.RocketLEmitter = &page.child("RocketL").object().transform();
        rockets.RocketREmitter = &page.child("RocketR").object().transform();
        rockets.RocketBulletUI = &rocketTemplate();
        item.GoPlugin = &plugin;
        return item;
    }

    // Writes straight into the shared Preference data; id is used as an index into CannonStatuses,
    // so it must be a valid cannon number.
    static void setProgress(int level, int id, bool open) {
        auto& data = quenvale::Preference::Instance().DataGame;
        data.CurrentLevel = level;
        data.CannonStatuses[static_cast<std::size_t>(id)].IsOpen = open;
    }

    template <class T>
    std::vector<T*> live() const {
        // The tests rely on this leaving out objects that have gone back to the pool, since they
        // expect it to come back empty after those have flown off.
        return world->findObjectsOfType<T>();
    }

    GameObject* container = nullptr;
    GameObject* caption = nullptr;
};

// The level reached and the saved open flag are the inputs, and either can unlock a page; locked
// is the expected outcome.
struct LockCase {
    int id;
    int level;
    bool open;
    bool locked;
};

class CanonItemLockTest : public CanonItemTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(CanonItemLockTest, LockedPagesAreDarkSilhouettesThatNeitherFireNorShowTheirAttachment) {
    const LockCase c = GetParam();
    setProgress(c.level, c.id, c.open);
    CanonItem& item = makePage(c.id);
    // Focus is requested on locked pages too, so IsFocus staying false shows that the request was
    // turned down.
    item.SetFocus(true);
    step(30);
    EXPECT_EQ(item.IsLocked(), c.locked);
    EXPECT_EQ(item.IsFocus(), !c.locked);
    EXPECT_EQ(caption->activeSelf(), c.locked);
    const engine::Color black{0.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(item.SkeletonPanel->color, c.locked ? black : engine::Color::white());
    EXPECT_EQ(item.GoPlugin->activeSelf(), !c.locked);
    EXPECT_EQ(live<quenvale::BulletUI>().empty(), c.locked);
    const auto track = item.SkeletonPanel->state().getCurrent(0);
    ASSERT_TRUE(track);
    EXPECT_EQ(track->animation().name(), c.locked ? content::cannons::kIdleAnimation : content::cannons::kFireAnimation);
}

// Cannon 8 is locked at level 19 and free from 20, cannon 9 at 49 and 50. The third case of each
// keeps the lower level but sets the open flag, which unlocks the page by itself.
INSTANTIATE_TEST_SUITE_P(Levels, CanonItemLockTest,
                         ::testing::Values(LockCase{8, 19, false, true}, LockCase{8, 20, false, false},
                                           LockCase{8, 19, true, false}, LockCase{9, 49, false, true},
                                           LockCase{9, 50, false, false}, LockCase{9, 49, true, false}));

TEST_F(CanonItemTest, TheFocusedPageFiresRowsOfThreeEveryTenthOfAStepSecondAndAnIdlePageNothing) {
    CanonItem& item = makePage(2);
    item.SetFocus(false);
    step(60);
    EXPECT_TRUE(live<quenvale::BulletUI>().empty());

    item.SetFocus(true);
    step(60);  // 60 frames add 60 fixed steps of 0.02 s: 12 rows, 11 when rounding leaves 1.2 s just short
    const std::size_t fired = live<quenvale::BulletUI>().size();
    // Rows are never partly spawned: 11 rows give 33 bullets and 12 give 36. The count equals what
    // was fired only because no bullet has reached the top yet.
    EXPECT_EQ(fired % 3, 0u);
    EXPECT_GE(fired, 33u);
    EXPECT_LE(fired, 36u);

    item.SetFocus(false);
    step(30);
    EXPECT_EQ(live<quenvale::BulletUI>().size(), fired) << "no more rows; bullets in flight finish their way";
}

TEST_F(CanonItemTest, ARowFansOutOneAndAQuarterBulletWidthsApart) {
    CanonItem& item = makePage(2);
    // Called directly on a page without focus, so no timer adds further rows and exactly three
    // bullets exist to measure.
    item.SpawnBullet(item.BulletEmitter->position(), 3);
    step(20);
    std::vector<float> xs;
    for (auto* bullet : live<quenvale::BulletUI>()) xs.push_back(bullet->transform().localPosition().x);
    ASSERT_EQ(xs.size(), 3u);
    // Sorting frees the checks from the order in which the world lists the bullets.
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs[1] - xs[0], 20.0f, 1e-3f);  // 16 wide × 1.25
    EXPECT_NEAR(xs[2] - xs[1], 20.0f, 1e-3f);
    EXPECT_NEAR(xs[1], 0.0f, 1e-3f);
}

TEST_F(CanonItemTest, AFireAnimationTheFigureLacksShowsNoAnimationInsteadOfFailing) {
    CanonItem& item = makePage(2);
    item.FireName = "no_such_animation";
    EXPECT_NO_THROW(item.SetFocus(true));
    EXPECT_FALSE(item.SkeletonPanel->state().getCurrent(0));
    step(10);
    EXPECT_FALSE(live<quenvale::BulletUI>().empty()) << "the preview still fires";
}

TEST_F(CanonItemTest, RocketPairsLeaveAtTheirIntervalAndRefocusingRestartsTheTimer) {
    CanonItem& item = makePage(3);
    item.SetFocus(true);
    auto rockets = [&] { return live<quenvale::RocketUI>().size(); };
    step(48);  // 0.8 s
    EXPECT_EQ(rockets(), 0u);
    step(4);  // past 0.83 s
    EXPECT_EQ(rockets(), 2u);
    step(96);  // 2.47 s
    EXPECT_EQ(rockets(), 0u) << "the first pair is gone above the top, the next not yet out";
    // 48 + 4 + 96 + 6 = 154 frames, or 2.57 s since focus, just past the second launch at 2.5 s.
    step(6);  // past 0.83 + 1.67 s
    EXPECT_EQ(rockets(), 2u);

    // No frame runs between losing and regaining focus, so the restart cannot depend on an update
    // seeing the page unfocused. The zero that follows also needs the second pair to be gone
    // within those 48 frames.
    item.SetFocus(false);
    item.SetFocus(true);
    step(48);
    EXPECT_EQ(rockets(), 0u) << "refocused, the launch timer starts again at 0.84 s";
    step(4);
    EXPECT_EQ(rockets(), 2u);
}

TEST_F(CanonItemTest, ARocketTrailsSmokeAndEveryPreviewObjectGoesBackToThePool) {
    CanonItem& item = makePage(3);
    auto* plugin = item.GoPlugin->getComponent<quenvale::RocketPluginUI>();
    plugin->SpawnRocket(plugin->RocketLEmitter->position());
    step(6);  // 0.1 s: two puffs
    // Puffs are plain images with no component of their own, so they are told apart by name; rfind
    // with position 0 matches only at the start, which makes it a prefix test.
    std::vector<engine::UiImage*> puffs;
    for (auto* image : live<engine::UiImage>())
        if (image->gameObject().name().rfind("Puff", 0) == 0) puffs.push_back(image);
    EXPECT_EQ(puffs.size(), 2u);
    for (auto* puff : puffs) EXPECT_LT(puff->transform().localScale().x, 1.0f) << "puffs shrink as they age";

    step(120);  // the rocket has climbed past the top, its last puffs have died out
    EXPECT_TRUE(live<quenvale::RocketUI>().empty());
    for (auto* image : live<engine::UiImage>())
        EXPECT_NE(image->gameObject().name().rfind("Puff", 0), 0u) << image->gameObject().name() << " still shown";
}

}  // namespace

namespace {

/// Degrees folded into (-180, 180].
float folded(float degrees) {
    // fmod keeps the sign and leaves a value between -360 and 360, so a single correction is
    // enough: 300 becomes -60, and -180 becomes 180.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

TEST_F(CanonItemTest, ALaserHandSwingsOutBothWaysAndBackForEver) {
    CanonItem& item = makePage(5);
    engine::Transform& hand = GameObject::create("Hand").transform();
    item.TweenLaze(hand, 2);
    struct Mark {
        int frames;  // since the last mark
        float degrees;
    };
    // Wait 0.5 s, to -60 by 1 s, to 60 by 2 s, back to 0 by 2.5 s; then again.
    for (const Mark m : {Mark{30, 0.0f}, Mark{30, -60.0f}, Mark{60, 60.0f}, Mark{30, 0.0f}, Mark{60, -60.0f}}) {
        // The last mark is 3.5 s in, one second into the second round, so it also shows that the
        // half-second wait is repeated in each round of 2.5 s.
        step(m.frames);
        // Folding makes 300 and -60 degrees compare as the same angle.
        EXPECT_NEAR(folded(hand.localRotation()), m.degrees, 1.5f);
    }
}

}  // namespace
