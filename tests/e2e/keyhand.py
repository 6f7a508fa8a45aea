#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A hand on the keyboard only: plays the brick-breaker's play screen by looking at the screen.

Each look is a screenshot of the playfield: where the ball is (its white highlight), where the
racket is (the first coloured pixel of its row). From two looks it guesses where a falling ball
will reach the racket's row and holds Left or Right with xdotool keydown/keyup long enough to
bring the racket there, at the keyboard's speed of 600 playfield pixels a second. Space
launches a resting ball. It stops when a window of the form STOP appears (its role names the
form: the window manager sees the program's name for them all) or after SECONDS, and leaves the
keys up.

Usage: keyhand.py OX OY SCALE SECONDS STOP SHOTDIR
"""
import subprocess
import sys
import time

RACKET_TOP = 374           # playfield pixels
RACKET_WIDTH = 72
LEFT_WALL, RIGHT_WALL = 6, 634
KEY_SPEED = 600.0          # playfield pixels a second under a held arrow


def look(ox, oy, s):
    """The playfield as rows of (r, g, b) bytes, one playfield pixel per screen block."""
    out = subprocess.run(["import", "-window", "root", "-crop", f"{640 * s}x{400 * s}+{ox}+{oy}",
                          "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
    # P6 header: magic, width, height, maxval
    fields, pos = [], 0
    while len(fields) < 4:
        while out[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not out[end:end + 1].isspace():
            end += 1
        fields.append(out[pos:end])
        pos = end
    return out[pos + 1:], int(fields[1])


def pixel(data, width, s, x, y):
    i = 3 * ((y * s + s // 2) * width + x * s + s // 2)
    return data[i:i + 3]


def ball(data, width, s):
    """The ball's left and top (playfield pixels), or None: its highlight is the only white there."""
    row_bytes = 3 * width
    start = 0
    while True:
        i = data.find(b"\xff\xff\xff", start)
        if i < 0 or i // row_bytes >= RACKET_TOP * s:
            return None
        if i % 3 == 0:
            return (i % row_bytes) // 3 // s - 2, i // row_bytes // s - 2
        start = i + 1


def racket(data, width, s):
    y = RACKET_TOP + 6
    for x in range(LEFT_WALL + 1, RIGHT_WALL - 1):
        if pixel(data, width, s, x, y) != b"\x00\x00\x00":
            return x
    return None


def landing(x1, y1, t1, x2, y2, t2):
    """Where a falling ball reaches the racket's row, bouncing off the side walls."""
    vx, vy = (x2 - x1) / (t2 - t1), (y2 - y1) / (t2 - t1)
    if vy <= 0:
        return None
    x = x2 + vx * (RACKET_TOP - 8 - y2) / vy
    lo, hi = LEFT_WALL, RIGHT_WALL - 8
    while x < lo or x > hi:
        x = 2 * lo - x if x < lo else 2 * hi - x
    return x


def bricks(data, width, s):
    """The middles of the bricks left in the row the ball keeps to (row 12 of the grid)."""
    y = 12 * 17 + 8
    xs = [x for x in range(LEFT_WALL + 1, RIGHT_WALL - 1) if pixel(data, width, s, x, y)[0] > 200
          and pixel(data, width, s, x, y)[1] < 60]
    return [x for x in xs if x - 1 not in xs]  # the left end of each run of red


def aim_at(bricks_left, x):
    """Where the ball should meet the racket, from its middle, to send it towards the nearest
    brick: off the middle to the right sends it right, to the left sends it left."""
    if not bricks_left:
        return 0
    nearest = min(bricks_left, key=lambda b: abs(b + 16 - x)) + 16
    return max(-30.0, min(30.0, (nearest - x) / 6))


def hold(key, seconds):
    subprocess.run(["xdotool", "keydown", key])
    time.sleep(seconds)
    subprocess.run(["xdotool", "keyup", key])


def window_shown(form):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Quarzelle$"],
                           capture_output=True, text=True).stdout.split()
    for window in found:
        role = subprocess.run(["xprop", "-id", window, "WM_WINDOW_ROLE"], capture_output=True, text=True).stdout
        if role.strip().endswith(f'"{form}"'):
            return True
    return False


def main():
    ox, oy, s, seconds, stop, shots = (int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]),
                                       float(sys.argv[4]), sys.argv[5], sys.argv[6])
    end = time.time() + seconds
    last = None
    moves = launches = 0
    while time.time() < end:
        if window_shown(stop):
            print(f"hand: {stop} reached; {moves} moves, {launches} launches")
            return 0
        data, width = look(ox, oy, s)
        now = time.time()
        b, r = ball(data, width, s), racket(data, width, s)
        if b is None or r is None:
            last = None
            continue
        if b[1] >= RACKET_TOP - 9 and last is not None and abs(last[1] - b[1]) < 1:
            subprocess.run(["xdotool", "key", "space"])  # resting on the racket
            launches += 1
            last = None
            continue
        if last is not None:
            x = landing(last[0], last[1], last[2], b[0], b[1], now)
            if x is not None:
                target = x + 4 - RACKET_WIDTH / 2 - aim_at(bricks(data, width, s), x)
                distance = target - r
                if abs(distance) > 3:
                    hold("Right" if distance > 0 else "Left", abs(distance) / KEY_SPEED)
                    moves += 1
                    if moves % 25 == 0:
                        subprocess.run(["import", "-window", "root", f"{shots}/hand{moves}.png"])
                last = None
                continue
        last = (b[0], b[1], now)
    print(f"hand: time is up; {moves} moves, {launches} launches")
    return 0


if __name__ == "__main__":
    sys.exit(main())
