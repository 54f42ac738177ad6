#!/usr/bin/env bash
# Soaks the game under AddressSanitizer and UndefinedBehaviorSanitizer: the
# autopilot plays every level in turn, round after round, each run with a new
# random seed, for MINUTES (default 60). Builds build-asan/ first when needed.
# Prints every sanitizer report as it comes (with the level and the seed to
# replay it: kelvadra --headless --scene LevelN --autopilot --seed S), then a
# table per level: runs, won, lost, sanitizer reports and the peak resident
# memory of its runs. Beside it, one engine of the plain build (build/) plays
# every level in turn for the same MINUTES, as a long session loads level
# after level, and its resident memory is printed for every minute, with the
# early and the late minutes compared: memory kept per level shows as a rise.
# Exits 1 when any sanitizer reported.
#   scripts/autopilot-soak.sh [MINUTES]    JOBS=N runs N levels at a time (default: cores less one)
set -u
cd "$(dirname "$0")/.."
MINUTES=${1:-60}
BUILD_DIR=build-asan
BIN="$BUILD_DIR/kelvadra"
JOBS=${JOBS:-$(( $(nproc) > 1 ? $(nproc) - 1 : 1 ))}
if [ ! -x "$BIN" ] || [ -n "$(find app game engine content -newer "$BIN" -name '*.cpp' -print -quit)" ]; then
    cmake --preset asan > /dev/null && cmake --build "$BUILD_DIR" --target kelvadra || exit 2
fi
SOAK_BIN=build/kelvadra_soak
if [ ! -x "$SOAK_BIN" ] || [ -n "$(find app game engine content tools/soak -newer "$SOAK_BIN" -name '*.cpp' -print -quit)" ]; then
    cmake --preset default > /dev/null && cmake --build build --target kelvadra_soak || exit 2
fi
LEVELS=$(ls content/levels/ | sed -n 's/^Level\([0-9]\+\)\.json$/\1/p' | sort -n)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# Leaks are reported too; a report stops nothing else, so one run shows them all.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=0}

soak_one() {
    local n=$1 seed=$2 round=$3
    local tag="$round-$n"
    local data="$WORK/data$tag"
    mkdir -p "$data"
    /usr/bin/time -f '%M' -o "$WORK/rss$tag" \
        "$BIN" --headless --scene "Level$n" --autopilot --seed "$seed" --data-dir "$data" > "$WORK/log$tag" 2>&1
    local rc=$?
    rm -rf "$data"
    local reports
    reports=$(grep -c -E '^(==[0-9]+==ERROR: |SUMMARY: (Address|Undefined|Leak)Sanitizer|.*runtime error: )' "$WORK/log$tag")
    if [ "$reports" -gt 0 ]; then
        echo "=== sanitizer report: Level$n seed $seed ==="
        grep -E -A30 '^(==[0-9]+==ERROR: |.*runtime error: )' "$WORK/log$tag" | head -80
    fi
    local result=error
    grep -q '^autopilot: won' "$WORK/log$tag" && result=won
    grep -q '^autopilot: lost' "$WORK/log$tag" && result=lost
    echo "$n $seed $result $rc $reports $(tail -1 "$WORK/rss$tag")" >> "$WORK/results"
    rm -f "$WORK/log$tag"
}
export -f soak_one
export BIN WORK

# The one engine takes a core of its own for the whole soak.
"$SOAK_BIN" "$MINUTES" > "$WORK/one-engine" 2>&1 &
one_engine=$!

end=$(( $(date +%s) + MINUTES * 60 ))
round=0
while [ "$(date +%s)" -lt "$end" ]; do
    round=$((round + 1))
    for n in $LEVELS; do echo "$n $(( (RANDOM << 15 | RANDOM) )) $round"; done |
        xargs -P "$JOBS" -L 1 bash -c 'soak_one "$@"' _
done
touch "$WORK/results"

printf '%-6s %5s %5s %5s %8s %12s\n' level runs won lost reports "peak RSS MB"
awk '{ runs[$1]++; if ($3 == "won") won[$1]++; else lost[$1]++; rep[$1] += $5; if ($6 > rss[$1]) rss[$1] = $6 }
     END { for (n in runs) printf "%-6s %5d %5d %5d %8d %12.1f\n", n, runs[n], won[n] + 0, lost[n] + 0, rep[n], rss[n] / 1024 }' \
    "$WORK/results" | sort -n
losses=$(awk '$3 != "won" { printf "Level%s seed %s: %s (exit %s)\n", $1, $2, $3, $4 }' "$WORK/results")
[ -z "$losses" ] || { echo "runs not won:"; echo "$losses"; }
wait "$one_engine"
echo
cat "$WORK/one-engine"
total=$(awk '{ r += $5 } END { print r + 0 }' "$WORK/results")
echo "$round rounds in $MINUTES min, $total sanitizer reports"
[ "$total" -eq 0 ]
