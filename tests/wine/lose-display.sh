#!/usr/bin/env bash
# The X server goes away under the Windows program, while it is idle and
# while it draws: the program must end by itself with exit code 1 and write
# nothing but Xlib's report of the lost connection, never hang or end as a
# success. Wine's threads each have a connection, and Xlib words its report by
# the error the connection met first ("X connection to … broken" or "XIO:
# fatal IO error …", with the requests made), so either form may come. Each case has an X
# server of its own in the run's prefix. LOADER is Wine's loader of the
# program's own architecture: Debian's "wine" runs a 64-bit program as a
# child of its 32-bit start.exe, which reports a child that Xlib ended as a
# success.
#   lose-display.sh PREFIX LOADER PROGRAM
set -uo pipefail
# shellcheck source=cases.sh
. "$(dirname "$0")/cases.sh"
loader=$2
program=$3

xlib_lost_connection='^(X connection to .* broken \(explicit kill or server shutdown\)\.|XIO: +fatal IO error [0-9]+ \(.*\) on X server ".*"|[[:space:]]+after [0-9]+ requests .*)$'

# The processor time a process has used, in clock ticks.
cpu_ticks() {
    local fields
    read -r -a fields <<<"$(sed 's/.*) //' "/proc/$1/stat")"
    echo $((fields[11] + fields[12]))
}

for moment in idle drawing; do
    display_file=$(mktemp)
    errors=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$display_file" </dev/null >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$display_file" ] && break
        sleep 0.1
    done
    DISPLAY=":$(cat "$display_file")"
    export DISPLAY
    "$loader" "$program" 2>"$errors" &
    pid=$!
    window=$(wait_for_window "$pid")
    result=
    if [ -z "$window" ]; then
        result="no window"
    elif [ "$moment" = drawing ]; then
        # Idle, the program uses no processor time; a drawing uses several
        # clock ticks of it. Two ticks in, it is drawing.
        before=$(cpu_ticks "$pid")
        xdotool mousemove --window "$window" 564 848 click 1 || result="the press failed"
        drawing=
        for _ in $(seq 1000); do
            if [ "$(cpu_ticks "$pid")" -ge $((before + 2)) ]; then
                drawing=yes
                break
            fi
            sleep 0.002
        done
        [ -n "$drawing" ] || result="no drawing began"
    fi
    kill "$xvfb_pid"
    if [ -n "$result" ]; then
        kill "$pid" 2>/dev/null
        wait "$pid"
    else
        wait "$pid"
        code=$?
        # Wine's console ends its lines with CR LF.
        lines=$(tr -d '\r' <"$errors" | grep -c .)
        others=$(tr -d '\r' <"$errors" | grep . | grep -cEv "$xlib_lost_connection")
        sed 's/^/    stderr: /' "$errors"
        result="exit $code, $others of $lines lines on stderr not Xlib's report of the lost connection"
        if [ "$code" -eq 1 ] && [ "$others" -eq 0 ]; then
            result=ok
            echo "PASS: $moment: exit code 1, $lines lines on stderr, all Xlib's report of the lost connection"
            passed=$((passed + 1))
        fi
    fi
    if [ "$result" != ok ]; then
        echo "FAIL: $moment: $result"
        failed=$((failed + 1))
    fi
    rm -f "$display_file" "$errors"
done
report
