#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target of tests/fuzz for a longer while, by hand:
#   sh tools/fuzz.sh [SECONDS_EACH] [TARGET...]      (default 600 seconds, all four targets)
# Builds them with clang and the sanitizers in build-check (as tools/setup.sh test does), keeps
# what each finds in build-check/tests/fuzz/corpus/NAME, and prints for each target the runs,
# the time and the corpus size. A crash stops the run and leaves its input as crash-* here.
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-600}"
[ $# -gt 0 ] && shift
targets="${*:-levelfile numbers datadir progress}"

cmake -S . -B build-check -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DQUARZELLE_SANITIZE=ON -DQUARZELLE_BENCH=OFF >/dev/null
for t in $targets; do cmake --build build-check --target "fuzz_$t"; done

export QT_QPA_PLATFORM=offscreen
for t in $targets; do
  corpus="build-check/tests/fuzz/corpus/$t"
  mkdir -p "$corpus"
  log="build-check/tests/fuzz/$t.log"
  "build-check/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$corpus" "tests/fuzz/seeds/$t" >"$log" 2>&1 || {
    echo "$t: FAILED, see $log"; tail -n 30 "$log"; exit 1; }
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "$t: $runs runs in $seconds s, corpus $(ls "$corpus" | wc -l) files"
done
