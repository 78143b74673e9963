#!/usr/bin/env bash
# Checks the tree against the style in .clang-format, the shell scripts
# against the checks of shellcheck, and the C++ against the checks in
# .clang-tidy. Takes the build folders whose compile_commands.json describe
# the sources (default: build/default); each translation unit is checked in
# the first of them that compiles it.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- build/default

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"
echo "clang-format: ${#sources[@]} files in style"

# Every shell script: the .sh files, some of them only sourced, and the
# files that begin with a shell's #! line.
shell_scripts() {
    git ls-files | while read -r file; do
        case "$file" in
        *.sh) echo "$file" ;;
        *) [ -f "$file" ] && head -n 1 "$file" | grep -qE '^#! *(/usr)?/bin/(env +)?(ba|da)?sh\b' && echo "$file" ;;
        esac
    done
}
mapfile -t scripts < <(shell_scripts)
shellcheck --external-sources --source-path=SCRIPTDIR "${scripts[@]}"
echo "shellcheck: ${#scripts[@]} scripts clean"

# For a cross build, clang-tidy's clang parses with the build's target and
# its own built-in headers, but with the cross compiler's C++ library and
# system headers (not GCC's own intrinsics, which clang cannot read).
cross_arguments() {
    local compiler=$1
    echo "--extra-arg=--target=$("$compiler" -dumpmachine)"
    echo "--extra-arg=-nostdinc++"
    "$compiler" -E -x c++ -v - </dev/null 2>&1 |
        sed -n '/#include <...> search starts here:/,/End of search list./p' | sed '1d;$d;s/^ *//' |
        grep -Ev '/lib/gcc/[^/]+/[^/]+/include(-fixed)?$' |
        sed 's/^/--extra-arg=-isystem/'
}

# clang-tidy counts the warnings it hides in system headers on stderr: drop
# that count, keep every finding and the exit status.
tidy() {
    xargs -P "$(nproc)" -n 1 clang-tidy --quiet "$@" 2>&1 |
        { grep -v '^[0-9]* warnings\( and [0-9]* errors\)\? generated\.$' || true; }
}

declare -A checked
for build in "$@"; do
    compiler=$(sed -n '/^ *"command": /{s/^ *"command": "\([^ ]*\) .*/\1/p;q}' "$build/compile_commands.json")
    arguments=(-p "$build")
    if [ "$("$compiler" -dumpmachine)" != "$(c++ -dumpmachine)" ]; then
        mapfile -t -O 2 arguments < <(cross_arguments "$compiler")
    fi
    units=()
    while read -r unit; do
        if [ -z "${checked[$unit]:-}" ] && grep -q "\"file\": \"$PWD/$unit\"" "$build/compile_commands.json"; then
            units+=("$unit")
            checked[$unit]=1
        fi
    done < <(git ls-files '*.cpp')
    printf '%s\n' "${units[@]}" | tidy "${arguments[@]}"
    echo "clang-tidy: ${#units[@]} translation units clean in $build"
done
