#!/bin/sh
# Runs one test program with a home folder, an XDG configuration folder and a client configuration folder of
# its own, made afresh for each run below the build folder, so that no test can read or write the files of
# whoever runs the suite (their ~/.config/Korvane, ~/.config/QtProject.conf, caches), whatever the test sets
# up itself. The run-time folder too: unset, Qt and the sound library fall back to one below /tmp that every
# test of the run would share. A test that wants a folder of its own still sets KORVANE_CONFIG_DIR itself.
# Temporary files go to a folder of the run's own, removed when the program ends, so that what a test leaves
# behind (or a crash makes it leave) never piles up in /tmp. It stays short: local socket paths made in it
# must fit the 107 characters a socket address holds. Programs the test started and left running (the local
# NVR program outlives its client on purpose) are ended when the run ends, however it ends; they are told by
# a random mark of the run's own in their environment, so that the next run in the same folder is left alone.
# run-test.sh <folder> <program> [arguments...]
set -e
dir="$1"
shift
rm -rf "$dir"
mkdir -p "$dir/home" "$dir/xdg-config/Korvane" "$dir/xdg-cache" "$dir/xdg-data" "$dir/xdg-runtime"
chmod 700 "$dir/xdg-runtime"
HOME="$dir/home"
XDG_CONFIG_HOME="$dir/xdg-config"
XDG_CACHE_HOME="$dir/xdg-cache"
XDG_DATA_HOME="$dir/xdg-data"
XDG_RUNTIME_DIR="$dir/xdg-runtime"
KORVANE_CONFIG_DIR="$dir/xdg-config/Korvane"
TMPDIR="$(mktemp -d "${TMPDIR:-/tmp}/kt.XXXXXX")"
KORVANE_RUN_ID="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
[ -n "$KORVANE_RUN_ID" ] || { echo "run-test.sh: no random run mark" >&2; exit 2; }
export HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_RUNTIME_DIR KORVANE_CONFIG_DIR TMPDIR KORVANE_RUN_ID
# The suite's preloaded library goes beside the caller's own (faketime's clock), never in its place.
if [ -n "${KORVANE_NOSYNC_PRELOAD:-}" ]; then
  LD_PRELOAD="${KORVANE_NOSYNC_PRELOAD}${LD_PRELOAD:+:$LD_PRELOAD}"
  export LD_PRELOAD
fi
unset KORVANE_NOSYNC_PRELOAD
# What the test leaves running ends with the run, also when the run is killed as a whole: a watcher outside
# the run's process tree (started from a subshell that ends at once) waits for this shell to go. It is in a
# session of its own, so that a kill of the run's process group (timeout -s KILL, a terminal's hang-up) does not
# take it along while the NVR program, in a session of its own too, lives on.
ender="$(dirname "$0")/end-run-programs.sh"
(env -i PATH="$PATH" setsid sh "$ender" "$KORVANE_RUN_ID" "$$" </dev/null >/dev/null 2>&1 &)
end_programs() {
  env -i PATH="$PATH" sh "$ender" "$KORVANE_RUN_ID" </dev/null >/dev/null 2>&1 || true
}
trap 'end_programs; rm -rf "$TMPDIR"' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
# The program's own time limit counts from its start, after any wait for memory (korvane_declare_test_load);
# the memory it takes comes from the machine's share, waited for when other runs hold it.
# What the program took at most is kept beside its folders (<folder>/peak-memory: "<MB> <declared MB>").
limit="${KORVANE_TEST_TIME_LIMIT:-}"
if [ -n "$limit" ]; then
  set -- timeout --foreground --verbose --kill-after=20 "$limit" "$@"
fi
if [ -n "${KORVANE_MEMORY_SHARE:-}" ]; then
  set -- "$KORVANE_MEMORY_SHARE" "${KORVANE_TEST_MEMORY_SLOTS:-0}" "$@"
  KORVANE_MEMORY_PEAK_FILE="$dir/peak-memory"
  export KORVANE_MEMORY_PEAK_FILE
fi
unset KORVANE_TEST_TIME_LIMIT KORVANE_TEST_MEMORY_SLOTS KORVANE_MEMORY_SHARE
status=0
"$@" || status=$?
unset KORVANE_MEMORY_PEAK_FILE
if [ -n "$limit" ] && [ "$status" -eq 124 ]; then
  echo "run-test.sh: the test program ran past its limit of $limit s and was ended" >&2
fi
exit "$status"
