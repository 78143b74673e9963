#!/usr/bin/env bash
# The window at 96, 144 and 192 DPI (Wine's LogPixels): the client area
# stays 1259 x 895 pixels, while the caption's font grows with the DPI and
# must still fit in the 168 x 64 button. (Wine 8 stretches no window, aware
# or not, and answers another process's question about a window's awareness
# with its own: ProgramResources checks the awareness the manifest gives.)
#   scales.sh PREFIX WINE PROGRAM SCREEN_CHECK
set -uo pipefail
# shellcheck source=cases.sh
. "$(dirname "$0")/cases.sh"
use_prefix_display
wine=$2
program=$3
screen_check=$4

set_dpi() {
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
# The other tests share the prefix: it goes back to 96 DPI whatever happens.
trap 'set_dpi 96' EXIT

client_size_is() {
    [ "$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }')" = "$1" ]
}
caption_fits() {
    local report
    report=$("$wine" "$screen_check" caption "$dpi" | tr -d '\r')
    local status=${PIPESTATUS[0]}
    echo "  $report"
    [ "$status" -eq 0 ]
}

for dpi in 96 144 192; do
    set_dpi "$dpi"
    "$wine" "$program" &
    program_pid=$!
    if ! window=$(wait_for_window "$program_pid"); then
        check "a window at $dpi DPI" false
        kill "$program_pid" 2>/dev/null
        wait "$program_pid"
        continue
    fi
    # The button paints once the window is shown.
    sleep 0.5
    check "$dpi DPI: the X server shows a 1259x895 client area" client_size_is 1259x895
    check "$dpi DPI: the caption fits in its button" caption_fits
    xdotool windowfocus --sync "$window" key alt+F4 || kill "$program_pid"
    wait "$program_pid"
done

report
