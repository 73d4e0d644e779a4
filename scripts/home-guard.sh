#!/usr/bin/env bash
# Proves that a run leaves the running user's own files alone.
#   scripts/home-guard.sh seed <folder>    makes <folder> a home folder holding a small client installation
#                                          (settings, configuration files, an access-control database, the
#                                          dialog settings of Qt) and records what it holds beside it
#   scripts/home-guard.sh check <folder>   fails, naming each file added, removed or changed, unless the
#                                          folder holds byte for byte what was recorded
set -euo pipefail
cd "$(dirname "$0")/.."
action="${1:-}"
home="${2:-}"
[ -n "$home" ] || { echo "usage: $0 seed|check <folder>" >&2; exit 2; }
record="$home.recorded"

listing() {
  # Every entry with its kind, mode and, for a file, its content's digest.
  (cd "$home" && find . -mindepth 1 -printf '%y %m %p\n' | sort -k3 | while read -r kind mode path; do
    if [ "$kind" = f ]; then
      echo "$path $kind $mode $(sha256sum "$path" | cut -d' ' -f1)"
    else
      echo "$path $kind $mode"
    fi
  done)
}

case "$action" in
seed)
  rm -rf "$home" "$record"
  config="$home/.config/Korvane"
  mkdir -p "$config/log" "$config/MeridLogic"
  chmod 700 "$config"
  cp resources/BackupCfgFiles/WndSplit.xml resources/BackupCfgFiles/SimSite.xml "$config/"
  printf '[NormalConfig]\nLanguage=en\nInitialPage=2\n' >"$config/SystemConfig.ini"
  cp "$config/SystemConfig.ini" "$config/SystemConfig.ini.bak"
  printf '[LoginConfig]\nLastUser=operator\n' >"$config/Settings.ini"
  cp "$config/Settings.ini" "$config/Settings.ini.bak"
  printf '<?xml version="1.0"?>\n<MasterSlave/>\n' >"$config/MasterSlave.xml"
  python3 - "$config/ACSManagerDbFile.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE operator_rules (id INTEGER PRIMARY KEY, name TEXT)")
db.executemany("INSERT INTO operator_rules (name) VALUES (?)", [("anti-passback",), ("interlock",), ("first card",)])
db.commit()
db.close()
PY
  printf '[FileDialog]\nlastVisited=file:///operator\n' >"$home/.config/QtProject.conf"
  listing >"$record"
  echo "seeded $home ($(wc -l <"$record") entries)"
  ;;
check)
  [ -f "$record" ] || { echo "no record of $home" >&2; exit 2; }
  if ! diff <(cat "$record") <(listing) >"$home.diff"; then
    echo "=== the run changed the home folder $home ==="
    awk '/^</ { sub(/^< /, ""); split($0, f, " "); before[f[1]] = 1 }
         /^>/ { sub(/^> /, ""); split($0, f, " "); after[f[1]] = 1 }
         END {
           for (p in before) print ((p in after) ? "changed: " : "removed: ") p
           for (p in after) if (!(p in before)) print "added:   " p
         }' "$home.diff" | sort -k2
    exit 1
  fi
  echo "home folder $home unchanged"
  ;;
*)
  echo "usage: $0 seed|check <folder>" >&2
  exit 2
  ;;
esac
