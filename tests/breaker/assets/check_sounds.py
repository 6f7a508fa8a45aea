#!/usr/bin/env python3
"""The shipped wave files are exactly what the sound generator writes, and in the form the
game's players expect.

Usage: check_sounds.py MAKE_SOUNDS_PY SHIPPED_DIR   (exit status 0 when all is well)
"""

import os
import struct
import subprocess
import sys
import tempfile
import wave

# The files the sound bank names, and how long each may last (seconds).
EXPECTED = {name: 0.16 for name in
            ["bri.wav"] + ["bri%d.wav" % n for n in range(2, 14)]}
EXPECTED["vieenplus.wav"] = 0.85
EXPECTED["destroy.wav"] = 0.85


def problems_of(path, longest):
    with wave.open(path, "rb") as w:
        form = (w.getnchannels(), w.getsampwidth(), w.getframerate())
        count = w.getnframes()
        data = w.readframes(count)
    if form != (1, 2, 22050):
        return ["form %s, not mono 16-bit 22050 Hz" % (form,)]
    frames = struct.unpack("<%dh" % count, data)
    found = []
    if not 0.03 <= count / 22050 <= longest:
        found.append("lasts %.3f s" % (count / 22050))
    if frames[0] != 0 or frames[-1] != 0:
        found.append("does not start and end on silence")
    peak = max(abs(f) for f in frames)
    if not 16000 <= peak <= 29300:  # from -6 dBFS to -1 dBFS
        found.append("peak %d, out of the normalised range" % peak)
    return found


def main(generator, shipped):
    failures = []
    with tempfile.TemporaryDirectory() as fresh:
        subprocess.run([sys.executable, generator, fresh], check=True)
        made = sorted(os.listdir(fresh))
        if made != sorted(EXPECTED) or sorted(os.listdir(shipped)) != made:
            failures.append("files: made %s, shipped %s" % (made, sorted(os.listdir(shipped))))
        for name in sorted(EXPECTED):
            path = os.path.join(shipped, name)
            if not os.path.exists(path):
                continue
            with open(path, "rb") as a, open(os.path.join(fresh, name), "rb") as b:
                if a.read() != b.read():
                    failures.append("%s differs from the generator's (run tools/make_sounds.py)" % name)
            failures += ["%s %s" % (name, p) for p in problems_of(path, EXPECTED[name])]
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
