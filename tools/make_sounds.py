#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Synthesises the brick-breaker's fifteen sound effects as wave files.

Usage:  python3 tools/make_sounds.py [OUTPUT_DIR]      (default assets/breaker/sounds)

Every file is 16-bit PCM, mono, 22050 Hz, and starts and ends on silence (soft
attack and release, so no click).  The set is balanced by loudness, the RMS of a
sound's loudest 50 ms: each sound sits at the level LEVELS gives it (the racket,
heard far more often than any other, a few dB under the rest).  Then one gain for
the whole set keeps the speed screen's opening burst, the fifteen sounds started one
after the other at nearly the same moment, at -1 dBFS or under, however closely they
follow (from together to 3 ms apart): the files carry their own headroom, and a player
at full volume never clips.  The noise comes from a seeded generator of our own, so the
files are the same byte for byte at every run.  Only the standard library is used.

The sounds, by the bank index that plays them:
  1, 2, 3, 13  bri.wav, bri2.wav, bri3.wav, bri12.wav  a brick breaks: one family,
               a soft square blip that falls in pitch over a crumbly noise burst,
               each at its own note
  4 to 7       bri4.wav .. bri7.wav   an unbreakable brick is struck: metallic pings
  8, 9         bri8.wav, bri9.wav     heard only in the speed screen's opening burst
  10           bri10.wav              a soft tick beside the ball
  11           bri11.wav              the ceiling: a dull thud
  12           bri13.wav              the racket: a round pop
  14           vieenplus.wav          a life won: a rising arpeggio
  15           destroy.wav            a life lost: a falling "wah"
"""

import math
import os
import struct
import sys
import wave

RATE = 22050
BURST_PEAK = 10 ** (-1 / 20)  # the fifteen sounds together peak at -1 dBFS at most
BURST_GAPS = [k * 5.5 / RATE for k in range(13)]  # 0 to 3 ms from one sound's start to the next
WINDOW = 0.05  # seconds: loudness is the RMS of a sound's loudest window of this length
TAU = 2 * math.pi


# ------------------------------------------------------------------ building blocks

class Noise:
    """Xorshift noise in [-1, 1]: seeded, the same on every platform and Python."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483647.5 - 1.0


def samples(seconds):
    return int(round(seconds * RATE))


def note(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def envelope(n, attack, decay, release):
    """Raised-cosine attack, exponential decay (time constant in s), raised-cosine release.
    The first and last samples are exactly zero."""
    na, nr = max(1, samples(attack)), max(1, samples(release))
    out = []
    for i in range(n):
        g = math.exp(-i / (decay * RATE)) if decay else 1.0
        if i < na:
            g *= 0.5 - 0.5 * math.cos(math.pi * i / na)
        tail = n - 1 - i
        if tail < nr:
            g *= 0.5 - 0.5 * math.cos(math.pi * tail / nr)
        out.append(g)
    return out


def soft_square(phase, harmonics=7):
    """A square wave made of its first odd harmonics: round, without the buzz."""
    return sum(math.sin(k * phase) / k for k in range(1, harmonics + 1, 2)) * 4 / math.pi


def triangle(phase, harmonics=7):
    """A triangle wave made of its first odd harmonics (no aliasing at high notes)."""
    return sum((-1) ** (k // 2) * math.sin(k * phase) / (k * k)
               for k in range(1, harmonics + 1, 2)) * 8 / math.pi ** 2


def saw(phase, freq):
    """A sawtooth with every harmonic below 9 kHz and none above."""
    top = max(1, int(9000 / freq))
    return -sum(math.sin(k * phase) / k for k in range(1, top + 1)) * 2 / math.pi


def glide(n, f_start, f_end, curve=1.0):
    """Phase of a tone gliding from f_start to f_end (exponentially) over n samples."""
    phase, out = 0.0, []
    for i in range(n):
        t = (i / max(1, n - 1)) ** curve
        phase += TAU * f_start * (f_end / f_start) ** t / RATE
        out.append(phase)
    return out


def lowpass(signal, cutoff):
    a = 1 - math.exp(-TAU * cutoff / RATE)
    y, out = 0.0, []
    for x in signal:
        y += a * (x - y)
        out.append(y)
    return out


def resonant(signal, cutoffs, q):
    """State-variable low-pass whose cut-off follows the list `cutoffs` sample by sample."""
    low = band = 0.0
    out = []
    for x, fc in zip(signal, cutoffs):
        f = 2 * math.sin(math.pi * min(fc, RATE / 6) / RATE)
        low += f * band
        high = x - low - band / q
        band += f * high
        out.append(low)
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def scaled(signal, gain):
    return [x * gain for x in signal]


def shaped(signal, env):
    return [x * g for x, g in zip(signal, env)]


# ------------------------------------------------------------------ the sounds

def brick_break(midi, seed):
    """A brick breaks: a square blip dropping a fifth, over a short crumbly noise burst."""
    n = samples(0.11)
    f = note(midi)
    tone = [soft_square(p, 5) for p in glide(n, f, f * 0.67, 0.6)]
    tone = shaped(tone, envelope(n, 0.003, 0.035, 0.02))
    rnd = Noise(seed)
    crumble = lowpass([rnd.next() for _ in range(n)], 3500)
    crumble = shaped(crumble, envelope(n, 0.001, 0.012, 0.02))
    return mix(scaled(tone, 0.7), scaled(crumble, 0.45))


def metal_ping(midi, ratio):
    """An unbreakable brick: a bright FM ping with an inharmonic modulator."""
    n = samples(0.15)
    f = note(midi)
    env = envelope(n, 0.001, 0.045, 0.03)
    out = []
    for i in range(n):
        t = i / RATE
        index = 2.2 * math.exp(-t / 0.03)
        out.append(math.sin(TAU * f * t + index * math.sin(TAU * f * ratio * t)))
    return shaped(out, env)


def soft_tick():
    """Beside the ball: a tiny woody tick."""
    n = samples(0.04)
    rnd = Noise(1010)
    body = [math.sin(TAU * 1800 * i / RATE) for i in range(n)]
    grain = lowpass([rnd.next() for _ in range(n)], 5000)
    return shaped(mix(body, scaled(grain, 0.4)), envelope(n, 0.001, 0.006, 0.01))


def ceiling_thud():
    """The ceiling: a low, dull thud."""
    n = samples(0.12)
    rnd = Noise(1111)
    body = [math.sin(p) for p in glide(n, 150, 70, 0.5)]
    knock = lowpass(lowpass([rnd.next() for _ in range(n)], 700), 700)
    return mix(shaped(body, envelope(n, 0.002, 0.04, 0.03)),
               shaped(scaled(knock, 2.5), envelope(n, 0.001, 0.015, 0.03)))


def racket_pop():
    """The racket: a round pop, a sine that drops quickly in pitch."""
    n = samples(0.08)
    tone = [math.sin(p) + 0.2 * math.sin(2 * p) for p in glide(n, 820, 330, 0.35)]
    return shaped(tone, envelope(n, 0.002, 0.03, 0.02))


def burst_chime():
    """Opening burst: a bright two-note chime (fifth above the brick family)."""
    n = samples(0.15)
    out = []
    for i in range(n):
        t = i / RATE
        out.append(triangle(TAU * note(84) * t, 5) + 0.6 * triangle(TAU * note(91) * t, 3))
    return shaped(out, envelope(n, 0.003, 0.06, 0.03))


def burst_zip():
    """Opening burst: a quick upward zip."""
    n = samples(0.14)
    tone = [soft_square(p, 3) for p in glide(n, 300, 1300, 1.0)]
    return shaped(tone, envelope(n, 0.004, 0.08, 0.03))


def life_won():
    """A life won: a rising arpeggio of soft squares, the last note held with vibrato."""
    steps = [72, 76, 79, 84, 88]
    step, last = samples(0.075), samples(0.36)
    n = step * (len(steps) - 1) + last
    out = [0.0] * n
    for k, midi in enumerate(steps):
        length = last if k == len(steps) - 1 else samples(0.16)
        start = k * step
        env = envelope(length, 0.003, 0.12 if k < len(steps) - 1 else 0.2, 0.05)
        phase = 0.0
        for i in range(min(length, n - start)):
            vib = 1 + (0.006 * math.sin(TAU * 6 * i / RATE) if k == len(steps) - 1 else 0)
            phase += TAU * note(midi) * vib / RATE
            out[start + i] += 0.5 * env[i] * (soft_square(phase, 5) + 0.5 * triangle(2 * phase, 3))
    return out


def life_lost():
    """A life lost: a buzzy tone sliding down an octave and a fifth through a wah filter."""
    n = samples(0.8)
    phases = glide(n, note(62), note(43), 1.3)
    freqs = [(b - a) * RATE / TAU for a, b in zip([0.0] + phases, phases)]
    buzz = [saw(p, f) for p, f in zip(phases, freqs)]
    cutoffs = []
    for i in range(n):
        t = i / RATE
        wobble = 0.5 - 0.5 * math.cos(TAU * 3.2 * t)   # three "wah"s as it falls
        cutoffs.append(250 + 2200 * wobble * (1 - 0.6 * t))
    wah = resonant(buzz, cutoffs, 4.0)
    return shaped(wah, envelope(n, 0.01, 0, 0.18))


SOUNDS = {
    "bri.wav": lambda: brick_break(79, 11),      # G5: brick above
    "bri2.wav": lambda: brick_break(76, 22),     # E5: brick to the right
    "bri3.wav": lambda: brick_break(74, 33),     # D5: brick to the left
    "bri12.wav": lambda: brick_break(72, 44),    # C5: brick below (bank index 13)
    "bri4.wav": lambda: metal_ping(81, 1.414),
    "bri5.wav": lambda: metal_ping(79, 1.47),
    "bri6.wav": lambda: metal_ping(83, 1.38),
    "bri7.wav": lambda: metal_ping(78, 1.52),
    "bri8.wav": burst_chime,
    "bri9.wav": burst_zip,
    "bri10.wav": soft_tick,
    "bri11.wav": ceiling_thud,
    "bri13.wav": racket_pop,                     # the racket (bank index 12)
    "vieenplus.wav": life_won,
    "destroy.wav": life_lost,
}


# Each sound's loudness beside the others, in dB. The racket sounds at every rebound, so it
# stays in the background; the ticks and the thud are quiet by nature.
LEVELS = {name: 0.0 for name in SOUNDS}
# The files in the order the opening burst starts them: bank indices 1 to 15.
BURST_ORDER = (["bri.wav"] + ["bri%d.wav" % n for n in range(2, 12)] +
               ["bri13.wav", "bri12.wav", "vieenplus.wav", "destroy.wav"])
LEVELS["bri13.wav"] = -4.5
LEVELS["bri10.wav"] = -3.0
LEVELS["bri11.wav"] = -1.5


# ------------------------------------------------------------------ output

def loudness(signal):
    """The RMS of the loudest WINDOW of the signal (all of it when shorter)."""
    n = min(len(signal), samples(WINDOW))
    energy = sum(x * x for x in signal[:n])
    best = energy
    for i in range(n, len(signal)):
        energy += signal[i] * signal[i] - signal[i - n] * signal[i - n]
        best = max(best, energy)
    return math.sqrt(max(best, 0.0) / n) or 1.0


def burst_peak(signals, gap):
    """The peak of the signals mixed, each started `gap` seconds after the one before."""
    step = gap * RATE
    return max(abs(x) for x in mix(*[[0.0] * int(round(k * step)) + s for k, s in enumerate(signals)]))


def balanced(signals):
    """Every sound at its level, then the whole set scaled so that the burst peaks at
    BURST_PEAK at most."""
    out = {name: scaled(s, 10 ** (LEVELS[name] / 20) / loudness(s)) for name, s in signals.items()}
    burst = [out[name] for name in BURST_ORDER]
    gain = BURST_PEAK / max(burst_peak(burst, gap) for gap in BURST_GAPS)
    return {name: scaled(s, gain) for name, s in out.items()}


def to_pcm(signal):
    frames = [int(round(x * 32767)) for x in signal]
    frames[0] = frames[-1] = 0
    return struct.pack("<%dh" % len(frames), *frames)


def write_wave(path, signal):
    tmp = path + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(to_pcm(signal))
    os.replace(tmp, path)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out = argv[1] if len(argv) > 1 else os.path.join(here, os.pardir, "assets", "breaker", "sounds")
    os.makedirs(out, exist_ok=True)
    for name, signal in balanced({name: make() for name, make in SOUNDS.items()}).items():
        write_wave(os.path.join(out, name), signal)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
