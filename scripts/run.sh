#!/usr/bin/env bash
# Installs whatever the build needs and is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh
cmake --preset app
cmake --build --preset app
exec build/app/app/mandelbrot
