#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the pictures of the brick-breaker into assets/breaker/.

Outputs (all XPM, '.' is the transparent colour):
  ball_normal.xpm 8x8, ball_tiny.xpm 4x4, ball_big.xpm 14x14
  racket_normal.xpm 72x13, racket_large.xpm 90x13, racket_small.xpm 54x13
  offer_WORD_SIZE.xpm                     rackets carrying a bonus word (the game's table of
                                          offers names the words)
  pointer_blank.xpm 32x32, fully transparent (hides the mouse pointer)
  pointer_oui.xpm, pointer_quit.xpm, pointer_non.xpm 32x32: the level choice's
                    pointers over its left, centre and right bands
  breaker.qrc       Qt resource file listing all of the above

The words are set in a small hand-drawn pixel font (capitals 7 rows high,
two more rows for descenders).  Only the standard library is used.

Run from anywhere:  python3 tools/make_breaker_art.py [OUTPUT_FOLDER]
(the folder defaults to assets/breaker/).
"""

import math
import os

from artfiles import output_dir, write_qrc, write_xpm as write_xpm_file

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, os.pardir, "assets", "breaker")

RACKET_H = 13
RACKET_W = {"normal": 72, "large": 90, "small": 54}

PINK = (240, 104, 176)

# word, bar colour, text colour
OFFERS = [
    ("Tiny", (248, 220, 40), (40, 32, 8)),
    ("Big", (48, 208, 232), (8, 32, 56)),
    ("Large", (248, 140, 24), (48, 20, 0)),
    ("Medium", (200, 200, 208), (24, 24, 40)),
    ("Small", (40, 80, 224), (255, 255, 255)),
    ("Fast", (72, 200, 64), (8, 40, 8)),
    ("Slow", (208, 48, 200), (255, 255, 255)),
    ("Death", (24, 100, 44), (255, 255, 255)),
    ("Fire", (136, 132, 16), (255, 255, 255)),
]

# ------------------------------------------------------------------ font
# Rows 0-6 hold capitals and ascenders, x-height is rows 2-6, rows 7-8
# are for descenders.  '#' is ink.
GLYPHS = {
    "B": ["###.", "#..#", "#..#", "###.", "#..#", "#..#", "###."],
    "D": ["###.", "#..#", "#..#", "#..#", "#..#", "#..#", "###."],
    "F": ["####", "#...", "#...", "###.", "#...", "#...", "#..."],
    "L": ["#...", "#...", "#...", "#...", "#...", "#...", "####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "S": [".###", "#...", "#...", ".##.", "...#", "...#", "###."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "a": ["....", "....", ".##.", "...#", ".###", "#..#", ".###"],
    "d": ["...#", "...#", ".###", "#..#", "#..#", "#..#", ".###"],
    "e": ["....", "....", ".##.", "#..#", "####", "#...", ".###"],
    "g": ["....", "....", ".###", "#..#", "#..#", "#..#", ".###", "...#", ".##."],
    "h": ["#...", "#...", "###.", "#..#", "#..#", "#..#", "#..#"],
    "i": ["#", ".", "#", "#", "#", "#", "#"],
    "l": ["#.", "#.", "#.", "#.", "#.", "#.", ".#"],
    "m": [".....", ".....", "####.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"],
    "n": ["....", "....", "###.", "#..#", "#..#", "#..#", "#..#"],
    "o": ["....", "....", ".##.", "#..#", "#..#", "#..#", ".##."],
    "r": ["...", "...", "#.#", "##.", "#..", "#..", "#.."],
    "s": ["....", "....", ".###", "#...", ".##.", "...#", "###."],
    "t": ["...", ".#.", "###", ".#.", ".#.", ".#.", "..#"],
    "u": ["....", "....", "#..#", "#..#", "#..#", "#..#", ".###"],
    "w": [".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#."],
    "y": ["....", "....", "#..#", "#..#", "#..#", "#..#", ".###", "...#", ".##."],
}
FONT_H = 9


def text_mask(word):
    """Set of (x, y) ink pixels and the width of the word."""
    ink, x = set(), 0
    for ch in word:
        g = GLYPHS[ch]
        for y, row in enumerate(g):
            for dx, c in enumerate(row):
                if c == "#":
                    ink.add((x + dx, y))
        x += len(g[0]) + 1
    return ink, x - 1


# ------------------------------------------------------------ colours
def mix(c1, c2, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


class Image:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[None] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c


def write_xpm(path, img):
    name = os.path.splitext(os.path.basename(path))[0]
    colours = []
    for row in img.px:
        for c in row:
            if c not in colours:
                colours.append(c)
    # transparent first, then by brightness: stable, readable files
    colours.sort(key=lambda c: (-1,) if c is None else (sum(c), c))
    keys = ".#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+@$%&*=-;:>,<1"
    if colours[0] is not None:
        keys = keys[1:]
    assert len(colours) <= len(keys), "too many colours in %s" % name
    code = {c: keys[i] for i, c in enumerate(colours)}
    write_xpm_file(path, name, [(code[c], c) for c in colours],
                   ["".join(code[c] for c in row) for row in img.px])


# ------------------------------------------------------------------ balls
GREYS = [(72, 72, 80), (104, 104, 112), (136, 136, 144), (172, 172, 180),
         (204, 204, 212), (232, 232, 236), (255, 255, 255)]


def ball(n):
    img = Image(n, n)
    c = n / 2.0
    R = n / 2.0
    lx, ly, lz = -0.45, -0.55, 0.70
    ll = math.sqrt(lx * lx + ly * ly + lz * lz)
    lx, ly, lz = lx / ll, ly / ll, lz / ll
    for y in range(n):
        for x in range(n):
            dx, dy = (x + 0.5 - c) / R, (y + 0.5 - c) / R
            d2 = dx * dx + dy * dy
            if d2 > 1.0 + 0.5 / n:
                continue
            nz = math.sqrt(max(0.0, 1.0 - d2))
            diff = max(0.0, dx * lx + dy * ly + nz * lz)
            # highlight: reflection of the light towards the viewer
            rz = 2 * diff * nz - lz
            shine = max(0.0, rz) ** 12
            v = 0.02 + 0.72 * diff + 0.7 * shine
            if d2 > 0.72:               # darker rim so the ball stands out
                v -= 0.18
            k = int(round(max(0.0, min(1.0, v)) * (len(GREYS) - 1)))
            img.put(x, y, GREYS[k])
    return img


def tiny_ball():
    # drawn by hand: at 4x4 a computed disc is just a blob
    rows = [".ab.",
            "abcd",
            "bcde",
            ".de."]
    pal = {"a": GREYS[6], "b": GREYS[5], "c": GREYS[4], "d": GREYS[2], "e": GREYS[1]}
    img = Image(4, 4)
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch != ".":
                img.put(x, y, pal[ch])
    return img


# ---------------------------------------------------------------- rackets
def bar(w, base):
    """A bar of colour 'base' with a 1-pixel white outline, lit from above."""
    img = Image(w, RACKET_H)
    hi = mix(base, WHITE, 0.55)
    light = mix(base, WHITE, 0.25)
    dark = mix(base, BLACK, 0.22)
    darker = mix(base, BLACK, 0.40)
    shades = {1: hi, 2: light, 3: light, 9: dark, 10: dark, 11: darker}
    for y in range(RACKET_H):
        for x in range(w):
            if x in (0, w - 1) or y in (0, RACKET_H - 1):
                img.put(x, y, WHITE)
            else:
                img.put(x, y, shades.get(y, base))
    # rounded ends inside the outline: darker end caps
    for y in range(1, RACKET_H - 1):
        for x in (1, w - 2):
            img.put(x, y, mix(img.px[y][x], BLACK, 0.25))
    return img


def offer(w, word, base, ink):
    img = bar(w, base)
    mask, tw = text_mask(word)
    x0 = (w - tw) // 2
    y0 = 2
    light_text = sum(ink) > 384
    # a soft drop shadow under light text, a light glint under dark text
    shadow = mix(base, BLACK, 0.55) if light_text else mix(base, WHITE, 0.45)
    for (x, y) in mask:
        if (x + 1, y + 1) not in mask and light_text:
            img.put(x0 + x + 1, y0 + y + 1, shadow)
    for (x, y) in mask:
        img.put(x0 + x, y0 + y, ink)
    return img


# --------------------------------------------------------------- pointers
def arrow_pointer(direction, colour):
    """A 32x32 arrow pointing left (-1) or right (1), outlined in white."""
    img = Image(32, 32)
    ink = set()
    for y in range(4, 28):
        half = 12 - abs(y - 16)               # the head: a triangle 24 high, tip at x = 2
        for x in range(14 - max(0, half), 14):
            ink.add((x, y))
        if 12 <= y <= 20:                     # the shaft
            for x in range(12, 30):
                ink.add((x, y))
    if direction > 0:
        ink = {(31 - x, y) for (x, y) in ink}
    for (x, y) in ink:
        img.put(x, y, colour)
    for (x, y) in ink:
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            if (x + dx, y + dy) not in ink:
                img.put(x + dx, y + dy, WHITE)
    return img


def cross_pointer():
    """A 32x32 black cross on white: leave the game."""
    img = Image(32, 32)
    for i in range(4, 28):
        for w in (-2, -1, 0, 1, 2):
            img.put(i + w, i, WHITE)
            img.put(31 - i + w, i, WHITE)
    for i in range(5, 27):
        for w in (-1, 0, 1):
            img.put(i + w, i, BLACK)
            img.put(31 - i + w, i, BLACK)
    return img


# ---------------------------------------------------------------- main
def main():
    out = output_dir(OUT)
    files = {}
    files["ball_tiny.xpm"] = tiny_ball()
    files["ball_normal.xpm"] = ball(8)
    files["ball_big.xpm"] = ball(14)
    for size in ("normal", "large", "small"):
        files["racket_%s.xpm" % size] = bar(RACKET_W[size], PINK)
    for word, base, ink in OFFERS:
        for size in ("normal", "large", "small"):
            w = RACKET_W[size]
            assert text_mask(word)[1] <= w - 6, word
            files["offer_%s_%s.xpm" % (word.lower(), size)] = offer(w, word, base, ink)
    files["pointer_blank.xpm"] = Image(32, 32)
    files["pointer_oui.xpm"] = arrow_pointer(-1, (40, 80, 224))
    files["pointer_quit.xpm"] = cross_pointer()
    files["pointer_non.xpm"] = arrow_pointer(1, (224, 40, 40))
    for name, img in files.items():
        write_xpm(os.path.join(out, name), img)
    write_qrc(os.path.join(out, "breaker.qrc"), "breaker", files)
    print("wrote %d files to %s" % (len(files) + 1, os.path.normpath(out)))


if __name__ == "__main__":
    main()
