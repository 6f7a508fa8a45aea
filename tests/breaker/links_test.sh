# SPDX-License-Identifier: GPL-3.0-or-later
# The build without sound carries no sound library at all: quarzelle-silent needs no Qt
# Multimedia, neither directly nor through another library, while quarzelle does (which shows
# that the check sees it). Arguments: the two programs.
# Given the editor as a third argument, checks instead that the editor carries none of the
# game's screen pictures, which the game does.
set -eu
SILENT="$1"
GAME="$2"
if [ -n "${3:-}" ]; then
    pictures() { nm "$1" | grep -q 'qInitResources_pictures'; }
    pictures "$GAME" || { echo "FAIL: quarzelle carries no screen pictures: the check sees nothing" >&2; exit 1; }
    if pictures "$3"; then
        echo "FAIL: quarzelle-editor carries the game's screen pictures" >&2
        exit 1
    fi
    echo "quarzelle-editor carries no screen pictures: ok"
    exit 0
fi
needs() { readelf -d "$1" | grep 'NEEDED' | grep -q 'Multimedia'; }
loads() { ldd "$1" | grep -q 'Multimedia'; }
needs "$GAME" || { echo "FAIL: quarzelle does not need Qt Multimedia: the check sees nothing" >&2; exit 1; }
if needs "$SILENT" || loads "$SILENT"; then
    echo "FAIL: quarzelle-silent links Qt Multimedia:" >&2
    ldd "$SILENT" | grep Multimedia >&2
    exit 1
fi
if strings "$SILENT" | grep -q 'QSoundEffect'; then
    echo "FAIL: quarzelle-silent carries the sound player" >&2
    exit 1
fi
echo "quarzelle-silent links no Qt Multimedia: ok"
