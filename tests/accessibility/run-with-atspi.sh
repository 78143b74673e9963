#!/usr/bin/env bash
# Runs a command in a D-Bus session of its own with the accessibility bus of
# at-spi2-core, switched on as a screen reader switches it on.
# Usage: run-with-atspi.sh COMMAND...
set -euo pipefail

for tool in dbus-run-session dbus-send; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

if [ -z "${MANDELBROT_IN_ATSPI_SESSION:-}" ]; then
    exec env MANDELBROT_IN_ATSPI_SESSION=1 dbus-run-session -- "$0" "$@"
fi
if ! dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true >/dev/null; then
    echo "SKIP: no accessibility bus to switch on (at-spi2-core)"
    exit 77
fi
"$@"
