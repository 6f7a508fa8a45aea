# SPDX-License-Identifier: GPL-3.0-or-later
# cpack -G DEB from the build: the package holds the installed tree under /usr, depends on
# the libraries dpkg-shlibdeps found, and lintian reports neither error nor warning for it or for
# its debug-symbols package.
. "$(dirname "$0")/lib.sh"
has cpack && has dpkg-deb && has dpkg-shlibdeps || exit 0
cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$TMP/out" >"$TMP/cpack.log" 2>&1 ||
    { cat "$TMP/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls "$TMP"/out/quarzelle_"$VERSION"_*.deb)
echo "package: $(basename "$deb"), $(wc -c <"$deb") bytes"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
    echo "$depends" | grep -q "$library" || fail "the dependencies do not name $library"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"
# SDL is loaded by the game only to read controllers, which it can do without
if grep -q '^SDL2_FOUND:INTERNAL=1$' "$BUILD/CMakeCache.txt"; then
    echo "$depends" | grep -q libsdl2 && fail "the package depends on SDL, which the game can do without"
    dpkg-deb -f "$deb" Recommends | grep -q 'libsdl2-2.0-0' || fail "the package does not recommend SDL"
fi

# The package's own prefix; the programs' folder is where the package put the game.
PREFIX=usr
dpkg-deb -x "$deb" "$TMP/root"
GAMES=$(dirname "$(find "$TMP/root" -type f -name quarzelle | head -n 1)")
check_tree "$TMP/root" "/$PREFIX"
for p in $(programs); do
    readelf -S "$GAMES/${p%%:*}" | grep -q '\.debug_info' && fail "${p%%:*} is not stripped"
done

# The debugging information goes into a package of its own, one file for each program.
ddeb=$(ls "$TMP"/out/quarzelle-dbgsym_"$VERSION"_*.ddeb 2>/dev/null || true)
if [ -z "$ddeb" ]; then
    fail "no debug-symbols package"
else
    debug_files=$(dpkg-deb -c "$ddeb" | grep -c '/usr/lib/debug/.build-id/.*\.debug$' || true)
    [ "$debug_files" -ge "$(programs | wc -l)" ] || fail "the debug-symbols package holds $debug_files files"
    echo "debug symbols: $(basename "$ddeb"), $debug_files files"
fi

# Reproducible: every file of the package carries the time of the last commit.
if [ -e "$(dirname "$0")/../../.git" ] && has git; then
    commit_time=$(git -C "$(dirname "$0")/../.." log -1 --format=%ct)
    others=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time --numeric-owner |
        awk '{print $4 "T" $5}' | sort -u | while read -r t; do
            [ "$(date -u -d "$(echo "$t" | tr T ' ')" +%s)" = "$commit_time" ] || echo "$t"; done)
    [ -z "$others" ] || fail "files of the package are dated $others, not the last commit's $commit_time"
fi

# The package ships no public library: nothing for ldconfig to do when it comes or goes.
dpkg-deb -e "$deb" "$TMP/control"
grep -l ldconfig "$TMP"/control/* 2>/dev/null && fail "the maintainer scripts call ldconfig"

# Both packages lintian-clean, pedantic tags included among what is shown.
if has lintian; then
    for package in "$deb" $ddeb; do
        lintian --pedantic --fail-on error,warning --no-tag-display-limit "$package" >"$TMP/lintian.log" 2>&1 ||
            fail "lintian reports errors or warnings for $(basename "$package")"
        sed "s/^/lintian $(basename "$package"): /" "$TMP/lintian.log"
    done
fi
[ "$FAILED" = 0 ] && echo "debian package: ok"
exit "$FAILED"
