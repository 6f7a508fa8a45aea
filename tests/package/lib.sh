# SPDX-License-Identifier: GPL-3.0-or-later
# Shared pieces of the install and package tests. Sourced; sets BUILD, VERSION and TMP.
set -eu
BUILD="$1"
VERSION="$2"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
FAILED=0

fail() {
    echo "FAIL: $*" >&2
    FAILED=1
}

# The programs this build made, each as NAME:ID (the last part of its AppStream id).
programs() {
    for p in quarzelle:quarzelle quarzelle-silent:quarzelle_silent quarzelle-editor:quarzelle_editor \
             bastornade:bastornade tiraquille:tiraquille; do
        [ -x "$BUILD/apps/${p%%:*}/${p%%:*}" ] && echo "$p"
    done
    return 0
}

# has TOOL: the tool is installed; says so when it is not.
has() {
    command -v "$1" >/dev/null 2>&1 && return 0
    echo "SKIP: $1 is not installed (tools/setup.sh installs it)"
    return 1
}

# keywords NAME: what a player would type to find the program, each as ENGLISH/FRENCH.
keywords() {
    case "$1" in
        quarzelle | quarzelle-silent) echo "breakout/casse-briques bricks/briques" ;;
        quarzelle-editor) echo "level/niveaux breakout/casse-briques" ;;
        bastornade) echo "fight/combat martial/arts" ;;
        tiraquille) echo "sticks/bâtonnets matches/allumettes" ;;
    esac
}

# check_tree ROOT PREFIX: what each program installs under ROOT/PREFIX, checked and validated.
check_tree() {
    root="$1$2"
    for p in $(programs); do
        name=${p%%:*} id=${p#*:}
        [ -x "$root/games/$name" ] || fail "no program $2/games/$name"
        launcher="$root/share/applications/$name.desktop"
        [ -f "$launcher" ] || fail "no launcher for $name"
        grep -qx "Exec=$2/games/$name" "$launcher" || fail "$name.desktop does not start $2/games/$name"
        grep -qx "Icon=$name" "$launcher" || fail "$name.desktop names no icon $name"
        grep -qx "StartupNotify=true" "$launcher" || fail "$name.desktop does not ask for start-up notification"
        for size in 16 22 24 32 48 64 128 256; do
            icon="$root/share/icons/hicolor/${size}x$size/apps/$name.png"
            [ -f "$icon" ] || { fail "no $size px icon for $name"; continue; }
            [ "$(identify -format '%wx%h' "$icon")" = "${size}x$size" ] || fail "$icon is not $size px square"
        done
        metainfo="$root/share/metainfo/org.quarzelle.$id.metainfo.xml"
        [ -f "$metainfo" ] || fail "no AppStream metadata for $name"
        grep -q "<release version=\"$VERSION\"" "$metainfo" || fail "$metainfo does not name release $VERSION"
        grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" || fail "$metainfo names no licence"
        grep -q "<lang>fr</lang>" "$metainfo" || fail "$metainfo does not say the game is in French"
        # English by default, with French forms, and found by what a player would type
        for key in GenericName Comment Keywords; do
            grep -q "^$key=." "$launcher" || fail "$name.desktop has no English $key"
            grep -q "^$key\[fr\]=." "$launcher" || fail "$name.desktop has no French $key"
        done
        for words in $(keywords "$name"); do
            english=${words%%/*} french=${words#*/}
            grep -q "^Keywords=.*$english" "$launcher" || fail "$name.desktop is not found by '$english'"
            grep -q "^Keywords\[fr\]=.*$french" "$launcher" || fail "$name.desktop is not found by '$french'"
            grep -q "<keyword>$english" "$metainfo" || fail "$metainfo has no keyword '$english'"
            grep -q "<keyword xml:lang=\"fr\">$french" "$metainfo" || fail "$metainfo has no French keyword '$french'"
        done
        for element in summary p; do
            grep -q "<$element>" "$metainfo" || fail "$metainfo has no English <$element>"
            grep -q "<$element xml:lang=\"fr\">" "$metainfo" || fail "$metainfo has no French <$element>"
        done
        # no address that leads nowhere: a placeholder host is left out, not named
        for file in "$launcher" "$metainfo"; do
            grep -qi 'example\.\(org\|com\|net\)' "$file" && fail "$file names a placeholder address"
        done
        for page in "$root/share/man/man6/$name.6.gz:NAME" "$root/share/man/fr/man6/$name.6.gz:NOM"; do
            [ -f "${page%:*}" ] || { fail "no manual page ${page%:*}"; continue; }
            zcat "${page%:*}" | grep -qx ".SH ${page##*:}" || fail "${page%:*} is not in its language"
        done
        page="$root/share/man/man6/$name.6.gz"

        if has desktop-file-validate; then
            out=$(desktop-file-validate "$launcher" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate $name: $out"
        fi
        if has appstreamcli; then
            appstreamcli validate --no-net --pedantic "$metainfo" >"$TMP/as.log" 2>&1 || fail "appstreamcli $name: $(cat "$TMP/as.log")"
        fi
        if has man; then
            for page in "$page" "$root/share/man/fr/man6/$name.6.gz"; do
                out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) && [ -z "$out" ] ||
                    fail "man --warnings $page: $out"
            done
        fi
    done
    zcat "$root/share/doc/quarzelle/changelog.gz" | head -n 1 | grep -q "^quarzelle ($VERSION)" ||
        fail "the changelog's last entry is not version $VERSION"
    copyright="$root/share/doc/quarzelle/copyright"
    [ -f "$copyright" ] || fail "no copyright file"
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" ||
        fail "the copyright file is not in the machine-readable format"
    grep -qx 'License: GPL-3+' "$copyright" || fail "the copyright file does not give the GPL 3 or later"
}
