#!/usr/bin/env bash
# Builds the level loader's fuzzer with clang and runs it for SECONDS (default
# 60), starting from the shipped level files. A crash, a sanitizer report or a
# hang stops it with a non-zero exit and leaves the input in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
# KELVADRA_WERROR=ON (as `make fuzz WERROR=ON` sets it) fails the build on a warning.
cmake --preset fuzz -DKELVADRA_WERROR="${KELVADRA_WERROR:-OFF}" >/dev/null
cmake --build build-fuzz --target level_file_fuzzer -j "$(nproc)"
corpus=build-fuzz/level-corpus
mkdir -p "$corpus"
cp content/levels/*.json "$corpus"/
cd build-fuzz
# The fuzzer's progress goes to fuzz.log; its end (the figures, or the fault
# and the input that caused it) is printed.
status=0
./level_file_fuzzer -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 level-corpus >fuzz.log 2>&1 || status=$?
tail -n 60 fuzz.log
exit "$status"
