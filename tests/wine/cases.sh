# shellcheck shell=bash
# Sourced by the Wine test scripts: the run's prefix, a tally of the cases,
# and the wait for the program's window.

# The run's prefix, given as the script's first argument, with Wine quiet.
export WINEPREFIX=$1
export WINEDEBUG=-all

# The X server wine-prefix.sh started for the prefix, for a script that has
# none of its own.
use_prefix_display() {
    DISPLAY=":$(cat "$WINEPREFIX.display")"
    export DISPLAY
}

passed=0
failed=0
# check WHAT COMMAND...: one case, passed if the command succeeds.
check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
        passed=$((passed + 1))
    else
        echo "FAILED: $what"
        failed=$((failed + 1))
    fi
}

# wait_for_window PID: prints the id of the program's window once it appears;
# fails if it has not within 60 s, or if the process PID has ended first.
wait_for_window() {
    local window
    for _ in $(seq 600); do
        window=$(xdotool search --name '^Form1$' 2>/dev/null | head -1)
        if [ -n "$window" ]; then
            echo "$window"
            return 0
        fi
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# The tally, and the script's exit status.
report() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
