#!/usr/bin/env bash
# Builds the house ads' picture decoder's fuzzer with clang and runs it for
# SECONDS (default 60) or, when RUNS is given, for that many inputs, starting
# from the pictures in tests/fuzz/picture-seeds. A crash, a sanitizer report
# or a hang stops it with a non-zero exit and leaves the input in build-fuzz/.
# Usage: scripts/fuzz-pictures.sh [SECONDS] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
runs="${2:--1}"
jobs="${FUZZ_BUILD_JOBS:-3}"
fuzzer=house_ad_picture_fuzzer
# KELVADRA_WERROR=ON (as `make fuzz WERROR=ON` sets it) fails the build on a warning.
cmake --preset fuzz -DKELVADRA_WERROR="${KELVADRA_WERROR:-OFF}" >/dev/null
cmake --build build-fuzz --target "$fuzzer" -j "$jobs"
corpus=build-fuzz/$fuzzer-corpus
mkdir -p "$corpus"
cp tests/fuzz/picture-seeds/* "$corpus"/
cd build-fuzz
status=0
./"$fuzzer" -max_total_time="$seconds" -runs="$runs" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 "$fuzzer-corpus" >"$fuzzer.log" 2>&1 || status=$?
tail -n 40 "$fuzzer.log"
exit "$status"
