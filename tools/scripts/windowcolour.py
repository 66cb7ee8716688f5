#!/usr/bin/env python3
# Prints the share (0 to 1) of a window's pixels in a rectangle that have
# one colour: usage windowcolour.py WINDOW X Y W H RRGGBB, WINDOW an id or
# "root" (the whole screen). The Xvfb checks
# of tools/scripts/test.sh read what the game shows with it (a 24-bit
# screen, as Xvfb is started there).
import ctypes
import ctypes.util
import sys

xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XGetImage.restype = ctypes.c_void_p
xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                           ctypes.c_ulong, ctypes.c_int]
xlib.XDestroyImage.argtypes = [ctypes.c_void_p]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]


class XIMAGE(ctypes.Structure):
    # The leading fields of XImage, as Xlib.h lays them out.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def main():
    if len(sys.argv) != 7:
        print("usage: windowcolour.py WINDOW X Y W H RRGGBB", file=sys.stderr)
        return 2
    x, y, w, h = (int(v) for v in sys.argv[2:6])
    want = int(sys.argv[6], 16)
    display = xlib.XOpenDisplay(None)
    if not display:
        print("no display", file=sys.stderr)
        return 1
    window = xlib.XDefaultRootWindow(display) if sys.argv[1] == "root" else int(sys.argv[1], 0)
    ZPIXMAP, ALLPLANES = 2, 0xFFFFFFFF
    image = xlib.XGetImage(display, window, x, y, w, h, ALLPLANES, ZPIXMAP)
    if not image:
        print("no image", file=sys.stderr)
        return 1
    im = ctypes.cast(image, ctypes.POINTER(XIMAGE)).contents
    if im.bits_per_pixel != 32:
        print("not a 32-bit image", file=sys.stderr)
        return 1
    same = 0
    for row in range(h):
        at = row * im.bytes_per_line
        for col in range(w):
            p = at + 4 * col
            pixel = im.data[p] | im.data[p + 1] << 8 | im.data[p + 2] << 16
            same += (pixel & 0xFFFFFF) == want
    xlib.XDestroyImage(image)
    xlib.XCloseDisplay(display)
    print("%.3f" % (same / float(w * h)))
    return 0


sys.exit(main())
