#!/usr/bin/env bash
# Lets the autopilot play every shipped level headless, several at a time
# (JOBS, default: the number of cores), and prints a table: level, won or
# lost, seconds left on the countdown, kills, coins, frames, wall time, and
# game time over wall time for the whole set. Exits 1 when any level is lost.
#   scripts/autopilot-all.sh [BUILD_DIR] [extra kelvadra options...]
set -u
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build}
shift || true
BIN="$BUILD_DIR/kelvadra"
[ -x "$BIN" ] || { echo "autopilot-all: no $BIN; run make build first" >&2; exit 2; }
JOBS=${JOBS:-$(nproc)}
LEVELS=$(ls content/levels/ | sed -n 's/^Level\([0-9]\+\)\.json$/\1/p' | sort -n)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

play() {
    local n=$1; shift
    local data="$WORK/data$n"
    mkdir -p "$data"
    local start end
    start=$(date +%s.%N)
    "$BIN" --headless --scene "Level$n" --autopilot --data-dir "$data" "$@" > "$WORK/log$n" 2>&1
    echo $? > "$WORK/rc$n"
    end=$(date +%s.%N)
    echo "$start $end" > "$WORK/time$n"
}
export -f play
export BIN WORK

began=$(date +%s.%N)
printf '%s\n' $LEVELS | xargs -P "$JOBS" -I{} bash -c 'play "$@"' _ {} "$@"
ended=$(date +%s.%N)

printf '%-6s %-5s %9s %6s %7s %7s %9s\n' level result "time left" kills coins frames "wall s"
lost=0
total_game=0
total_wall=0
total_loop=0
for n in $LEVELS; do
    log="$WORK/log$n"
    rc=$(cat "$WORK/rc$n")
    read -r s e < "$WORK/time$n"
    wall=$(awk -v s="$s" -v e="$e" 'BEGIN { printf "%.3f", e - s }')
    result=$(sed -n 's/^autopilot: \(won\|lost\).*/\1/p' "$log" | tail -1)
    [ -n "$result" ] || result="error"
    left=$(sed -n 's/^autopilot: .* with \([0-9-]\+\) s left.*/\1/p' "$log" | tail -1)
    kills=$(sed -n 's/^autopilot: .* \([0-9]\+\) kills.*/\1/p' "$log" | tail -1)
    coins=$(sed -n 's/^autopilot: won .* \([0-9]\+\) coins.*/\1/p' "$log" | tail -1)
    frames=$(sed -n 's/^autopilot: \([0-9]\+\) frames, \([0-9.]\+\) s of game time.*/\1/p' "$log" | tail -1)
    game=$(sed -n 's/^autopilot: \([0-9]\+\) frames, \([0-9.]\+\) s of game time.*/\2/p' "$log" | tail -1)
    loop=$(sed -n 's/^autopilot: .* s of game time in \([0-9.]\+\) s.*/\1/p' "$log" | tail -1)
    if [ "$result" = lost ]; then
        why=$(sed -n 's/^autopilot: lost (\([^)]*\)).*/\1/p' "$log" | tail -1)
        result="lost: $why"
    fi
    [ "$rc" = 0 ] || lost=1
    printf '%-6s %-5s %9s %6s %7s %7s %9s\n' "$n" "$result" "${left:--}" "${kills:--}" "${coins:--}" "${frames:--}" "$wall"
    total_game=$(awk -v a="$total_game" -v b="${game:-0}" 'BEGIN { print a + b }')
    total_wall=$(awk -v a="$total_wall" -v b="$wall" 'BEGIN { print a + b }')
    total_loop=$(awk -v a="$total_loop" -v b="${loop:-0}" 'BEGIN { print a + b }')
done
awk -v g="$total_game" -v w="$total_wall" -v l="$total_loop" -v s="$began" -v e="$ended" -v j="$JOBS" 'BEGIN {
    printf "%.1f s of game time played; %.2f s elapsed over %d jobs\n", g, e - s, j
    printf "game time / wall time: %.0fx over the programs run whole (start-up included, %.2f s),\n", (w > 0 ? g / w : 0), w
    printf "                       %.0fx over their frame loops (%.2f s)\n", (l > 0 ? g / l : 0), l }'
exit $lost
