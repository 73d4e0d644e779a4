#!/usr/bin/env bash
# The commit on a busy machine, as CI meets it when others build and test beside it. From two fresh clones of
# this checkout's commit, in a temporary folder removed at the end:
#  1. the whole `.ci/run` (the ordinary suite, the sanitizer suite, the seeded home folder's check) in the first
#     clone, measured, while the whole `.ci/run` runs in the second clone beside it, from its own cold start,
#     started again whenever it ends until the measured one has ended;
#  2. the whole `.ci/run` once more in the first clone (built by then) while LOOPS busy loops (default 16) keep
#     the processors turning.
# Prints a table: per run and suite the commit, the build, the tests, the failures, the suite's time and the
# machine's highest load (1-minute average) while it ran. The first run beside is a row too: it is the same
# commit's CI under the same load. Exits non-zero when a measured run, or the first run beside it that came to
# its end, failed; a run beside ended early (when the measured one was done) is listed, never counted. Each
# run's whole output stays in build/test-artefacts/test-busy/ of this checkout. It takes about 50 minutes on a
# 16-core machine with a warm compiler cache.
# Options: --loops N (0 leaves step 2 out). Arguments after `--` go to ctest in every suite of every run,
# measured and beside: scripts/test-busy.sh -- -R tst_visitorexport.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir="$PWD"

loops=16
while [ $# -gt 0 ]; do
  case "$1" in
    --loops) loops="$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "usage: $0 [--loops N] [-- ctest arguments]" >&2; exit 2 ;;
  esac
done
ctest_args=("$@")

commit="$(git rev-parse HEAD)"
short="$(git rev-parse --short=8 HEAD)"
logs="$source_dir/build/test-artefacts/test-busy"
rm -rf "$logs"
mkdir -p "$logs"
# Two clones with both their builds take about 40 GB: a disk that fills half-way would fail the runs for a
# reason of its own. KORVANE_BUSY_FREE_GB sets what is asked for (less for a run of a few targets).
need_gb="${KORVANE_BUSY_FREE_GB:-40}"
free_gb=$(df -Pk "${TMPDIR:-/tmp}" | awk 'NR == 2 { print int($4 / 1048576) }')
if [ "$free_gb" -lt "$need_gb" ]; then
  echo "$0: ${TMPDIR:-/tmp} has $free_gb GB free; two clones and their builds need about $need_gb GB" >&2
  exit 2
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/korvane-busy.XXXXXX")"

# What this script started, by process id: the run beside and the busy loops each lead a process group of
# their own, ended as a whole; the load sampler is one process.
beside_group=""
loop_pids=()
sampler_pid=""
end_beside() {
  if [ -n "$beside_group" ]; then
    # KILL, not TERM: a test program told to end by a signal would run the test library's crash report.
    # Each test's own watcher (cmake/run-test.sh, in a session of its own) still ends what the test started.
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

start_beside() {
  # setsid: the run beside and everything it starts form one group, ended together. Each of its runs leaves
  # its log and, once it has come to its end, a file with its exit status.
  # shellcheck disable=SC2016  # expanded by the inner shell
  setsid bash -c '
    cd "$1"
    logs="$2"
    shift 2
    n=0
    while :; do
      n=$((n + 1))
      status=0
      ./.ci/run "$@" >"$logs/beside-$n.log" 2>&1 || status=$?
      echo "$status" >"$logs/beside-$n.status"
      # A run that failed at once (a build broken by the disk) is not started again in a tight loop.
      sleep 10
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
rows=()
# rows_of <run name> <log> <counted: yes|no|ended early>: one row per suite the log tells of.
rows_of() {
  local name="$1" log="$2" counted="$3"
  local suite from to exit counts failed total tests_time load home
  home=$(grep -qx '== .ci/run: the home folder is unchanged' "$log" && echo unchanged ||
         { grep -qx '== .ci/run: the home folder was changed' "$log" && echo CHANGED || echo '-'; })
  for suite in ordinary sanitize; do
    from=$(sed -nE "s/^== \.ci\/run: $suite suite started at ([0-9]+)$/\1/p" "$log" | tail -n 1)
    [ -n "$from" ] || continue
    to=$(sed -nE "s/^== \.ci\/run: $suite suite ended at ([0-9]+) with exit [0-9]+$/\1/p" "$log" | tail -n 1)
    exit=$(sed -nE "s/^== \.ci\/run: $suite suite ended at [0-9]+ with exit ([0-9]+)$/\1/p" "$log" | tail -n 1)
    # The suite's own part of the log: from its start line to its end (or the log's end).
    counts=$(sed -n "/^== \.ci\/run: $suite suite started at/,/^== \.ci\/run: $suite suite ended at/p" "$log" |
             grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' | tail -n 1 || true)
    tests_time=$(sed -n "/^== \.ci\/run: $suite suite started at/,/^== \.ci\/run: $suite suite ended at/p" "$log" |
                 grep -E '^Total Test time \(real\) =' | tail -n 1 | sed -E 's/.*= *([0-9.]+) sec.*/\1/' || true)
    failed=$(sed -E 's/^[0-9]+% tests passed, ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$counts")
    total=$(sed -E 's/^[0-9]+% tests passed, ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$counts")
    local end="${to:-$(date +%s)}"
    load=$(awk -v a="$from" -v b="$end" '$1 >= a && $1 <= b && $2 > m { m = $2 } END { print (m == "" ? "?" : m) }' \
           "$logs/load.txt")
    local result
    if [ -z "$to" ]; then
      result="ended early"
    elif [ "$exit" = 0 ]; then
      result="passed"
    else
      result="FAILED ($exit)"
      [ "$counted" = yes ] && status=1
    fi
    rows+=("$(printf '%-9s %-26s %-9s %5s %8s %6ss %6ss %6s %-9s %s' "$short" "$name" "$suite" "${total:--}" \
              "${failed:--}" "$((end - from))" "${tests_time:--}" "$load" "$home" "$result")")
  done
  if [ "$counted" = yes ] && [ "$home" = CHANGED ]; then
    status=1
  fi
}

# run_measured <name>: the whole .ci/run in the first clone.
run_measured() {
  local name="$1"
  local log="$logs/$name.log"
  echo "== $name"
  if (cd "$work/measured" && ./.ci/run "${ctest_args[@]}") >"$log" 2>&1; then
    :
  else
    status=1
    sed -n '/The following tests FAILED:/,/^[^ \t]/p' "$log" | head -n 60 || true
  fi
  rows_of "$name" "$log" yes
}

start_beside
run_measured "ci-beside-another-ci"
end_beside
for beside_log in "$logs"/beside-*.log; do
  [ -f "$beside_log" ] || continue
  n="${beside_log##*/beside-}"
  n="${n%.log}"
  if [ -f "$logs/beside-$n.status" ]; then
    # Only the first run beside started cold, as the measured one did; a later one is the load alone.
    if [ "$n" = 1 ]; then
      rows_of "the ci beside ($n)" "$beside_log" yes
      [ "$(cat "$logs/beside-$n.status")" = 0 ] || status=1
    else
      rows_of "the ci beside ($n)" "$beside_log" no
    fi
  else
    rows_of "the ci beside ($n)" "$beside_log" "ended early"
  fi
done
if [ "$loops" -gt 0 ]; then
  start_loops
  run_measured "ci-beside-$loops-busy-loops"
  end_loops
fi

echo "== $(nproc) processors, $(awk '/^MemTotal:/ { print int($2 / 1048576) }' /proc/meminfo) GB; logs in $logs"
printf '%-9s %-26s %-9s %5s %8s %7s %7s %6s %-9s %s\n' commit run build tests failures wall ctest load home result
printf '%s\n' "${rows[@]}"
exit "$status"
