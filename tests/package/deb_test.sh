# cpack -G DEB from the build: the package holds the installed tree under /usr, depends on
# the libraries dpkg-shlibdeps found, and lintian reports no error (its warnings are printed).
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

# The package's own prefix; the programs' folder is where the package put the game.
PREFIX=usr
dpkg-deb -x "$deb" "$TMP/root"
GAMES=$(dirname "$(find "$TMP/root" -type f -name quarzelle | head -n 1)")
check_tree "$TMP/root" "/$PREFIX"
for p in $(programs); do
    readelf -S "$GAMES/${p%%:*}" | grep -q '\.debug_info' && fail "${p%%:*} is not stripped"
done

if has lintian; then
    lintian --fail-on error --no-tag-display-limit "$deb" >"$TMP/lintian.log" 2>&1 || fail "lintian reports errors"
    sed 's/^/lintian: /' "$TMP/lintian.log"
fi
[ "$FAILED" = 0 ] && echo "debian package: ok"
exit "$FAILED"
