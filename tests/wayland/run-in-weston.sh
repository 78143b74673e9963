#!/usr/bin/env bash
# Runs a command on a new Wayland desktop: weston with its X11 backend inside
# a new Xvfb server, then stops both. The command gets WAYLAND_DISPLAY and
# XDG_RUNTIME_DIR for the compositor, and DISPLAY for the X server that
# carries weston's window, through which real input reaches weston.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
output=${WESTON_OUTPUT_SIZE:-2700x1950}
runtime=$(mktemp -d)
chmod 700 "$runtime"
display_file="$runtime/display"
xvfb=""
weston=""
# shellcheck disable=SC2317 # called by the trap on EXIT
cleanup() {
    [ -n "$weston" ] && kill "$weston" 2>/dev/null && wait "$weston" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT

# The X screen is larger than weston's window, so that the pointer can enter
# that window from outside.
exec 3>"$display_file"
Xvfb -displayfd 3 -screen 0 "$((${output%x*} + 50))x$((${output#*x} + 50))x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.05
done
exec 3>&-
DISPLAY=":$(cat "$display_file")"
export DISPLAY
export XDG_RUNTIME_DIR="$runtime"
export WAYLAND_DISPLAY=wayland-test
unset QT_QPA_PLATFORM

weston --backend=x11-backend.so --use-pixman --debug --config="$here/weston.ini" --socket="$WAYLAND_DISPLAY" \
    --width="${output%x*}" --height="${output#*x}" >"$runtime/weston.log" 2>&1 &
weston=$!
# For a command that ends the compositor itself.
export WESTON_PID=$weston
for _ in $(seq 200); do
    [ -S "$runtime/$WAYLAND_DISPLAY" ] && break
    sleep 0.025
done
if ! [ -S "$runtime/$WAYLAND_DISPLAY" ]; then
    echo "weston did not start:" >&2
    cat "$runtime/weston.log" >&2
    exit 1
fi
status=0
"$@" || status=$?
exit "$status"
