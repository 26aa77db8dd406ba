"""The report page: report.md beside its charts, the figures behind each chart in a table."""
import statistics
from collections import Counter

from .charts import boss_fights, level_at, visitors
from .fire_rate import scant_upgrades
from .player_data import PAYOUT_IDS


def duration(seconds):
    seconds = round(seconds)
    return f"{seconds // 60} min {seconds % 60:02d} s" if seconds >= 60 else f"{seconds} s"


def span(low, high, form="{}"):
    return form.format(low) if form.format(low) == form.format(high) else f"{form.format(low)}–{form.format(high)}"


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(str(cell) for cell in row) + " |" for row in rows]
    return "\n".join(lines)


def median_or_dash(values, form="{:.0f}"):
    return form.format(statistics.median(values)) if values else "–"


def rounded(text, digits=2):
    """A saved float as the player would read it (0.1 steps summed in 32 bits drift: 5.4999995)."""
    try:
        return f"{float(text):.{digits}f}"
    except ValueError:
        return text or "?"


def coins(player, source):
    return sum(f.amount for f in player.flows if f.source == source)


def player_rows(players, walls):
    rows = []
    for player in players:
        runs = [run for run in player.runs if not run.survival]
        lost = sum(1 for run in runs if run.end is not None and not run.won)
        taken = sum(1 for what, _, _ in player.second_chances if what == "taken")
        record = player.record
        rows.append([player.name, player.seed, player.final_level(), f"{player.game_seconds / 60:.1f}", player.videos,
                     f"{len(runs)} ({lost})", sum(1 for run in player.runs if run.survival), taken,
                     coins(player, True), coins(player, False), record.get("Coin", "?"), record.get("FireSpeed", "?"),
                     rounded(record.get("FirePower", "")), f"{walls[player.name]:.1f}"])
    return rows


def level_section(players):
    longest = max(p.game_seconds for p in players)
    minutes = [m for m in (*range(1, 10), 10, 15, 20, 30, 45, 60, 90, 120, 180, 240) if m * 60 <= longest]
    if len(minutes) > 12:
        minutes = [m for m in minutes if m % 5 == 0 or m < 5]
    rows = []
    for minute in minutes:
        levels = [level_at(p, minute * 60) for p in players if p.game_seconds >= minute * 60]
        rows.append([f"{minute} min", len(levels), median_or_dash(levels), min(levels), max(levels)])
    ends = [p.final_level() for p in players]
    rows.append([f"end ({span(min(p.game_seconds for p in players) / 60, longest / 60, '{:.1f}')} min)", len(ends),
                 median_or_dash(ends), min(ends), max(ends)])
    return table(["game time", "players still playing", "median level", "lowest", "highest"], rows)


def coins_section(players):
    top = max(p.final_level() for p in players)
    rows = []
    for level in range(1, top + 1):
        seen = visitors(players, level)
        flows = [f for p in seen for f in p.flows if f.level == level]
        earned = sum(f.amount for f in flows if f.source) / len(seen)
        spent = sum(f.amount for f in flows if not f.source) / len(seen)
        speed = [f.amount for f in flows if not f.source and f.item_id == "Speed"]
        power = [f.amount for f in flows if not f.source and f.item_id == "Power"]
        affords = f"{earned / statistics.median(speed):.1f}" if speed else "–"
        rows.append([level, len(seen), f"{earned:.0f}", f"{spent:.0f}", len(speed), median_or_dash(speed), len(power),
                     median_or_dash(power), affords])
    return table(["level", "players on it", "earned / player", "spent / player", "speed upgrades",
                  "median speed price", "power upgrades", "median power price",
                  "speed upgrades a player's earnings buy"], rows)


def losses_section(players):
    top = max(p.final_level() for p in players)
    losses = Counter(run.level for p in players for run in p.runs if not run.survival and run.end is not None
                     and not run.won)
    wins = Counter(run.level for p in players for run in p.runs if not run.survival and run.won)
    rows = [[level, len(visitors(players, level)), wins[level], losses[level],
             f"{losses[level] / len(visitors(players, level)):.2f}"] for level in range(1, top + 1)]
    survival = [run for p in players for run in p.runs if run.survival]
    text = table(["level", "players on it", "won", "lost", "losses / player"], rows)
    return text + f"\n\nSurvival runs (not in the table, always lost in the end): {len(survival)}."


def second_chance_section(players):
    counts = Counter(what for p in players for what, _, _ in p.second_chances)
    by_survival = Counter(what for p in players for what, _, survival in p.second_chances if survival)
    return (f"Offered {counts['offered']}, taken {counts['taken']} (video watched, run resumed under a shield), "
            f"let go {counts['let go']} (countdown ran out), "
            f"{counts['offered'] - counts['taken'] - counts['let go']} still open when the player's time ran out; "
            f"of these in survival: offered {by_survival['offered']}, "
            f"taken {by_survival['taken']}.")


def boss_section(players):
    fights = boss_fights(players)
    if not fights:
        return "No boss fight in these runs."
    rows = []
    for level in sorted({run.level for run in fights}):
        at = [run for run in fights if run.level == level]
        won = [run.seconds for run in at if run.won]
        lost = [run.seconds for run in at if not run.won]
        hp = [p.boss_hit_points[level] for p in players if level in p.boss_hit_points]
        rows.append([level, "Gloomwing" if (level // 5) % 2 == 1 else "Cragmaw", median_or_dash(hp), len(at),
                     len(won), median_or_dash(won), span(min(won), max(won), "{:.0f}") if won else "–",
                     median_or_dash(lost)])
    return table(["level", "boss", "hit points (median)", "fights", "won", "median s to win", "range s",
                  "median s to lose"], rows)


def price_of_speed(players, speed):
    prices = [price for p in players for reached, price in p.speeds_bought if reached == speed]
    return statistics.median(prices) if prices else None


def fire_section(rates, bands, players):
    rows = []
    for first, last, rate in bands:
        prices = [price_of_speed(players, speed) for speed in range(first + 1, last + 1)]
        known = [price for price in prices if price is not None]
        cost = f"{sum(known):.0f}" + (f" ({len(known)} of {len(prices)} bought)" if len(known) < len(prices) else "") \
            if known else "none bought"
        rows.append([f"{first}–{last}", f"{rate:.2f}", last - first, cost])
    finals = [int(p.record["FireSpeed"]) for p in players if p.record.get("FireSpeed", "").isdigit()]
    listed = ", ".join(f"{speed}: {rate:.2f}" for speed, rate in rates if speed <= 50)
    text = table(["FireSpeed band", "bullets a second", "upgrades adding nothing", "coins a player paid for them (median prices)"],
                 rows) if rows else "No band: every upgrade adds bullets."
    scant = ", ".join(f"to {speed} (+{gain:.2f})" for speed, gain in scant_upgrades(rates))
    if scant:
        text += f"\n\nUpgrades outside the bands that add less than 0.3 bullets a second: {scant}."
    if finals:
        text += f"\n\nPlayers ended at FireSpeed {span(min(finals), max(finals))}."
    return text + f"\n\nMeasured bullets a second at FireSpeed 1–50: {listed}."


def payout_section(players):
    paid = [f for p in players for f in p.flows if f.source and f.item_id in PAYOUT_IDS]
    rows = []
    for item_id in PAYOUT_IDS:
        picked = [f for f in paid if f.item_id == item_id]
        if picked:
            levels = sorted({f.level for f in picked})
            rows.append([item_id, len(picked), sum(f.amount for f in picked), median_or_dash([f.amount for f in picked]),
                         span(levels[0], levels[-1])])
    missing = [item_id for item_id in PAYOUT_IDS if not any(f.item_id == item_id for f in paid)]
    text = table(["payout", "times paid", "coins in all", "median coins", "levels"], rows) if rows else ""
    if missing:
        text += ("\n\n" if text else "") + "None of these in these runs: " + ", ".join(missing) + \
            " (no such resource event in any player's analytics)."
        if "IdleEarn" in missing and "IdleEarnX3" in missing:
            text += " Idle earnings are paid on coming back after time away: `--sessions 2` or more plays them."
    return text


def checks_section(players, failures):
    lines = []
    for player in players:
        logged, sent = player.log_totals(), player.analytics_totals
        differing = sorted(key for key in set(logged) | set(sent) if logged[key] != sent[key])
        if differing:
            lines.append(f"- {player.name}: the log's coin flows and analytics.jsonl differ for " +
                         ", ".join(f"{flow} {item} ({logged[(flow, item)]} logged, {sent[(flow, item)]} sent)"
                                   for flow, item in differing))
        lines += [f"- {player.name}: {problem}" for problem in player.problems]
    lines += [f"- {failure}" for failure in failures]
    if not lines:
        lines.append("- Every player ended with status 0, and for each the coin flows in quenvale.log add up to "
                     "the resource events in analytics.jsonl, item by item.")
    return "\n".join(lines)


def summary_section(players, bands):
    ends = [p.final_level() for p in players]
    lines = [f"- Level at the end: median {median_or_dash(ends)}, lowest {min(ends)}, highest {max(ends)}, after "
             f"{span(min(p.game_seconds for p in players) / 60, max(p.game_seconds for p in players) / 60, '{:.0f}')} "
             f"minutes of game time."]
    top = max(ends)
    losses = Counter(run.level for p in players for run in p.runs if not run.survival and run.end is not None
                     and not run.won)
    hardest = sorted(range(1, top + 1), key=lambda level: -losses[level] / len(visitors(players, level)))[:3]
    if losses:
        lines.append("- Hardest levels (losses per player on them): " + ", ".join(
            f"{level} ({losses[level] / len(visitors(players, level)):.1f})" for level in hardest if losses[level]) + ".")
    fights = boss_fights(players)
    if fights:
        def fight_time(level):
            won = [run.seconds for run in fights if run.level == level and run.won]
            tried = sum(1 for run in fights if run.level == level)
            return f"level {level} {median_or_dash(won)} s" if won else f"level {level} not won in {tried} fights"

        lines.append("- Boss fights, median time to win: " +
                     ", ".join(fight_time(level) for level in sorted({r.level for r in fights})) + ".")
    if bands:
        first, last, rate = max(bands, key=lambda band: band[1] - band[0])
        lines.append(f"- The widest fire-speed band: FireSpeed {first}–{last} all fire {rate:.1f} bullets a second, so "
                     f"{last - first} upgrades in a row add nothing.")
    earned = sum(f.amount for p in players for f in p.flows if f.source)
    paid = sum(f.amount for p in players for f in p.flows if f.source and f.item_id in PAYOUT_IDS)
    videos = sum(f.amount for p in players for f in p.flows if f.source and f.item_type == "Advertisement")
    if earned:
        lines.append(f"- Of the coins earned, {100 * paid / earned:.0f}% came from idle and daily payouts, and "
                     f"{100 * videos / earned:.0f}% through videos (doubled lost runs, tripled idle earnings and the ad "
                     f"daily reward, which are payouts too).")
    return "\n".join(lines)


def chart(charts, key, alt):
    return f"![{alt}]({charts[key]})\n\n" if charts.get(key) else ""


def write(out, setup, players, walls, rates, bands, charts, timings, failures):
    sections = [
        "# Balance report",
        setup,
        f"It took {duration(timings['total'])}: bringing the build up to date {duration(timings['build'])}, "
        f"the players {duration(timings['players'])}, the fire-rate count "
        f"{duration(timings['fire'])}, reading, charts and this page {duration(timings['report'])}.",
        "Play time is game time: the local clock starts at `--now` and moves with the game, and stands still while a "
        "video holds the screen, so a player's game minutes fall short of the run's by its videos. Times come from "
        "analytics.jsonl (whole seconds); coin flows, second chances and bosses from quenvale.log; the end state "
        "from the saved record.",
        "## Summary",
        summary_section(players, bands),
        "## Players",
        table(["player", "seed", "level at end", "game min", "videos", "level runs (lost)", "survival runs",
               "second chances taken", "coins earned", "coins spent", "coins left", "FireSpeed", "FirePower",
               "wall s"], player_rows(players, walls)),
        "## Level reached against play time",
        chart(charts, "level", "Level reached against play time") + level_section(players),
        "## Coins earned and spent per level against the upgrade prices",
        chart(charts, "coins", "Coins per level") + "Coins a run brings (picked up, its clear bonus, its doubling "
        "video) count to the level played; purchases and payouts to the level the player stood on.\n\n" +
        coins_section(players),
        "## Losses per level",
        chart(charts, "losses", "Losses per level") + losses_section(players),
        "## Second chances",
        chart(charts, "second", "Second chances") + second_chance_section(players),
        "## Boss fights",
        chart(charts, "boss", "Boss fight durations") + boss_section(players),
        "## Effective bullets a second against FireSpeed",
        chart(charts, "fire", "Bullets a second against FireSpeed") +
        "Counted in the real game by `bench/fire_rate` (the cannon at each FireSpeed, the finger held, "
        f"{timings['fire_seconds']} game seconds each, each speed in a game of its own): the cannon fires only on whole 0.02 s physics steps, so "
        "inside each band below the upgrades add nothing.\n\n" +
        fire_section(rates, bands, players),
        "## Idle and daily payouts against level",
        chart(charts, "payouts", "Idle and daily payouts") + payout_section(players),
        "## Checks",
        checks_section(players, failures),
    ]
    (out / "report.md").write_text("\n\n".join(section.strip() for section in sections) + "\n", encoding="utf-8")
