#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (in build-fuzz/) and runs each for the given number of
# seconds (default 60), several at once (as many as the memory and half the cores allow), from its seed corpus
# fuzz/<target>/corpus and its dictionary fuzz/<target>/dict, if any. Fails when any target finds a crash, a memory error, undefined behaviour, a
# leak, a hang or a memory blow-up; the input that did it is kept in build-fuzz/fuzz-findings/<target>/ and
# the target's output in build-fuzz/fuzz-logs/<target>.log.
# ./scripts/fuzz.sh [seconds] [target...]   (targets by folder name: inifile, winrecover, ...)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
./scripts/install-deps.sh --fuzz

# Absolute: a reader under test may change the current folder.
BUILD_DIR="$(realpath -m "${KORVANE_FUZZ_BUILD_DIR:-build-fuzz}")"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DKORVANE_FUZZ=ON -DKORVANE_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$BUILD_DIR" --target korvane_fuzz_targets -- -j"$(nproc)" ${KORVANE_NINJA_ARGS:-}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/*/; do
    name="$(basename "$dir")"
    [ -f "fuzz/$name/fuzz_$name.cpp" ] && targets+=("$name")
  done
fi

export QT_QPA_PLATFORM=offscreen KORVANE_QUIET_LOG=1
# Each input's files go to a fresh folder under the temporary one, and the stores sync what they write to
# the disk: in memory a sync costs nothing, and a target that saves runs several times as many inputs.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
# Qt comes without frame pointers, so the fast unwinder would stop a leak's stack at its first Qt frame: the
# report would name no function, and no suppression in lsan.supp could match it.
export ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0"
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# At most as many targets at once as the machine has cores to spare and memory for: each may take up to its
# 2 GB, and targets that together need more than the machine has stall it as a whole, which each of them
# would take for a hang of its own. KORVANE_FUZZ_JOBS sets the number.
availableMb=$(awk '/^MemAvailable:/ {print int($2 / 1024)}' /proc/meminfo)
jobs=${KORVANE_FUZZ_JOBS:-$(( availableMb / 2048 ))}
cores=$(nproc)
[ "$jobs" -gt $(( cores / 2 > 0 ? cores / 2 : 1 )) ] && jobs=$(( cores / 2 > 0 ? cores / 2 : 1 ))
[ "$jobs" -ge 1 ] || jobs=1
for name in "${targets[@]}"; do
  corpus="$BUILD_DIR/fuzz-corpus/$name"      # what the run adds; the seeds stay as they are
  findings="$BUILD_DIR/fuzz-findings/$name"
  mkdir -p "$corpus" "$findings" "$BUILD_DIR/fuzz-logs"
  dict=()
  [ -f "fuzz/$name/dict" ] && dict=(-dict="$PWD/fuzz/$name/dict")
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  rm -f "$BUILD_DIR/fuzz-logs/$name.status"
  (
    if "$BUILD_DIR/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
      -print_final_stats=1 "${dict[@]}" -artifact_prefix="$findings/" "$corpus" "$PWD/fuzz/$name/corpus" \
      >"$BUILD_DIR/fuzz-logs/$name.log" 2>&1; then
      echo 0 >"$BUILD_DIR/fuzz-logs/$name.status"
    else
      echo $? >"$BUILD_DIR/fuzz-logs/$name.status"
    fi
  ) &
done
wait

failed=0
for name in "${targets[@]}"; do
  if [ "$(cat "$BUILD_DIR/fuzz-logs/$name.status" 2>/dev/null)" = 0 ]; then
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$BUILD_DIR/fuzz-logs/$name.log" | grep -o '[0-9]*$' || true)"
    echo "fuzz_$name: no finding in ${seconds} s (${runs:-?} inputs)"
  else
    failed=1
    echo "fuzz_$name: FOUND A FAULT, see $BUILD_DIR/fuzz-logs/$name.log and $BUILD_DIR/fuzz-findings/$name/" >&2
    grep -m1 -E "ERROR: |runtime error|ALARM|out-of-memory|deadly signal" "$BUILD_DIR/fuzz-logs/$name.log" >&2 || true
  fi
done
exit $failed
