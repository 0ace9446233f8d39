#!/bin/sh
# Demo installer: it installs nothing, it only shows that it was started.
name='Archiver'
log="${TMPDIR:-/tmp}/disc-catalog-demo.log"
echo "$(date '+%H:%M:%S') $name: installer started in $(pwd)" >> "$log"
message="$name: the demo installer ran (see $log)."
if command -v zenity >/dev/null 2>&1; then
    zenity --info --title="$name" --text="$message"
elif command -v xmessage >/dev/null 2>&1; then
    xmessage -center "$message"
elif command -v notify-send >/dev/null 2>&1; then
    notify-send "$name" "$message"
else
    echo "$message"
fi
