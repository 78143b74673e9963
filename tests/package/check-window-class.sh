#!/usr/bin/env bash
# Starts the program and checks that its window carries the X11 class that
# the desktop entry's StartupWMClass names, by which an X11 desktop matches
# the window to the entry's name and icon. Run inside an X server.
set -euo pipefail
program=$1
desktop_entry=$2

class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
if [ -z "$class" ]; then
    echo "the desktop entry names no StartupWMClass" >&2
    exit 1
fi
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
# xdotool reads the regular expression; the class must match as a whole.
if ! timeout 30 xdotool search --sync --class "^${class}\$" >/dev/null; then
    echo "no window of class $class appeared" >&2
    exit 1
fi
echo "the window's class is $class, as the desktop entry says"
