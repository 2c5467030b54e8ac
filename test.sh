#!/usr/bin/env bash
# Builds everything and runs all tests: the headless tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, the benchmarks in a short
# mode, then the full test suite.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# Settings and temp files of test runs never touch the user's own.
export KOLVANTI_SETTINGS_DIR="$(mktemp -d)"
trap 'rm -rf "$KOLVANTI_SETTINGS_DIR"' EXIT

echo "== Sanitizer build of the headless parts"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKOLVANTI_SANITIZE=ON \
      -DKOLVANTI_UI=OFF -DKOLVANTI_BENCHMARKS=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -L core --output-on-failure -j "$jobs"

echo "== Release build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"

if [ -d build/benchmarks ]; then
  echo "== Benchmarks (short mode)"
  for b in build/benchmarks/bench_*; do
    [ -x "$b" ] || continue
    "$b" --benchmark_min_time=0.01 --benchmark_color=false
  done
fi

echo "== Tests"
ctest --test-dir build --output-on-failure -j "$jobs"
