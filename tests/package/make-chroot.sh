#!/usr/bin/env bash
# shellcheck disable=SC2016 # apt fills in the format's fields, mmdebstrap the hooks' "$1"
# Makes the chroot the package is built and tested in, once a run, as the
# tarball chroot.tar in the work folder: Debian's buildd chroot of this
# machine's release (the essential packages, build-essential and apt, with
# apt-utils, which autopkgtest uses) from the Debian archives this machine's
# apt uses. Its apt cache holds the source package's build dependencies,
# downloaded but not installed: the build and the autopkgtest each install
# them into a fresh copy of the chroot without fetching them again.
# Run through as-builder.sh, in the work folder, with the source package there.
set -euo pipefail
dsc=$1

# shellcheck source=/dev/null
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
apt-get indextargets --format 'deb $(REPO_URI) $(RELEASE) $(COMPONENT)' 'Identifier: Packages' 'Origin: Debian' |
    sort -u >sources.list
echo "the $release chroot from:"
cat sources.list

rm -f chroot.tar
mmdebstrap --mode=unshare --variant=buildd --include=apt-utils --skip=output/mknod \
    --skip=cleanup/apt/lists --skip=cleanup/apt/cache \
    --customize-hook='rm -f "$1"/var/cache/apt/archives/*.deb' \
    --customize-hook='mkdir "$1/tmp/source"' \
    --customize-hook="copy-in $dsc ${dsc%.dsc}.tar.xz /tmp/source" \
    --customize-hook="chroot \"\$1\" apt-get build-dep --download-only --yes /tmp/source/$dsc" \
    --customize-hook='rm -r "$1/tmp/source"' \
    "$release" chroot.tar sources.list
echo "chroot.tar: $(stat -c %s chroot.tar) bytes, $(tar -tf chroot.tar | grep -c '^./var/cache/apt/archives/.*\.deb$') packages in its apt cache"
