#!/usr/bin/env bash
# The whole program's start, as a user meets it: from starting disc-catalog
# under Xvfb until its window is mapped, on an empty medium and on media of
# 100,000 entries (10,000 groups of nine) with their sections, once with the
# start-up sections at the top of the settings file and once with them last.
# The three media take turns, so each round is measured under the same load.
# Usage: bench/program_start.sh path/to/disc-catalog [rounds]
# Needs Xvfb, xev and iconv (Debian: xvfb, x11-utils, libc-bin).
set -euo pipefail
program=$(realpath "$1")
rounds=${2:-7}
work=$(mktemp -d)
source "$(dirname "$0")/mapped_window.sh"
xvfb=
listener=
trap 'kill $listener $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
start_display

medium() { # name, settings head, settings tail
  mkdir -p "$work/$1/Autorun"
  cp "$program" "$work/$1/disc-catalog"
  awk 'BEGIN { for (g = 0; g < 10000; g++) { printf "Группа %d\r\n", g;
         for (c = 0; c < 9; c++) printf " Программа %d-%d\r\n", g, c } }' |
    iconv -f UTF-8 -t CP1251 > "$work/$1/Autorun/List.txt"
  { printf '%b' "$2"
    awk 'BEGIN { for (g = 0; g < 10000; g++) for (c = 0; c < 9; c++) {
           printf "[Программа %d-%d]\r\nОбзор=Soft\\G%d\\P%d\r\n", g, c, g, c;
           printf "INSTALL=Soft\\G%d\\P%d\\setup.exe\r\nDESCRIPTION=Soft\\G%d\\P%d\\about.txt\r\n\r\n", g, c, g, c } }'
    printf '%b' "$3"
  } | iconv -f UTF-8 -t CP1251 > "$work/$1/Autorun/setting.ini"
}

start_sections='[Form]\r\nColor_Windows=0\r\n\r\n[При запуске]\r\nОткрывать=\r\n\r\n'
mkdir -p "$work/empty/Autorun"
cp "$program" "$work/empty/disc-catalog"
printf '%b' "$start_sections" | iconv -f UTF-8 -t CP1251 > "$work/empty/Autorun/setting.ini"
: > "$work/empty/Autorun/List.txt"
medium first "$start_sections" ''
medium last '' "$start_sections"

watch_maps

# A first start of each fills the system's caches.
for name in empty first last; do time_to_window "$name" ./disc-catalog >/dev/null; done
printf 'round  empty  sections-first  sections-last   (ms)\n'
for ((round = 1; round <= rounds; round++)); do
  printf '%5d  %5d  %14d  %13d\n' "$round" "$(time_to_window empty ./disc-catalog)" \
    "$(time_to_window first ./disc-catalog)" "$(time_to_window last ./disc-catalog)"
done | tee "$work/rounds"

# The median of each column, and the media's medians against the empty one's.
empty=$(median 2) first=$(median 3) last=$(median 4)
awk -v e="$empty" -v f="$first" -v l="$last" 'BEGIN {
  printf "median %5s  %14s  %13s\nratio  %5s  %14.2f  %13.2f\n", e, f, l, "1", f / e, l / e }'
