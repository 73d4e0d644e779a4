#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Korvane need; with --fuzz, also the
# compiler and run-time that scripts/fuzz.sh builds its targets with.
# Idempotent: prints nothing and touches nothing when all of them are present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config lld
  qtbase5-dev qtbase5-dev-tools qttools5-dev qttools5-dev-tools qtmultimedia5-dev
  libqt5sql5-sqlite libqt5svg5-dev libqt5x11extras5-dev libxcb1-dev
  libboost-thread-dev libboost-system-dev
  libsqlite3-dev libpugixml-dev libqrencode-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev
  libcurl4-openssl-dev
  libqt5charts5-dev libxlsxwriter-dev libquazip5-dev libminizip-dev
  p7zip-full faketime
  ffmpeg
  python3
  xvfb xauth x11-utils fonts-dejavu-core fontconfig
  openbox libx11-dev libxtst-dev
  libeatmydata1
)
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq >/dev/null
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
