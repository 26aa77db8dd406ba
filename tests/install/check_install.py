#!/usr/bin/env python3
"""Checks the desktop install and the Debian package of a build.

  check_install.py install BUILD_DIR   cmake --install into a temporary prefix: every file in its
                                       place, the desktop entry, metainfo and man page valid, the
                                       icons drawn at their sizes, the installed game starts
  check_install.py package BUILD_DIR   cpack -G DEB into a temporary folder: the package's fields
                                       and files, runtime libraries only among its dependencies,
                                       the game inside it starts headless

A validator that is not installed is skipped with a note; the rest still runs.
"""
import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

ICON_SIZES = (48, 128, 256)
METAINFO = "io.quenvale.Quenvale.metainfo.xml"
# Libraries the game links; their Debian packages must be among the dependencies.
RUNTIME_PACKAGES = ("libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-image-2.0-0",
                    "libbox2d2", "libpugixml1v5", "fonts-dejavu-core")

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def note(message):
    print("note: " + message)


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def project_version(build_dir):
    cache = (build_dir / "CMakeCache.txt").read_text()
    found = re.search(r"^CMAKE_PROJECT_VERSION:STATIC=(.+)$", cache, re.M)
    return found.group(1) if found else None


def expected_files():
    files = ["bin/quenvale", "share/applications/quenvale.desktop", "share/metainfo/" + METAINFO,
             "share/man/man6/quenvale.6.gz"]
    files += ["share/icons/hicolor/%dx%d/apps/quenvale.png" % (s, s) for s in ICON_SIZES]
    return files


def png_pixels(path):
    """(width, height, rows of RGBA tuples) of an 8-bit RGBA PNG, or raises ValueError."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, header, idat = 8, None, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if not header:
        raise ValueError("no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour != 6 or interlace != 0:
        raise ValueError("not 8-bit RGBA (depth %d, colour type %d)" % (depth, colour))
    raw, stride, rows, previous = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up, up_left = previous[i], previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else up_left)) & 255
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        previous = line
    return width, height, rows


def check_icon(path, size):
    try:
        width, height, rows = png_pixels(path)
    except ValueError as e:
        return fail("%s: %s" % (path, e))
    if (width, height) != (size, size):
        return fail("%s is %dx%d, not %dx%d" % (path, width, height, size, size))
    # A rounded tile: clear corners, an opaque middle, and a picture rather than one flat colour.
    if rows[0][0][3] != 0 or rows[-1][-1][3] != 0:
        fail("%s: the corners are not transparent" % path)
    if rows[size // 2][size // 2][3] != 255:
        fail("%s: the middle is not opaque" % path)
    colours = {pixel for row in rows for pixel in row if pixel[3] == 255}
    if len(colours) < 50:
        fail("%s: only %d opaque colours, not a drawn icon" % (path, len(colours)))


def desktop_entry(path):
    entry = {}
    for line in path.read_text().splitlines():
        if "=" in line and not line.startswith("#"):
            key, value = line.split("=", 1)
            entry[key.strip()] = value.strip()
    return entry


def validate(tool, args, what):
    if not shutil.which(tool):
        return note("%s is not installed: %s not validated" % (tool, what))
    result = run([tool] + args)
    if result.returncode != 0:
        fail("%s rejects %s:\n%s%s" % (tool, what, result.stdout, result.stderr))


def check_man_page(path, game):
    text = gzip.decompress(path.read_bytes()).decode()
    if not re.search(r"^\.TH QUENVALE 6 ", text, re.M):
        fail("the man page has no section-6 title line")
    help_text = run([str(game), "--help"]).stdout
    # Each flag has an entry of its own: a tagged paragraph whose tag starts with the flag.
    tags = re.findall(r"^\.TP\n\.B\w* \\-\\-([a-z][a-z\\-]*)", text, re.M)
    man_flags = {flag.replace("\\-", "-") for flag in tags}
    help_flags = set(re.findall(r"^ +--([a-z][a-z-]*)", help_text, re.M))
    if not help_flags:
        fail("the installed game's --help lists no flags")
    for flag in sorted(help_flags - man_flags):
        fail("the man page does not document --%s" % flag)
    if not shutil.which("man"):
        return note("man is not installed: the man page's rendering not checked")
    rendered = run(["man", "--warnings", "-l", str(path)], env=dict(os.environ, MANWIDTH="80", MAN_KEEP_STDERR="1"))
    if rendered.returncode != 0 or rendered.stderr.strip():
        fail("man reports problems in the man page:\n" + rendered.stderr)


def check_starts_headless(game, version, work):
    shown = run([str(game), "--version"])
    if shown.stdout.strip() != "quenvale " + version:
        fail("the installed game says %r, expected 'quenvale %s'" % (shown.stdout.strip(), version))
    data = work / "data"
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", QUENVALE_CACHE_DIR="")
    started = run([str(game), "--headless", "--frames", "30", "--data-dir", str(data)], env=env, timeout=240)
    if started.returncode != 0:
        fail("the installed game exits with %d:\n%s" % (started.returncode, started.stderr[-3000:]))
    elif not (data / "store" / "Quenvale").is_file():
        fail("the installed game ran but saved no record")


def check_tree(root, version, work):
    """The installed files under `root` (a prefix), as a desktop would find them."""
    for name in expected_files():
        if not (root / name).is_file():
            fail("missing after the install: " + name)
    if failures:
        return
    desktop = root / "share/applications/quenvale.desktop"
    validate("desktop-file-validate", [str(desktop)], "the desktop entry")
    entry = desktop_entry(desktop)
    if entry.get("Exec", "").split()[0:1] != ["quenvale"] or entry.get("Icon") != "quenvale":
        fail("the desktop entry does not start the installed quenvale with its icon: %r" % entry)
    if set(entry.get("Categories", "").strip(";").split(";")) != {"Game", "ArcadeGame"}:
        fail("the desktop entry's categories are %r" % entry.get("Categories"))
    metainfo = root / "share/metainfo" / METAINFO
    validate("appstreamcli", ["validate", "--no-net", str(metainfo)], "the metainfo")
    validate("appstreamcli", ["validate-tree", "--no-net", str(root)], "the installed tree")
    text = metainfo.read_text()
    if '<launchable type="desktop-id">quenvale.desktop</launchable>' not in text:
        fail("the metainfo does not launch quenvale.desktop")
    if '<release version="%s"' % version not in text:
        fail("the metainfo's release is not version %s" % version)
    for size in ICON_SIZES:
        check_icon(root / ("share/icons/hicolor/%dx%d/apps/quenvale.png" % (size, size)), size)
    check_man_page(root / "share/man/man6/quenvale.6.gz", root / "bin/quenvale")
    check_starts_headless(root / "bin/quenvale", version, work)


def check_install(build_dir, version, work):
    prefix = work / "prefix"
    result = run(["cmake", "--install", str(build_dir), "--prefix", str(prefix)])
    if result.returncode != 0:
        return fail("cmake --install failed:\n" + result.stdout + result.stderr)
    check_tree(prefix, version, work)


def package_field(deb, name):
    return run(["dpkg-deb", "--field", str(deb), name]).stdout.strip()


def check_package(build_dir, version, work):
    for tool in ("cpack", "dpkg-deb", "dpkg-shlibdeps"):
        if not shutil.which(tool):
            print("skipped: %s is not installed" % tool)
            sys.exit(77)
    out = work / "package"
    made = run(["cpack", "-G", "DEB", "--config", str(build_dir / "CPackConfig.cmake"), "-B", str(out)])
    debs = list(out.glob("quenvale_*.deb"))
    if made.returncode != 0 or len(debs) != 1:
        return fail("cpack -G DEB failed:\n" + made.stdout + made.stderr)
    deb = debs[0]
    if package_field(deb, "Package") != "quenvale" or package_field(deb, "Version") != version:
        fail("the package is %s %s" % (package_field(deb, "Package"), package_field(deb, "Version")))
    depends = [d.strip().split()[0] for d in package_field(deb, "Depends").split(",") if d.strip()]
    for needed in RUNTIME_PACKAGES:
        if needed not in depends:
            fail("the package does not depend on %s (it depends on %s)" % (needed, ", ".join(depends)))
    for build_only in [d for d in depends if d.endswith("-dev") or d in ("cmake", "g++", "ninja-build")]:
        fail("the package depends on the build package " + build_only)
    # What dpkg would unpack, relocated: /usr becomes the prefix checked like an install.
    root = work / "unpacked"
    unpacked = run(["dpkg-deb", "--extract", str(deb), str(root)])
    if unpacked.returncode != 0:
        return fail("dpkg-deb cannot unpack the package:\n" + unpacked.stderr)
    check_tree(root / "usr", version, work)


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("install", "package"):
        print(__doc__)
        return 2
    build_dir = Path(sys.argv[2]).resolve()
    version = project_version(build_dir)
    if not version:
        print("no project version in %s/CMakeCache.txt" % build_dir)
        return 2
    with tempfile.TemporaryDirectory(prefix="quenvale-install-") as tmp:
        (check_install if sys.argv[1] == "install" else check_package)(build_dir, version, Path(tmp))
    if failures:
        print("%d problem(s)" % len(failures))
        return 1
    print("the %s is complete and valid" % ("install" if sys.argv[1] == "install" else "package"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
