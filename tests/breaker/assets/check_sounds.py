#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The shipped wave files are exactly what the sound generator writes, in the form the
game's players expect, balanced, and quiet enough that the speed screen's opening burst
(the fifteen sounds started together) never reaches full scale.

Usage: check_sounds.py MAKE_SOUNDS_PY SHIPPED_DIR   (exit status 0 when all is well)
"""

import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

# The files the sound bank names, in the order the opening burst starts them (12 and 13 cross),
# and how long each may last (seconds).
EXPECTED = {name: 0.16 for name in
            ["bri.wav"] + ["bri%d.wav" % n for n in range(2, 12)] + ["bri13.wav", "bri12.wav"]}
EXPECTED["vieenplus.wav"] = 0.85
EXPECTED["destroy.wav"] = 0.85
FULL_SCALE = 32767
BURST_LIMIT = 29300  # -1 dBFS
BRICKS = ["bri.wav", "bri2.wav", "bri3.wav", "bri12.wav"]  # a brick breaks
RACKET = "bri13.wav"  # the most frequent sound of all


def frames_of(path):
    with wave.open(path, "rb") as w:
        count = w.getnframes()
        return struct.unpack("<%dh" % count, w.readframes(count))


def loudness_db(frames):
    """The RMS of the loudest 50 ms, in dB under full scale."""
    n = min(len(frames), 1102)
    best = max(sum(x * x for x in frames[i:i + n]) for i in range(0, len(frames) - n + 1, 25))
    return 10 * math.log10(best / n / FULL_SCALE ** 2)


def burst_peak(sounds, stagger):
    """The peak of the fifteen sounds mixed, each started `stagger` samples after the one
    before it."""
    total = [0] * (max(len(f) for f in sounds) + stagger * len(sounds))
    for k, frames in enumerate(sounds):
        for i, x in enumerate(frames):
            total[k * stagger + i] += x
    return max(abs(x) for x in total)


def set_problems(shipped):
    """What is wrong with the set as a whole: the burst clips, or a sound stands out."""
    sounds = {name: frames_of(os.path.join(shipped, name)) for name in EXPECTED}
    found = []
    for stagger in (0, 5, 11, 22, 33, 44, 66):  # together, then from 0.2 to 3 ms apart
        peak = burst_peak(list(sounds.values()), stagger)
        if peak > BURST_LIMIT:
            found.append("the opening burst peaks at %d (%.1f ms apart), over -1 dBFS"
                         % (peak, stagger / 22.05))
    loud = {name: loudness_db(frames) for name, frames in sounds.items()}
    bricks = sum(loud[n] for n in BRICKS) / len(BRICKS)
    for name, db in sorted(loud.items()):
        if abs(db - bricks) > 6:
            found.append("%s is %.1f dB from the breaking bricks' loudness" % (name, db - bricks))
    if not -5 <= loud[RACKET] - bricks <= -3:
        found.append("the racket is %.1f dB from the breaking bricks, not 3 to 5 dB under"
                     % (loud[RACKET] - bricks))
    return found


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
    if not 2000 <= peak <= BURST_LIMIT:
        found.append("peak %d, silent or over -1 dBFS" % peak)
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
        if not failures:
            failures += set_problems(shipped)
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
