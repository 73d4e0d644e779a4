#!/usr/bin/env bash
# Configures (once) and builds everything (or KORVANE_TARGETS) into build/ (Debug, what the tests run), or into the folder and
# build type given by KORVANE_BUILD_DIR and KORVANE_BUILD_TYPE.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${KORVANE_BUILD_DIR:-build}"
BUILD_TYPE="${KORVANE_BUILD_TYPE:-Debug}"
# The user's ccache folder is shared by every clone on the machine; with paths taken relative to the clone,
# a fresh clone builds from the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" ${KORVANE_CMAKE_ARGS:-} >/dev/null
fi
# As many compilers at once as there are processors and, at about 1 GB each, free memory for: a build beside a
# second CI run's tests waits for them instead of starving them. KORVANE_NINJA_ARGS=-jN sets it.
free_mb=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo)
jobs=$(( free_mb / 1024 ))
[ "$jobs" -le "$(nproc)" ] || jobs="$(nproc)"
[ "$jobs" -ge 2 ] || jobs=2
# KORVANE_TARGETS: build only these targets (and what they need), e.g. while iterating on a few tests.
if [ -n "${KORVANE_TARGETS:-}" ]; then
  # shellcheck disable=SC2086
  cmake --build "$BUILD_DIR" --target ${KORVANE_TARGETS} -- -j"$jobs" ${KORVANE_NINJA_ARGS:-}
else
  cmake --build "$BUILD_DIR" -- -j"$jobs" ${KORVANE_NINJA_ARGS:-}
fi
