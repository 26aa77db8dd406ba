"""The report's charts, one PNG each, drawn with matplotlib (Agg, no display needed)."""
import statistics
from collections import Counter, defaultdict

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402 (the backend is chosen first)
from matplotlib.patches import Patch  # noqa: E402

from .player_data import PAYOUT_IDS, by_level  # noqa: E402

SIZE = (11, 5.8)
DPI = 110
BOSS_COLOUR = "#c0392b"
LEVEL_COLOUR = "#2e86c1"

plt.rcParams.update({"font.size": 11, "axes.titlesize": 13, "axes.grid": True, "grid.alpha": 0.3,
                     "axes.spines.top": False, "axes.spines.right": False})


def legend(ax, **options):
    """A legend when something on the chart has a label (an empty chart gets none, and no warning)."""
    if ax.get_legend_handles_labels()[0]:
        ax.legend(**options)


def save(fig, out, name):
    fig.tight_layout()
    fig.savefig(out / name, dpi=DPI)
    plt.close(fig)
    return name


def level_at(player, seconds):
    level = 1
    for at, reached in player.level_reached:
        if at > seconds:
            break
        level = reached
    return level


def level_against_time(players, out):
    fig, ax = plt.subplots(figsize=SIZE)
    for player in players:
        times = [at / 60 for at, _ in player.level_reached] + [player.game_seconds / 60]
        levels = [level for _, level in player.level_reached] + [player.final_level()]
        ax.step(times, levels, where="post", linewidth=1.3, alpha=0.6, label=player.name)
    # The median only while every player still plays: past the first to stop it would jump about.
    shortest = min(player.game_seconds for player in players)
    grid = range(0, int(shortest) + 1, 5)
    median = [(seconds / 60, statistics.median(level_at(p, seconds) for p in players)) for seconds in grid]
    ax.step([m for m, _ in median], [level for _, level in median], where="post", color="black", linewidth=3,
            label="median")
    ax.set_title("Level reached against play time (game time: videos stop the clock)")
    ax.set_xlabel("play time (minutes of game time)")
    ax.set_ylabel("level the player stands on")
    ax.yaxis.get_major_locator().set_params(integer=True)
    legend(ax, loc="upper left", ncol=2 if len(players) > 6 else 1, fontsize=9)
    return save(fig, out, "level_time.png")


def visitors(players, level):
    """The players who stood on `level` at some time."""
    return [player for player in players if player.final_level() >= level]


EARNED = (("coins picked up in level runs", "#f4d03f", lambda f: f.item_id == "LevelPlaying" and not f.survival),
          ("level-clear bonus", "#f39c12", lambda f: f.item_id == "LevelComplete"),
          ("lost-run coins doubled by video", "#af7ac5", lambda f: f.item_id == "GameOverX2" and not f.survival),
          ("survival runs", "#48c9b0", lambda f: f.survival),
          ("idle and daily payouts", "#ff6fc8", lambda f: f.item_id in PAYOUT_IDS))
SPENT = (("fire-speed upgrades", "#2e86c1", lambda f: f.item_id == "Speed"),
         ("fire-power upgrades", "#cb4335", lambda f: f.item_id == "Power"),
         ("cannons", "#5d6d7e", lambda f: f.item_type == "Cannon"))


def mean_per_visitor(players, level, source, keep):
    seen = visitors(players, level)
    total = sum(f.amount for p in seen for f in p.flows if f.source == source and f.level == level and keep(f))
    return total / len(seen) if seen else 0.0


def coins_per_level(players, out):
    top = max(player.final_level() for player in players)
    levels = list(range(1, top + 1))
    fig, ax = plt.subplots(figsize=SIZE)
    for offset, source, parts in ((-0.21, True, EARNED), (0.21, False, SPENT)):
        bottom = [0.0] * len(levels)
        for label, colour, keep in parts:
            heights = [mean_per_visitor(players, level, source, keep) for level in levels]
            if not any(heights):
                continue
            ax.bar([level + offset for level in levels], heights, 0.4, bottom=bottom, color=colour,
                   label=("earned: " if source else "spent: ") + label, edgecolor="white", linewidth=0.4)
            bottom = [b + h for b, h in zip(bottom, heights)]
    for item_id, colour, style, label in (("Speed", "#1b4f72", "-", "price of a fire-speed upgrade"),
                                          ("Power", "#78281f", "--", "price of a fire-power upgrade")):
        prices = by_level((f.level, f.amount) for p in players for f in p.flows if not f.source and f.item_id == item_id)
        if prices:
            ax.plot(list(prices), [statistics.mean(v) for v in prices.values()], marker="o", color=colour,
                    linestyle=style, linewidth=2, markersize=4, label=label + " (mean paid at the level)")
    ax.set_title("Coins earned (left bar) and spent (right bar) per level, mean per player on the level")
    ax.set_xlabel("level")
    ax.set_ylabel("coins")
    ax.set_xticks(levels if top <= 30 else levels[::2])
    legend(ax, loc="upper left", fontsize=9)
    return save(fig, out, "coins_per_level.png")


def losses_per_level(players, out):
    top = max(player.final_level() for player in players)
    levels = list(range(1, top + 1))
    losses = Counter(run.level for p in players for run in p.runs if not run.survival and run.end is not None
                     and not run.won)
    means = [losses[level] / len(visitors(players, level)) for level in levels]
    fig, ax = plt.subplots(figsize=SIZE)
    colours = [BOSS_COLOUR if level % 5 == 0 else LEVEL_COLOUR for level in levels]
    ax.bar(levels, means, 0.7, color=colours)
    for level, mean in zip(levels, means):
        if losses[level]:
            ax.annotate(str(losses[level]), (level, mean), ha="center", va="bottom", fontsize=8,
                        xytext=(0, 2), textcoords="offset points")
    ax.set_title("Runs lost per level (mean per player on the level; the number is the total over players)")
    ax.set_xlabel("level")
    ax.set_ylabel("losses per player")
    ax.set_xticks(levels if top <= 30 else levels[::2])
    ax.legend(handles=[Patch(color=LEVEL_COLOUR, label="level"), Patch(color=BOSS_COLOUR, label="boss level")],
              loc="upper left")
    return save(fig, out, "losses_per_level.png")


def second_chances(players, out):
    counts = defaultdict(Counter)
    for player in players:
        for what, level, survival in player.second_chances:
            counts["S" if survival else level][what] += 1
    if not counts:
        return None
    keys = sorted((k for k in counts if k != "S")) + (["S"] if "S" in counts else [])
    fig, ax = plt.subplots(figsize=SIZE)
    for offset, what, colour in ((-0.27, "offered", "#aab7b8"), (0, "taken", "#27ae60"), (0.27, "let go", "#e67e22")):
        ax.bar([i + offset for i in range(len(keys))], [counts[k][what] for k in keys], 0.27, color=colour, label=what)
    ax.set_xticks(range(len(keys)), [str(k) if k != "S" else "survival" for k in keys])
    pad = max(0.0, (4 - len(keys)) / 2)  # a lone level keeps bars of a normal width
    ax.set_xlim(-0.6 - pad, len(keys) - 0.4 + pad)
    ax.set_title("Second chances offered, taken (video watched) and let go, all players")
    ax.set_xlabel("level")
    ax.set_ylabel("second chances")
    ax.yaxis.get_major_locator().set_params(integer=True)
    legend(ax, loc="upper left")
    return save(fig, out, "second_chances.png")


def boss_fights(players):
    return [run for p in players for run in p.runs if run.boss and run.end is not None]


def boss_durations(players, out):
    fights = boss_fights(players)
    if not fights:
        return None
    levels = sorted({run.level for run in fights})
    hit_points = by_level((level, hp) for p in players for level, hp in p.boss_hit_points.items())
    fig, ax = plt.subplots(figsize=SIZE)
    for won, side, marker, colour, label in ((False, -0.2, "x", BOSS_COLOUR, "lost"),
                                             (True, 0.2, "o", "#27ae60", "won")):
        picked = [run for run in fights if run.won == won]
        spread = Counter()
        xs = []
        for run in picked:  # a small fan per level, so equal times stay apart
            xs.append(levels.index(run.level) + side + 0.04 * (spread[run.level] % 5 - 2))
            spread[run.level] += 1
        ax.scatter(xs, [run.seconds for run in picked], marker=marker, color=colour, s=40, label=label, zorder=3)
    for i, level in enumerate(levels):
        won = [run.seconds for run in fights if run.level == level and run.won]
        if won:
            ax.hlines(statistics.median(won), i + 0.02, i + 0.38, color="black", linewidth=2, zorder=4)
    ax.set_xlim(-0.6, len(levels) - 0.4)
    names = [f"level {level}" + (f"\n{statistics.median(hit_points[level]):.0f} hp" if level in hit_points else "")
             for level in levels]
    ax.set_xticks(range(len(levels)), names)
    ax.set_title("Boss fights: time from the start of the run to the kill or the loss (bar: median win)")
    ax.set_ylabel("seconds of game time")
    ax.set_ylim(bottom=0)
    legend(ax, loc="upper left")
    return save(fig, out, "boss_durations.png")


def fire_rate(rates, bands, players, out):
    fig, ax = plt.subplots(figsize=SIZE)
    speeds = [speed for speed, _ in rates]
    for first, last, _ in bands:  # the upgrades to first+1 .. last buy nothing; the one to first does
        ax.axvspan(first + 0.5, last + 0.5, color="#f5b7b1", alpha=0.55, linewidth=0)
    ax.plot(speeds, speeds, linestyle="--", color="grey", linewidth=1.2, label="nominal: FireSpeed shots a second")
    ax.plot(speeds, [rate for _, rate in rates], marker=".", color=LEVEL_COLOUR, linewidth=2,
            label="measured bullets a second")
    for first, last, rate in bands:
        if last - first >= 3:
            ax.annotate(f"{first}–{last}:\n{rate:.1f}/s", ((first + last) / 2, rate), ha="center", va="bottom",
                        fontsize=8, xytext=(0, 12), textcoords="offset points")
    ax.axvspan(0, 0, color="#f5b7b1", alpha=0.55, label="upgrades to these speeds add nothing")
    finals = sorted(int(p.record["FireSpeed"]) for p in players if p.record.get("FireSpeed", "").isdigit())
    if finals:
        ax.plot(finals, [0] * len(finals), "|", color="black", markersize=18, markeredgewidth=2,
                label="players' fire speed at the end", clip_on=False)
    ax.set_xlim(0, speeds[-1] + 1)
    ax.set_ylim(0, max(rate for _, rate in rates) * 1.1)
    ax.set_title("Effective bullets a second against FireSpeed (fires only on whole 0.02 s physics steps)")
    ax.set_xlabel("FireSpeed (the saved fire speed; each upgrade adds 1)")
    ax.set_ylabel("bullets a second")
    legend(ax, loc="upper left", fontsize=9)
    return save(fig, out, "fire_rate.png")


def payouts(players, out):
    paid = [(f.item_id, f.level, f.amount) for p in players for f in p.flows if f.source and f.item_id in PAYOUT_IDS]
    if not paid:
        return None
    fig, ax = plt.subplots(figsize=SIZE)
    markers = dict(zip(PAYOUT_IDS, "os^Dv"))
    for item_id in PAYOUT_IDS:
        picked = [(level, amount) for kind, level, amount in paid if kind == item_id]
        if picked:
            ax.scatter([l for l, _ in picked], [a for _, a in picked], marker=markers[item_id], s=45, alpha=0.75,
                       label=f"{item_id} ({len(picked)})", zorder=3)
    amounts = [amount for _, _, amount in paid if amount > 0]
    # Idle earnings after a night away dwarf a day's reward: a log scale keeps both readable.
    logarithmic = amounts and len(amounts) == len(paid) and max(amounts) > 20 * min(amounts)
    if logarithmic:
        ax.set_yscale("log")
    ax.set_title("Idle and daily payouts against the level the player stood on")
    ax.set_xlabel("level")
    ax.set_ylabel("coins paid" + (" (log scale)" if logarithmic else ""))
    ax.xaxis.get_major_locator().set_params(integer=True)
    legend(ax, loc="best")
    return save(fig, out, "payouts.png")
