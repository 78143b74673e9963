#!/usr/bin/env bash
# Installs the Debian packages the build and its tests need, but only those
# that are missing. Run as root, or as a user who may use sudo.
set -euo pipefail

build_packages=(cmake ninja-build g++ qt6-base-dev libgl-dev)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev libgmp-dev
    xvfb xdotool libxcb1-dev desktop-file-utils
    g++-aarch64-linux-gnu qemu-user)
arm64_packages=(libgtest-dev:arm64 libmpfr-dev:arm64 libgmp-dev:arm64)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing() {
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            echo "$package"
        fi
    done
}

wanted=("${build_packages[@]}")
if [ "${1:-}" = "test" ]; then
    wanted+=("${test_packages[@]}")
    if ! dpkg --print-foreign-architectures | grep -qx arm64; then
        as_root dpkg --add-architecture arm64
    fi
    wanted+=("${arm64_packages[@]}")
fi

mapfile -t to_install < <(missing "${wanted[@]}")
if [ "${#to_install[@]}" -gt 0 ]; then
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${to_install[@]}"
fi
