#!/usr/bin/env bash
# The program on sway, which draws title bars itself. At QT_SCALE_FACTOR=2
# the window takes sway's resizes by one pixel. The compositor closes the
# window itself, as sway does for Super+Shift+Q and its own title bar's close
# button: `swaymsg kill` while the program is idle,
# and with a press ahead of it, fullscreen on a 7680x4320 output, so that the
# close waits for the drawing. Each time the program must end with exit code 0
# and nothing on standard error, never by a signal.
# sway refuses to run as root: as root it runs as the unprivileged user
# nobody; the program, swaymsg and wtype connect to its socket by path.
# Usage: close-in-sway.sh PROGRAM
set -uo pipefail

program=$1
skip=77
for tool in sway swaymsg wtype setpriv; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit "$skip"
    fi
done

compositor=$(mktemp -d)
client=$(mktemp -d)
chmod 700 "$compositor" "$client"
sway_pid=""
keyboard=""
cleanup() {
    release_keyboard
    [ -n "$sway_pid" ] && kill "$sway_pid" 2>/dev/null && wait "$sway_pid" 2>/dev/null
    rm -rf "$compositor" "$client"
}
trap cleanup EXIT

as_compositor=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$compositor"
    as_compositor=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

# Starts sway on a 7680x4320 output with a rule for the program's window.
start_sway() {
    printf 'output HEADLESS-1 mode 7680x4320 position 0 0\nfor_window [title="^Form1$"] %s\n' "$1" >"$compositor/config"
    env -i PATH="$PATH" HOME="$compositor" XDG_RUNTIME_DIR="$compositor" WLR_BACKENDS=headless WLR_RENDERER=pixman \
        WLR_LIBINPUT_NO_DEVICES=1 "${as_compositor[@]}" sway --config "$compositor/config" \
        >"$compositor/sway.log" 2>&1 &
    sway_pid=$!
    socket=""
    SWAYSOCK=""
    for _ in $(seq 200); do
        socket=$(find "$compositor" -maxdepth 1 -name 'wayland-*' -type s | head -n 1)
        SWAYSOCK=$(find "$compositor" -maxdepth 1 -name 'sway-ipc.*' -type s | head -n 1)
        [ -n "$socket" ] && [ -n "$SWAYSOCK" ] && break
        sleep 0.025
    done
    if [ -z "$socket" ] || [ -z "$SWAYSOCK" ]; then
        echo "FAIL: sway did not start:"
        cat "$compositor/sway.log"
        exit 1
    fi
    export SWAYSOCK
    hold_keyboard
}

# A keyboard on the seat from the start, as a desktop has one: the program
# binds it as it starts, and keys typed later reach it. A keyboard that came
# only with the keys would have the program bind it first, and the keys sent
# meanwhile would be lost. This wtype holds its keyboard until its input ends.
hold_keyboard() {
    exec {keyboard}> >(WAYLAND_DISPLAY="$socket" exec wtype -)
    for _ in $(seq 200); do
        swaymsg -t get_seats | grep -Eq '"capabilities": [2367],' && return
        sleep 0.025
    done
    echo "FAIL: sway's seat got no keyboard"
    exit 1
}

release_keyboard() {
    [ -n "$keyboard" ] || return 0
    exec {keyboard}>&-
    keyboard=""
}

stop_sway() {
    release_keyboard
    kill "$sway_pid" 2>/dev/null && wait "$sway_pid" 2>/dev/null
    sway_pid=""
    rm -f "$compositor"/wayland-* "$compositor"/sway-ipc.*
}

# The processor time a process has used, in clock ticks.
cpu_ticks() {
    local fields
    read -r -a fields <<<"$(sed 's/.*) //' "/proc/$1/stat")"
    echo $((fields[11] + fields[12]))
}

# Starts the program, waits for its fullscreen window, sends a press first
# if asked and the close, and prints how the program ended.
one_case() {
    local moment=$1 errors pid status
    errors="$client/errors"
    env -u DISPLAY XDG_RUNTIME_DIR="$client" WAYLAND_DISPLAY="$socket" "$program" 2>"$errors" &
    pid=$!
    for _ in $(seq 400); do
        swaymsg -t get_tree | tr -d ' \n' | grep -q "\"pid\":$pid,.*\"fullscreen_mode\":1" && break
        sleep 0.025
    done
    # Settled after its start and its first paint: no processor time used
    # for a while.
    local before last=-1
    for _ in $(seq 100); do
        before=$(cpu_ticks "$pid")
        [ "$before" -eq "$last" ] && break
        last=$before
        sleep 0.1
    done
    if [ "$moment" = drawing ]; then
        # Space on the focused button, then the close: both reach the program
        # while it is stopped, as on a busy machine, so that the close waits
        # for it with the drawing ahead of it. Both tools return once sway has
        # passed their input on.
        kill -STOP "$pid"
        for _ in $(seq 2000); do
            [ "$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null | cut -c1)" = T ] && break
            sleep 0.001
        done
        WAYLAND_DISPLAY="$socket" wtype -k space
        swaymsg kill >/dev/null
        kill -CONT "$pid"
    else
        swaymsg kill >/dev/null
    fi
    local waited=0
    while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 300 ]; do
        sleep 0.05
        waited=$((waited + 1))
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill -9 "$pid"
        wait "$pid"
        echo "hung 0 0"
        return
    fi
    wait "$pid"
    status=$?
    sed 's/^/    stderr: /' "$errors" >&2
    local lines
    lines=$(grep -c . "$errors")
    if [ "$status" -gt 128 ]; then
        echo "signal $((status - 128)) $lines"
    else
        echo "exit $status $lines"
    fi
}

# At QT_SCALE_FACTOR=2 sway resizes the floating window, whose title bar it
# draws itself, three times by one pixel each way, as `swaymsg resize grow`
# does. Each time the window takes the size: the geometry it gives the
# compositor never goes back to the first. Prints the geometries it gave.
resize_case() {
    local log="$client/wayland-debug" pid step
    env -u DISPLAY WAYLAND_DEBUG=client QT_SCALE_FACTOR=2 XDG_RUNTIME_DIR="$client" WAYLAND_DISPLAY="$socket" \
        "$program" 2>"$log" &
    pid=$!
    # Mapped, then placed by sway: a configure with the size, and the answer.
    for _ in $(seq 400); do
        grep -A1000 'configure(2518, 1790' "$log" | grep -q 'set_window_geometry(0, 0, 2518, 1790)' && break
        sleep 0.025
    done
    # Each step waits for the window's answer, and a moment more for an undo.
    for step in 1 2 3; do
        swaymsg "[pid=$pid] resize grow width 1 px, resize grow height 1 px" >/dev/null
        for _ in $(seq 200); do
            grep -q "set_window_geometry(0, 0, $((2518 + step)), $((1790 + step)))" "$log" && break
            sleep 0.025
        done
        sleep 0.2
    done
    swaymsg "[pid=$pid] kill" >/dev/null
    wait "$pid"
    grep -o 'set_window_geometry(0, 0, [0-9]*, [0-9]*)' "$log" |
        sed 's/.*(0, 0, \([0-9]*\), \([0-9]*\))/\1x\2/' | uniq | tr '\n' ' '
}

passed=0
failed=0
start_sway "floating enable"
geometries=$(resize_case)
stop_sway
read -r -a given <<<"$geometries"
# Sway gives 2519x1791, 2520x1792 and 2521x1793 device pixels.
if [ "${given[*]}" = "2518x1790 2519x1791 2520x1792 2521x1793" ]; then
    passed=$((passed + 1))
    echo "PASS: scale 2, three resizes by one pixel each way are taken: ${given[*]}"
else
    failed=$((failed + 1))
    echo "FAIL: scale 2, three resizes by one pixel each way: the window gave ${given[*]}"
fi

start_sway "fullscreen enable"
for moment in idle drawing drawing drawing; do
    read -r how code lines <<<"$(one_case "$moment")"
    if [ "$how" = exit ] && [ "$code" -eq 0 ] && [ "$lines" -eq 0 ]; then
        passed=$((passed + 1))
        echo "PASS: close while $moment: exit code 0"
    else
        failed=$((failed + 1))
        echo "FAIL: close while $moment: $how $code, ${lines:-0} lines on stderr"
    fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
