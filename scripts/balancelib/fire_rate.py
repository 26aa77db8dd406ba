"""The cannon's effective bullets a second at each fire speed, counted by bench/fire_rate in the
real game, and the bands of fire speeds where an upgrade adds nothing."""
import subprocess

# An upgrade that adds less than this (bullets a second) adds nothing a player could notice: less
# than one bullet in twenty seconds; the count over the window is exact to one row.
NOTHING_ADDED = 0.05


def measure(tool, highest, seconds):
    """[(fire speed, bullets a second)] for fire speeds 1..highest."""
    done = subprocess.run([str(tool), "--from", "1", "--to", str(highest), "--seconds", str(seconds)],
                          capture_output=True, text=True, check=True)
    rates = []
    for line in done.stdout.splitlines():
        if line.startswith("#") or not line.strip():
            continue
        speed, _bullets, _seconds, per_second = line.split()
        rates.append((int(speed), float(per_second)))
    return rates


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
