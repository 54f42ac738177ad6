#!/usr/bin/env bash
# Lets the autopilot play every shipped level headless and prints two tables:
#  - the first boat: every level in the first submarine, several at a time
#    (JOBS, default: the number of cores), each from a first start;
#  - the bought boats: the campaign in order, levels 1 to 20 one after the
#    other on one stored progress, so each level's coins are carried on, and
#    before each level the coins buy the best submarine they afford
#    (kelvadra --buy-boats), which then plays it.
# Each row: level, won or lost, the boat, the hull left, the seconds left on
# the countdown, kills, coins, frames and wall time; a line per group of five
# levels gives their mean hull and seconds left. BOATS=first or BOATS=bought
# prints one table only. Exits 1 when any level is lost.
#   scripts/autopilot-all.sh [BUILD_DIR] [extra kelvadra options, e.g. --seed N]
set -u
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build}
shift || true
BIN="$BUILD_DIR/kelvadra"
[ -x "$BIN" ] || { echo "autopilot-all: no $BIN; run make build first" >&2; exit 2; }
JOBS=${JOBS:-$(nproc)}
BOATS=${BOATS:-both}
LEVELS=$(ls content/levels/ | sed -n 's/^Level\([0-9]\+\)\.json$/\1/p' | sort -n)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# play TABLE LEVEL DATA_DIR [options...]
play() {
    local table=$1 n=$2 data=$3; shift 3
    mkdir -p "$data"
    local start end
    start=$(date +%s.%N)
    "$BIN" --headless --scene "Level$n" --autopilot --data-dir "$data" "$@" > "$WORK/$table-log$n" 2>&1
    echo $? > "$WORK/$table-rc$n"
    end=$(date +%s.%N)
    echo "$start $end" > "$WORK/$table-time$n"
}
export -f play
export BIN WORK

lost=0
total_game=0
total_wall=0
total_loop=0

# table TABLE TITLE: prints the rows and the group lines of one set of runs.
table() {
    local t=$1
    echo "$2"
    printf '%-6s %-20s %-11s %5s %9s %6s %7s %7s %9s\n' level result boat hull "time left" kills coins frames "wall s"
    local group_hull=0 group_left=0 group_n=0 group_won=0 group_first=""
    for n in $LEVELS; do
        local log="$WORK/$t-log$n"
        local rc; rc=$(cat "$WORK/$t-rc$n")
        local s e; read -r s e < "$WORK/$t-time$n"
        local wall; wall=$(awk -v s="$s" -v e="$e" 'BEGIN { printf "%.3f", e - s }')
        local line; line=$(grep '^autopilot: \(won\|lost\)' "$log" | tail -1)
        local result; result=$(sed -n 's/^autopilot: \(won\|lost\).*/\1/p' <<< "$line")
        [ -n "$result" ] || result="error"
        local left kills coins hull boat frames game loop
        left=$(sed -n 's/.* with \([0-9-]\+\) s left.*/\1/p' <<< "$line")
        kills=$(sed -n 's/.* \([0-9]\+\) kills.*/\1/p' <<< "$line")
        coins=$(sed -n 's/^autopilot: won .* \([0-9]\+\) coins.*/\1/p' <<< "$line")
        hull=$(sed -n 's/.*, hull \([0-9]\+\)%.*/\1/p' <<< "$line")
        boat=$(sed -n 's/.*, boat \([A-Za-z0-9]\+\).*/\1/p' <<< "$line")
        frames=$(sed -n 's/^autopilot: \([0-9]\+\) frames, \([0-9.]\+\) s of game time.*/\1/p' "$log" | tail -1)
        game=$(sed -n 's/^autopilot: \([0-9]\+\) frames, \([0-9.]\+\) s of game time.*/\2/p' "$log" | tail -1)
        loop=$(sed -n 's/^autopilot: .* s of game time in \([0-9.]\+\) s.*/\1/p' "$log" | tail -1)
        if [ "$result" = lost ]; then
            result="lost: $(sed -n 's/^autopilot: lost (\([^)]*\)).*/\1/p' <<< "$line")"
        fi
        [ "$rc" = 0 ] || lost=1
        printf '%-6s %-20s %-11s %5s %9s %6s %7s %7s %9s\n' "$n" "$result" "${boat:--}" "${hull:+$hull%}" "${left:--}" \
            "${kills:--}" "${coins:--}" "${frames:--}" "$wall"
        total_game=$(awk -v a="$total_game" -v b="${game:-0}" 'BEGIN { print a + b }')
        total_wall=$(awk -v a="$total_wall" -v b="$wall" 'BEGIN { print a + b }')
        total_loop=$(awk -v a="$total_loop" -v b="${loop:-0}" 'BEGIN { print a + b }')
        # A lost level counts with no hull and no time left.
        [ -n "$group_first" ] || group_first=$n
        group_n=$((group_n + 1))
        if [ "${result%%:*}" = won ]; then
            group_won=$((group_won + 1))
            group_hull=$((group_hull + ${hull:-0}))
            group_left=$((group_left + ${left:-0}))
        fi
        if [ $group_n = 5 ] || [ "$n" = "$(echo "$LEVELS" | tail -1)" ]; then
            awk -v f="$group_first" -v l="$n" -v h="$group_hull" -v s="$group_left" -v n="$group_n" -v w="$group_won" \
                'BEGIN { printf "group %s-%s: won %d/%d, mean hull %.0f%%, mean %.0f s left\n", f, l, w, n, h / n, s / n }'
            group_hull=0 group_left=0 group_n=0 group_won=0 group_first=""
        fi
    done
}

began=$(date +%s.%N)
if [ "$BOATS" != bought ]; then
    printf '%s\n' $LEVELS | xargs -P "$JOBS" -I{} bash -c 'play first "$1" "$WORK/first-data$1" "${@:2}"' _ {} "$@"
    table first "The first boat, each level from a first start:"
fi
if [ "$BOATS" != first ]; then
    [ "$BOATS" = bought ] || echo
    for n in $LEVELS; do play bought "$n" "$WORK/campaign" --buy-boats "$@"; done
    table bought "The bought boats, the campaign in order with its coins carried on:"
fi
ended=$(date +%s.%N)

awk -v g="$total_game" -v w="$total_wall" -v l="$total_loop" -v s="$began" -v e="$ended" -v j="$JOBS" 'BEGIN {
    printf "%.1f s of game time played; %.2f s elapsed over %d jobs\n", g, e - s, j
    printf "game time / wall time: %.0fx over the programs run whole (start-up included, %.2f s),\n", (w > 0 ? g / w : 0), w
    printf "                       %.0fx over their frame loops (%.2f s)\n", (l > 0 ? g / l : 0), l }'
exit $lost
