/*
 * Tests the include checker in two ways: on a small made-up tree with known breaches, and on the
 * real source tree. The fixture writes files that hold only include lines, layering::breaches
 * scans the folder, and the result is compared as a set of file and include pairs. The first test
 * shows that the checker can find breaches at all, which gives meaning to the second, where an
 * empty result is the pass.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/layering/IncludeRules.h"

namespace {

namespace fs = std::filesystem;

using Pair = std::pair<std::string, std::string>;  // including file, included path

// Drops the rule text, so rewording a rule does not fail the test. The set also removes order and
// repeats, so an include reported twice counts once.
std::set<Pair> pairsOf(const std::vector<layering::Breach>& found) {
    std::set<Pair> pairs;
    for (const layering::Breach& b : found) pairs.insert({b.file, b.included});
    return pairs;
}

/// A small source tree, each file holding only the includes given.
class FixtureTree {
public:
    // The process id keeps test processes that run at the same time out of each other's folders.
    FixtureTree() : root_(fs::temp_directory_path() / ("quenvale-layering-" + std::to_string(::getpid()))) {
        // A run that died before its destructor may have left files under a process id now reused,
        // and they would mix with this tree.
        fs::remove_all(root_);
    }
    ~FixtureTree() { fs::remove_all(root_); }
    // Replaces a file already at that path. The stream closes on return, so the text is written
    // out before the tree is scanned.
    void add(const std::string& file, const std::vector<std::string>& includes) {
        fs::create_directories((root_ / file).parent_path());
        std::ofstream out(root_ / file);
        for (const std::string& inc : includes) out << "#include \"" << inc << "\"\n";
        // A system include in each file; the expected set lists none of them, so they must pass
        // unreported.
        out << "#include <vector>\n";
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

TEST(Layering, TheRulesCatchEveryKindOfBreach) {
    FixtureTree tree;
    // Allowed: each of these includes only what its place may.
    tree.add("engine/core/Object.h", {"engine/core/Math.h"});
    tree.add("engine/core/Math.h", {});
    tree.add("game/field/Ball.cpp", {"game/app/GameController.h", "game/common/NumberCast.h", "engine/core/Object.h"});
    tree.add("game/services/Analytics.cpp", {"sdk/analytics/Analytics.h", "game/save/Preference.h"});
    tree.add("content/kit/paint/Picture.cpp", {"content/kit/paint/Mask.h", "engine/core/Math.h"});
    tree.add("content/gallery/Gallery.cpp", {"content/kit/paint/Picture.h", "content/sound/ClipRegistry.h"});
    tree.add("content/field/Templates.cpp", {"game/field/Ball.h", "content/kit/paint/Picture.h"});
    tree.add("tests/game/field/BallTest.cpp", {"content/field/Templates.h", "tests/support/game/Harness.h"});
    // Allowed here, since the game's tests may reach the content; the engine test below that
    // includes this header is in breach through it.
    tree.add("tests/support/game/Harness.h", {"content/Content.h"});
    tree.add("tests/support/engine/EngineTest.h", {"engine/core/Object.h"});
    tree.add("bench/play.cpp", {"main/Application.h", "content/Content.h"});
    // Breaches, one of each kind.
    tree.add("engine/render/Sprite.h", {"engine/core/Math.h", "game/app/GameColor.h"});
    tree.add("sdk/ads/Network.cpp", {"content/settings/Keys.h"});
    // No main/Options.h is ever added to this tree, yet the include must be reported: its path
    // alone decides.
    tree.add("game/app/Root.cpp", {"main/Options.h"});
    tree.add("game/save/Record.cpp", {"game/common/NumberCast.h", "game/field/Ball.h"});
    tree.add("game/common/Cast.h", {"game/app/GameColor.h"});
    tree.add("game/effects/Flash.cpp", {"game/ui/PlayUI.h"});
    // game/services/Analytics.cpp includes the same header without a breach; only the including
    // folder differs.
    tree.add("game/field/Coin.cpp", {"sdk/analytics/Analytics.h"});
    tree.add("game/minigames/Dice.cpp", {"game/field/Ball.h"});
    tree.add("content/kit/synth/Mixing.cpp", {"content/sound/GameSounds.h"});
    tree.add("content/demo/Demo.cpp", {"game/app/DATA_RESOURCES.h"});
    // The expected pair names this test and content/Content.h, not Harness.h, so the checker has
    // to follow a test's includes through the headers they reach.
    tree.add("tests/engine/core/ObjectTest.cpp", {"engine/core/Object.h", "tests/support/game/Harness.h"});
    tree.add("tests/sdk/NetworkTest.cpp", {"game/app/Root.h"});
    tree.add("tests/support/sdk/Recording.h", {"tests/support/engine/EngineTest.h", "game/app/Root.h"});
    tree.add("tests/content/kit/paint/PictureTest.cpp", {"Helpers.h"});  // resolved beside the test
    // Expected twice: once for this header and once for PictureTest.cpp, which reaches
    // main/Options.h through it.
    tree.add("tests/content/kit/paint/Helpers.h", {"main/Options.h"});

    // Exact equality fails on a missed breach and on an extra one, so the allowed files above are
    // tested as well.
    EXPECT_EQ(pairsOf(layering::breaches(tree.root())), (std::set<Pair>{
                                                            {"engine/render/Sprite.h", "game/app/GameColor.h"},
                                                            {"sdk/ads/Network.cpp", "content/settings/Keys.h"},
                                                            {"game/app/Root.cpp", "main/Options.h"},
                                                            {"game/save/Record.cpp", "game/field/Ball.h"},
                                                            {"game/common/Cast.h", "game/app/GameColor.h"},
                                                            {"game/effects/Flash.cpp", "game/ui/PlayUI.h"},
                                                            {"game/field/Coin.cpp", "sdk/analytics/Analytics.h"},
                                                            {"game/minigames/Dice.cpp", "game/field/Ball.h"},
                                                            {"content/kit/synth/Mixing.cpp", "content/sound/GameSounds.h"},
                                                            {"content/demo/Demo.cpp", "game/app/DATA_RESOURCES.h"},
                                                            {"tests/engine/core/ObjectTest.cpp", "content/Content.h"},
                                                            {"tests/sdk/NetworkTest.cpp", "game/app/Root.h"},
                                                            {"tests/support/sdk/Recording.h", "game/app/Root.h"},
                                                            {"tests/content/kit/paint/PictureTest.cpp", "main/Options.h"},
                                                            {"tests/content/kit/paint/Helpers.h", "main/Options.h"},
                                                        }));
}

TEST(Layering, TheSourceTreeKeepsItsLayers) {
    const fs::path root = QUENVALE_SOURCE_DIR;
    // A wrong root that yields no breaches would otherwise look like a pass.
    ASSERT_TRUE(fs::exists(root / "game/app/GameController.h")) << root;
    const std::vector<layering::Breach> found = layering::breaches(root);
    EXPECT_TRUE(found.empty()) << layering::describe(found);
}

}  // namespace
