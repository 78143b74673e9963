#!/usr/bin/env bash
# Unpacks the Debian packages a cross-build for another architecture links
# and runs with into build/sysroot/<multiarch triplet>, from this machine's
# apt sources: make-sysroot.sh ARCHITECTURE PACKAGE... A root that holds
# the same packages already is kept. Its packages are unpacked, not
# installed: nothing of them runs on this machine, and the machine's own
# packages need not be of the same version, as a multiarch installation of
# them would.
set -euo pipefail
cd "$(dirname "$0")/.."

architecture=$1
shift
root=build/sysroot/$(dpkg-architecture -a"$architecture" -qDEB_HOST_MULTIARCH 2>/dev/null)
wanted="$architecture $*"
if [ "$(cat "$root.packages" 2>/dev/null)" = "$wanted" ]; then
    exit 0
fi

# The machine's own sources: a local package repository (file:) is left out.
sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    if [ -s "$file" ] && ! grep -q 'file:' "$file"; then
        sources+=("$file")
    fi
done

rm -rf "$root" "$root.packages"
mkdir -p "$(dirname "$root")"
# shellcheck source=/dev/null
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
mmdebstrap --quiet --variant=extract --arch="$architecture" --include="$(IFS=,; echo "$*")" \
    "$release" "$root" "${sources[@]}"
# The packages' absolute symbolic links mean a file of the root, but the
# linker and the emulator would follow them to this machine's own files.
while IFS= read -r link; do
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$root$(readlink "$link")")" "$link"
done < <(find "$root" -path "$root/dev" -prune -o -type l -lname '/*' -print)
echo "$wanted" >"$root.packages"
