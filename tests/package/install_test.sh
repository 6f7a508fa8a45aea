# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install into a temporary DESTDIR: every built program with its launcher, icons,
# AppStream metadata and manual page where Debian's games put them, all valid; the programs
# answer --version without a screen and hold no path of the build or the sources.
. "$(dirname "$0")/lib.sh"
SOURCE="$(cd "$(dirname "$0")/../.." && pwd)"
STAGE="$TMP/stage"
DESTDIR="$STAGE" cmake --install "$BUILD" --prefix /usr >"$TMP/install.log" 2>&1 ||
    { cat "$TMP/install.log"; echo "FAIL: cmake --install"; exit 1; }
[ -n "$(programs)" ] || { echo "FAIL: no program built"; exit 1; }
check_tree "$STAGE" /usr

for p in $(programs); do
    name=${p%%:*}
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$STAGE/usr/games/$name" --version 2>&1) || fail "$name --version failed: $out"
    # the collection's version, then the game's own where it has one: "quarzelle 0.1 (Quarzelle V0.24)"
    case "$out" in "$name $VERSION" | "$name $VERSION ("*")") ;; *) fail "$name --version says '$out'" ;; esac
    # the debugging information names the sources; the program itself must not
    objcopy --strip-debug "$STAGE/usr/games/$name" "$TMP/stripped"
    for path in "$(cd "$BUILD" && pwd)" "$(cd "$BUILD" && pwd -P)" "$SOURCE"; do
        grep -qF "$path" "$TMP/stripped" && fail "$name holds the path $path"
    done
done

# A prefix of one's own: the launchers follow it.
DESTDIR="" cmake --install "$BUILD" --prefix "$TMP/own" >"$TMP/install.log" 2>&1 || fail "install to $TMP/own"
for p in $(programs); do
    grep -qx "Exec=$TMP/own/games/${p%%:*}" "$TMP/own/share/applications/${p%%:*}.desktop" ||
        fail "${p%%:*}.desktop does not follow the prefix"
done

[ "$FAILED" = 0 ] && echo "installed tree: ok"
exit "$FAILED"
