#!/usr/bin/env bash
# Builds once (Debug, in build/), then runs the tests with the wall clock set by faketime, in two rounds:
#  1. the whole suite (or what the arguments select) at each of the edge times: just before and just after
#     midnight, the last minute of a month into the 1st, a morning and an afternoon;
#  2. the tests that read the simulated site's recordings, logs or counts (which follow the hour of the wall
#     clock, outside/sim/simrecords.h) at 20 past every hour of one day, which covers the site's whole daily
#     cycle. Round 1 finds them: the site leaves a mark per program that read such a schedule
#     (outside/sim/simclockmark.h).
# The clock runs on from each start; the monotonic clock is left alone, so timers keep their pace. Arguments
# go to ctest (scripts/test-at-times.sh -R name). KORVANE_TIME_ROUNDS=hours runs only round 2, with the tests
# the arguments select. Prints per clock time what failed and exits non-zero when anything failed at any of
# them; each run's whole output stays in build/test-artefacts/test-at-times/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
cd "${KORVANE_BUILD_DIR:-build}"
rounds="${KORVANE_TIME_ROUNDS:-edges hours}"
# The machine is shared: at most eight tests at once.
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

# The times lie ahead of the real clock (tomorrow and later), so that nothing the build wrote today looks
# as if it came from the future. A month's end is the end of next month.
tomorrow=$(date -d tomorrow +%F)
after=$(date -d '2 days' +%F)
monthEnd=$(date -d "$(date +%Y-%m-01) +2 months -1 day" +%F)
EDGES=(
  "$tomorrow 23:58:00"
  "$after 00:01:00"
  "$monthEnd 23:59:00"
  "$tomorrow 06:10:00"
  "$tomorrow 09:05:00"
  "$tomorrow 15:05:00"
  "$tomorrow 15:30:00"
)
HOURS=()
for h in $(seq -w 0 23); do
  HOURS+=("$tomorrow $h:20:00")
done

export QT_QPA_PLATFORM=offscreen
export KORVANE_QUIET_LOG=1
export FAKETIME_DONT_FAKE_MONOTONIC=1
# faketime's own fix for waits on the monotonic clock, on by default with this glibc, makes a timed wait on
# that clock (QThread::wait(ms), QWaitCondition::wait(ms)) give up at once while the clock is not faked.
export FAKETIME_FORCE_MONOTONIC_FIX=0
logs=test-artefacts/test-at-times
rm -rf "$logs"
mkdir -p "$logs"
marks="$PWD/$logs/site-clock-programs"

status=0
summary=()
# run_at <time> <ctest arguments...>
run_at() {
  local at="$1"
  shift
  local log="$logs/${at// /_}.log"
  echo "== tests at $at"
  if faketime -f "@$at" ctest --output-on-failure -j"$jobs" "$@" >"$log" 2>&1; then
    summary+=("$at: all passed")
  else
    status=1
    # ctest lists what failed after this line; anything else (no tests, a crash of ctest) shows its log.
    local failed
    failed=$(sed -n '/The following tests FAILED:/,$p' "$log" | sed '1d' | sed -n 's/^[[:space:]]*[0-9]* - //p')
    if [ -z "$failed" ]; then
      tail -n 20 "$log"
      failed="(see the output above)"
    else
      grep -E 'FAIL!|Loc: \[' "$log" | head -n 40 || true
      echo "$failed"
    fi
    summary+=("$at: FAILED $(echo "$failed" | paste -sd, - | sed 's/,/, /g')")
  fi
  grep -E '^[0-9]+% tests passed' "$log" || true
}

if [[ " $rounds " == *" edges "* ]]; then
  for at in "${EDGES[@]}"; do
    KORVANE_SITE_CLOCK_MARKS="$marks" run_at "$at" "$@"
  done
fi

if [[ " $rounds " == *" hours "* ]]; then
  if [[ " $rounds " == *" edges "* ]]; then
    # The programs that read the site's clock-bound schedules, in each of their lanes and parts.
    programs=$(ls "$marks" 2>/dev/null | grep -E '^[A-Za-z0-9_]+$' | paste -sd'|' - || true)
    if [ -z "$programs" ]; then
      echo "== no test read the site's recordings or logs: no hourly round"
    else
      echo "== at every hour: $(ls "$marks" | wc -l) program(s) that read the site's recordings or logs"
      for at in "${HOURS[@]}"; do
        run_at "$at" -R "^($programs)(_(nowm|openbox))?(_[0-9]+)?\$"
      done
    fi
  else
    for at in "${HOURS[@]}"; do
      run_at "$at" "$@"
    done
  fi
fi

echo "== summary (logs in $PWD/$logs)"
printf '%s\n' "${summary[@]}"
exit $status
