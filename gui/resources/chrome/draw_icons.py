#!/usr/bin/env python3
# Draws the window-chrome and zoom icons as small RGBA PNGs; run from this folder
# after changing a shape. Plain zlib and struct so no imaging package is needed.
import math
import struct
import zlib

SIZE = 16
INK = (60, 60, 60, 255)


def canvas():
    return [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]


def dot(img, x, y, colour=INK):
    if 0 <= x < SIZE and 0 <= y < SIZE:
        img[y][x] = colour


def line(img, x0, y0, x1, y1, colour=INK):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        dot(img, round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)


def box(img, x0, y0, x1, y1, colour=INK):
    line(img, x0, y0, x1, y0, colour)
    line(img, x0, y1, x1, y1, colour)
    line(img, x0, y0, x0, y1, colour)
    line(img, x1, y0, x1, y1, colour)


def ring(img, cx, cy, r, colour=INK):
    for a in range(0, 360, 5):
        dot(img, round(cx + r * math.cos(math.radians(a))), round(cy + r * math.sin(math.radians(a))), colour)


def magnifier(img):
    ring(img, 6, 6, 4)
    line(img, 9, 9, 14, 14)
    line(img, 10, 9, 14, 13)
    return img


def save(img, path):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in img)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def minimize():
    img = canvas()
    line(img, 3, 12, 12, 12)
    line(img, 3, 11, 12, 11)
    return img


def maximize():
    img = canvas()
    box(img, 3, 3, 12, 12)
    line(img, 3, 4, 12, 4)
    return img


def restore():
    img = canvas()
    box(img, 5, 2, 13, 9)
    box(img, 2, 6, 10, 13)
    return img


def close():
    img = canvas()
    red = (200, 40, 40, 255)
    line(img, 3, 3, 12, 12, red)
    line(img, 12, 3, 3, 12, red)
    line(img, 4, 3, 12, 11, red)
    line(img, 11, 3, 3, 11, red)
    return img


def zoom_global():
    img = magnifier(canvas())
    box(img, 4, 4, 8, 8)
    return img


def zoom_selection():
    img = magnifier(canvas())
    dot(img, 6, 6)
    dot(img, 5, 6)
    dot(img, 6, 5)
    return img


def zoom_in():
    img = magnifier(canvas())
    line(img, 4, 6, 8, 6)
    line(img, 6, 4, 6, 8)
    return img


def zoom_out():
    img = magnifier(canvas())
    line(img, 4, 6, 8, 6)
    return img


save(minimize(), "app_window_minimize.png")
save(maximize(), "app_window_maximize.png")
save(restore(), "app_window_restore.png")
save(close(), "close_2_pressed.png")
save(zoom_global(), "actions/zoomglobal.png")
save(zoom_selection(), "actions/zoomselection.png")
save(zoom_in(), "actions/zoomin.png")
save(zoom_out(), "actions/zoomout.png")
save(magnifier(canvas()), "dialog/seach.png")
