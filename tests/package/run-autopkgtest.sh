#!/usr/bin/env bash
# Runs the package's autopkgtest (debian/tests) on this machine with the null
# runner, against the package described by the .changes given. autopkgtest
# installs the package and the tests' dependencies itself, so it needs root;
# the package goes again afterwards unless it was installed before.
set -euo pipefail
changes=$1
output=$2

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: autopkgtest's null runner installs packages on this machine: run as root"
    exit 77
fi
installed() {
    dpkg-query -W -f='${Status}' mandelbrot 2>/dev/null | grep -q "install ok installed"
}
installed_before=false
if installed; then
    installed_before=true
fi

rm -rf "$output"
status=0
autopkgtest --output-dir "$output" "$changes" -- null || status=$?
if ! $installed_before && installed; then
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 purge -y -qq mandelbrot >/dev/null
fi
echo "autopkgtest: exit status $status"
cat "$output/summary"
exit $status
