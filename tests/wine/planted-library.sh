#!/usr/bin/env bash
# A DLL named after a system DLL the program loads, left beside the program
# (as in a Downloads folder), must never be loaded, and the window must still
# appear. Wine is told to prefer a DLL it finds over its own, as Windows does
# for a DLL that is not one of its known ones; load_by_name, loading the same
# names the unsafe way from the same folder, shows that the planted DLLs are
# found there.
#   planted-library.sh PREFIX WINE PROGRAM PLANTED_DLL LOAD_BY_NAME
set -uo pipefail
# shellcheck source=cases.sh
. "$(dirname "$0")/cases.sh"
use_prefix_display
wine=$2
names=(xmllite oleacc)
WINEDLLOVERRIDES="$(IFS=,; echo "${names[*]}")=n,b"
export WINEDLLOVERRIDES

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$3" "$folder/mandelbrot.exe"
cp "$5" "$folder/load_by_name.exe"
for name in "${names[@]}"; do
    cp "$4" "$folder/$name.dll"
done

none_loaded() {
    local marks
    marks=$(cd "$folder" && ls -- *.loaded 2>/dev/null)
    [ -z "$marks" ] || echo "  loaded: $marks"
    [ -z "$marks" ]
}

for name in "${names[@]}"; do
    "$wine" "$folder/load_by_name.exe" "$name.dll"
    check "loaded by its bare name, the planted $name.dll is found beside the program" \
        test -e "$folder/$name.dll.loaded"
    rm -f "$folder/$name.dll.loaded"
done

"$wine" "$folder/mandelbrot.exe" &
program_pid=$!
window=$(wait_for_window "$program_pid")
check "the window appears with the planted DLLs beside the program" test -n "$window"
check "the program loads none of them" none_loaded
if [ -n "$window" ]; then
    xdotool windowfocus --sync "$window" key alt+F4 || kill "$program_pid"
fi
wait "$program_pid"
exit_code=$?
check "closed, the program ends with 0 (got $exit_code)" test "$exit_code" -eq 0

report
