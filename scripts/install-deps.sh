#!/usr/bin/env bash
# Installs the Debian packages Kolvanti needs. Idempotent: packages already
# present are left alone.
#
#   scripts/install-deps.sh           what building and running the program needs (./run.sh)
#   scripts/install-deps.sh --tests   that and the test tools as well (./test.sh)
set -euo pipefail

# Building and running the program.
PROGRAM_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6svg6
  libsqlite3-dev
  libgif-dev
  libsodium-dev
  libssl-dev  # libcrypto: SHA-256 of the project files
  libxlsxwriter-dev zlib1g-dev  # xlsxwriter's pkg-config file names -lz
  fonts-liberation2 fonts-dejavu-core
  qt6-translations-l10n  # Qt's own translations of its standard dialogs
)

# Testing: the test and benchmark libraries, clang with libFuzzer and the
# symbolizer of its version (names and lines in sanitizer and fuzzer
# reports), and the tools the tests call.
TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev llvm-14
  xvfb xauth x11-apps imagemagick poppler-utils sqlite3
  python3 python3-openpyxl  # scripts/check-layers.py; tests read exported workbooks back
)

PACKAGES=("${PROGRAM_PACKAGES[@]}")
case "${1:-}" in
  "") ;;
  --tests) PACKAGES+=("${TEST_PACKAGES[@]}") ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
