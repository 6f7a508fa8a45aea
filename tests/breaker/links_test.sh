# SPDX-License-Identifier: GPL-3.0-or-later
# The build without sound carries no sound library at all: quarzelle-silent loads none,
# neither directly nor through another library, while quarzelle's sound module does (which
# shows that the check sees them); and quarzelle itself loads none as it starts: its sound
# module brings them in once its first picture shows.
# Arguments: "sounds", quarzelle-silent, quarzelle, the sound module; or "pictures",
# quarzelle, the editor: the editor carries none of the game's screen pictures, which the
# game does.
set -eu
CHECK="$1"
shift
if [ "$CHECK" = pictures ]; then
    GAME="$1"
    pictures() { nm "$1" | grep -q 'qInitResources_pictures'; }
    pictures "$GAME" || { echo "FAIL: quarzelle carries no screen pictures: the check sees nothing" >&2; exit 1; }
    if pictures "$2"; then
        echo "FAIL: quarzelle-editor carries the game's screen pictures" >&2
        exit 1
    fi
    echo "quarzelle-editor carries no screen pictures: ok"
    exit 0
fi
# A sound library: one that plays sound (sound servers and their clients, the kernel's sound
# interface, audio APIs), a media framework, or a sound codec. Each is matched by the start of
# its file name, so a library's new version still counts. SDL counts through its mixer only: SDL
# itself is as much a window and game-controller library.
SOUND_LIBS='^lib(qt[0-9]*(multimedia|spatialaudio|texttospeech)|pulse|asound|jack|pipewire|portaudio|openal|ao[.]|sndio|canberra|gst|sdl[0-9]*_mixer|sndfile|flac|vorbis|ogg[.]|opus|mpg123|mp3lame|speex|swresample)'
# Every library the program loads at start, directly or through another library.
sound_libs() { ldd "$1" | awk '{ print $1 }' | sed 's|.*/||' | grep -Ei "$SOUND_LIBS" || true; }
SILENT="$1"
GAME="$2"
MODULE="$3"
if [ -z "$(sound_libs "$MODULE")" ]; then
    echo "FAIL: quarzelle's sound module loads no sound library: the check sees nothing" >&2
    exit 1
fi
found=$(sound_libs "$GAME")
if [ -n "$found" ]; then
    echo "FAIL: quarzelle loads sound libraries as it starts:" $found >&2
    exit 1
fi
found=$(sound_libs "$SILENT")
if [ -n "$found" ]; then
    echo "FAIL: quarzelle-silent loads sound libraries:" $found >&2
    exit 1
fi
if strings "$SILENT" | grep -Eq 'QSoundEffect|QMediaPlayer|QAudioOutput|QAudioSink'; then
    echo "FAIL: quarzelle-silent carries a sound player" >&2
    exit 1
fi
echo "quarzelle-silent loads no sound library, quarzelle none before its sound module: ok"
