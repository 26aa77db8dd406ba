"""What one autoplayed player did, read from its data dir: analytics.jsonl for the timed runs
and the level progression, quenvale.log for each coin flow, second chance and boss, and the
saved record for where the player ended."""
import datetime
import json
import re
import xml.etree.ElementTree as ElementTree
from collections import Counter, defaultdict
from dataclasses import dataclass, field
from pathlib import Path

TICKS_PER_SECOND = 10_000_000
EPOCH = datetime.datetime(1, 1, 1)

PAYOUT_IDS = ("IdleEarn", "IdleEarnX3", "DailyReward", "DailyMission", "AdDailyReward")
# Coins a run brings, counted to the level that was played (a clear bonus is paid once the
# record already stands on the next level).
RUN_IDS = ("LevelPlaying", "LevelComplete", "GameOverX2")

FLOW = re.compile(r"\[AnalyticsController\] --> CacheResource(Source|Sink)\(\): (-?\d+) Coin ([^/]+)/(.+)$")
LEVEL_RUN = re.compile(r"\[BallsManager\] --> SetLevelStats\(\): level (\d+),")
BOSS_RUN = re.compile(r"\[FrameGame\] --> CreateBoss\(\): level (\d+): (\S+) with ([\d.]+) hit points")
SURVIVAL_RUN = re.compile(r"\[EndlessSpawnBall\] --> Spawn\(\): survival starts")
CLEARED = re.compile(r"\[PlayController\] --> IeNextLevel\(\): level (\d+) cleared")
SECOND_CHANCE = re.compile(r"\[DialogSecondChance\] --> \w+\(\): second chance (offered|taken|let go) in "
                           r"(survival at )?level (\d+)")
VIDEO = re.compile(r"\[AdNetwork\] --> show\(\)")


@dataclass
class Run:
    """One run, from its start to its win or loss, in game seconds since the player began."""
    level: int
    survival: bool
    start: float
    end: float | None = None
    won: bool = False

    @property
    def boss(self):
        return not self.survival and self.level % 5 == 0

    @property
    def seconds(self):
        return None if self.end is None else self.end - self.start


@dataclass
class Flow:
    source: bool
    amount: int
    item_type: str
    item_id: str
    level: int  # the level the coins belong to, as the player counts
    survival: bool  # brought by a survival run


@dataclass
class Player:
    name: str
    seed: int
    runs: list = field(default_factory=list)
    level_reached: list = field(default_factory=lambda: [(0.0, 1)])  # (game seconds, level stood on)
    flows: list = field(default_factory=list)
    second_chances: list = field(default_factory=list)  # (what, level, survival)
    boss_hit_points: dict = field(default_factory=dict)  # level -> hit points of its last boss
    speeds_bought: list = field(default_factory=list)  # (fire speed reached, price paid)
    analytics_totals: Counter = field(default_factory=Counter)  # (flow, itemId) -> coins
    videos: int = 0
    game_seconds: float = 0.0
    record: dict = field(default_factory=dict)
    problems: list = field(default_factory=list)

    def log_totals(self):
        totals = Counter()
        for flow in self.flows:
            totals[("source" if flow.source else "sink", flow.item_id)] += flow.amount
        return totals

    def final_level(self):
        return self.level_reached[-1][1] if self.level_reached else 1


def parse_time(text):
    return datetime.datetime.fromisoformat(text)


def record_time(stamp):
    """A saved 100-ns tick count as local time, or None."""
    return EPOCH + datetime.timedelta(microseconds=int(stamp) // 10) if str(stamp).isdigit() else None


class PlayClock:
    """Play time across sessions: each session's clock starts at its own moment (a day or so after
    the last one ended) and the play time of a moment is the game time played before it."""

    def __init__(self, sessions):
        self.sessions = sorted(sessions)  # [(start, end or None)]

    def seconds(self, moment):
        played = 0.0
        for index, (start, end) in enumerate(self.sessions):
            later = self.sessions[index + 1][0] if index + 1 < len(self.sessions) else None
            if later is None or moment < later:
                return played + (moment - start).total_seconds()
            played += ((end or start) - start).total_seconds()
        return played

    def total(self):
        return sum(((end or start) - start).total_seconds() for start, end in self.sessions)


def read_analytics(player, path, clock):
    current = None  # the run under way
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        try:
            event = json.loads(line)
            at = clock.seconds(parse_time(event["time"]))
        except (ValueError, KeyError, TypeError) as error:
            player.problems.append(f"analytics.jsonl line {number} unreadable ({error})")
            continue
        kind, name = event.get("kind"), event.get("name")
        if kind == "event" and name == "start_game":
            current = Run(level=int(event.get("value", 0)) + 1, survival=False, start=at)
            player.runs.append(current)
        elif kind == "event" and name == "start_game_surviral":
            current = Run(level=player.final_level(), survival=True, start=at)
            player.runs.append(current)
        elif kind == "progression":
            if current is not None and current.end is None:
                current.end = at
                current.won = event.get("status") == "complete"
            if event.get("status") == "complete":
                cleared = int(str(name).removeprefix("Lvl_"))
                player.level_reached.append((at, cleared + 1))
        elif kind == "resource":
            player.analytics_totals[(event.get("flow"), event.get("itemId"))] += round(float(event.get("amount", 0)))


def log_lines(paths):
    for path in paths:
        yield from path.read_text(encoding="utf-8", errors="replace").splitlines()


def read_log(player, paths):
    on_level = 1  # the level the record stands on
    played = 1  # the level of the last run started
    survival = False  # the last run started was a survival run
    for line in log_lines(paths):
        if match := FLOW.search(line):
            source, item_type, item_id = match[1] == "Source", match[3], match[4]
            level = played if source and item_id in RUN_IDS else on_level
            run_coins = source and item_id in RUN_IDS
            player.flows.append(Flow(source, int(match[2]), item_type, item_id, level, run_coins and survival))
        elif match := LEVEL_RUN.search(line):
            played, survival = int(match[1]), False
        elif match := BOSS_RUN.search(line):
            played, survival = int(match[1]), False
            player.boss_hit_points[played] = float(match[3])
        elif SURVIVAL_RUN.search(line):
            played, survival = on_level, True
        elif match := CLEARED.search(line):
            on_level = int(match[1]) + 1
        elif match := SECOND_CHANCE.search(line):
            player.second_chances.append((match[1], int(match[3]), bool(match[2])))
        elif VIDEO.search(line):
            player.videos += 1


def speeds_bought(player):
    """(fire speed reached, price paid) of each speed upgrade: the record's speed counted back
    over the purchases, each of which adds one."""
    prices = [flow.amount for flow in player.flows if not flow.source and flow.item_id == "Speed"]
    final = player.record.get("FireSpeed", "")
    if not final.lstrip("-").isdigit():
        return []
    first = int(final) - len(prices) + 1
    return [(first + i, price) for i, price in enumerate(prices)]


def read_record(path):
    """The saved record's plain values (level, coins, upgrades, last online time)."""
    try:
        root = ElementTree.parse(path).getroot()
    except (OSError, ElementTree.ParseError):
        return {}
    return {child.tag: (child.text or "").strip() for child in root if len(child) == 0}


def session_logs(data_dir):
    """The debug logs of a player's sessions, in order: session-N.log when there were several."""
    numbered = sorted(data_dir.glob("session-*.log"), key=lambda path: int(path.stem.split("-")[1]))
    return numbered or [data_dir / "quenvale.log"]


def read_player(name, seed, data_dir, sessions):
    """`sessions`: [(clock start, clock end or None)] of the player's sessions; an unknown end of
    the last one is read from the saved record."""
    player = Player(name=name, seed=seed)
    player.record = read_record(data_dir / "store" / "Quenvale")
    if sessions[-1][1] is None:
        sessions = sessions[:-1] + [(sessions[-1][0], record_time(player.record.get("LastOnlineTime", "")))]
    clock = PlayClock(sessions)
    analytics = data_dir / "analytics.jsonl"
    logs = session_logs(data_dir)
    for needed in [analytics, *logs]:
        if not needed.exists():
            player.problems.append(f"{needed.name} missing")
    if analytics.exists():
        read_analytics(player, analytics, clock)
    read_log(player, [log for log in logs if log.exists()])
    player.speeds_bought = speeds_bought(player)
    player.game_seconds = clock.total()
    if not player.game_seconds and player.runs:
        player.game_seconds = max(run.end or run.start for run in player.runs)
    return player


def by_level(values):
    """{level: [values]} from (level, value) pairs, levels in order."""
    grouped = defaultdict(list)
    for level, value in values:
        grouped[level].append(value)
    return dict(sorted(grouped.items()))
