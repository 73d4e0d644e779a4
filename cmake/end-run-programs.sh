#!/bin/sh
# Ends every program that one test run left running: the processes of this user whose home is the run's own
# (run-test.sh gives each run "<folder>/home", and whatever the test starts inherits it, the local NVR program
# that outlives its client on purpose included). Each is asked to end first (SIGTERM: the NVR program closes
# its record files), and killed when it has not gone within five seconds.
# end-run-programs.sh <run folder> [<pid>]
# With a pid it first waits for that process to end, so that a run killed as a whole (CTest's time limit ends
# the test's process tree at once) is still cleaned up; run-test.sh starts it so, outside the run's tree.
# It must itself run without the run's environment (env -i), or it would find itself.
dir="$1"
awaited="${2:-}"
[ -n "$dir" ] || exit 2

if [ -n "$awaited" ]; then
  while kill -0 "$awaited" 2>/dev/null; do
    sleep 1
  done
fi

left() {
  # One pass over every process's environment; another user's cannot be read and is never touched.
  grep -lzxF -e "HOME=$dir/home" /proc/[0-9]*/environ 2>/dev/null | sed -n 's,^/proc/\([0-9]*\)/environ$,\1,p' \
    | grep -vx -e "$$" -e "$awaited" || true
}

pids=$(left)
[ -n "$pids" ] || exit 0
# shellcheck disable=SC2086
kill -TERM $pids 2>/dev/null
tries=0
while [ "$tries" -lt 25 ]; do
  sleep 0.2
  pids=$(left)
  [ -n "$pids" ] || exit 0
  tries=$((tries + 1))
done
# shellcheck disable=SC2086
kill -KILL $pids 2>/dev/null
exit 0
