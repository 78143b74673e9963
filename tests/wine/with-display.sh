#!/usr/bin/env bash
# Runs a command on the X server of the run's Wine prefix (wine-prefix.sh):
# a Wine program that makes windows needs one.
#   with-display.sh PREFIX COMMAND...
set -euo pipefail
DISPLAY=":$(cat "$1.display")"
export DISPLAY
shift
exec "$@"
