#!/bin/sh
# The "// ctest-..." lines of a test source (its lanes, its parts and their test functions, its locks) are read
# when CMake configures: the build must configure again when such a source changes, or a test function added to
# a program run in parts would run nowhere. This lists every such source the build would not notice.
# check-configure-follows-directives.sh <source folder> <build folder>
src="$1"
build="$2"
[ -f "$build/build.ninja" ] || { echo "no build.ninja in $build"; exit 2; }
# The files whose change makes Ninja configure again, one a line.
rerun="$(awk '/^build build.ninja: RERUN_CMAKE/ { on = 1 } on { print } on && !/\$$/ { exit }' "$build/build.ninja" \
  | tr ' ' '\n' | sed 's/\$$//' | grep -v '^$')"
missing=""
for file in $(grep -rl --include='tst_*.cpp' '^// ctest-' "$src/tests"); do
  printf '%s\n' "$rerun" | grep -qxF "$file" || missing="$missing $file"
done
if [ -n "$missing" ]; then
  echo "A change of these would not configure the build again:$missing"
  exit 1
fi
echo "Every test source with ctest lines configures the build again when it changes."
