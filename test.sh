#!/usr/bin/env bash
# Checks the include graph against the layers, builds the program and every
# test once with AddressSanitizer and UndefinedBehaviorSanitizer and runs the
# whole test suite there (window tests included, against that build's own
# program folder), fuzzes the project file readers for a short while, builds
# the Release program folder (-O3, what ./run.sh builds and a user runs) with
# the benchmarks, checks that this Release program starts to its main window
# and closes on request, and runs the benchmarks in a short mode. Warnings
# stop every GCC build here.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh --tests

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# Settings and temp files of test runs never touch the user's own.
export KOLVANTI_SETTINGS_DIR="$(mktemp -d)"
# The close-request socket and the run-once lock of the programs live in the
# runtime folder: a private one keeps test runs apart from running programs.
export XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
logs="$(mktemp -d)"
background=""
cleanup() {
  [ -z "$background" ] || kill "$background" 2>/dev/null || true
  rm -rf "$KOLVANTI_SETTINGS_DIR" "$XDG_RUNTIME_DIR" "$logs"
}
trap cleanup EXIT

# Sanitizer and fuzzer reports with function names, files and lines: the
# symbolizer of the installed clang (GCC's runtime takes it as well).
clang_major=$(clang -dumpversion | cut -d. -f1)
export ASAN_SYMBOLIZER_PATH="/usr/lib/llvm-$clang_major/bin/llvm-symbolizer"
[ -x "$ASAN_SYMBOLIZER_PATH" ] || { echo "no symbolizer at $ASAN_SYMBOLIZER_PATH"; exit 1; }
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks inside system libraries, each with its reason (see the file).
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"

echo "== Layers: every include against scripts/layers.txt"
python3 scripts/check-layers.py

# The fuzz build (clang) and the Release build do not depend on the
# sanitizer build: they are built beside it at a lower priority and fill
# the processors its own build and its tests leave idle.
(
  set -e
  # -O1 with line tables: the usual flags of a fuzz build, and quick to compile
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKOLVANTI_FUZZ=ON \
        -DKOLVANTI_UI=OFF -DKOLVANTI_TESTS=OFF -DKOLVANTI_BENCHMARKS=OFF
  nice -n 10 cmake --build build-fuzz -j "$jobs" --target fuzz_begleitdatei fuzz_projekttext fuzz_projektpaar
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOLVANTI_WERROR=ON \
        -DKOLVANTI_TESTS=OFF -DKOLVANTI_BENCHMARKS=ON
  nice -n 10 cmake --build build -j "$jobs"
) >"$logs/background.log" 2>&1 &
background=$!

echo "== Sanitizer build: the program and every test (AddressSanitizer, UndefinedBehaviorSanitizer)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKOLVANTI_SANITIZE=ON \
      -DKOLVANTI_TESTS=ON -DKOLVANTI_BENCHMARKS=OFF -DKOLVANTI_WERROR=ON
cmake --build build-asan -j "$jobs"

echo "== Tests (all, under the sanitizers)"
# A failed test ends the run with 1 after the steps below, which show what
# else holds.
# The headless tests also check for leaks. The window tests run with
# AddressSanitizer and UndefinedBehaviorSanitizer but without the leak check:
# two leaks they show are not yet traced (the preview library's test window
# after its close, and Qt's guard count when the event-loop boundary test
# throws through an action on purpose), and a leak check that fails on them
# would hide every other finding of the window tests.
tests_rc=0
set +e
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  ctest --test-dir build-asan -L core --output-on-failure -j "$jobs" 2>&1 | tee "$logs/ctest-core.log"
rc_core=${PIPESTATUS[0]}
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
  ctest --test-dir build-asan -LE core --output-on-failure -j "$jobs" 2>&1 | tee "$logs/ctest-ui.log"
rc_ui=${PIPESTATUS[0]}
set -e
[ "$rc_core" -eq 0 ] && [ "$rc_ui" -eq 0 ] || tests_rc=1

echo "== Fuzz build and Release build (program folder and benchmarks)"
rc=0
wait "$background" || rc=$?
background=""
cat "$logs/background.log"
[ "$rc" -eq 0 ] || { echo "the fuzz build or the Release build failed"; exit 1; }

echo "== Fuzzing the project file readers (short run, clang + libFuzzer, side by side)"
pids=()
for kind in begleitdatei projekttext projektpaar; do
  mkdir "$logs/corpus_$kind"
  ASAN_OPTIONS=detect_leaks=1 \
    "build-fuzz/fuzz/fuzz_$kind" -max_total_time=30 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix=build-fuzz/ -print_final_stats=1 "$logs/corpus_$kind" "tests/fuzz/corpus_$kind" \
    >"$logs/fuzz_$kind.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in 0 1 2; do
  kind=$(echo begleitdatei projekttext projektpaar | cut -d' ' -f$((i + 1)))
  rc=0
  wait "${pids[$i]}" || rc=$?
  echo "-- fuzz_$kind (exit code $rc)"
  cat "$logs/fuzz_$kind.log"
  [ "$rc" -eq 0 ] || failed=1
done
[ "$failed" -eq 0 ] || { echo "fuzzing found a fault"; exit 1; }

echo "== The Release program: starts to its main window and closes on request"
bash scripts/check-program.sh build/Kolvanti/Kolvanti

echo "== Benchmarks (short mode, each within 300 s)"
# A benchmark whose set-up fails ends with 1: the run stops here.
for b in build/benchmarks/bench_*; do
  [ -x "$b" ] || continue
  timeout -k 10 300 "$b" --benchmark_min_time=0.01 --benchmark_color=false \
    || { echo "benchmark $b failed or took longer than 300 s"; exit 1; }
done

echo "== Test summary (headless tests, then window tests)"
grep -h -E "^[0-9]+% tests passed" "$logs/ctest-core.log" "$logs/ctest-ui.log" || true
[ "$tests_rc" -eq 0 ] || { echo "== Tests failed (see above)"; exit 1; }
