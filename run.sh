#!/usr/bin/env bash
# Builds Kolvanti and starts it from the assembled program folder.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
exec build/Kolvanti/Kolvanti "$@"
