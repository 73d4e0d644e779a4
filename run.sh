#!/usr/bin/env bash
# Installs what is missing, builds the optimised client, and starts it: on $DISPLAY, or on a virtual screen
# when there is none.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
export KORVANE_BUILD_DIR="${KORVANE_BUILD_DIR:-build-release}"
export KORVANE_BUILD_TYPE=RelWithDebInfo
export KORVANE_CMAKE_ARGS="-DKORVANE_BUILD_TESTS=OFF ${KORVANE_CMAKE_ARGS:-}"
./scripts/build.sh
BIN="$PWD/$KORVANE_BUILD_DIR/bin"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$BIN/Korvane" "$@"
fi

echo "run.sh: no display found; starting Korvane on a virtual screen (Xvfb)." >&2
exec xvfb-run -a -s "-screen 0 1920x1080x24" "$BIN/Korvane" "$@"
