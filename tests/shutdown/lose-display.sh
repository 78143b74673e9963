#!/usr/bin/env bash
# The display goes away under the running program: the X server or the
# Wayland compositor ends, while the program is idle or while it draws at a
# large size. Each time the program must end by itself with a non-zero exit
# code and at most Qt's one line (its Wayland plugin may print it twice),
# never by a signal or with a core dump.
# Usage: lose-display.sh PROGRAM
set -uo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
program=$1
large=3800x2800

# The processor time a process has used, in clock ticks.
cpu_ticks() {
    local fields
    read -r -a fields <<<"$(sed 's/.*) //' "/proc/$1/stat")"
    echo $((fields[11] + fields[12]))
}

# Runs inside the server's runner: starts the program, waits for its window,
# starts a drawing if asked, ends the server, and reports how the program
# ended as "exit CODE LINES" or "signal N LINES".
one_case() {
    local server=$1 moment=$2 errors pid window status
    errors=$(mktemp)
    local options=()
    [ "$moment" = drawing ] && options=(-qwindowgeometry "$large")
    if [ "$server" = x11 ]; then
        env -u WAYLAND_DISPLAY "$program" "${options[@]}" 2>"$errors" &
        pid=$!
        window=$(xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1)
    else
        env -u DISPLAY "$program" "${options[@]}" 2>"$errors" &
        pid=$!
        for _ in $(seq 200); do
            weston-debug scene-graph 2>/dev/null | grep -q "PID $pid, .*top-level window 'Form1'" && break
            sleep 0.025
        done
    fi
    if [ "$moment" = drawing ]; then
        # Settled after its start: no processor time used for a while.
        local cpu_before last=-1
        for _ in $(seq 100); do
            cpu_before=$(cpu_ticks "$pid")
            [ "$cpu_before" -eq "$last" ] && break
            last=$cpu_before
            sleep 0.05
        done
        # Presses made during a drawing wait for it: a few of them keep the
        # program drawing long enough to be caught at it, however fast one
        # drawing is.
        if [ "$server" = x11 ]; then
            xdotool mousemove --window "$window" 564 848 click --repeat 4 --delay 1 1
        else
            # The window's place on weston's output, from its opaque client area.
            read -r x y < <(weston-debug scene-graph | grep -A2 "PID $pid, .*top-level window 'Form1'" |
                sed -n 's/.*\[opaque: (\([0-9-]*\), \([0-9-]*\)).*/\1 \2/p')
            read -r width height < <(xdotool getdisplaygeometry)
            xdotool mousemove $((width - 1)) $((height - 1)) mousemove $((x + 564)) $((y + 848)) \
                sleep 0.05 click --repeat 4 --delay 1 1
        fi
        # Idle, the program uses no processor time; the presses' drawings at
        # this size take several clock ticks of it. Two ticks in, it is
        # drawing: a running state alone can hide behind a blocked write to
        # the X server.
        local started=$((cpu_before + 2)) drawing=""
        for _ in $(seq 1000); do
            if [ "$(cpu_ticks "$pid")" -ge "$started" ]; then
                drawing=yes
                break
            fi
            sleep 0.002
        done
        if [ -z "$drawing" ]; then
            echo "no-drawing 0 0"
            kill "$pid"
            return
        fi
    fi
    if [ "$server" = x11 ]; then kill "$XVFB_PID"; else kill "$WESTON_PID"; fi
    wait "$pid"
    status=$?
    local lines
    # Qt's Wayland plugin reads the connection on two threads, and both may
    # report its loss before the first ends the process: the same line twice.
    lines=$(grep . "$errors" | sort -u | wc -l)
    sed 's/^/    stderr: /' "$errors" >&2
    rm -f "$errors"
    if [ "$status" -gt 128 ]; then echo "signal $((status - 128)) $lines"; else echo "exit $status $lines"; fi
}
export -f one_case cpu_ticks
export program large

passed=0
failed=0
for case in "x11 idle" "x11 drawing" "wayland idle" "wayland drawing"; do
    read -r server moment <<<"$case"
    runtime=$(mktemp -d)
    chmod 700 "$runtime"
    if [ "$server" = x11 ]; then
        result=$(XDG_RUNTIME_DIR=$runtime "$here/x11/run-in-xvfb.sh" bash -c "one_case $server $moment")
    else
        result=$(WESTON_OUTPUT_SIZE=3000x2200 "$here/wayland/run-in-weston.sh" bash -c "one_case $server $moment")
    fi
    rm -rf "$runtime"
    read -r how code lines <<<"$result"
    if [ "$how" = exit ] && [ "$code" -ne 0 ] && [ "$lines" -le 1 ]; then
        passed=$((passed + 1))
        echo "PASS: $server $moment: exit code $code, $lines line on stderr"
    else
        failed=$((failed + 1))
        echo "FAIL: $server $moment: $how $code, $lines lines on stderr"
    fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
