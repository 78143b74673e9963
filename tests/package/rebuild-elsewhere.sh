#!/usr/bin/env bash
# Builds the package a second time, as differently as a build can differ
# from the first: from another folder, under another umask, time zone and
# locale, and without the build's tests (DEB_BUILD_OPTIONS=nocheck). The
# package and its debug symbols must come out the same, bit for bit.
set -euo pipefail
sources=$1
first=$2
second=$3

# Whatever the first build had, the second has something else: a umask that
# keeps every file private, a time zone fourteen hours from the first (a
# POSIX rule, which needs no time zone data) and a French locale, made for
# this build alone.
umask_now=$(umask)
other_umask=077
[ "$umask_now" != 0077 ] || other_umask=022
offset_now=$(date +%z)
other_tz=KIT-14
[ "$offset_now" != +1400 ] || other_tz=SST+11
locale_now=$(locale | sed -n 's/^LC_CTYPE="\?\([^"]*\)"\?$/\1/p')
other_locale=fr_CH.UTF-8
[ "$locale_now" != "$other_locale" ] || other_locale=de_DE.UTF-8
locales=$(mktemp -d)
trap 'rm -rf "$locales"' EXIT
localedef --inputfile="${other_locale%.UTF-8}" --charmap=UTF-8 "$locales/$other_locale"
echo "first build: umask $umask_now, time zone $offset_now, locale $locale_now, in $first"
echo "second build: umask $other_umask, time zone $(TZ=$other_tz date +%z), locale $other_locale, nocheck, in $second"

mkdir -p "$(dirname "$second")"
log=$second.log
if ! (umask "$other_umask" && TZ=$other_tz LOCPATH=$locales LC_ALL=$other_locale DEB_BUILD_OPTIONS=nocheck \
    "$sources/scripts/package.sh" "$second") >"$log" 2>&1; then
    tail -n 50 "$log"
    echo "the second build failed; its log: $log" >&2
    exit 1
fi

# nocheck: the tests were neither configured nor built, let alone run.
if compgen -G "$second/mandelbrot-*/obj-*/tests" >/dev/null; then
    echo "the build with DEB_BUILD_OPTIONS=nocheck built the tests" >&2
    exit 1
fi

status=0
for deb in "$first"/*.deb; do
    name=$(basename "$deb")
    sha256sum "$deb" "$second/$name"
    if ! cmp "$deb" "$second/$name"; then
        echo "$name differs between the two builds" >&2
        status=1
    fi
done
exit $status
