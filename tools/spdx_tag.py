#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the licence's SPDX tag in the first line of each source file of the repository (the
second line where the first must stay first: a #! line, or a manual page's preprocessor line).
With --check, changes nothing and lists the files without it (exit 1 when there are any).

Run from anywhere:  python3 tools/spdx_tag.py [--check]
"""
import os, subprocess, sys
TAG = "SPDX-License-Identifier: GPL-3.0-or-later"
check = "--check" in sys.argv[1:]
root = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir)
files = subprocess.run(["git", "-C", root, "ls-files"], capture_output=True, text=True).stdout.split()
def comment(path):
    """The tag as a comment in the file's own language; None for files that are not sources."""
    base = os.path.basename(path)
    if path.endswith((".cpp", ".h")): return "// " + TAG
    if path.endswith((".py", ".sh", ".cmake", ".desktop.in")) or base == "CMakeLists.txt" or path == ".ci/run":
        return "# " + TAG
    if path.endswith(".6"): return '.\\" ' + TAG
    return None
changed = 0
missing = []
for f in files:
    c = comment(f)
    if not c: continue
    p = os.path.join(root, f)
    with open(p, encoding="utf-8") as fh: text = fh.read()
    if TAG in "\n".join(text.split("\n", 2)[:2]): continue
    if check:
        missing.append(f)
        continue
    if text.startswith("#!") or text.startswith("'\\\" "):  # a #! line or man's preprocessor line stays first
        first, rest = text.split("\n", 1)
        text = first + "\n" + c + "\n" + rest
    else:
        text = c + "\n" + text
    with open(p, "w", encoding="utf-8") as fh: fh.write(text)
    changed += 1
if check:
    for f in missing: print("no licence tag:", f)
    sys.exit(1 if missing else 0)
print("tagged", changed, "files")
