# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts a command and prints the milliseconds until the X screen first shows a lit pixel.

Usage: python3 firstlight.py CMD [ARGS...]   (DISPLAY set; the command is killed afterwards)

It reads 27 one-pixel rows of the root window every 2 ms instead of the whole screen, so that
the watching itself does not slow the X server down. Prints NA after 10 s without a lit pixel."""
import ctypes, os, signal, subprocess, sys, time

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no X display")
root = x11.XDefaultRootWindow(display)
width, height = x11.XDisplayWidth(display, 0), x11.XDisplayHeight(display, 0)


def row_lit(y):
    image = x11.XGetImage(display, root, 0, y, width, 1, 0x00FFFFFF, 2)  # ZPixmap
    data = ctypes.c_void_p.from_address(image + 16).value
    bytes_per_line = ctypes.c_int.from_address(image + 44).value
    pixels = ctypes.string_at(data, bytes_per_line)
    x11.XFree(ctypes.c_void_p(data))
    x11.XFree(ctypes.c_void_p(image))
    return len(pixels.strip(b"\0")) > 0


rows = range(0, height, max(1, height // 27))
start = time.monotonic()
process = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           start_new_session=True)
lit_ms = None
while time.monotonic() - start < 10:
    if any(row_lit(y) for y in rows):
        lit_ms = (time.monotonic() - start) * 1000
        break
    time.sleep(0.002)
os.killpg(process.pid, signal.SIGKILL)
process.wait()
print(f"{lit_ms:.0f}" if lit_ms is not None else "NA")
