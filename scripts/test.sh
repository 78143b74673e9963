#!/usr/bin/env bash
# Installs whatever is missing, then builds and runs every test: the release
# build, the sanitizer build, and the 64-bit ARM build under emulation.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh test
cmake --workflow --preset default
cmake --workflow --preset sanitize
cmake --workflow --preset aarch64
