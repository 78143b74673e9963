#!/usr/bin/env bash
# The desktop entry asks for startup notification; checks that the program
# completes it as a launcher on X11 expects: started with DESKTOP_STARTUP_ID,
# it shows its window and sends the remove message for that id. Run inside
# an X server.
set -euo pipefail
listener=$1
program=$2
desktop_entry=$3

if ! grep -qx 'StartupNotify=true' "$desktop_entry"; then
    echo "the desktop entry does not ask for startup notification" >&2
    exit 1
fi

messages=$(mktemp)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -f "$messages"' EXIT
"$listener" "remove: ID=" >"$messages" &
listener_pid=$!
pids+=("$listener_pid")
for _ in $(seq 100); do
    grep -qx listening "$messages" && break
    sleep 0.1
done

id="mandelbrot-$$-launch_TIME$(date +%s)"
DESKTOP_STARTUP_ID=$id "$program" &
pids+=("$!")
timeout 30 xdotool search --sync --onlyvisible --name '^Form1$' >/dev/null
for _ in $(seq 100); do
    kill -0 "$listener_pid" 2>/dev/null || break
    sleep 0.1
done
if ! grep -qxF "remove: ID=$id" "$messages"; then
    echo "no remove message for $id; the root window saw:" >&2
    sed '1d' "$messages" >&2
    exit 1
fi
echo "the program shows its window and ends the notification: remove: ID=$id"
