#!/usr/bin/env bash
# Runs a command inside a new Xvfb server on a free display, then stops the
# server. A real X server, as a person's desktop has, with no window manager.
set -euo pipefail

display_file=$(mktemp)
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$display_file"' EXIT
exec 3>"$display_file"
Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
done
exec 3>&-
DISPLAY=":$(cat "$display_file")"
export DISPLAY
# For a command that ends the X server itself.
export XVFB_PID=$xvfb
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
"$@"
