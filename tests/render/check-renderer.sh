#!/bin/sh
# Runs one renderer's check: check-renderer.sh EMULATOR COMMAND... Where
# this processor lacks the renderer's instructions, GoogleTest reports the
# check skipped; given an emulator that has them (EMULATOR not empty), the
# check runs there instead, and is skipped only if the emulator lacks them
# too.
set -u
emulator=$1
shift
output=$("$@" 2>&1)
status=$?
if [ -n "$emulator" ] && printf '%s\n' "$output" | grep -q '^\[  SKIPPED \]'; then
    echo "this processor lacks the kernel's instructions: checking it under $emulator -cpu max"
    exec "$emulator" -cpu max "$@"
fi
printf '%s\n' "$output"
exit "$status"
