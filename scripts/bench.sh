#!/usr/bin/env bash
# Builds the optimised client with its benchmark programs and runs one: scripts/bench.sh liveplay [--seconds N]
# (the program bench_<name>, built from bench/<name>/). Like a test, a benchmark runs with a home folder, XDG
# folders and a client configuration folder of its own, made afresh below the build folder
# (<build>/bench-runs/<name>/), so that it never reads or writes the files of whoever runs it.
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
program="$KORVANE_BUILD_DIR/bin/bench_$name"
[ -x "$program" ] || { echo "bench.sh: no benchmark bench_$name (bench/$name/main.cpp)" >&2; exit 2; }
exec ./cmake/run-test.sh "$(realpath -m "$KORVANE_BUILD_DIR/bench-runs/$name")" "$program" "$@"
