#!/usr/bin/env bash
# Takes a window screenshot of every level's start (under Xvfb, 2 s in, on
# the fixed frame clock) and lays them out on one contact sheet, five to a
# row, each labelled with its level number.
#   scripts/level-contact-sheet.sh [OUT.png] [BUILD_DIR]    (default docs/shots/levels.jpg, build)
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=${1:-docs/shots/levels.jpg}
BUILD_DIR=${2:-build}
BIN="$BUILD_DIR/kelvadra"
[ -x "$BIN" ] || { echo "level-contact-sheet: no $BIN; run make build first" >&2; exit 2; }
command -v montage > /dev/null || { echo "level-contact-sheet: needs ImageMagick's montage" >&2; exit 2; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
LEVELS=$(ls content/levels/ | sed -n 's/^Level\([0-9]\+\)\.json$/\1/p' | sort -n)
shots=()
for n in $LEVELS; do
    mkdir -p "$WORK/data$n"
    timeout 120 xvfb-run -a -s "-screen 0 1280x800x24" "$BIN" --scene "Level$n" --screenshot "$WORK/level$n.png" \
        --frames 120 --fixed-dt 0.0166667 --data-dir "$WORK/data$n" > "$WORK/log$n" 2>&1 ||
        { echo "level-contact-sheet: Level$n failed:" >&2; tail -5 "$WORK/log$n" >&2; exit 1; }
    shots+=(-label "Level $n" "$WORK/level$n.png")
done
mkdir -p "$(dirname "$OUT")"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
[ -f "$font" ] || font=DejaVu-Sans
montage "${shots[@]}" -tile 5x -geometry 400x250+6+6 -font "$font" -pointsize 18 -background '#0b1a2a' -fill white \
    -quality 85 "$OUT"
echo "contact sheet: $OUT"
