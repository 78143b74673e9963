#!/usr/bin/env bash
# Installs whatever building the Debian package needs and is missing, then
# builds it with dpkg-buildpackage from the files git tracks, as Debian
# builds its packages. Leaves in build/package/, or the folder given:
# mandelbrot_<version>_<architecture>.deb, its debug symbols
# mandelbrot-dbgsym_<version>_<architecture>.deb, the source package
# (.dsc and .tar.xz), and the .buildinfo and .changes that describe the build.
# DEB_BUILD_OPTIONS=nocheck leaves out the tests the build runs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh package

output=${1:-build/package}
version=$(dpkg-parsechangelog --show-field Version)
tree=$output/mandelbrot-$version
rm -rf "$output"
mkdir -p "$tree"

# The tracked files as they are now, edits not yet committed included:
# nothing git does not track goes into the source package. git stash create
# records the edits in a commit of their own and changes nothing; it prints
# nothing when there are none.
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "scripts/package.sh builds from a git checkout; elsewhere run dpkg-buildpackage in the sources" >&2
    exit 1
fi
snapshot=$(git stash create)
git archive --format=tar "${snapshot:-HEAD}" | tar -x -C "$tree"

# A small build: more jobs than eight buy nothing.
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
cd "$tree"
dpkg-buildpackage --no-sign -j"$jobs"
