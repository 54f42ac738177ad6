#!/usr/bin/env python3
"""Start-up time of the game window: from exec to the first frame on screen.

Starts the program RUNS times with the info log, and times each run from the
moment it is started to the moment it logs "First frame shown" (written right
after the first buffer swap), or with --until-scene NAME the first frame of
that scene ("First frame of scene 'NAME' shown"), e.g. the menu that the game's
own start opens through the loading page. Prints the median and the range.

    bench/startup.py [--binary build/kelvadra] [--scene Level1 | --start] [--until-scene Menu] [--runs 15] [--driver offscreen|xvfb]

With --driver offscreen (the default) SDL draws without any X server; with xvfb
the program runs under xvfb-run (the X server's own start is not counted, as
the clock starts when the program itself is started inside it). Mesa's
llvmpipe does the drawing in both cases, so the figures depend on the CPU.
The sound device is whatever SDL finds (set SDL_AUDIODRIVER to choose).
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

MARK = b"First frame shown"


def one_run(command, env, mark):
    start = time.perf_counter()
    proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    shown = None
    for line in proc.stderr:
        if mark in line and shown is None:
            shown = time.perf_counter() - start
            proc.terminate()  # the rest of the run is not measured
    proc.wait()
    if shown is None:
        sys.exit(f"the run did not show that frame (exit {proc.returncode}): {' '.join(command)}")
    return shown


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join(here, "..", "build", "kelvadra"))
    parser.add_argument("--scene", default="Level1")
    parser.add_argument("--start", action="store_true", help="the game's own start: no --scene")
    parser.add_argument("--until-scene", default=None, help="time to the first frame of this scene")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--driver", choices=["offscreen", "xvfb"], default="offscreen")
    args = parser.parse_args()

    # The sound device is opened as a player's run would (SDL_AUDIODRIVER is
    # left as the environment has it): on a machine without sound that is the
    # path where the device cannot be opened.
    env = dict(os.environ)
    with tempfile.TemporaryDirectory(prefix="kelvadra-startup-") as data:
        mark = MARK if not args.until_scene else f"First frame of scene '{args.until_scene}' shown".encode()
        frames = "2" if not args.until_scene else "600"
        command = [args.binary] + ([] if args.start else ["--scene", args.scene])
        command += ["--frames", frames, "--log", "info", "--data-dir", data]
        if args.driver == "offscreen":
            env["SDL_VIDEODRIVER"] = "offscreen"
            times = [one_run(command, env, mark) for _ in range(args.runs)]
        else:
            # One X server for all runs; the program is started inside it by a
            # shell that reports its own start, so only the program is timed.
            times = []
            for _ in range(args.runs):
                script = 'date +%s.%N >&2; exec "$@"'
                wrapped = ["xvfb-run", "-a", "sh", "-c", script, "sh"] + command
                start = None
                proc = subprocess.Popen(wrapped, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
                shown = None
                for line in proc.stderr:
                    if start is None:
                        start = float(line.decode().strip())
                    elif mark in line and shown is None:
                        shown = time.time() - start
                        proc.terminate()
                proc.wait()
                if shown is None:
                    sys.exit("the run under xvfb-run did not show a frame")
                times.append(shown)
    ms = sorted(t * 1000.0 for t in times)
    what = ("the game's start" if args.start else args.scene) + (f" to {args.until_scene}" if args.until_scene else "")
    print(f"{what} via {args.driver}: exec to first frame, median {statistics.median(ms):.0f} ms "
          f"(min {ms[0]:.0f}, max {ms[-1]:.0f}, {len(ms)} runs)")


if __name__ == "__main__":
    main()
