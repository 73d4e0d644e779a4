#!/usr/bin/env bash
# Builds the optimised client with its benchmark programs and runs one: scripts/bench.sh liveplay [--seconds N]
# (a program named after itself, such as alarm_centre_bench, is run by that name)
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: scripts/bench.sh <name> [arguments...]" >&2; exit 2; }
name=$1; shift
./scripts/install-deps.sh
export KORVANE_BUILD_DIR="${KORVANE_BUILD_DIR:-build-release}"
export KORVANE_BUILD_TYPE=RelWithDebInfo
export KORVANE_CMAKE_ARGS="-DKORVANE_BUILD_TESTS=OFF ${KORVANE_CMAKE_ARGS:-}"
./scripts/build.sh
export QT_QPA_PLATFORM=offscreen
program="$KORVANE_BUILD_DIR/bin/$name"
[ -x "$program" ] || program="$KORVANE_BUILD_DIR/bin/bench_$name"
exec "$program" "$@"
