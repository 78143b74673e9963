#!/usr/bin/env bash
# Installs the Debian packages the build and its tests need, but only those
# that are missing. Run as root, or as a user who may use sudo.
set -euo pipefail

# qt6-wayland: the program runs natively on a Wayland desktop, not through XWayland.
# qemu-user: the AVX2 kernel's check on a processor without AVX2.
build_packages=(cmake ninja-build g++ qt6-base-dev libgl-dev libxcb1-dev qt6-wayland)
# sway and wtype: a compositor that closes windows itself, and a keyboard
# for it. libqt6opengl6: Qt's eglfs platform plugin, for the start-up tests
# (linuxfb comes with libqt6gui6). at-spi2-core, libatspi2.0-dev and a D-Bus
# session of their own: the window as a screen reader reads it.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev libgmp-dev
    xvfb xdotool weston desktop-file-utils
    sway wtype
    libqt6opengl6
    at-spi2-core libatspi2.0-dev dbus-daemon dbus-bin
    qemu-user)
# The builds for Debian's other release architectures: a cross compiler for
# each, qemu-user to run their tests, and mmdebstrap to unpack the libraries
# they link into a root of their own (scripts/make-sysroot.sh).
cross_architectures=(arm64 armel armhf i386 mips64el ppc64el s390x)
cross_packages=(mmdebstrap qemu-user
    g++-aarch64-linux-gnu g++-arm-linux-gnueabi g++-arm-linux-gnueabihf g++-i686-linux-gnu
    g++-mips64el-linux-gnuabi64 g++-powerpc64le-linux-gnu g++-s390x-linux-gnu)
cross_target_packages=(libc6-dev libstdc++-12-dev libgtest-dev libmpfr-dev libgmp-dev)
# The s390x build, big-endian, has the window too and runs its offscreen tests.
s390x_window_packages=(qt6-base-dev libgl-dev libxcb1-dev)
# The Windows builds: mingw-w64 cross compilers (posix threads, which
# GoogleTest needs), GoogleTest's source to build with them, and Wine for both
# architectures to run the tests and the program.
windows_packages=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest
    wine wine64 wine32:i386)
# The Debian package is built by dpkg-buildpackage with debhelper; the rest
# of what it needs is debian/control's Build-Depends.
package_packages=(dpkg-dev debhelper git)
# The package's checks: lintian, AppStream, hardening-check (devscripts) and
# autopkgtest, which runs debian/tests (the manual page through man-db);
# locales for the second build in another language.
package_test_packages=(lintian appstream devscripts autopkgtest man-db locales)
# The style and the static checks: Debian 12's clang-format and clang-tidy.
style_packages=(clang-format clang-tidy)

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
if [ "${1:-}" = "package" ]; then
    wanted+=("${package_packages[@]}")
fi
if [ "${1:-}" = "test" ]; then
    wanted+=("${test_packages[@]}" "${package_packages[@]}" "${package_test_packages[@]}" "${style_packages[@]}")
    wanted+=("${cross_packages[@]}")
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        as_root dpkg --add-architecture i386
    fi
    wanted+=("${windows_packages[@]}")
fi

# Another apt run (a second build's set-up) may hold dpkg's lock: wait for it.
apt_get() {
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}

mapfile -t to_install < <(missing "${wanted[@]}")
if [ "${#to_install[@]}" -gt 0 ]; then
    apt_get update -qq
    apt_get install -y -qq --no-install-recommends "${to_install[@]}"
fi

if [ "${1:-}" = "package" ] || [ "${1:-}" = "test" ]; then
    sources=$(cd "$(dirname "$0")/.." && pwd)
    if ! dpkg-checkbuilddeps "$sources/debian/control" 2>/dev/null; then
        apt_get update -qq
        apt_get build-dep -y -qq --no-install-recommends "$sources"
    fi
fi

if [ "${1:-}" = "test" ]; then
    for architecture in "${cross_architectures[@]}"; do
        packages=("${cross_target_packages[@]}")
        if [ "$architecture" = s390x ]; then
            packages+=("${s390x_window_packages[@]}")
        fi
        "$(dirname "$0")/make-sysroot.sh" "$architecture" "${packages[@]}"
    done
fi
