#!/usr/bin/env bash
# Runs copies of the same tests at once, as CTest registers them (command, environment, X lane), each copy
# with home folders and, in an X lane, an X server of its own: what two developers' runs of the same test meet
# on one machine, and what a test that reads a shared place (a path, a port, the stacking of a server it does
# not own) fails at.
#   scripts/test-copies.sh [--copies N] [--rounds N] -R <ctest regex>      default 6 copies, 1 round
# Builds first. Prints per test and round how many copies passed, and exits non-zero when any copy failed;
# each copy's whole output stays in build/test-artefacts/test-copies/.
set -euo pipefail
cd "$(dirname "$0")/.."
copies=6
rounds=1
regex=""
while [ $# -gt 0 ]; do
  case "$1" in
    --copies) copies="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    -R) regex="$2"; shift 2 ;;
    *) echo "usage: $0 [--copies N] [--rounds N] -R <ctest regex>" >&2; exit 2 ;;
  esac
done
[ -n "$regex" ] || { echo "usage: $0 [--copies N] [--rounds N] -R <ctest regex>" >&2; exit 2; }
./scripts/install-deps.sh
./scripts/build.sh >/dev/null
build="$(cd "${KORVANE_BUILD_DIR:-build}" && pwd)"
logs="$build/test-artefacts/test-copies"
rm -rf "$logs" "$build/test-homes/copies"
mkdir -p "$logs"

# Each test as CTest would run it: its timeout, environment and command, one test a line, tab-separated.
tests="$logs/tests.tsv"
(cd "$build" && ctest --show-only=json-v1 -R "$regex") | python3 -c '
import json, sys
for test in json.load(sys.stdin)["tests"]:
    props = {p["name"]: p["value"] for p in test.get("properties", [])}
    env = props.get("ENVIRONMENT", [])
    print("\t".join([test["name"], str(int(float(props.get("TIMEOUT", 300)))), "\x1f".join(env)] + test["command"]))
' >"$tests"
[ -s "$tests" ] || { echo "no test matches $regex" >&2; exit 2; }

failed=0
while IFS=$'\t' read -r name timeout environment command; do
  for round in $(seq 1 "$rounds"); do
    pids=()
    for copy in $(seq 1 "$copies"); do
      (
        IFS=$'\x1f' read -r -a assignments <<<"$environment"
        IFS=$'\t' read -r -a argv <<<"$command"
        # The run's folder (run-test.sh's first argument) is the copy's own.
        argv[2]="$build/test-homes/copies/${name}_${round}_${copy}"
        exec env "${assignments[@]}" timeout -s KILL "$timeout" "${argv[@]}"
      ) >"$logs/${name}_${round}_${copy}.log" 2>&1 &
      pids+=($!)
    done
    passed=0
    for pid in "${pids[@]}"; do
      if wait "$pid"; then passed=$((passed + 1)); fi
    done
    if [ "$passed" -eq "$copies" ]; then
      echo "$name, round $round: $passed of $copies copies passed"
    else
      failed=1
      echo "$name, round $round: $passed of $copies copies passed, see $logs/${name}_${round}_*.log"
      grep -h -m2 "FAIL!" "$logs/${name}_${round}_"*.log | cut -c1-300 || true
    fi
  done
done <"$tests"
exit "$failed"
