#!/usr/bin/env python3
"""scripts/balance: a tiny run (2 players, 2 minutes) writes the page and its charts, and the
coin flows are counted to the right levels.

    balance_test.py GAME FIRE_RATE WORK_DIR

Exits 77 (skipped) when matplotlib is missing: the test never installs it.
"""
import datetime
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "scripts"))
sys.dont_write_bytecode = True
SKIPPED = 77
PNG_MAGIC = b"\x89PNG\r\n\x1a\n"


def matplotlib_here():
    for python in (sys.executable, "/usr/bin/python3"):
        if subprocess.run([python, "-c", "import matplotlib"], capture_output=True).returncode == 0:
            return True
    return False


class TinyRun(unittest.TestCase):
    out = None
    done = None

    @classmethod
    def setUpClass(cls):
        cls.out = Path(WORK) / "tiny"
        cls.done = subprocess.run([str(ROOT / "scripts/balance"), "--players", "2", "--minutes", "2", "--out",
                                  str(cls.out), "--game", GAME, "--fire-rate", FIRE_RATE, "--fire-seconds", "5",
                                  "--jobs", "3"],
                                 capture_output=True, text=True, timeout=240)

    def test_ends_well_and_says_how_long_it_took(self):
        self.assertEqual(self.done.returncode, 0, self.done.stderr)
        page = (self.out / "report.md").read_text()
        self.assertRegex(page, r"It took \d+ (min \d+ )?s: .*the players \d+")
        self.assertIn("for each the coin flows in quenvale.log add up to the resource events", page)

    def test_every_chart_linked_is_a_png_beside_the_page(self):
        page = (self.out / "report.md").read_text()
        linked = re.findall(r"!\[[^\]]*\]\(([^)]+)\)", page)
        for always in ("level_time.png", "coins_per_level.png", "losses_per_level.png", "fire_rate.png"):
            self.assertIn(always, linked)
        for name in linked:
            self.assertEqual((self.out / name).read_bytes()[:8], PNG_MAGIC, name)

    def test_one_row_per_player_and_the_fire_rate_measured(self):
        page = (self.out / "report.md").read_text()
        self.assertEqual(len(re.findall(r"^\| p[12] \| [12] \|", page, re.M)), 2)
        rates = dict(re.findall(r"(\d+): (\d+\.\d+)", page.split("FireSpeed 1–50:")[1]))
        self.assertGreater(float(rates["5"]), 0)
        self.assertLessEqual(float(rates["50"]), 50)


class LevelsOfFlows(unittest.TestCase):
    """A clear bonus belongs to the level cleared, a purchase after it to the next level, the coins
    of a survival run to the level the player stands on."""

    LOG = """\
debug: [BallsManager] --> SetLevelStats(): level 4, 9 balls, 61 in all
debug: [AnalyticsController] --> CacheResourceSource(): 2 Coin PlayGame/LevelPlaying
debug: [PlayController] --> IeNextLevel(): level 4 cleared
debug: [AnalyticsController] --> CacheResourceSource(): 80 Coin PlayGame/LevelComplete
debug: [AnalyticsController] --> CacheResourceSink(): 35 Coin UpgradeCannon/Speed
debug: [FrameGame] --> CreateBoss(): level 5: Gloomwing with 264.498047 hit points
debug: [DialogSecondChance] --> Show(): second chance offered in level 5
debug: [DialogSecondChance] --> Update(): second chance let go in level 5
debug: [PlayController] --> GameOver(): run lost at level 5
debug: [AnalyticsController] --> CacheResourceSource(): 12 Coin Advertisement/GameOverX2
debug: [EndlessSpawnBall] --> Spawn(): survival starts with fire power 2.0 and speed 16
debug: [AnalyticsController] --> CacheResourceSource(): 3 Coin PlayGame/LevelPlaying
debug: [DialogSecondChance] --> OnEarnedReward(): second chance taken in survival at level 5
debug: [AnalyticsController] --> CacheResourceSource(): 40 Coin MainMenu/DailyReward
"""

    def test_flows_and_second_chances(self):
        from balancelib import player_data
        with tempfile.TemporaryDirectory() as folder:
            data = Path(folder)
            (data / "quenvale.log").write_text(self.LOG)
            (data / "analytics.jsonl").write_text("")
            (data / "store").mkdir()
            (data / "store/Quenvale").write_text("<DataGame><FireSpeed>8</FireSpeed></DataGame>")
            player = player_data.read_player("p1", 1, data, [(datetime.datetime(2027, 1, 4, 9), None)])
        self.assertEqual([(f.item_id, f.level, f.survival) for f in player.flows],
                         [("LevelPlaying", 4, False), ("LevelComplete", 4, False), ("Speed", 5, False),
                          ("GameOverX2", 5, False), ("LevelPlaying", 5, True), ("DailyReward", 5, False)])
        self.assertEqual(player.second_chances, [("offered", 5, False), ("let go", 5, False), ("taken", 5, True)])
        self.assertEqual(player.boss_hit_points, {5: 264.498047})
        self.assertEqual(player.speeds_bought, [(8, 35)])


class PlayTimeAcrossSessions(unittest.TestCase):
    def test_time_away_is_not_play_time(self):
        from balancelib.player_data import PlayClock
        at = datetime.datetime
        clock = PlayClock([(at(2027, 1, 5, 9), at(2027, 1, 5, 9, 10)), (at(2027, 1, 4, 9), at(2027, 1, 4, 9, 30))])
        self.assertEqual(clock.seconds(at(2027, 1, 4, 9, 0, 30)), 30)
        self.assertEqual(clock.seconds(at(2027, 1, 5, 9, 1)), 30 * 60 + 60)
        self.assertEqual(clock.total(), 40 * 60)


class FlatBands(unittest.TestCase):
    def test_runs_of_speeds_firing_alike_and_a_band_at_the_end(self):
        from balancelib import fire_rate
        rates = [(1, 1.0), (2, 2.0), (3, 2.0), (4, 2.02), (5, 3.0), (6, 4.0), (7, 4.0)]
        self.assertEqual(fire_rate.flat_bands(rates), [(2, 4, 2.0), (6, 7, 4.0)])
        self.assertEqual(fire_rate.flat_bands([(1, 1.0), (2, 2.0)]), [])


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    GAME, FIRE_RATE, WORK = sys.argv[1:]
    if not matplotlib_here():
        print("balance_test: matplotlib (python3-matplotlib) is missing; skipped")
        sys.exit(SKIPPED)
    sys.argv[1:] = []
    unittest.main(verbosity=2)
