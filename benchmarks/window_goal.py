#!/usr/bin/env python3
"""A run in the real window as a user makes it, measured from outside.

Starts the program on the display in $DISPLAY (Xvfb), pinned with taskset,
standard error on a terminal of its own (so its progress lines come with
the time they came), clicks a run's button through the XTest extension and
meanwhile, every --uncover-every seconds, covers a part of the window with
a red window of its own and takes it away again: the time until the part
shows the window's own pixels again is the repaint's wait. A click on
Clear and one on Align Check come during the run (they must be dropped). At
--escape-after seconds it presses Escape and waits until the Stop button is
drawn disabled: Escape to the end of the run as the screen shows it. With
--escape-after 0 the run goes to its end, and each progress line's time
left is compared with the time that was really left. --picture FILE saves
the window after the run (PNG).

    window_goal.py PROGRAM CPUS RUN [--escape-after S] [--uncover-every S] [--picture F]

RUN: one of the names in BUTTONS. Prints one line per measure.
"""

import argparse
import ctypes
import ctypes.util
import os
import pty
import re
import select
import struct
import subprocess
import sys
import tempfile
import time
import zlib

# Designed places (client coordinates) of the controls clicked or watched.
BUTTONS = {
    "validate": (69, 116),
    "benchmark": (69, 204),
    "validateall": (488, 652),
    "benchmarkall": (640, 652),
    "spread": (765, 236),
    "bench": (765, 268),
    # The toolbar's picture buttons, slot 2, 5 and 6.
    "deep": (16 + 32 * 2 + 11, 19),
    "rank": (16 + 32 * 5 + 11, 19),
    "profile": (16 + 32 * 6 + 11, 19),
}
CLEAR = (349, 644)
ALIGN_CHECK = (69, 276)
STOP_BUTTON = (16 + 32 * 8, 8, 23, 22)
# A part that does not change during a run: the face of the Close button.
STABLE = (752, 652)
CAPTION = b"StrComp Benchmark"

X = ctypes.CDLL(ctypes.util.find_library("X11"))
XTST = ctypes.CDLL(ctypes.util.find_library("Xtst"))
X.XOpenDisplay.restype = ctypes.c_void_p
X.XOpenDisplay.argtypes = [ctypes.c_char_p]
X.XDefaultRootWindow.restype = ctypes.c_ulong
X.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
X.XGetImage.restype = ctypes.c_void_p
X.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                        ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
X.XCreateSimpleWindow.restype = ctypes.c_ulong
X.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
X.XMapRaised.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
X.XUnmapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
X.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
X.XFree.argtypes = [ctypes.c_void_p]
X.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
X.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
X.XKeysymToKeycode.restype = ctypes.c_ubyte
X.XChangeWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_void_p]
XTST.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
XTST.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
XTST.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

ZPIXMAP = 2
ALL_PLANES = 0xFFFFFFFF
RED = 0xFF0000


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class SetAttributes(ctypes.Structure):
    _fields_ = [("background_pixmap", ctypes.c_ulong), ("background_pixel", ctypes.c_ulong),
                ("border_pixmap", ctypes.c_ulong), ("border_pixel", ctypes.c_ulong),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("cursor", ctypes.c_ulong)]


class Screen:
    def __init__(self):
        self.display = X.XOpenDisplay(None)
        if not self.display:
            sys.exit("window_goal.py: cannot open the display " + os.environ.get("DISPLAY", "(none)"))
        self.root = X.XDefaultRootWindow(self.display)

    def pixels(self, x, y, w, h):
        image = X.XGetImage(self.display, self.root, x, y, w, h, ALL_PLANES, ZPIXMAP)
        if not image:
            return b""
        info = XImage.from_address(image)
        data = ctypes.string_at(info.data, info.bytes_per_line * h)
        rows = [data[r * info.bytes_per_line:r * info.bytes_per_line + 4 * w] for r in range(h)]
        X.XFree(info.data)
        X.XFree(image)
        return b"".join(rows)

    def pixel(self, x, y):
        data = self.pixels(x, y, 1, 1)
        return struct.unpack("<I", data[:4])[0] & 0xFFFFFF

    def click(self, x, y):
        XTST.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        XTST.XTestFakeButtonEvent(self.display, 1, 1, 0)
        XTST.XTestFakeButtonEvent(self.display, 1, 0, 0)
        X.XSync(self.display, 0)

    def key(self, keysym):
        code = X.XKeysymToKeycode(self.display, keysym)
        XTST.XTestFakeKeyEvent(self.display, code, 1, 0)
        XTST.XTestFakeKeyEvent(self.display, code, 0, 0)
        X.XSync(self.display, 0)

    def cover(self, x, y, size):
        window = X.XCreateSimpleWindow(self.display, self.root, x, y, size, size, 0, 0, RED)
        attributes = SetAttributes()
        attributes.override_redirect = 1
        X.XChangeWindowAttributes(self.display, window, 1 << 9, ctypes.byref(attributes))
        return window

    def save_png(self, path, x, y, w, h):
        data = self.pixels(x, y, w, h)
        raw = b"".join(b"\0" + bytes(v for i in range(w) for v in
                                     (data[(r * w + i) * 4 + 2], data[(r * w + i) * 4 + 1], data[(r * w + i) * 4]))
                       for r in range(h))

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                      chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def find_window():
    for _ in range(200):
        tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True).stdout
        for line in tree.splitlines():
            if CAPTION in line:
                ident = line.split()[0].decode()
                info = subprocess.run(["xwininfo", "-id", ident], capture_output=True, text=True).stdout
                left = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1))
                top = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1))
                width = int(re.search(r"Width:\s+(\d+)", info).group(1))
                if width > 400:
                    return left, top
        time.sleep(0.1)
    sys.exit("window_goal.py: the window did not show")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("cpus")
    parser.add_argument("run", choices=sorted(BUTTONS))
    parser.add_argument("--escape-after", type=float, default=0)
    parser.add_argument("--uncover-every", type=float, default=0.7)
    parser.add_argument("--picture")
    parser.add_argument("--timeout", type=float, default=1800)
    args = parser.parse_args()

    screen = Screen()
    folder = tempfile.mkdtemp(prefix="window_goal.")
    master, slave = pty.openpty()
    environment = dict(os.environ, HOME=folder, XDG_DATA_HOME=folder)
    program = subprocess.Popen(["taskset", "-c", args.cpus, os.path.abspath(args.program)], cwd=folder,
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=slave,
                               env=environment)
    os.close(slave)
    left, top = find_window()
    time.sleep(1.5)
    at = lambda place: (left + place[0], top + place[1])
    stop = (left + STOP_BUTTON[0], top + STOP_BUTTON[1], STOP_BUTTON[2], STOP_BUTTON[3])
    idle_stop = screen.pixels(*stop)
    stable = at(STABLE)
    stable_pixel = screen.pixel(*stable)

    lines = []  # (time, text)
    pending = b""

    def read_lines():
        nonlocal pending
        while select.select([master], [], [], 0)[0]:
            try:
                chunk = os.read(master, 65536)
            except OSError:
                return
            if not chunk:
                return
            pending += chunk
            while b"\n" in pending:
                line, pending = pending.split(b"\n", 1)
                lines.append((time.monotonic(), line.decode("latin-1").strip()))

    started = time.monotonic()
    screen.click(*at(BUTTONS[args.run]))
    # The run is under way once the Stop button is drawn enabled.
    while screen.pixels(*stop) == idle_stop and time.monotonic() - started < 10:
        time.sleep(0.002)
    started = time.monotonic()
    waits = []
    slow = []  # (seconds into the run, wait) of waits over 100 ms
    clicked = False
    escaped = None
    ended = None
    next_cover = started + args.uncover_every
    while time.monotonic() - started < args.timeout:
        read_lines()
        now = time.monotonic()
        if screen.pixels(*stop) == idle_stop:
            ended = now
            break
        if not clicked and now - started > 1.0:
            screen.click(*at(CLEAR))
            screen.click(*at(ALIGN_CHECK))
            clicked = True
        if args.escape_after > 0 and escaped is None and now - started >= args.escape_after:
            screen.key(0xFF1B)
            escaped = time.monotonic()
        if args.uncover_every > 0 and now >= next_cover and escaped is None:
            cover = screen.cover(stable[0] - 60, stable[1] - 60, 120)
            X.XMapRaised(screen.display, cover)
            X.XSync(screen.display, 0)
            time.sleep(0.15)
            X.XUnmapWindow(screen.display, cover)
            X.XSync(screen.display, 0)
            uncovered = time.monotonic()
            while screen.pixel(*stable) != stable_pixel and time.monotonic() - uncovered < 10:
                time.sleep(0.0005)
            waits.append(time.monotonic() - uncovered)
            if waits[-1] > 0.1:
                slow.append((uncovered - started, waits[-1]))
            X.XDestroyWindow(screen.display, cover)
            next_cover = time.monotonic() + args.uncover_every
        time.sleep(0.002)
    read_lines()
    print(f"run {args.run} on CPUs {args.cpus}: {len(lines)} progress lines")
    if ended is None:
        print("the run did not end within the time out")
    elif escaped is not None:
        print(f"Escape to end of run (Stop button drawn disabled): {1000 * (ended - escaped):.0f} ms")
    else:
        print(f"the run took {ended - started:.1f} s")
    if waits:
        waits.sort()
        print(f"{len(waits)} uncovers: repainted after longest {1000 * waits[-1]:.1f} ms, "
              f"median {1000 * waits[len(waits) // 2]:.1f} ms, {len(slow)} over 100 ms")
        for at, wait in slow:
            print(f"  {1000 * wait:.0f} ms at {at:.1f} s into the run")
    # Time left at each progress line against the time really left.
    if ended is not None and escaped is None:
        total = ended - started
        worst = 0.0
        worst_line = ""
        within = 0
        checked = 0
        for when, text in lines:
            found = re.search(r"\((?:(\d+):)?(\d+):(\d\d) elapsed, (?:(\d+):)?(\d+):(\d\d) left\)", text)
            if not found or when - started < 0.1 * total:
                continue
            h = int(found.group(4) or 0)
            shown = h * 3600 + int(found.group(5)) * 60 + int(found.group(6))
            truth = ended - when
            if truth < 1:
                continue
            checked += 1
            off = abs(shown - truth) / truth
            within += off <= 0.3
            if off > worst:
                worst = off
                worst_line = f"{text} (truly {truth:.0f} s left)"
        print(f"time left after a tenth of the run: {checked} lines, {within} within 30 %, "
              f"worst {100 * worst:.0f} % off: {worst_line}")
    if lines:
        print("first line:", lines[0][1])
        print("last line:", lines[-1][1])
    if args.picture:
        screen.save_png(args.picture, left, top, 848, 690)
    program.terminate()
    try:
        program.wait(5)
    except subprocess.TimeoutExpired:
        program.kill()


if __name__ == "__main__":
    main()
