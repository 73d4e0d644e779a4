#!/bin/sh
# Every file that is replaced whole goes through Os::WholeFile, which checks the count of every write and
# the flush. A QSaveFile used anywhere else would commit a file that a full disk cut short: this lists any.
# check-one-writer.sh <source folder>
cd "$1" || exit 2
found="$(grep -rln --include='*.cpp' --include='*.h' -e 'QSaveFile' -e 'CommitWhole' korvane outside ruvena tools bench fuzz \
  | grep -v '^outside/os/oswholefile\.\(h\|cpp\)$')"
if [ -n "$found" ]; then
  echo "These write files whole without Os::WholeFile:"
  echo "$found"
  exit 1
fi
echo "Every whole-file write goes through Os::WholeFile."
