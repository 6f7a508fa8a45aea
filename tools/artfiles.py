# SPDX-License-Identifier: GPL-3.0-or-later
"""Writing the pictures the art generators draw: XPM text images and the Qt resource
file that lists them. Shared by make_breaker_art.py and make_fight_art.py.

Files are written with LF line ends whatever the system, so that a regenerated file is
byte for byte the one checked in.
"""

import os
import sys


def output_dir(default):
    """The folder to write into: the command line's one argument, else `default`."""
    out = sys.argv[1] if len(sys.argv) > 1 else default
    os.makedirs(out, exist_ok=True)
    return out


def write_text(path, lines):
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def write_xpm(path, name, colours, rows):
    """colours: (key, (r, g, b) or None for transparent) in the order the header lists
    them; rows: one string of keys per pixel row."""
    lines = ["/* XPM */", "static const char *%s[] = {" % name,
             '"%d %d %d 1",' % (len(rows[0]), len(rows), len(colours))]
    for key, rgb in colours:
        val = "None" if rgb is None else "#%02X%02X%02X" % rgb
        lines.append('"%s c %s",' % (key, val))
    for i, row in enumerate(rows):
        lines.append('"%s"%s' % (row, "," if i < len(rows) - 1 else ""))
    lines.append("};")
    write_text(path, lines)


def write_qrc(path, prefix, names):
    """A Qt resource file listing `names` under `prefix`, each by its own name."""
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '<qresource prefix="/%s">' % prefix]
    lines += ['    <file alias="%s">%s</file>' % (n, n) for n in names]
    lines += ['</qresource>', '</RCC>']
    write_text(path, lines)
