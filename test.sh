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
# The memory the heavy tests declare they take (cmake/KorvaneHelpers.cmake, slots of 100 MB) is what is free now,
# less a reserve for the builds and desktops beside: a second suite started beside this one finds less and runs
# fewer heavy tests at once. Never less than the largest single need, so that each test can still run, one
# at a time. KORVANE_TEST_MEMORY_MB sets the amount.
free_mb=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo)
memory_mb=${KORVANE_TEST_MEMORY_MB:-$(( free_mb > 2048 ? free_mb - 1024 : free_mb / 2 ))}
memory_slots=$(( memory_mb / 100 ))
largest=$(cat ctest-largest-memory 2>/dev/null || echo 1)
[ "$memory_slots" -ge "$largest" ] || memory_slots=$largest
resources_file="$PWD/ctest-resources.json"
printf '{"version": {"major": 1, "minor": 0}, "local": [{"memory": [{"id": "0", "slots": %d}]}]}\n' \
  "$memory_slots" >"$resources_file"
echo "test.sh: $(nproc) processors, ${memory_slots}00 MB for the heavy tests"
status=0
ctest --output-on-failure -j"$(nproc)" --resource-spec-file "$resources_file" "$@" || status=$?
if [ "$status" -ne 0 ] && [ -f Testing/Temporary/LastTest.log ]; then
  # The failing checks alone, last, where a reader of a long log looks first.
  echo "=== failed checks ==="
  awk '/^[0-9]+\/[0-9]+ Test: /     { name = $3; kept = ""; next }
       /^(FAIL!|   Loc:|   Actual|   Expected)|ERROR: (Address|Leak)Sanitizer|SUMMARY: |runtime error|Totals:/ \
                                   { kept = kept "  " $0 "\n"; next }
       /^Test Passed\./            { kept = ""; next }
       /^Test (Failed|.*[Tt]imeout|.*[Ee]xception)/ { printf "%s\n%s", name, kept; kept = "" }' \
    Testing/Temporary/LastTest.log | head -150 || true
fi
exit "$status"
