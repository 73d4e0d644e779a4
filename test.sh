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
status=0
ctest --output-on-failure -j"$(nproc)" "$@" || status=$?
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
