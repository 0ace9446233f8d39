# Sourced by the start-up measurements: a virtual display of their own, one
# listener for the windows mapped on it, and the time from starting a program
# until its window is mapped. The caller sets `work` (a scratch folder) and
# cleans up `xvfb` and `listener` on exit. Needs Xvfb and xev (Debian: xvfb,
# x11-utils).

# A display of its own: Xvfb names the first free one.
start_display() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(cat "$work/display")"
}

# One listener for the whole run, so polling never floods the server with
# connections: xev reports each window mapped on the screen.
watch_maps() {
  exec {maps}< <(exec stdbuf -oL xev -root -event substructure)
  listener=$!
  sleep 0.5
}

# Milliseconds from starting the command in folder $work/$1 until a window
# the window manager would manage is mapped; the command is ended then. Wine
# maps 1 x 1 override-redirect helper windows of its own while the toolkit
# probes the graphics card, long before the program's window: xev reports
# "override YES" on the line after such a MapNotify, and they do not count.
# Usage: time_to_window FOLDER COMMAND...
time_to_window() {
  local folder=$1 begin end pid line mapped=
  shift
  cd "$work/$folder"
  # What the previous start left: its window's unmapping and destruction.
  while read -r -t 0.3 -u "$maps" line; do :; done
  begin=$(date +%s%N)
  "$@" >/dev/null 2>"$work/$folder.err" &
  pid=$!
  while :; do
    if ! read -r -t 60 -u "$maps" line; then
      echo "$* in $folder showed no window:" >&2
      cat "$work/$folder.err" >&2
      exit 1
    fi
    if [[ $line == MapNotify* ]]; then
      mapped=1
    elif [[ -n $mapped ]]; then
      [[ $line == *"override NO"* ]] && break
      mapped=
    fi
  done
  end=$(date +%s%N)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo $(((end - begin) / 1000000))
}

# The median of column $1 of the rounds table $work/rounds.
median() {
  awk -v c="$1" '{ print $c }' "$work/rounds" | sort -n |
    awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
