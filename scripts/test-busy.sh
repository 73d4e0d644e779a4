#!/usr/bin/env bash
# The suite on a busy machine, as a submission meets it when others build and test beside it. From two fresh
# clones of this checkout's commit, in a temporary folder removed at the end:
#  1. `./test.sh` in the first clone, ROUNDS times (default 3), and then `./test.sh --sanitize` SANITIZE times
#     (default 1), each at -j$(nproc) while a second copy of the ordinary suite runs in the other clone, over
#     and over until that run ends;
#  2. `./test.sh` once more while LOOPS busy loops (default 16) keep the processors turning.
# Prints per run the tests, the failures, the time and the machine's load (1-minute average, highest seen),
# and exits non-zero when any run failed. What the copy beside fails is not counted (it is the load), but
# its logs are kept too. Each run's whole output stays in build/test-artefacts/test-busy/ of this checkout.
# Options: --rounds N, --sanitize N, --loops N (0 leaves that step out). Arguments after `--` go to ctest,
# both the measured runs and the copy beside: scripts/test-busy.sh --rounds 1 -- -R tst_visitorexport.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir="$PWD"

rounds=3
sanitize=1
loops=16
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --sanitize) sanitize="$2"; shift 2 ;;
    --loops) loops="$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "usage: $0 [--rounds N] [--sanitize N] [--loops N] [-- ctest arguments]" >&2; exit 2 ;;
  esac
done
ctest_args=("$@")

commit="$(git rev-parse HEAD)"
logs="$source_dir/build/test-artefacts/test-busy"
rm -rf "$logs"
mkdir -p "$logs"
work="$(mktemp -d "${TMPDIR:-/tmp}/korvane-busy.XXXXXX")"

# What this script started, by process id: the copy beside and the busy loops each lead a process group of
# their own, ended as a whole; the load sampler is one process.
beside_group=""
loop_pids=()
sampler_pid=""
end_beside() {
  if [ -n "$beside_group" ]; then
    # KILL, not TERM: a test program told to end by a signal runs the test library's crash report, which
    # attaches a debugger to it; on a busy machine each took 2 GB and twenty minutes. Each run's own watcher
    # (cmake/run-test.sh, in a session of its own) still ends what the test had started.
    kill -KILL -- "-$beside_group" 2>/dev/null || true
    wait "$beside_group" 2>/dev/null || true
    beside_group=""
  fi
}
end_loops() {
  if [ "${#loop_pids[@]}" -gt 0 ]; then
    kill "${loop_pids[@]}" 2>/dev/null || true
    wait "${loop_pids[@]}" 2>/dev/null || true
  fi
  loop_pids=()
}
# shellcheck disable=SC2317  # called by the trap
cleanup() {
  end_beside
  end_loops
  if [ -n "$sampler_pid" ]; then
    kill "$sampler_pid" 2>/dev/null || true
    wait "$sampler_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT HUP

echo "== two fresh clones of $commit in $work"
for clone in measured beside; do
  git clone --quiet --no-checkout "$source_dir" "$work/$clone"
  git -C "$work/$clone" checkout --quiet --detach "$commit"
done

# The 1-minute load every five seconds, with the time it was read.
(
  while :; do
    echo "$(date +%s) $(cut -d' ' -f1 /proc/loadavg)"
    sleep 5
  done
) >"$logs/load.txt" &
sampler_pid=$!

echo "== the copy beside is built"
(cd "$work/beside" && ./scripts/build.sh) >"$logs/beside-build.log" 2>&1

start_beside() {
  # setsid: the copy beside and everything it starts form one group, ended together.
  # shellcheck disable=SC2016  # expanded by the inner shell
  setsid bash -c '
    cd "$1"
    logs="$2"
    shift 2
    n=0
    while :; do
      n=$((n + 1))
      ./test.sh "$@" >"$logs/beside-$n.log" 2>&1 || true
    done' busy-beside "$work/beside" "$logs" "${ctest_args[@]}" </dev/null >/dev/null 2>&1 &
  beside_group=$!
}

start_loops() {
  local i
  for ((i = 0; i < loops; i++)); do
    (while :; do :; done) &
    loop_pids+=($!)
  done
}

status=0
summary=()
# run_measured <name> <test.sh arguments...>
run_measured() {
  local name="$1"
  shift
  local log="$logs/$name.log"
  local from to result
  from=$(date +%s)
  echo "== $name"
  if (cd "$work/measured" && ./test.sh "$@" "${ctest_args[@]}") >"$log" 2>&1; then
    result="passed"
  else
    result="FAILED"
    status=1
    sed -n '/The following tests FAILED:/,$p' "$log" | head -n 60 || true
  fi
  to=$(date +%s)
  local counts time load
  counts=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 |
           sed -E 's/^[0-9]+% tests passed, ([0-9]+) tests? failed out of ([0-9]+).*/\2 tests, \1 failed/')
  time=$(grep -E '^Total Test time \(real\) =' "$log" | tail -n 1 | sed -E 's/.*= *([0-9.]+) sec.*/\1 s of tests/')
  load=$(awk -v a="$from" -v b="$to" '$1 >= a && $1 <= b && $2 > m { m = $2 } END { print (m == "" ? "?" : m) }' \
         "$logs/load.txt")
  summary+=("$name: $result; ${counts:-no test summary}; ${time:-?}; $((to - from)) s in all; load up to $load")
}

for ((r = 1; r <= rounds; r++)); do
  start_beside
  run_measured "ordinary-$r"
  end_beside
done
for ((r = 1; r <= sanitize; r++)); do
  start_beside
  run_measured "sanitize-$r" --sanitize
  end_beside
done
if [ "$loops" -gt 0 ]; then
  start_loops
  run_measured "ordinary-beside-$loops-loops"
  end_loops
fi

echo "== summary ($(nproc) processors; logs in $logs)"
printf '%s\n' "${summary[@]}"
exit "$status"
