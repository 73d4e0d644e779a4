#!/usr/bin/env bash
# Runs the random-sequence stacking test (tests/e2e/tst_stackingsequences.cpp) for longer than CI does: each
# round draws a random seed and runs that many steps in one client, without a window manager and with openbox,
# each run on an X server of its own with its own home folders (as CTest runs it).
#   scripts/stacking-sequences.sh [rounds] [steps]        default 4 rounds of 300 steps
#   KORVANE_STACKING_SEED=<seed> scripts/stacking-sequences.sh 1 [steps]   runs that seed again
#   KORVANE_STACKING_ALL_FAULTS=1 ...                     goes on after a broken rule and lists every one
# Prints per seed and lane whether the order held, and exits non-zero when it broke in any; each run's whole
# output (the seed and every step when it broke) stays in build/test-artefacts/stacking-sequences/.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-4}"
steps="${2:-300}"
./scripts/install-deps.sh
KORVANE_TARGETS="Korvane e2e_tst_stackingsequences" ./scripts/build.sh >/dev/null
build="$(cd "${KORVANE_BUILD_DIR:-build}" && pwd)"
program="$build/tests/bin/e2e_tst_stackingsequences"
logs="$build/test-artefacts/stacking-sequences"
mkdir -p "$logs"
preload=""
for library in /usr/lib/x86_64-linux-gnu/libeatmydata.so /usr/lib/libeatmydata.so; do
  [ -f "$library" ] && preload="$library" && break
done
failed=0
for round in $(seq 1 "$rounds"); do
  seed="${KORVANE_STACKING_SEED:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}"
  for lane in nowm openbox; do
    log="$logs/${lane}_${seed}.log"
    status=0
    env QT_QPA_PLATFORM=xcb KORVANE_X_LANE="$lane" KORVANE_BIN_DIR="$build/bin" KORVANE_SOURCE_DIR="$PWD" \
        KORVANE_BUILD_DIR="$build" KORVANE_NOSYNC_PRELOAD="$preload" KORVANE_QUIET_LOG=1 \
        KORVANE_STACKING_SEED="$seed" KORVANE_STACKING_STEPS="$steps" \
        timeout -s TERM 3600 sh cmake/run-test.sh "$build/test-homes/stacking-sequences_$lane" "$program" givenSeed \
        >"$log" 2>&1 || status=$?
    if [ "$status" -eq 0 ]; then
      echo "round $round: seed $seed, $lane, $steps steps: the order held"
    else
      failed=1
      echo "round $round: seed $seed, $lane: BROKEN (exit $status), see $log"
      grep -m1 -A2 "FAIL!" "$log" | cut -c1-300 || true
    fi
  done
done
exit "$failed"
