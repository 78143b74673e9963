#!/usr/bin/env bash
# Uses the Windows program under Wine as a person would, in a real X server
# with no window manager:
# presses its button with real pointer and key events (xdotool) and has
# screen_check compare the paint box on the screen pixel for pixel with the
# picture it must show; resizes the window and presses again; closes the
# window during a drawing and expects a clean end. An exit code alone proves
# nothing (Wine runs a program it cannot load as a success): the window must
# appear first. Every xdotool step must succeed, or the case it serves fails.
#   window-in-xvfb.sh PREFIX WINE LOADER PROGRAM SCREEN_CHECK
# PREFIX is the prefix wine-prefix.sh laid, with the display of its X server;
# LOADER is Wine's loader of the program's own architecture, so that the
# program is the process it starts (Debian's "wine" runs a 64-bit program as
# a child of its 32-bit start.exe).
set -uo pipefail
# shellcheck source=cases.sh
. "$(dirname "$0")/cases.sh"
use_prefix_display
wine=$2
loader=$3
program=$4
screen_check=$5


# An xdotool step that fails (no such window, no X server) is a failure of
# its own, not a silent no-op before a check that might still pass.
step() {
    if ! "$@"; then
        echo "FAILED: step: $*"
        failed=$((failed + 1))
    fi
}

"$loader" "$program" &
program_pid=$!
trap 'kill "$program_pid" 2>/dev/null || true' EXIT

if ! window=$(wait_for_window "$program_pid"); then
    echo "FAILED: no window appeared within 60 s"
    echo "0 passed, 1 failed"
    exit 1
fi

geometry_is() {
    local expected=$1 actual
    actual=$("$wine" "$screen_check" geometry | tr -d '\r')
    echo "  $actual"
    [ "$actual" = "$expected" ]
}

# Resizes the client area and waits until the program has taken the size and
# repainted what the change asked it to: a press made before that repaint
# would have its picture wiped by it.
resize_to() {
    step xdotool windowsize "$window" "$1" "$2"
    step "$wine" "$screen_check" settled "$1" "$2"
}

picture_shows() {
    "$wine" "$screen_check" picture | tr -d '\r'
    return "${PIPESTATUS[0]}"
}

# The X server's view of the client area: Wine maps it as the window.
client_size_is() {
    local expected=$1
    [ "$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }')" = "$expected" ]
}

# What a screen reader, another process, learns through Microsoft Active
# Accessibility: the paint box, which has no window, is a graphic (role 40)
# that says what it shows.
paint_box_is_a_described_graphic() {
    local children
    children=$("$wine" "$screen_check" accessible | tr -d '\r')
    printf '%s\n' "$children" | sed 's/^/  /'
    grep -q "^child [0-9]* role 40 name Mandelbrot set description .*НАРИСОВАТЬ.*Mandelbrot set" <<<"$children"
}

button_x=$((480 + 168 / 2))
button_y=$((816 + 64 / 2))

check "the window at its stored place and size, captioned Form1" \
    geometry_is "frame 131 81 client 1259 895 caption Form1"
check "the X server shows a 1259x895 client area" client_size_is 1259x895
check "a screen reader finds the paint box as a graphic that says what it shows" paint_box_is_a_described_graphic

step xdotool mousemove --window "$window" "$button_x" "$button_y" click 1
check "a click at the design size draws the exact picture" picture_shows

# Even in both directions, so the grid's extra column and row fall outside.
resize_to 1000 890
check "the window resized to 1000x890" client_size_is 1000x890
step xdotool mousemove --window "$window" "$button_x" "$button_y" click 1
check "a second press after the resize draws the exact picture" picture_shows

# The button holds the focus, and Return presses it as Space does.
resize_to 1201 899
step xdotool windowfocus --sync "$window"
step xdotool key Return
check "Return at 1201x899 draws the exact picture" picture_shows

resize_to 1100 800
step xdotool key space
check "Space at 1100x800 draws the exact picture" picture_shows

# Shrink, press, grow: what the press's clear did not reach shows the
# window's background, not an older picture. The button lies outside a
# 700x500 client area, and still holds the focus.
resize_to 700 500
step xdotool key space
check "Space at 700x500 draws the exact picture" picture_shows
resize_to 1259 895
check "grown back to 1259x895, the paint box shows that press and the background" "$wine" "$screen_check" grown 700 500

# Tab moves the focus between the controls that take it: the button is the
# only one, and keeps it.
step xdotool key Tab space
check "Tab, then Space at 1259x895 draws the exact picture" picture_shows

# A close made during a drawing takes effect after it. Forty presses and then
# Alt+F4 reach the program while it is stopped, as on a busy machine, so the
# close waits behind the drawings. Idle, the program uses no processor time;
# forty drawings use about twenty clock ticks of it here, and closing itself
# about two: six ticks after the close went out, the drawings ran then (a
# close taken ahead of the presses reaches two).
cpu_ticks() {
    local fields
    read -r -a fields <<<"$(sed 's/.*) //' "/proc/$program_pid/stat" 2>/dev/null)"
    echo $((${fields[11]:-0} + ${fields[12]:-0}))
}
ticks_reach() {
    for _ in $(seq 2500); do
        [ "$(cpu_ticks)" -ge "$1" ] && return 0
        kill -0 "$program_pid" 2>/dev/null || return 1
        sleep 0.002
    done
    return 1
}
stopped() { [ "$(sed 's/.*) //' "/proc/$program_pid/stat" 2>/dev/null | cut -c1)" = T ]; }
kill -STOP "$program_pid"
for _ in $(seq 2000); do
    stopped && break
    sleep 0.001
done
step xdotool mousemove --window "$window" "$button_x" "$button_y" click --repeat 40 --delay 1 1
step xdotool key alt+F4
close_ticks=$(cpu_ticks)
kill -CONT "$program_pid"
ticks_reach $((close_ticks + 6))
drawing_went_on=$?
echo "  clock ticks: at the close $close_ticks, at the end $(cpu_ticks)"
check "the presses ahead of the close drew after it went out" test "$drawing_went_on" -eq 0
wait "$program_pid"
exit_code=$?
trap - EXIT
check "a close during a drawing ends the program with 0 (got $exit_code)" test "$exit_code" -eq 0

report
