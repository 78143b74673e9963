#!/usr/bin/env bash
# Builds the source package as Debian's build daemons do: sbuild in a fresh
# copy of chroot.tar holding only the build dependencies, the build itself
# run as a user without network. Leaves the packages, the .buildinfo and
# the .changes in the folder clean-build/, and the build's log beside them.
# Run through as-builder.sh, in the work folder, with the source package there.
set -euo pipefail
dsc=$1

# A small build: more jobs than eight buy nothing.
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
# The .changes names the distribution the changelog names.
distribution=$(tar -xOf "${dsc%.dsc}.tar.xz" --wildcards '*/debian/changelog' |
    dpkg-parsechangelog --file - --show-field Distribution)

rm -rf clean-build
mkdir clean-build
# The chroot's package lists and apt cache are this run's: no update.
status=0
sbuild --chroot-mode=unshare --chroot="$PWD/chroot.tar" --dist="$distribution" --jobs="$jobs" \
    --no-apt-update --no-apt-upgrade --no-apt-distupgrade \
    --no-run-lintian --no-run-piuparts --no-run-autopkgtest \
    --build-dir="$PWD/clean-build" --nolog "$dsc" >clean-build/build.log 2>&1 || status=$?
sed -n '/^| Summary/,$p' clean-build/build.log
grep -E '^(Merged Build-Depends|Command: dpkg-buildpackage|USER=)|tests passed|tests failed' clean-build/build.log
if [ "$status" -ne 0 ]; then
    tail -n 100 clean-build/build.log
    echo "sbuild failed ($status); its log: $PWD/clean-build/build.log" >&2
fi
exit "$status"
