# SPDX-License-Identifier: GPL-3.0-or-later
"""Two things the end-to-end scripts ask of the X server that xdotool does not do.

    xwindows.py background RRGGBB   gives the screen's background that colour
    xwindows.py close WINDOW_ID     asks the window to close, as a window manager's close
                                    button does
    xwindows.py flash X,Y,W,H       shows a white window there for a moment over the others,
                                    as a box or a menu of another program would
    xwindows.py maximise WINDOW_ID  asks the window manager to maximise the window, as a
                                    pager or a key of the desktop's would
    xwindows.py fullscreen WINDOW_ID  the same for full screen
"""
import ctypes
import sys
import time

x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XSetWindowBackground.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong]
x.XClearWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XWhitePixel.restype = ctypes.c_ulong
x.XWhitePixel.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XCreateSimpleWindow.restype = ctypes.c_ulong
x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
x.XMapRaised.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent)]


def background(d, colour):
    root = x.XDefaultRootWindow(d)
    x.XSetWindowBackground(d, root, int(colour, 16))
    x.XClearWindow(d, root)


def close(d, window):
    win = int(window)
    ev = XEvent()
    ev.xclient.type = 33  # ClientMessage
    ev.xclient.window = win
    ev.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
    ev.xclient.format = 32
    ev.xclient.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
    x.XSendEvent(d, win, 0, 0, ctypes.byref(ev))


def ask_state(d, window, *states):
    """A _NET_WM_STATE request to the window manager: add the states to the window."""
    ev = XEvent()
    ev.xclient.type = 33  # ClientMessage
    ev.xclient.window = int(window)
    ev.xclient.message_type = x.XInternAtom(d, b"_NET_WM_STATE", 0)
    ev.xclient.format = 32
    ev.xclient.data[0] = 1  # add
    for i, state in enumerate(states):
        ev.xclient.data[1 + i] = x.XInternAtom(d, state, 0)
    ev.xclient.data[3] = 2  # from a pager: obeyed as the user's own
    substructure = (1 << 19) | (1 << 20)  # redirect and notify, as the window manager listens
    x.XSendEvent(d, x.XDefaultRootWindow(d), 0, substructure, ctypes.byref(ev))


def maximise(d, window):
    ask_state(d, window, b"_NET_WM_STATE_MAXIMIZED_VERT", b"_NET_WM_STATE_MAXIMIZED_HORZ")


def fullscreen(d, window):
    ask_state(d, window, b"_NET_WM_STATE_FULLSCREEN")


def flash(d, place):
    left, top, width, height = (int(v) for v in place.split(","))
    white = x.XWhitePixel(d, 0)
    win = x.XCreateSimpleWindow(d, x.XDefaultRootWindow(d), left, top, width, height, 0, white, white)
    x.XMapRaised(d, win)
    x.XSync(d, 0)
    time.sleep(0.5)
    x.XDestroyWindow(d, win)
    x.XSync(d, 0)


def main():
    commands = {"background": background, "close": close, "flash": flash, "maximise": maximise,
                "fullscreen": fullscreen}
    if len(sys.argv) != 3 or sys.argv[1] not in commands:
        sys.exit(__doc__)
    d = x.XOpenDisplay(None)
    if not d:
        sys.exit("cannot open the display")
    commands[sys.argv[1]](d, sys.argv[2])
    x.XFlush(d)


main()
