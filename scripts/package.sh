#!/usr/bin/env bash
# Installs whatever building the Debian package needs and is missing, then
# builds it with dpkg-buildpackage from a copy of the sources, as Debian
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

# The sources as git sees them, tracked and new, without what it ignores.
sources() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z --cached --others --exclude-standard
    else
        find . -path ./build -prune -o -type f -print0
    fi
}
sources | while IFS= read -r -d '' file; do
    # A file deleted but not yet committed is still in git's index.
    if [ -e "$file" ]; then
        printf '%s\0' "$file"
    fi
done | xargs -0 cp --parents -t "$tree"

# A small build: more jobs than eight buy nothing.
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
cd "$tree"
dpkg-buildpackage --no-sign -j"$jobs"
