#!/usr/bin/env bash
# What the Windows program shows where a person has no terminal to read: the
# help, the version, a refused argument and a start that fails come in a
# message box, the argument as typed (read in UTF-16, so Cyrillic shows as
# Cyrillic), and the exit code stays that of the command line (0 for an
# answer, 2 for a refusal, 1 for a failure, whose line goes to the standard
# error too). The box is dismissed with a real key.
#   program-answers.sh PREFIX WINE PROGRAM SCREEN_CHECK
set -uo pipefail
# shellcheck source=cases.sh
. "$(dirname "$0")/cases.sh"
use_prefix_display
wine=$2
program=$3
screen_check=$4

# environment, argument, exit code, a line the box must show
cases=(
    "|/?|0|Usage: mandelbrot"
    "|--help|0|  --version  show the version and exit"
    "|--version|0|mandelbrot ${MANDELBROT_VERSION:?}"
    "|--цвет|2|mandelbrot: unknown argument '--цвет'; try 'mandelbrot --help'"
    "WINEDLLOVERRIDES=xmllite=d||1|Layout TFORM1: the system has no XML reader (xmllite.dll)"
)
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
for entry in "${cases[@]}"; do
    IFS='|' read -r environment argument expected_code expected_line <<<"$entry"
    read -ra settings <<<"$environment"
    read -ra arguments <<<"$argument"
    env "${settings[@]}" "$wine" "$program" "${arguments[@]}" 2>"$errors" &
    program_pid=$!
    shown=$("$wine" "$screen_check" message | tr -d '\r')
    # The X server may map the box a moment after Windows shows it.
    dismissed=no
    for _ in $(seq 50); do
        box=$(xdotool search --onlyvisible --name '^mandelbrot$' 2>/dev/null | head -1)
        if [ -n "$box" ] && xdotool windowfocus --sync "$box" key Return 2>/dev/null; then
            dismissed=yes
            break
        fi
        sleep 0.1
    done
    for _ in $(seq 100); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$program_pid" 2>/dev/null
    wait "$program_pid"
    code=$?
    if grep -qxF "title mandelbrot" <<<"$shown" && grep -qxF -- "$expected_line" <<<"$shown" &&
        [ "$dismissed" = yes ] && [ "$code" -eq "$expected_code" ] &&
        { [ "$code" -ne 1 ] || tr -d '\r' <"$errors" | grep -qxF -- "mandelbrot: $expected_line"; }; then
        echo "ok: $environment $argument: a message box shows \"$expected_line\"; Return dismisses it; exit code $code"
        passed=$((passed + 1))
    else
        echo "FAILED: $environment $argument: exit code $code (wanted $expected_code)," \
            "dismissed by Return: $dismissed, the box showed:"
        printf '%s\n' "$shown" | sed 's/^/    /'
        echo "  and wrote to the standard error:"
        sed 's/^/    /' "$errors"
        failed=$((failed + 1))
    fi
done

report
