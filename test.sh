#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (or a subset: ./test.sh -R name).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
cd "${KORVANE_BUILD_DIR:-build}"
export QT_QPA_PLATFORM=offscreen
export KORVANE_QUIET_LOG=1
exec ctest --output-on-failure -j"$(nproc)" "$@"
