#!/usr/bin/env bash
# Runs one of the package's clean-chroot steps as an unprivileged user:
# whoever runs it, or, for root, the account scripts/install-dependencies.sh
# makes for these steps. mmdebstrap, sbuild and autopkgtest's unshare runner
# then work in user namespaces, with the subordinate ids /etc/subuid and
# /etc/subgid give that user, and nothing in their chroots runs as this
# machine's root.
#
#   as-builder.sh [--fresh] WORK SCRIPT DSC
#
# runs the shell script SCRIPT in the folder WORK, with WORK as its HOME and
# the file name of the source package DSC as its argument, once the source
# package is copied into WORK. --fresh makes WORK anew first. Where the user
# cannot reach WORK (the sources under a private home), WORK is made a link
# to a folder of its own in /var/tmp, which the next --fresh removes.
set -euo pipefail
account=mandelbrot-build
as_user=()
[ "$(id -u)" -ne 0 ] || as_user=(runuser -u "$account" --)

if [ "$1" = --fresh ]; then
    shift
    work=$1
    if [ -L "$work" ]; then
        rm -rf "$(readlink -f "$work")"
    fi
    rm -rf "$work"
    mkdir -p "$(dirname "$work")"
    if [ "${#as_user[@]}" -eq 0 ] || "${as_user[@]}" test -x "$(dirname "$work")"; then
        mkdir "$work"
    else
        ln -s "$(mktemp -d /var/tmp/mandelbrot-chroot.XXXXXXXX)" "$work"
    fi
    [ "${#as_user[@]}" -eq 0 ] || chown "$account:" "$(readlink -f "$work")"
fi
work=$(readlink -f "$1")
script=$(cat "$2")
name=$(basename "$2")
dsc=$3

# The user may not reach the sources either: the source package is copied
# in, and the script is handed over as text. Its output goes through a pipe
# of the user's own, which the tools may open again as /dev/stderr (the
# caller's pipe belongs to someone else).
for file in "$dsc" "${dsc%.dsc}.tar.xz"; do
    install -m 644 "$file" "$work/"
done
cd "$work"
# shellcheck disable=SC2016 # the inner shell expands it
"${as_user[@]}" env HOME="$work" bash -c 'set -o pipefail; bash -c "$@" 2>&1 | cat' as-builder.sh \
    "$script" "$name" "$(basename "$dsc")"
