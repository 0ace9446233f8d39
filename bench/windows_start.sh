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
source "$(dirname "$0")/mapped_window.sh"

start_display

# As the Windows tests run: the build's Wine prefix, a Russian locale.
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all
[ -d "$build/locale/ru_RU.UTF-8" ] || localedef -i ru_RU -f UTF-8 "$build/locale/ru_RU.UTF-8"
# env hands over to Wine, so the process started is the one ended.
run_wine=(env LOCPATH="$build/locale" LC_ALL=ru_RU.UTF-8 /usr/lib/wine/wine64)
[ -d "$WINEPREFIX/drive_c" ] || "${run_wine[@]}" wineboot --init
# One Wine server for the whole run, as on Windows the system is up already.
/usr/lib/wine/wineserver -p

cp -r "$build/demo" "$work/catalog"
mkdir "$work/minimal"
cp "$build/bench/minimal_window.exe" "$work/minimal/"

watch_maps

# A first start of each fills the system's caches.
time_to_window minimal "${run_wine[@]}" minimal_window.exe >/dev/null
time_to_window catalog "${run_wine[@]}" disc-catalog.exe >/dev/null
printf 'round  minimal  disc-catalog   (ms)\n'
for ((round = 1; round <= rounds; round++)); do
  printf '%5d  %7d  %12d\n' "$round" "$(time_to_window minimal "${run_wine[@]}" minimal_window.exe)" \
    "$(time_to_window catalog "${run_wine[@]}" disc-catalog.exe)"
done | tee "$work/rounds"

minimal=$(median 2) catalog=$(median 3)
LC_ALL=C awk -v m="$minimal" -v c="$catalog" 'BEGIN { printf "median %7s  %12s\nratio  %7s  %12.2f\n", m, c, 1, c / m }'
printf 'stripped size (bytes): minimal %s, disc-catalog %s\n' \
  "$(stat -c %s "$build/bench/minimal_window.exe")" "$(stat -c %s "$build/app/disc-catalog.exe")"
