#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (or a subset: ./test.sh -R name).
# ./test.sh --sanitize [-R name] does the same in build-sanitize/ with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer: any memory error, leak or undefined behaviour fails the test that caused it.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--sanitize" ]; then
  shift
  export KORVANE_BUILD_DIR="${KORVANE_SANITIZE_BUILD_DIR:-build-sanitize}"
  export KORVANE_CMAKE_ARGS="-DKORVANE_SANITIZE=ON ${KORVANE_CMAKE_ARGS:-}"
fi
./scripts/install-deps.sh
./scripts/build.sh
cd "${KORVANE_BUILD_DIR:-build}"
export QT_QPA_PLATFORM=offscreen
export KORVANE_QUIET_LOG=1
exec ctest --output-on-failure -j"$(nproc)" "$@"
