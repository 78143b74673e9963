#!/usr/bin/env bash
# Installs what the WebAssembly build needs and is missing, builds the
# program's web form and serves its page on this machine's loopback
# interface, for a browser here: http://127.0.0.1:PORT/ (PORT 8000 unless
# given). The page runs the program in a Web Worker; it needs a browser with
# WebAssembly and module-less workers, which every current one has, and being
# served over HTTP, not opened as a file.
set -euo pipefail
cd "$(dirname "$0")/.."

port=${1:-8000}
scripts/install-dependencies.sh web
cmake --preset web-app
cmake --build --preset web-app
echo "Serving the program on http://127.0.0.1:$port/ (Ctrl+C ends)"
exec python3 -m http.server --bind 127.0.0.1 --directory build/web-app/site "$port"
