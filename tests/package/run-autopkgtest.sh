#!/usr/bin/env bash
# Runs the package's autopkgtest (debian/tests) against the packages the
# clean-chroot build left in clean-build/, in a fresh copy of chroot.tar
# through autopkgtest's unshare runner: the testbed gets the packages and the
# tests' declared dependencies and nothing else, and the tests run there as
# a user. Leaves autopkgtest's results in autopkgtest/.
# Run through as-builder.sh, in the work folder, with the source package there.
set -euo pipefail
dsc=$1

rm -rf autopkgtest
status=0
autopkgtest --output-dir autopkgtest clean-build/*.changes "$dsc" -- unshare --tarball "$PWD/chroot.tar" ||
    status=$?
echo "autopkgtest: exit status $status"
cat autopkgtest/summary
exit "$status"
