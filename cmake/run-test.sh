#!/bin/sh
# Runs one test program with a home folder, an XDG configuration folder and a client configuration folder of
# its own, made afresh for each run below the build folder, so that no test can read or write the files of
# whoever runs the suite (their ~/.config/Korvane, ~/.config/QtProject.conf, caches), whatever the test sets
# up itself. The run-time folder too: unset, Qt and the sound library fall back to one below /tmp that every
# test of the run would share. A test that wants a folder of its own still sets KORVANE_CONFIG_DIR itself.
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
export HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_RUNTIME_DIR KORVANE_CONFIG_DIR
exec "$@"
