#!/usr/bin/env bash
# Checks the include graph against the layers, builds everything and runs all
# tests: the headless tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the benchmarks in a short mode, then the full
# test suite. The main build is the usual Release build (-O3), so the build a
# user makes is the one that is tested; warnings stop every GCC build here.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# Settings and temp files of test runs never touch the user's own.
export KOLVANTI_SETTINGS_DIR="$(mktemp -d)"
# The close-request socket and the run-once lock of the programs live in the
# runtime folder: a private one keeps test runs apart from running programs.
export XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$KOLVANTI_SETTINGS_DIR" "$XDG_RUNTIME_DIR"' EXIT

echo "== Layers: every include against scripts/layers.txt"
python3 scripts/check-layers.py

echo "== Sanitizer build of the headless parts"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKOLVANTI_SANITIZE=ON \
      -DKOLVANTI_UI=OFF -DKOLVANTI_BENCHMARKS=OFF -DKOLVANTI_WERROR=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -L core --output-on-failure -j "$jobs"

echo "== Fuzzing the project file readers (short run, clang + libFuzzer)"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKOLVANTI_FUZZ=ON \
      -DKOLVANTI_UI=OFF -DKOLVANTI_TESTS=OFF -DKOLVANTI_BENCHMARKS=OFF
cmake --build build-fuzz -j "$jobs" --target fuzz_begleitdatei fuzz_projekttext fuzz_projektpaar
for kind in begleitdatei projekttext projektpaar; do
  fuzzwork="$(mktemp -d)"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build-fuzz/fuzz/fuzz_$kind" -max_total_time=30 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix=build-fuzz/ -print_final_stats=1 "$fuzzwork" "tests/fuzz/corpus_$kind"
  rm -rf "$fuzzwork"
done

echo "== Release build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOLVANTI_WERROR=ON
cmake --build build -j "$jobs"

if [ -d build/benchmarks ]; then
  echo "== Benchmarks (short mode)"
  # A benchmark whose set-up fails ends with 1: the run stops here.
  for b in build/benchmarks/bench_*; do
    [ -x "$b" ] || continue
    "$b" --benchmark_min_time=0.01 --benchmark_color=false || { echo "benchmark $b failed"; exit 1; }
  done
fi

echo "== Tests"
ctest --test-dir build --output-on-failure -j "$jobs"
