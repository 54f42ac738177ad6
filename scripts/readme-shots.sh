#!/usr/bin/env bash
# Takes the README's window screenshots at 1280x800 under Xvfb on the fixed
# frame clock, each in a fresh data folder: a level's start under water, the
# autopilot fighting boats and towers on the surface, the surface from above, the title
# screen and the garage; then the contact sheet of every level.
#   scripts/readme-shots.sh [BUILD_DIR]    (default build; pictures go to docs/shots/)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build}
BIN="$BUILD_DIR/kelvadra"
[ -x "$BIN" ] || { echo "readme-shots: no $BIN; run make build first" >&2; exit 2; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p docs/shots

# NAME FRAMES ARGS...: the window's last frame after FRAMES frames.
shot() {
    local name=$1 frames=$2
    shift 2
    mkdir -p "$WORK/data-$name"
    timeout 300 xvfb-run -a -s "-screen 0 1280x800x24" "$BIN" "$@" --screenshot "docs/shots/$name.png" \
        --frames "$frames" --fixed-dt 0.0166667 --data-dir "$WORK/data-$name" > "$WORK/$name.log" 2>&1 ||
        { echo "readme-shots: $name failed:" >&2; tail -5 "$WORK/$name.log" >&2; exit 1; }
    echo "docs/shots/$name.png"
}

pids=()
shot level-start 150 --scene Level3 & pids+=($!)
shot surface 270 --scene Level2 --input content/replays/level2-main-gun.input & pids+=($!)
shot combat 1100 --scene Level4 --autopilot & pids+=($!)
shot menu 420 --scene Menu & pids+=($!)
shot garage 180 --scene TrainSelection & pids+=($!)
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
[ "$failed" = 0 ] || exit 1
scripts/level-contact-sheet.sh docs/shots/levels.jpg "$BUILD_DIR"
