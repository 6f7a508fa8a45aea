#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The checked-in pictures and icons are what their generators write, byte for byte, and
the generators write nothing that is not checked in. Run with the repository's root as the
one argument."""

import filecmp
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
GENERATORS = {"breaker": "make_breaker_art.py", "fight": "make_fight_art.py", "icons": "make_icons.py"}


def files(folder, deep):
    """The files in `folder` (with `deep`, in its subfolders too), by their path inside it."""
    if not deep:
        return sorted(n for n in os.listdir(folder) if os.path.isfile(os.path.join(folder, n)))
    return sorted(os.path.relpath(os.path.join(d, n), folder) for d, _, names in os.walk(folder) for n in names)


class GeneratedArtTest(unittest.TestCase):
    def check(self, folder, deep=False):
        shipped = os.path.join(ROOT, "assets", folder)
        with tempfile.TemporaryDirectory() as tmp:
            subprocess.run([sys.executable, os.path.join(ROOT, "tools", GENERATORS[folder]), tmp],
                           check=True, stdout=subprocess.DEVNULL,
                           env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1"))
            written = files(tmp, deep)
            self.assertEqual(written, files(shipped, deep))
            for name in written:
                with self.subTest(file=name):
                    self.assertTrue(filecmp.cmp(os.path.join(tmp, name), os.path.join(shipped, name), shallow=False),
                                    "assets/%s/%s is not what tools/%s writes" % (folder, name, GENERATORS[folder]))

    def test_breaker_art(self):
        self.check("breaker")

    def test_fight_art(self):
        self.check("fight")

    def test_icons(self):
        # the icons stand in a folder for each program
        self.check("icons", deep=True)


if __name__ == "__main__":
    unittest.main()
