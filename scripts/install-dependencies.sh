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
# gappa: checks the rounding bounds of the renderer's proof (render/proof).
# libxcb-composite0-dev: what a window showed last, as the X server keeps it.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev libgmp-dev gappa
    xvfb xdotool weston desktop-file-utils libxcb-composite0-dev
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
# locales for the second build in another language; mmdebstrap, sbuild and
# uidmap (newuidmap) to build it and run its autopkgtest in clean chroots,
# as an unprivileged user.
package_test_packages=(lintian appstream devscripts autopkgtest man-db locales mmdebstrap sbuild uidmap)
# Root has that done by an account of its own, with subordinate ids for the
# chroots' user namespaces (which useradd gives an ordinary account); see
# tests/package/as-builder.sh.
builder_account=mandelbrot-build
# The style and the static checks of the C++ and the shell scripts: Debian
# 12's clang-format, clang-tidy and shellcheck.
style_packages=(clang-format clang-tidy shellcheck)
# The WebAssembly build: Debian's emscripten, which works offline with the
# system's clang, lld and binaryen (its cache is frozen: it never downloads).
# Expat's source, which the web form compiles, comes from Debian's archive
# (dpkg-dev unpacks it). Its tests run under node; the page's drive Chromium
# over the DevTools protocol and Firefox over WebDriver BiDi with
# python3-websocket.
web_packages=(emscripten nodejs dpkg-dev)
web_test_packages=(googletest chromium firefox-esr python3-websocket)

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
if [ "${1:-}" = "web" ] || [ "${1:-}" = "test" ]; then
    wanted+=("${web_packages[@]}")
fi
if [ "${1:-}" = "test" ]; then
    wanted+=("${web_test_packages[@]}")
fi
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

# The next free range of 65536 subordinate ids at 100000 or above, in the file given.
free_ids() {
    awk -F: 'BEGIN { next_free = 100000 } $2 + $3 > next_free { next_free = $2 + $3 }
        END { print next_free "-" next_free + 65535 }' "$1"
}
if [ "${1:-}" = "test" ] && [ "$(id -u)" -eq 0 ]; then
    if ! id "$builder_account" >/dev/null 2>&1; then
        useradd --comment "builds and tests the Debian package in clean chroots" --home-dir /nonexistent \
            --no-create-home --shell /usr/sbin/nologin "$builder_account"
    fi
    touch /etc/subuid /etc/subgid
    if ! grep -q "^$builder_account:" /etc/subuid; then
        usermod --add-subuids "$(free_ids /etc/subuid)" "$builder_account"
    fi
    if ! grep -q "^$builder_account:" /etc/subgid; then
        usermod --add-subgids "$(free_ids /etc/subgid)" "$builder_account"
    fi
fi

if [ "${1:-}" = "package" ] || [ "${1:-}" = "test" ]; then
    sources=$(cd "$(dirname "$0")/.." && pwd)
    if ! dpkg-checkbuilddeps "$sources/debian/control" 2>/dev/null; then
        apt_get update -qq
        apt_get build-dep -y -qq --no-install-recommends "$sources"
    fi
fi

# Expat's source for the web form, from Debian's archive: the system's own
# sources as source lists of their own, so that the system's stay as they
# are; the release's version, which every mirror of it keeps.
if [ "${1:-}" = "web" ] || [ "${1:-}" = "test" ]; then
    if ! compgen -G "/usr/src/expat-*/expat/lib/xmlparse.c" > /dev/null; then
        lists=$(mktemp -d)
        # apt downloads as its own user.
        chmod 755 "$lists"
        mkdir -p "$lists/lists/partial" "$lists/parts"
        for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            if [ -f "$file" ]; then sed -n 's/^deb /deb-src /p' "$file"; fi
        done > "$lists/sources.list"
        for file in /etc/apt/sources.list.d/*.sources; do
            if [ -f "$file" ]; then sed 's/^Types:.*/Types: deb-src/' "$file" > "$lists/parts/${file##*/}"; fi
        done
        private=(-o "Dir::Etc::SourceList=$lists/sources.list" -o "Dir::Etc::SourceParts=$lists/parts"
            -o "Dir::State::Lists=$lists/lists")
        apt_get "${private[@]}" update -qq
        (cd "$lists" && apt_get "${private[@]}" source -qq "expat/$(. /etc/os-release && echo "$VERSION_CODENAME")")
        as_root cp -r "$lists"/expat-*/ /usr/src/
        as_root rm -rf "$lists"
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
