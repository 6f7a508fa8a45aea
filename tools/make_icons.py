#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the five programs' icons into assets/icons/NAME/SIZE.png.

Each icon is a rounded tile drawn from a few shapes (rounded boxes, discs and thick
strokes) on a 256-unit square, rendered at every size of the desktop's hicolor theme
(16 to 256 pixels) with 4 x 4 samples per pixel. The same files are installed into the
icon theme and compiled into each program as its window icon. Only the standard library
is used, and the output does not depend on the time or the machine.

Run from anywhere:  python3 tools/make_icons.py [OUTPUT_FOLDER]
"""

import math
import os
import struct
import zlib

from artfiles import output_dir

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, os.pardir, "assets", "icons")
SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
SAMPLES = 4


# ------------------------------------------------------------------ shapes
# Each shape: (colour rgba, bounding box (x0, y0, x1, y1), inside(x, y) -> bool), in units.

def box(x0, y0, x1, y1, colour, radius=0):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return (colour, (x0, y0, x1, y1), inside)


def disc(cx, cy, r, colour):
    return (colour, (cx - r, cy - r, cx + r, cy + r),
            lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r)


def stroke(ax, ay, bx, by, width, colour):
    """A straight stroke with round ends."""
    h = width / 2
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = 0 if length2 == 0 else max(0, min(1, ((x - ax) * dx + (y - ay) * dy) / length2))
        px, py = ax + t * dx - x, ay + t * dy - y
        return px * px + py * py <= h * h
    return (colour, (min(ax, bx) - h, min(ay, by) - h, max(ax, bx) + h, max(ay, by) + h), inside)


def tile(colour, edge):
    """The rounded square every icon stands on, with a darker edge."""
    return [box(8, 8, 248, 248, edge, 40), box(16, 16, 240, 240, colour, 34)]


# ------------------------------------------------------------------ the five icons

BRICKS = [(220, 52, 48), (244, 140, 32), (244, 208, 40), (64, 176, 72), (48, 120, 224)]


def wall(rows, skip=()):
    shapes = []
    for row in range(rows):
        for col in range(5):
            if (row, col) in skip:
                continue
            x = 30 + col * 40
            y = 40 + row * 26
            r, g, b = BRICKS[(row + col) % 5]
            shapes.append(box(x, y, x + 36, y + 22, (r, g, b, 255), 3))
    return shapes


def breaker():
    shapes = tile((20, 28, 64, 255), (8, 12, 32, 255))
    shapes += wall(3, skip={(2, 1), (2, 2), (1, 2)})
    shapes.append(stroke(108, 176, 126, 154, 6, (150, 170, 220, 160)))  # the ball's trail
    shapes.append(disc(136, 144, 15, (250, 250, 250, 255)))
    shapes.append(box(84, 196, 180, 214, (128, 224, 240, 255), 9))      # the racket
    return shapes


def silent():
    shapes = breaker()
    # a muted loudspeaker in the lower right corner
    shapes.append(disc(196, 196, 46, (240, 240, 240, 255)))
    shapes.append(box(164, 184, 182, 208, (40, 40, 48, 255), 2))
    shapes.append(stroke(178, 196, 200, 170, 10, (40, 40, 48, 255)))
    shapes.append(stroke(178, 196, 200, 222, 10, (40, 40, 48, 255)))
    shapes.append(box(182, 172, 200, 220, (40, 40, 48, 255), 2))
    shapes.append(stroke(208, 182, 232, 210, 9, (210, 40, 40, 255)))
    shapes.append(stroke(232, 182, 208, 210, 9, (210, 40, 40, 255)))
    return shapes


def editor():
    shapes = tile((236, 236, 240, 255), (120, 124, 140, 255))
    for row in range(6):
        for col in range(5):
            x = 30 + col * 40
            y = 32 + row * 30
            painted = (row * 5 + col) % 3 != 1 and row < 4
            colour = BRICKS[(row + col) % 5] + (255,) if painted else (255, 255, 255, 255)
            shapes.append(box(x - 2, y - 2, x + 38, y + 28, (150, 150, 160, 255)))
            shapes.append(box(x, y, x + 36, y + 26, colour))
    # a pencil laid across the grid
    shapes.append(stroke(96, 224, 210, 110, 30, (40, 40, 48, 255)))
    shapes.append(stroke(100, 220, 206, 114, 22, (250, 196, 40, 255)))
    shapes.append(stroke(206, 114, 214, 106, 22, (230, 120, 150, 255)))
    shapes.append(stroke(84, 236, 100, 220, 12, (60, 44, 30, 255)))
    return shapes


def fighter(x, facing, shirt):
    """A fighter at rest, guard up, facing right (+1) or left (-1)."""
    ink = (30, 24, 20, 255)
    skin = (240, 196, 150, 255)
    f = facing
    return [
        stroke(x, 150, x - 18 * f, 214, 16, ink),          # back leg
        stroke(x, 150, x + 22 * f, 214, 16, ink),          # front leg
        stroke(x, 96, x, 152, 30, shirt),                  # body
        stroke(x + 4 * f, 104, x + 34 * f, 118, 12, shirt),  # arm to the guard
        stroke(x + 34 * f, 118, x + 40 * f, 92, 12, shirt),
        disc(x + 42 * f, 88, 11, (200, 40, 36, 255)),      # glove
        disc(x, 68, 20, skin),                             # head
    ]


def fight():
    shapes = tile((236, 140, 48, 255), (140, 70, 16, 255))
    shapes.append(box(24, 212, 232, 232, (120, 64, 24, 255), 6))  # the arena's floor
    shapes += fighter(76, 1, (40, 90, 210, 255))
    shapes += fighter(180, -1, (40, 160, 60, 255))
    return shapes


def sticks():
    shapes = tile((244, 226, 180, 255), (150, 120, 70, 255))
    wood, tip = (170, 110, 50, 255), (200, 40, 36, 255)
    for i, x in enumerate(range(44, 220, 28)):
        if i == 4:
            continue  # a stick already taken
        shapes.append(stroke(x, 92, x, 208, 14, wood))
        shapes.append(disc(x, 84, 10, tip))
    shapes.append(stroke(124, 230, 204, 222, 14, wood))  # the taken stick, lying down
    shapes.append(disc(212, 221, 10, tip))
    return shapes


ICONS = {
    "quarzelle": breaker,
    "quarzelle-silent": silent,
    "quarzelle-editor": editor,
    "bastornade": fight,
    "tiraquille": sticks,
}


# ------------------------------------------------------------------ rendering

def render(shapes, size):
    unit = 256.0 / size
    pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]  # premultiplied, 0..1
    offsets = [(i + 0.5) / SAMPLES for i in range(SAMPLES)]
    weight = 1.0 / (SAMPLES * SAMPLES)
    for (r, g, b, a), (x0, y0, x1, y1), inside in shapes:
        alpha = a / 255.0
        for py in range(max(0, int(y0 / unit)), min(size, int(math.ceil(y1 / unit)) + 1)):
            for px in range(max(0, int(x0 / unit)), min(size, int(math.ceil(x1 / unit)) + 1)):
                hits = sum(1 for oy in offsets for ox in offsets if inside((px + ox) * unit, (py + oy) * unit))
                if not hits:
                    continue
                cover = hits * weight * alpha
                p = pixels[py * size + px]
                keep = 1 - cover
                p[0] = r / 255.0 * cover + p[0] * keep
                p[1] = g / 255.0 * cover + p[1] * keep
                p[2] = b / 255.0 * cover + p[2] * keep
                p[3] = cover + p[3] * keep
    rows = []
    for y in range(size):
        row = bytearray(b"\0")  # filter: none
        for x in range(size):
            pr, pg, pb, pa = pixels[y * size + x]
            if pa <= 0:
                row += b"\0\0\0\0"
                continue
            row += bytes(min(255, round(c / pa * 255)) for c in (pr, pg, pb)) + bytes([round(pa * 255)])
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + \
        chunk(b"IEND", b"")


def main():
    out = output_dir(OUT)
    for name, draw in ICONS.items():
        folder = os.path.join(out, name)
        os.makedirs(folder, exist_ok=True)
        shapes = draw()
        for size in SIZES:
            with open(os.path.join(folder, "%d.png" % size), "wb") as f:
                f.write(png(size, render(shapes, size)))
        print("%s: %s" % (name, ", ".join(str(s) for s in SIZES)))


if __name__ == "__main__":
    main()
