#!/usr/bin/env python3
# Asks every top-level window on the display to close, as a window
# manager's close button does (the WM_DELETE_WINDOW message): the windowed
# main command's check under Xvfb, where no window manager runs. Prints how
# many windows it asked.
import ctypes
import ctypes.util
import sys

xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XInternAtom.restype = ctypes.c_ulong
xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
xlib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                            ctypes.POINTER(ctypes.c_uint)]
xlib.XFree.argtypes = [ctypes.c_void_p]
xlib.XFlush.argtypes = [ctypes.c_void_p]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]


class CLIENTMESSAGE(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class EVENT(ctypes.Union):
    _fields_ = [("client", CLIENTMESSAGE), ("pad", ctypes.c_long * 24)]


xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(EVENT)]

display = xlib.XOpenDisplay(None)
if not display:
    sys.exit("closewindows: no display")
root, parent = ctypes.c_ulong(), ctypes.c_ulong()
children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
xlib.XQueryTree(display, xlib.XDefaultRootWindow(display), ctypes.byref(root), ctypes.byref(parent),
                ctypes.byref(children), ctypes.byref(count))
protocols = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
delete = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
for i in range(count.value):
    event = EVENT()
    event.client.type = 33  # ClientMessage
    event.client.window = children[i]
    event.client.message_type = protocols
    event.client.format = 32
    event.client.data[0] = delete
    xlib.XSendEvent(display, children[i], 0, 0, ctypes.byref(event))
if children:
    xlib.XFree(children)
xlib.XFlush(display)
xlib.XCloseDisplay(display)
print(count.value)
