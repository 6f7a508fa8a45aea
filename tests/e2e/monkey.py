# SPDX-License-Identifier: GPL-3.0-or-later
"""An input monkey: random keys, clicks, drags and pointer motion, sent with xdotool to a
program on the X screen of DISPLAY for a while. A program that ends by itself (Escape, a
click on the level choice's centre band, Quitter) is started again; one that crashes, or
whose error output shows a sanitizer's report, fails the run. The draws come from one seed,
printed first, so that a failing run can be replayed (MONKEY_SEED=...).

Usage: monkey.py SECONDS LOGDIR PROGRAM...
"""
import os
import random
import signal
import subprocess
import sys
import time

# What a sanitizer, or the C++ runtime, prints when something went wrong.
REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
           "terminate called", "Segmentation fault", "Aborted")

# Keys every screen of the five programs answers to, with the letters and digits of a name
# typed in the sign-in box; Escape, which ends most screens, comes rarely.
KEYS = ("Return", "space", "Left", "Right", "Up", "Down", "F1", "F2", "F5", "F11", "Tab", "BackSpace",
        "o", "n", "p", "u", "b", "q", "d", "a", "e", "z", "shift+Left", "shift+Right", "ctrl+z", "ctrl+y",
        "Control_L", "KP_1", "KP_2", "KP_3", "KP_4", "KP_5", "KP_6", "KP_7", "KP_8", "KP_9", "KP_0",
        "1", "2", "3", "Home", "End", "Delete", "alt+o", "alt+n")
RARE_KEYS = ("Escape", "alt+F4")


class Monkey:
    def __init__(self, rng, width, height):
        self.rng = rng
        self.width = width
        self.height = height

    def point(self):
        return self.rng.randrange(self.width), self.rng.randrange(self.height)

    def action(self):
        """One random action, as xdotool's words."""
        r = self.rng.random()
        if r < 0.30:
            x, y = self.point()
            return ["mousemove", str(x), str(y)]
        if r < 0.45:
            return ["mousemove_relative", "--", str(self.rng.randint(-60, 60)), str(self.rng.randint(-20, 20))]
        if r < 0.60:
            return ["click", self.rng.choice(("1", "1", "1", "3", "2"))]
        if r < 0.68:
            x, y = self.point()
            button = self.rng.choice(("1", "1", "3"))
            return ["mousedown", button, "mousemove", str(x), str(y), "mousemove_relative", "--", "3", "0",
                    "mouseup", button]
        if r < 0.9985:
            return ["key", self.rng.choice(KEYS)]
        return ["key", self.rng.choice(RARE_KEYS)]

    def batch(self, n):
        words = []
        for _ in range(n):
            words += self.action() + ["sleep", "0.02"]
        return words


def window_names():
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ".", "getwindowname", "%@"],
                         capture_output=True, text=True, check=False).stdout
    return {line for line in out.splitlines() if line}


def report_in(path):
    with open(path, errors="replace") as f:
        text = f.read()
    for mark in REPORTS:
        at = text.find(mark)
        if at >= 0:
            return text[max(0, at - 200):at + 3000]
    return None


class Run:
    """One program under the monkey, started again each time it ends by itself."""

    def __init__(self, program, logdir):
        self.program = program
        self.name = os.path.basename(program)
        self.logdir = logdir
        self.starts = 0
        self.process = None
        self.log = None

    def start(self):
        self.starts += 1
        self.log = os.path.join(self.logdir, "%s.%d.log" % (self.name, self.starts))
        with open(self.log, "w") as out:
            # a session of its own: the game the editor starts for a trial is ended with it
            self.process = subprocess.Popen([self.program], stdout=out, stderr=subprocess.STDOUT,
                                            start_new_session=True)

    def failure(self):
        """What went wrong once the program has ended, or None when it ended normally."""
        code = self.process.returncode
        found = report_in(self.log)
        if found:
            return "a sanitizer's report (exit %s):\n%s" % (code, found)
        if code < 0:
            return "ended by signal %d" % -code
        return None

    def stop(self):
        """Ends the program if it still runs, and whatever else of its session is left."""
        if not self.process:
            return
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()


def play(program, seconds, logdir, rng, width, height):
    monkey = Monkey(rng, width, height)
    run = Run(program, logdir)
    seen = set()
    actions = 0
    run.start()
    time.sleep(2)
    end = time.monotonic() + seconds
    try:
        while time.monotonic() < end:
            if run.process.poll() is not None:
                why = run.failure()
                if why:
                    return "%s, start %d, after %d actions: %s (log %s)" % (run.name, run.starts, actions, why,
                                                                           run.log)
                run.stop()  # what it started and left, a trial of the editor's
                run.start()
                time.sleep(1)
                continue
            subprocess.run(["xdotool"] + monkey.batch(10), capture_output=True, check=False)
            actions += 10
            seen |= window_names()
        run.stop()
        for k in range(1, run.starts + 1):  # what a killed trial or a last start printed
            found = report_in(os.path.join(logdir, "%s.%d.log" % (run.name, k)))
            if found:
                return "%s, start %d: a sanitizer's report:\n%s" % (run.name, k, found)
    finally:
        run.stop()
    print("%s: %d actions in %d s, %d start(s); windows seen: %s" %
          (run.name, actions, seconds, run.starts, ", ".join(sorted(seen))), flush=True)
    return None


def main():
    seconds = int(sys.argv[1])
    logdir = sys.argv[2]
    programs = sys.argv[3:]
    seed = int(os.environ.get("MONKEY_SEED") or random.SystemRandom().randrange(1 << 31))
    print("monkey seed: %d (MONKEY_SEED=%d replays its draws)" % (seed, seed), flush=True)
    rng = random.Random(seed)
    width, height = (int(v) for v in os.environ.get("MONKEY_SCREEN", "1280x800").split("x"))
    for program in programs:
        failed = play(program, seconds, logdir, rng, width, height)
        if failed:
            print("FAIL: " + failed, flush=True)
            print("monkey seed: %d" % seed, flush=True)
            return 1
    print("monkey: ok", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
