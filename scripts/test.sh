#!/usr/bin/env bash
# Installs whatever is missing, then builds and runs every test: the release
# build; the Debian package, built here and in a clean chroot, checked, and
# tested by its autopkgtest; the sanitizer build, the 64-bit ARM build under
# emulation, the 64-bit and 32-bit Windows builds under Wine, and the
# WebAssembly build under node and in Chromium and Firefox; then checks the
# style and runs clang-tidy over what the release and the 64-bit Windows
# builds compile.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh test
cmake --workflow --preset default
cmake --workflow --preset debian
cmake --workflow --preset sanitize
cmake --workflow --preset aarch64
cmake --workflow --preset windows-x64
cmake --workflow --preset windows-x86
cmake --workflow --preset web
scripts/check-style.sh build/default build/windows-x64
