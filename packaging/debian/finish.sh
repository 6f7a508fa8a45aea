#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Finishes the packages cpack made, in place, as Debian's own tools would have made them:
# - quarzelle_*.deb: without the postinst and postrm cpack writes to run ldconfig for any shared
#   object under /usr/lib (the sound module is loaded by its path: no library cache needs it);
# - quarzelle-dbgsym_*.ddeb: its md5sums naming the files by their paths in the package, the
#   debugging information not executable, and its documents those of the package it belongs to.
# Every file carries SOURCE_DATE_EPOCH (without it, the time cpack made the package); the owner
# is root.
# Usage: finish.sh DEB [DDEB]
set -eu
deb="$1"
ddeb="${2:-}"
SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(stat -c %Y "$deb")}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# unpack PACKAGE DIR: the package's files and, in DIR/DEBIAN, its control files
unpack() {
    dpkg-deb -x "$1" "$2"
    dpkg-deb -e "$1" "$2/DEBIAN"
}

# repack DIR PACKAGE: the same package again, every entry at the source's date
repack() {
    find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
    dpkg-deb --root-owner-group -Zgzip --build "$1" "$2" >/dev/null
}

unpack "$deb" "$work/main"
for script in postinst postrm; do
    file="$work/main/DEBIAN/$script"
    [ -f "$file" ] || continue
    # cpack's own script holds nothing but the ldconfig call; anything else is kept
    if grep -v '^#!\|^set -e$\|^if \[ "$1" = "\(configure\|remove\)" \]; then$\|ldconfig\|^fi$\|^$' "$file" |
        grep -q .; then
        echo "finish.sh: $script does more than ldconfig; kept" >&2
    else
        rm "$file"
    fi
done
repack "$work/main" "$deb"

[ -n "$ddeb" ] || exit 0
unpack "$ddeb" "$work/dbg"
find "$work/dbg/usr/lib/debug" -type f -name '*.debug' -exec chmod 0644 {} +
# the package's documents, as Debian's debug packages share them: a link to the package's own,
# which the debug package depends on at exactly its version
package=$(dpkg-deb -f "$deb" Package)
mkdir -p "$work/dbg/usr/share/doc"
ln -s "$package" "$work/dbg/usr/share/doc/$package-dbgsym"
(cd "$work/dbg" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$work/dbg/DEBIAN/md5sums"
repack "$work/dbg" "$ddeb"
