#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the pictures of the fight game into assets/fight/.

Outputs:
  arena.png            300 x 100 backdrop (sky, clouds, grass), 24-bit RGB
  p1_00 .. p1_11.xpm   the player's fighter, red shirt, facing right
  p2_00 .. p2_11.xpm   the computer's fighter, green shirt, facing left
  fight.qrc            Qt resource file listing all of the above

Each fighter pose is a small skeleton (head, neck, hips, elbows, hands,
knees, feet) on a 32 x 32 grid.  Limbs are drawn as thick segments with a
one-pixel dark outline, back limbs first and in a darker tone, so the
figure reads well even at this size.  Only the standard library is used.

Run from anywhere:  python3 tools/make_fight_art.py [OUTPUT_FOLDER]
(the folder defaults to assets/fight/).
"""

import math
import os
import random
import struct
import zlib

from artfiles import output_dir, write_qrc, write_xpm as write_xpm_file

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, os.pardir, "assets", "fight")

SIZE = 32

# ---------------------------------------------------------------- palette
# One character per colour in the XPM files.  '.' is the transparent colour.
BASE_PALETTE = {
    ".": None,
    "k": (24, 16, 16),      # outline
    "s": (240, 184, 136),   # skin
    "S": (200, 132, 92),    # skin, shaded
    "h": (72, 40, 24),      # hair
    "r": (216, 32, 32),     # shirt
    "R": (144, 16, 24),     # shirt, shaded
    "b": (48, 72, 200),     # trousers
    "B": (24, 40, 128),     # trousers, shaded
    "f": (88, 56, 32),      # shoes
    "x": (200, 0, 0),       # blood
    "X": (120, 0, 0),       # blood, dark
}

SHIRT_GREEN = {"r": (40, 168, 48), "R": (16, 100, 28)}


# ------------------------------------------------------------ geometry
def seg_dist(px, py, ax, ay, bx, by):
    """Distance from point P to segment AB, plus the offset vector."""
    vx, vy = bx - ax, by - ay
    ll = vx * vx + vy * vy
    t = 0.0 if ll == 0 else max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / ll))
    cx, cy = ax + t * vx, ay + t * vy
    dx, dy = px - cx, py - cy
    return math.hypot(dx, dy), dx, dy


# Light comes from the upper left; the lower right of a limb is shaded.
LIGHT = (0.55, 0.83)


class Canvas:
    def __init__(self, w=SIZE, h=SIZE):
        self.w, self.h = w, h
        self.px = [["."] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y][x]
        return "."

    def capsule(self, a, b, r, fill, shade=None, outline=None):
        """Thick segment from a to b, radius r, with an outline."""
        ax, ay = a
        bx, by = b
        x0 = int(math.floor(min(ax, bx) - r - 2))
        x1 = int(math.ceil(max(ax, bx) + r + 2))
        y0 = int(math.floor(min(ay, by) - r - 2))
        y1 = int(math.ceil(max(ay, by) + r + 2))
        inner = []
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                d, dx, dy = seg_dist(x + 0.5, y + 0.5, ax, ay, bx, by)
                if d <= r:
                    inner.append((x, y, dx, dy))
                elif outline and d <= r + 1.0:
                    self.put(x, y, outline)
        for x, y, dx, dy in inner:
            c = fill
            if shade and dx * LIGHT[0] + dy * LIGHT[1] > 0.3 * r:
                c = shade
            self.put(x, y, c)

    def limb(self, parts):
        """Several capsules drawn as one piece.  Bare skin is outlined where
        it lies over parts already drawn, so a fist stands out against the
        chest or the face.  parts: (a, b, r, fill, shade); later entries
        are on top."""
        xs = [v for a, b, r, _, _ in parts for v in (a[0] - r, b[0] - r, a[0] + r, b[0] + r)]
        ys = [v for a, b, r, _, _ in parts for v in (a[1] - r, b[1] - r, a[1] + r, b[1] + r)]
        paint, ring = {}, set()
        for y in range(int(min(ys)) - 2, int(max(ys)) + 3):
            for x in range(int(min(xs)) - 2, int(max(xs)) + 3):
                near = False
                for a, b, r, fill, shade in parts:
                    d, dx, dy = seg_dist(x + 0.5, y + 0.5, a[0], a[1], b[0], b[1])
                    if d <= r:
                        c = fill
                        if shade and dx * LIGHT[0] + dy * LIGHT[1] > 0.3 * r:
                            c = shade
                        paint[(x, y)] = c
                    elif d <= r + 1.0 and fill == "s":
                        near = True
                if near and (x, y) not in paint:
                    ring.add((x, y))
        for x, y in ring:
            if self.get(x, y) not in (".", "k"):
                self.put(x, y, "k")
        for (x, y), c in paint.items():
            self.put(x, y, c)

    def chain(self, pts, r, fill, shade=None):
        for a, b in zip(pts, pts[1:]):
            self.capsule(a, b, r, fill, shade)

    def blob(self, cx, cy, rx, ry, c, outline=None):
        for y in range(int(cy - ry - 2), int(cy + ry + 3)):
            for x in range(int(cx - rx - 2), int(cx + rx + 3)):
                u = ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2
                if u <= 1.0:
                    self.put(x, y, c)
                elif outline and ((x + 0.5 - cx) / (rx + 1)) ** 2 + ((y + 0.5 - cy) / (ry + 1)) ** 2 <= 1.0:
                    if self.get(x, y) == ".":
                        self.put(x, y, outline)

    def head(self, c, up, r=3.6):
        """Head at centre c; 'up' points from the chin to the crown."""
        cx, cy = c
        ux, uy = up
        n = math.hypot(ux, uy)
        ux, uy = ux / n, uy / n
        fx, fy = -uy, ux          # facing direction (right when upright)
        for y in range(int(cy - r - 2), int(cy + r + 3)):
            for x in range(int(cx - r - 2), int(cx + r + 3)):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                if math.hypot(dx, dy) <= r:
                    du = dx * ux + dy * uy
                    df = dx * fx + dy * fy
                    if du > 1.0 or (df < -0.8 and du > -1.2) or (df < -2.0):
                        col = "h"
                    elif du < -1.6 and df < 1.6:
                        col = "S"          # jaw and neck shadow
                    else:
                        col = "s"
                    self.put(x, y, col)
        # eye: a dark pixel on the face side, level with the hair line
        ex = cx + fx * 1.5 + ux * 0.2
        ey = cy + fy * 1.5 + uy * 0.2
        self.put(int(math.floor(ex)), int(math.floor(ey)), "k")

    def outline(self, col="k"):
        """Dark one-pixel rim around everything drawn so far."""
        edge = []
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x] != ".":
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    if self.get(x + dx, y + dy) not in (".", col):
                        edge.append((x, y))
                        break
        for x, y in edge:
            self.px[y][x] = col

    def under(self, paint):
        """Run a drawing routine but keep only what lands on empty pixels."""
        top = Canvas(self.w, self.h)
        paint(top)
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x] == "." and top.px[y][x] != ".":
                    self.px[y][x] = top.px[y][x]

    def shoe(self, ankle, toe):
        self.capsule(ankle, toe, 1.3, "f")

    def fist(self, c, r=1.6):
        self.capsule(c, c, r, "s", "S")

    def drops(self, pts, col="x"):
        for x, y in pts:
            self.put(x, y, col)


# ---------------------------------------------------------------- poses
# Coordinates are in pixels on the 32 x 32 grid, x to the right, y down.
# A pose gives: head centre and its 'up' vector, neck (top of the torso),
# hip, the two arms (shoulder is the neck) as [elbow, hand], the two legs
# as [knee, ankle, toe].  'back' limbs are drawn first, darker.

R_ARM, R_LEG, R_TORSO, R_HEAD = 1.3, 1.7, 3.1, 3.6


def lerp2(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def figure(p):
    cv = Canvas()
    neck = p["neck"]
    hip = p["hip"]
    tx, ty = neck[0] - hip[0], neck[1] - hip[1]
    tl = math.hypot(tx, ty)
    tx, ty = tx / tl, ty / tl
    # shoulders sit a little below the top of the torso
    sh = (neck[0] - tx * 1.4, neck[1] - ty * 1.4)
    bsh = (sh[0] - 0.6, sh[1])
    fsh = (sh[0] + 0.6, sh[1])
    bhip = (hip[0] - 0.8, hip[1])
    fhip = (hip[0] + 0.8, hip[1])

    # back arm and back leg, in the shaded tones
    bk, ba, bt = p["bleg"]
    cv.chain([bhip, bk, ba], R_LEG, "B")
    cv.shoe(ba, bt)
    be, bw = p["barm"]
    cv.capsule(bsh, be, R_ARM, "S")
    cv.capsule(bsh, lerp2(bsh, be, 0.45), R_ARM + 0.3, "R")
    cv.capsule(be, bw, R_ARM - 0.1, "S")
    cv.capsule(bw, bw, 1.5, "S")

    # torso, trousers top and belt
    top = (neck[0] - tx * 0.6, neck[1] - ty * 0.6)
    cv.capsule(lerp2(hip, top, 0.25), top, R_TORSO, "r", "R")
    cv.capsule(hip, lerp2(hip, top, 0.18), R_TORSO - 0.3, "b", "B")
    bc = lerp2(hip, top, 0.27)
    nx, ny = -ty, tx
    cv.capsule((bc[0] - nx * 2.6, bc[1] - ny * 2.6), (bc[0] + nx * 2.6, bc[1] + ny * 2.6), 0.5, "k")

    # front leg
    fk, fa, ft = p["fleg"]
    cv.chain([fhip, fk, fa], R_LEG, "b", "B")
    cv.shoe(fa, ft)

    # neck and head
    hc, up = p["head"]
    cv.capsule(neck, lerp2(neck, hc, 0.5), 1.2, "S")
    cv.head(hc, up, R_HEAD)

    # front arm: short red sleeve, bare arm, fist
    fe, fw = p["farm"]
    cv.limb([(fsh, fe, R_ARM, "s", "S"),
             (fsh, lerp2(fsh, fe, 0.45), R_ARM + 0.3, "r", "R"),
             (fe, fw, R_ARM - 0.1, "s", "S"),
             (fw, fw, 1.6, "s", "S")])

    cv.outline()
    for paint in p.get("under", []):
        cv.under(paint)
    for paint in p.get("over", []):
        paint(cv)
    return cv


def blood_spray(cv):
    # drops flying up and back from the head
    cv.drops([(9, 1), (7, 3), (6, 6), (8, 0), (11, 0), (5, 2), (4, 5),
              (10, 3), (6, 9), (3, 8), (13, 0)])
    cv.drops([(8, 2), (7, 5), (5, 4)], "X")
    for (x, y) in [(9, 1), (6, 6), (4, 5)]:
        cv.put(x + 1, y, "x")


def blood_mouth(cv):
    # a trickle from the mouth down the chin, and two drops falling
    cv.drops([(15, 8), (16, 7), (17, 7), (18, 8), (19, 9), (20, 11), (21, 9), (22, 12)])
    cv.drops([(15, 7), (19, 8)], "X")


def blood_pool_under(cv):
    cv.blob(15.5, 29.2, 15.0, 2.8, "X")
    cv.blob(15.0, 29.0, 13.0, 2.0, "x")


def blood_pool_over(cv):
    cv.drops([(6, 29), (9, 30), (21, 30), (26, 29)], "X")
    cv.drops([(3, 20), (1, 22), (0, 26)], "x")


UP = (0, -1)

POSES = [
    # 0 on guard, fists raised in front of the face
    dict(head=((17.6, 5.0), (0.1, -1)), neck=(16.6, 9.6), hip=(15.0, 18.6),
         barm=[(18.4, 16.0), (22.4, 12.6)], farm=[(21.0, 15.6), (25.4, 10.6)],
         bleg=[(12.4, 24.6), (10.6, 29.6), (13.2, 30.4)],
         fleg=[(18.6, 24.2), (19.4, 29.6), (22.4, 30.4)]),
    # 1 hit on the head: head thrown back, blood spraying
    dict(head=((11.2, 5.4), (-0.75, -0.6)), neck=(14.0, 10.0), hip=(16.6, 18.6),
         barm=[(12.6, 14.0), (9.0, 11.6)], farm=[(19.0, 12.8), (23.2, 14.6)],
         bleg=[(13.8, 24.6), (12.8, 29.6), (15.4, 30.4)],
         fleg=[(19.6, 24.4), (20.6, 29.6), (23.4, 30.4)],
         over=[blood_spray]),
    # 2 straight punch, front arm fully extended
    dict(head=((19.0, 5.2), UP), neck=(17.6, 9.8), hip=(14.6, 18.6),
         barm=[(17.4, 15.4), (20.6, 11.4)], farm=[(23.0, 10.0), (29.0, 10.0)],
         bleg=[(11.0, 24.4), (7.6, 29.6), (10.2, 30.4)],
         fleg=[(19.0, 23.6), (20.4, 29.6), (23.4, 30.4)]),
    # 3 high kick, front leg raised to head height
    dict(head=((8.4, 5.0), (-0.35, -1)), neck=(10.0, 9.6), hip=(12.4, 18.2),
         barm=[(7.0, 13.6), (3.6, 16.6)], farm=[(13.2, 13.8), (16.0, 10.2)],
         bleg=[(11.8, 24.4), (11.6, 29.6), (14.2, 30.4)],
         fleg=[(19.0, 12.8), (25.4, 7.2), (28.6, 4.0)]),
    # 4 down on one knee, body flat, both arms thrust forward
    dict(head=((22.6, 14.2), (0.5, -1)), neck=(19.6, 18.2), hip=(10.4, 20.8),
         barm=[(23.4, 21.4), (28.4, 21.8)], farm=[(24.0, 20.4), (29.2, 20.0)],
         bleg=[(7.0, 28.6), (2.2, 29.6), (1.0, 30.6)],
         fleg=[(15.6, 25.0), (14.0, 29.6), (17.0, 30.4)]),
    # 5 side kick at waist height, leg horizontal
    dict(head=((7.6, 6.0), (-0.45, -1)), neck=(9.6, 10.4), hip=(12.2, 18.6),
         barm=[(11.0, 15.6), (14.2, 11.2)], farm=[(13.6, 15.0), (16.4, 10.8)],
         bleg=[(11.4, 24.4), (10.4, 29.6), (13.2, 30.4)],
         fleg=[(19.0, 18.0), (25.8, 17.6), (26.4, 14.8)]),
    # 6 leaning forward, head down, both fists forward
    dict(head=((22.8, 11.4), (1.0, -0.25)), neck=(19.0, 12.6), hip=(12.0, 19.4),
         barm=[(21.6, 17.6), (25.6, 15.4)], farm=[(23.6, 17.6), (28.0, 16.8)],
         bleg=[(9.4, 24.6), (7.2, 29.6), (9.8, 30.4)],
         fleg=[(17.0, 24.6), (18.0, 29.6), (21.0, 30.4)]),
    # 7 arms raised, victory
    dict(head=((16.4, 7.0), UP), neck=(16.0, 11.6), hip=(15.6, 20.0),
         barm=[(11.6, 8.4), (9.6, 2.6)], farm=[(20.6, 8.4), (22.6, 2.6)],
         bleg=[(13.6, 25.4), (12.6, 29.6), (15.2, 30.4)],
         fleg=[(18.0, 25.4), (19.2, 29.6), (21.8, 30.4)]),
    # 8 staggering back, blood at the mouth
    dict(head=((12.0, 6.6), (-0.55, -1)), neck=(14.2, 10.8), hip=(17.8, 19.4),
         barm=[(10.0, 13.6), (6.4, 15.6)], farm=[(18.2, 14.6), (22.0, 17.4)],
         bleg=[(13.4, 24.6), (9.0, 29.4), (10.2, 30.8)],
         fleg=[(21.0, 24.4), (22.2, 29.6), (25.0, 30.4)],
         over=[blood_mouth]),
    # 9 lying on the ground in blood
    dict(head=((5.0, 24.6), (-1, 0.0)), neck=(8.8, 25.2), hip=(18.0, 25.4),
         barm=[(11.0, 23.0), (13.6, 21.8)], farm=[(12.6, 27.0), (16.4, 27.2)],
         bleg=[(22.4, 22.4), (27.2, 25.0), (28.2, 22.6)],
         fleg=[(23.6, 25.6), (28.4, 25.8), (29.4, 23.2)],
         under=[blood_pool_under], over=[blood_pool_over]),
    # 10 striding on guard, legs apart mid-step
    dict(head=((18.0, 5.2), (0.15, -1)), neck=(16.8, 9.8), hip=(15.0, 18.6),
         barm=[(18.6, 16.0), (22.8, 12.8)], farm=[(21.4, 15.4), (25.8, 10.6)],
         bleg=[(11.2, 24.0), (6.4, 28.6), (7.4, 30.6)],
         fleg=[(20.4, 22.4), (21.8, 29.4), (24.8, 30.4)]),
    # 11 crouching low, front leg swept along the ground
    dict(head=((13.6, 12.0), (0.2, -1)), neck=(12.4, 16.4), hip=(9.6, 24.0),
         barm=[(10.6, 21.0), (14.8, 28.6)], farm=[(16.6, 21.0), (20.4, 17.0)],
         bleg=[(5.0, 22.6), (4.4, 29.6), (7.0, 30.4)],
         fleg=[(17.0, 28.4), (25.4, 29.2), (28.6, 27.0)]),
]


# ------------------------------------------------------------ XPM output
def write_xpm(path, name, rows, palette):
    used = sorted({c for row in rows for c in row}, key=lambda c: list(palette).index(c))
    write_xpm_file(path, name, [(c, palette[c]) for c in used], ["".join(row) for row in rows])


# ------------------------------------------------------------ PNG output
def write_png(path, w, h, pixels):
    """pixels: list of rows of (r, g, b).  8-bit truecolour, no alpha."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b in row:
            raw += bytes((r, g, b))

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# ------------------------------------------------------------ the arena
def value_noise(w, h, cell, rng):
    gw, gh = w // cell + 2, h // cell + 2
    grid = [[rng.random() for _ in range(gw)] for _ in range(gh)]

    def smooth(t):
        return t * t * (3 - 2 * t)

    out = []
    for y in range(h):
        gy, fy = divmod(y / cell, 1)
        gy = int(gy)
        sy = smooth(fy)
        row = []
        for x in range(w):
            gx, fx = divmod(x / cell, 1)
            gx = int(gx)
            sx = smooth(fx)
            a = grid[gy][gx] + (grid[gy][gx + 1] - grid[gy][gx]) * sx
            b = grid[gy + 1][gx] + (grid[gy + 1][gx + 1] - grid[gy + 1][gx]) * sx
            row.append(a + (b - a) * sy)
        out.append(row)
    return out


def lerp(c1, c2, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


def make_arena(out):
    W, H, HORIZON = 300, 100, 70
    rng = random.Random(1995)
    n1 = value_noise(W, H, 24, rng)
    n2 = value_noise(W, H, 9, rng)
    n3 = value_noise(W, H, 4, rng)
    top, low = (40, 84, 196), (150, 192, 240)
    img = []
    for y in range(H):
        row = []
        for x in range(W):
            if y < HORIZON:
                t = y / (HORIZON - 1)
                c = lerp(top, low, t ** 1.3)
                # clouds: stretched noise, denser in the upper middle band
                v = 0.62 * n1[y][x] + 0.28 * n2[y][x] + 0.10 * n3[y][x]
                band = 1.0 - abs((y - 24) / 30.0)
                v = v * (0.55 + 0.55 * band)
                if v > 0.50:
                    k = min(1.0, (v - 0.50) / 0.16)
                    # light tops, greyer undersides
                    under = max(0.0, n1[min(H - 1, y + 3)][x] - n1[y][x]) * 6
                    cloud = lerp((252, 252, 255), (188, 198, 220), under)
                    c = lerp(c, cloud, k)
                # a faint line of distant hills just above the horizon
                hill = HORIZON - 3 - int(4 * n1[HORIZON][x] + 3 * n2[HORIZON][x])
                if y >= hill:
                    c = lerp((112, 160, 156), (80, 136, 108), (y - hill) / 7.0)
            else:
                t = (y - HORIZON) / (H - HORIZON - 1)
                base = lerp((92, 176, 64), (40, 120, 32), t)
                v = n3[y][x] * 0.6 + n2[y][x] * 0.4
                c = lerp(base, (24, 84, 20), (v - 0.45) * 1.2) if v > 0.45 else \
                    lerp(base, (136, 204, 88), (0.45 - v) * 1.0)
                # grass blades: short dark vertical strokes
                if rng.random() < 0.10 + 0.10 * t:
                    c = lerp(c, (20, 70, 18), 0.55)
                elif rng.random() < 0.05:
                    c = lerp(c, (170, 224, 110), 0.5)
                if y == HORIZON:
                    c = lerp(c, (150, 210, 100), 0.5)
            row.append(c)
        img.append(row)
    # blades poking up along the horizon line
    for x in range(W):
        if rng.random() < 0.35:
            img[HORIZON - 1][x] = lerp(img[HORIZON][x], (60, 130, 50), 0.4)
    write_png(os.path.join(out, "arena.png"), W, H, img)


# ------------------------------------------------------------ main
def main():
    out = output_dir(OUT)
    names = ["arena.png"]
    make_arena(out)
    green = dict(BASE_PALETTE)
    green.update(SHIRT_GREEN)
    for i, pose in enumerate(POSES):
        rows = figure(pose).px
        n1 = "p1_%02d" % i
        write_xpm(os.path.join(out, n1 + ".xpm"), n1, rows, BASE_PALETTE)
        n2 = "p2_%02d" % i
        write_xpm(os.path.join(out, n2 + ".xpm"), n2, [row[::-1] for row in rows], green)
        names += [n1 + ".xpm"]
    names += ["p2_%02d.xpm" % i for i in range(len(POSES))]
    write_qrc(os.path.join(out, "fight.qrc"), "fight", names)
    print("wrote %d files to %s" % (len(names) + 1, os.path.normpath(out)))


if __name__ == "__main__":
    main()
