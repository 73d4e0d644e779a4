#!/bin/sh
# Ends every program that one test run left running: the processes that carry the run's own mark in their
# environment (run-test.sh gives each run a random KORVANE_RUN_ID, and whatever the test starts inherits it,
# the local NVR program that outlives its client on purpose included). Never the folder: the next run of the
# same test uses the same one, and a process of somebody else may have its home there. Each is asked to end
# first (SIGTERM: the NVR program closes its record files), and killed when it has not gone within five seconds.
# end-run-programs.sh <run id> [<pid>]
# With a pid it first waits for that process to end, so that a run killed as a whole (CTest's time limit ends
# the test's process tree at once, timeout -s KILL its process group) is still cleaned up; run-test.sh starts it
# so, outside the run's tree and in a session of its own.
# It must itself run without the run's environment (env -i), or it would find itself.
id="$1"
awaited="${2:-}"
[ -n "$id" ] || exit 2

# When the process started, in clock ticks since boot: a new process that took over the number is another one.
started() {
  sed -n 's/^.*) //p' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f20
}

if [ -n "$awaited" ]; then
  since=$(started "$awaited")
  while [ -n "$since" ] && [ "$(started "$awaited")" = "$since" ]; do
    sleep 1
  done
fi

left() {
  # One pass over every process's environment.
  grep -lzxF -e "KORVANE_RUN_ID=$id" /proc/[0-9]*/environ 2>/dev/null | sed -n 's,^/proc/\([0-9]*\)/environ$,\1,p' \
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
