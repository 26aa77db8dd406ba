"""The cannon's effective bullets a second at each fire speed, counted by bench/fire_rate in the
real game, and the bands of fire speeds where an upgrade adds nothing."""
import subprocess
from concurrent.futures import ThreadPoolExecutor

# An upgrade that adds less than this (bullets a second) adds nothing a player could notice: less
# than one bullet in twenty seconds; the count over the window is exact to one row.
NOTHING_ADDED = 0.05


def measure(tool, highest, seconds, jobs):
    """[(fire speed, bullets a second)] for fire speeds 1..highest. Each speed is counted in a game
    of its own from its first second: the cannon compares 32-bit float game times, so a speed
    whose shot interval is a whole number of physics steps fires a little differently later in
    a long game, and every speed is measured alike."""
    def count(speed):
        done = subprocess.run([str(tool), "--from", str(speed), "--to", str(speed), "--seconds", str(seconds)],
                              capture_output=True, text=True, check=True)
        return [parse(line) for line in done.stdout.splitlines() if line.strip() and not line.startswith("#")]

    with ThreadPoolExecutor(max_workers=jobs) as pool:
        return [rate for rates in pool.map(count, range(1, highest + 1)) for rate in rates]


def parse(line):
    speed, _bullets, _seconds, per_second = line.split()
    return int(speed), float(per_second)


def flat_bands(rates):
    """[(first, last, bullets a second)]: fire speeds first..last all fire about the same, so the
    upgrades from first to last add nothing. Only bands of two or more speeds."""
    bands = []
    first = None
    for (speed, rate), (_, before) in zip(rates[1:], rates):
        if rate - before < NOTHING_ADDED:
            if first is None:
                first = speed - 1
        elif first is not None:
            bands.append((first, speed - 1, rate_at(rates, first)))
            first = None
    if first is not None:
        bands.append((first, rates[-1][0], rate_at(rates, first)))
    return bands


def rate_at(rates, speed):
    return dict(rates)[speed]


def scant_upgrades(rates, below=0.3):
    """[(speed, gain)]: upgrades to `speed` that add something, but less than `below` bullets a second."""
    return [(speed, rate - before) for (speed, rate), (_, before) in zip(rates[1:], rates)
            if NOTHING_ADDED <= rate - before < below]
