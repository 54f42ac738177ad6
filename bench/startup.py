#!/usr/bin/env python3
"""Start-up time of the game window: from exec to the first frame on screen.

Starts the program RUNS times with --frames 2 and the info log, and times each
run from the moment it is started to the moment it logs "First frame shown"
(written right after the first buffer swap). Prints the median and the range.

    bench/startup.py [--binary build/kelvadra] [--scene Level1] [--runs 15] [--driver offscreen|xvfb]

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


def one_run(command, env):
    start = time.perf_counter()
    proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    shown = None
    for line in proc.stderr:
        if MARK in line and shown is None:
            shown = time.perf_counter() - start
    proc.wait()
    if shown is None or proc.returncode != 0:
        sys.exit(f"the run did not show a frame (exit {proc.returncode}): {' '.join(command)}")
    return shown


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join(here, "..", "build", "kelvadra"))
    parser.add_argument("--scene", default="Level1")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--driver", choices=["offscreen", "xvfb"], default="offscreen")
    args = parser.parse_args()

    # The sound device is opened as a player's run would (SDL_AUDIODRIVER is
    # left as the environment has it): on a machine without sound that is the
    # path where the device cannot be opened.
    env = dict(os.environ)
    with tempfile.TemporaryDirectory(prefix="kelvadra-startup-") as data:
        command = [args.binary, "--scene", args.scene, "--frames", "2", "--log", "info", "--data-dir", data]
        if args.driver == "offscreen":
            env["SDL_VIDEODRIVER"] = "offscreen"
            times = [one_run(command, env) for _ in range(args.runs)]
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
                    elif MARK in line and shown is None:
                        shown = time.time() - start
                proc.wait()
                if shown is None:
                    sys.exit("the run under xvfb-run did not show a frame")
                times.append(shown)
    ms = sorted(t * 1000.0 for t in times)
    print(f"{args.scene} via {args.driver}: exec to first frame, median {statistics.median(ms):.0f} ms "
          f"(min {ms[0]:.0f}, max {ms[-1]:.0f}, {len(ms)} runs)")


if __name__ == "__main__":
    main()
