#!/usr/bin/env bash
# Lays a fresh Wine prefix for one test run, with an X server of its own
# (Xvfb, on a free display), and keeps its wineserver up until "stop":
# without a persistent server, a program's output pipes can stay open after
# it exits and ctest waits for them. Wine's desktop process, started with the
# first program, keeps the display it found, so the display comes first.
#   wine-prefix.sh start|stop PREFIX
# PREFIX.display holds the display's number for the window tests.
set -euo pipefail
action=$1
export WINEPREFIX=$2
export WINEDEBUG=-all
display_file=$WINEPREFIX.display
xvfb_pid_file=$WINEPREFIX.xvfb

stop() {
    wineserver -k 2>/dev/null || true
    if [ -s "$xvfb_pid_file" ]; then
        kill "$(cat "$xvfb_pid_file")" 2>/dev/null || true
    fi
    rm -f "$display_file" "$xvfb_pid_file"
}

case "$action" in
start)
    stop
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp 3>"$display_file" </dev/null >/dev/null 2>&1 &
    echo $! >"$xvfb_pid_file"
    for _ in $(seq 100); do
        [ -s "$display_file" ] && break
        sleep 0.1
    done
    DISPLAY=":$(cat "$display_file")"
    export DISPLAY
    wineserver -p </dev/null >/dev/null 2>&1
    # Neither .NET nor the HTML engine is wanted: no installer may ask for them.
    WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1
    # A crashing program must fail its test, not wait on a dialog.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    wine cmd /c exit >/dev/null 2>&1
    ;;
stop)
    stop
    ;;
*)
    echo "usage: $0 start|stop PREFIX" >&2
    exit 2
    ;;
esac
