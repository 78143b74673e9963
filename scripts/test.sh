#!/usr/bin/env bash
# Installs whatever is missing, then builds and runs every test: the release
# build; the Debian package, built here and in a clean chroot, checked, and
# tested by its autopkgtest; the builds for Debian's other release
# architectures under emulation; the sanitizer build, the 64-bit and 32-bit
# Windows builds under Wine, and the WebAssembly build under node and in
# Chromium and Firefox; then checks the style and runs clang-tidy over what
# the release and the 64-bit Windows builds compile.
set -euo pipefail
cd "$(dirname "$0")/.."

# The other architectures' workflows run side by side, each writing to a log
# of its own that is shown when all have ended; they read the model table
# the release build's tests wrote.
cross_workflows() {
    local presets=(arm64 armel armhf i386 mips64el ppc64el s390x)
    local pids=()
    local failed=()
    for preset in "${presets[@]}"; do
        cmake --workflow --preset "$preset" >"build/$preset.log" 2>&1 &
        pids+=($!)
    done
    for index in "${!presets[@]}"; do
        if ! wait "${pids[$index]}"; then
            failed+=("${presets[$index]}")
        fi
        echo "=== ${presets[$index]}"
        cat "build/${presets[$index]}.log"
    done
    if [ "${#failed[@]}" -gt 0 ]; then
        echo "failed: ${failed[*]}" >&2
        return 1
    fi
}

scripts/install-dependencies.sh test
cmake --workflow --preset default
cmake --workflow --preset debian
cross_workflows
cmake --workflow --preset sanitize
cmake --workflow --preset windows-x64
cmake --workflow --preset windows-x86
cmake --workflow --preset web
scripts/check-style.sh build/default build/windows-x64
