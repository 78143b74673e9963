#!/usr/bin/env bash
# Installs whatever building the Debian package needs and is missing, then
# builds it: build/package/mandelbrot_<version>_<architecture>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh package
cmake --workflow --preset package
