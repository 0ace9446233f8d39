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
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

# A display of its own: Xvfb names the first free one.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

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

# One listener for the whole run, so polling never floods the server with
# connections: xev reports each window mapped on the screen.
exec {maps}< <(exec stdbuf -oL xev -root -event substructure)
listener=$!
trap 'kill "$listener" "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 0.5

# Milliseconds from the start until the window is mapped.
time_to_window() {
  cd "$work/$1"
  local begin end pid line
  # What the previous start left: its window's unmapping and destruction.
  while read -r -t 0.2 -u "$maps" line; do :; done
  begin=$(date +%s%N)
  ./disc-catalog >/dev/null 2>"$work/$1.err" &
  pid=$!
  while :; do
    if ! read -r -t 30 -u "$maps" line; then
      echo "disc-catalog in $1 showed no window:" >&2
      cat "$work/$1.err" >&2
      exit 1
    fi
    [[ $line == MapNotify* ]] && break
  done
  end=$(date +%s%N)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo $(((end - begin) / 1000000))
}

# A first start of each fills the system's caches.
for name in empty first last; do time_to_window "$name" >/dev/null; done
printf 'round  empty  sections-first  sections-last   (ms)\n'
for ((round = 1; round <= rounds; round++)); do
  printf '%5d  %5d  %14d  %13d\n' "$round" "$(time_to_window empty)" \
    "$(time_to_window first)" "$(time_to_window last)"
done | tee "$work/rounds"

# The median of each column, and the media's medians against the empty one's.
median() { awk -v c="$1" '{ print $c }' "$work/rounds" | sort -n |
  awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
empty=$(median 2) first=$(median 3) last=$(median 4)
awk -v e="$empty" -v f="$first" -v l="$last" 'BEGIN {
  printf "median %5s  %14s  %13s\nratio  %5s  %14.2f  %13.2f\n", e, f, l, "1", f / e, l / e }'
