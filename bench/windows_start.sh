#!/usr/bin/env bash
# The Windows program's start as a user meets it, under Wine on a virtual
# display: from starting disc-catalog.exe on a copy of the Windows demo
# medium until its window is mapped, against the same for minimal_window.exe,
# a frameless window of the same size with one label, built and linked the
# same way (the floor: what any program of this toolkit pays). The two take
# turns, so each round is measured under the same load. Prints each round,
# the medians, their ratio and the two programs' sizes.
# Usage: bench/windows_start.sh <Windows build folder> [rounds]
# Needs Xvfb, xev, xwininfo (Debian: xvfb, x11-utils) and wine64.
set -euo pipefail
build=$(realpath "$1")
rounds=${2:-15}
work=$(mktemp -d)
xvfb=
listener=
cleanup() {
  [ -z "$listener" ] || kill "$listener" 2>/dev/null || true
  WINEPREFIX="$build/wineprefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

# As the Windows tests run: the build's Wine prefix, a Russian locale.
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all
[ -d "$build/locale/ru_RU.UTF-8" ] || localedef -i ru_RU -f UTF-8 "$build/locale/ru_RU.UTF-8"
wine() { env LOCPATH="$build/locale" LC_ALL=ru_RU.UTF-8 /usr/lib/wine/wine64 "$@"; }
[ -d "$WINEPREFIX/drive_c" ] || wine wineboot --init
# One Wine server for the whole run, as on Windows the system is up already.
/usr/lib/wine/wineserver -p

cp -r "$build/demo" "$work/catalog"
mkdir "$work/minimal"
cp "$build/bench/minimal_window.exe" "$work/minimal/"

exec {maps}< <(exec stdbuf -oL xev -root -event substructure)
listener=$!
sleep 0.5

# Milliseconds from the start until the program's window is mapped.
time_to_window() { # folder, program
  cd "$work/$1"
  local begin end pid line
  while read -r -t 0.3 -u "$maps" line; do :; done
  begin=$(date +%s%N)
  # env hands over to Wine, so the process started is the one ended.
  env LOCPATH="$build/locale" LC_ALL=ru_RU.UTF-8 /usr/lib/wine/wine64 "$2" >/dev/null 2>"$work/$1.err" &
  pid=$!
  while :; do
    if ! read -r -t 60 -u "$maps" line; then
      echo "$2 showed no window:" >&2
      cat "$work/$1.err" >&2
      exit 1
    fi
    [[ $line == MapNotify* ]] && break
  done
  end=$(date +%s%N)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo $(((end - begin) / 1000000))
}

# A first start of each fills the system's caches.
time_to_window minimal minimal_window.exe >/dev/null
time_to_window catalog disc-catalog.exe >/dev/null
printf 'round  minimal  disc-catalog   (ms)\n'
for ((round = 1; round <= rounds; round++)); do
  printf '%5d  %7d  %12d\n' "$round" "$(time_to_window minimal minimal_window.exe)" \
    "$(time_to_window catalog disc-catalog.exe)"
done | tee "$work/rounds"

median() { awk -v c="$1" '{ print $c }' "$work/rounds" | sort -n |
  awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
minimal=$(median 2) catalog=$(median 3)
LC_ALL=C awk -v m="$minimal" -v c="$catalog" 'BEGIN { printf "median %7s  %12s\nratio  %7s  %12.2f\n", m, c, 1, c / m }'
printf 'stripped size (bytes): minimal %s, disc-catalog %s\n' \
  "$(stat -c %s "$build/bench/minimal_window.exe")" "$(stat -c %s "$build/app/disc-catalog.exe")"
