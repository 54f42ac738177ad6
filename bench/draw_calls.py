#!/usr/bin/env python3
"""Draw calls a frame in every level, before and after the static scenery merges.

Runs each level headless with --stats, once with the game (build/kelvadra) and
once with build/kelvadra_unmerged, the same program with the levels' "Scenery"
group left as separate props, for SECONDS of game clock (4.2 by default, at 60
frames a second), and takes the draw calls of the last frame that --stats
reports (it reports about once a second): the HUD, the sonar's chart camera
and the moving props all running. Prints a Markdown table.

    bench/draw_calls.py [--build build] [--seconds 4.2] [--levels 1-20] [--width 1280 --height 800]
"""

import argparse
import re
import subprocess
import sys
import tempfile

LINE = re.compile(rb"^stats: frame (\d+): (\d+) draw calls")


def draw_calls(binary, level, seconds, width, height):
    """The frame number and the draw calls of the last stats line."""
    with tempfile.TemporaryDirectory() as data:
        command = [binary, "--headless", "--scene", f"Level{level}", "--stats", "--seconds", str(seconds),
                   "--width", str(width), "--height", str(height), "--data-dir", data, "--log", "warning"]
        out = subprocess.run(command, stdout=subprocess.PIPE, check=True).stdout
    found = None
    for line in out.splitlines():
        m = LINE.match(line)
        if m:
            found = (int(m.group(1)), int(m.group(2)))
    if not found:
        sys.exit(f"no stats line: {' '.join(command)}")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--seconds", type=float, default=4.2)
    parser.add_argument("--levels", default="1-20")
    parser.add_argument("--width", type=int, default=1280)
    parser.add_argument("--height", type=int, default=800)
    args = parser.parse_args()
    first, _, last = args.levels.partition("-")
    levels = range(int(first), int(last or first) + 1)

    print("| level | before merging | after | frame |")
    print("|---|---|---|---|")
    for n in levels:
        frame, before = draw_calls(f"{args.build}/kelvadra_unmerged", n, args.seconds, args.width, args.height)
        _, after = draw_calls(f"{args.build}/kelvadra", n, args.seconds, args.width, args.height)
        print(f"| {n} | {before} | {after} | {frame} |", flush=True)


if __name__ == "__main__":
    main()
