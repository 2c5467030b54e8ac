#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test Kolvanti.
# Idempotent: packages already present are left alone.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6svg6
  libsqlite3-dev sqlite3
  libgif-dev
  libsodium-dev
  libssl-dev  # libcrypto: SHA-256 of the project files
  libxlsxwriter-dev zlib1g-dev  # xlsxwriter's pkg-config file names -lz
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth x11-apps imagemagick poppler-utils
  fonts-liberation2 fonts-dejavu-core
  qt6-translations-l10n  # Qt's own translations of its standard dialogs
  python3 python3-openpyxl  # scripts/check-layers.py; tests read exported workbooks back
  util-linux  # unshare: the durability tests mount a small tmpfs in their own namespace
)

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
