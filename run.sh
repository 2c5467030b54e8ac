#!/usr/bin/env bash
# Builds the program folder (the program, its libraries, its companion
# programs and data; no tests, no benchmarks) and starts the program from it.
# The build folder and its settings are those of the Release build of
# ./test.sh, so that neither command undoes the other's work.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOLVANTI_WERROR=ON
cmake --build build --target program
exec build/Kolvanti/Kolvanti "$@"
