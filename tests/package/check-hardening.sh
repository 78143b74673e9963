#!/usr/bin/env bash
# Checks the packaged program for the protections of Debian's hardened
# builds: no RUNPATH, every finding of hardening-check, and, in the debug
# symbols package's record of how each unit was compiled, the stack clash
# and control flow protections. Takes the program and the debug symbols
# package.
set -euo pipefail
program=$1
debug_symbols=$(mktemp -d)
trap 'rm -rf "$debug_symbols"' EXIT
dpkg-deb -x "$2" "$debug_symbols"

if readelf --dynamic "$program" | grep -E '\((RUNPATH|RPATH)\)'; then
    echo "the program carries a search path for libraries" >&2
    exit 1
fi
echo "no RUNPATH or RPATH"

build_id=$(readelf --notes "$program" | sed -n 's/^ *Build ID: //p')
debug=$debug_symbols/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
if [ ! -f "$debug" ]; then
    echo "the debug symbols package holds nothing for build id $build_id" >&2
    exit 1
fi
# The debug file holds no code: readelf's complaint that it lacks the
# program's interpreter says nothing.
mapfile -t producers < <(readelf --debug-dump=info "$debug" 2>/dev/null |
    sed -n 's/^.*DW_AT_producer *: *\(([^)]*): \)\?//p' | sort -u)
echo "compiled as (${#producers[@]} different command lines):"
printf '  %s\n' "${producers[@]}"
case $(dpkg --print-architecture) in
amd64 | i386) wanted=(-fstack-clash-protection -fcf-protection) ;;
arm64) wanted=(-fstack-clash-protection -mbranch-protection) ;;
*) wanted=() ;;
esac
for producer in "${producers[@]}"; do
    for flag in "${wanted[@]}"; do
        if [[ " $producer " != *" $flag"[=\ ]* ]]; then
            echo "a unit was compiled without $flag: $producer" >&2
            exit 1
        fi
    done
done

# Debian 12's C start files (crt1.o, crti.o) carry no IBT and SHSTK property,
# so the linker marks no program there as protected, however its own code was
# compiled (checked above): hardening-check then has nothing to find.
arguments=()
crt=$(gcc -print-file-name=crt1.o)
if [[ " ${wanted[*]} " == *" -fcf-protection "* ]] && ! readelf --notes "$crt" | grep -q 'x86 feature: IBT, SHSTK'; then
    echo "$crt carries no IBT and SHSTK property: hardening-check --nocfprotection"
    arguments+=(--nocfprotection)
fi
hardening-check "${arguments[@]}" "$program"
