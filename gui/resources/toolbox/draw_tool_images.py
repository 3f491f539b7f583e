#!/usr/bin/env python3
# Draws the tool-box arrow and the images of the sample tool and key plug-ins as
# small RGBA PNGs; run from this folder after changing a shape. Plain zlib and
# struct so no imaging package is needed.
import struct
import zlib

INK = (50, 50, 60, 255)
BLUE = (40, 90, 200, 255)
RED = (200, 50, 40, 255)
GREEN = (30, 150, 60, 255)


def canvas(w, h):
    return [[(0, 0, 0, 0)] * w for _ in range(h)]


def dot(img, x, y, colour):
    if 0 <= y < len(img) and 0 <= x < len(img[0]):
        img[y][x] = colour


def line(img, x0, y0, x1, y1, colour=INK):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        dot(img, round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)


def fill(img, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            dot(img, x, y, colour)


def ring(img, cx, cy, r, colour=INK):
    for y in range(len(img)):
        for x in range(len(img[0])):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if abs(d - r) < 0.7:
                dot(img, x, y, colour)


def save(img, path):
    h, w = len(img), len(img[0])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in img)
    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                  + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def extension_arrow():
    img = canvas(6, 6)
    for i in range(6):
        line(img, 5 - i, 5, 5, 5 - i, INK)
    return img


def arrow_tool(colour):
    img = canvas(24, 24)
    for i in range(12):
        line(img, 5, 4 + i, 5 + i // 1 * 2 // 3, 4 + i, colour)
    line(img, 9, 12, 15, 19, colour)
    return img


def line_tool(colour):
    img = canvas(24, 24)
    line(img, 4, 19, 19, 4, colour)
    fill(img, 3, 18, 5, 20, colour)
    fill(img, 18, 3, 20, 5, colour)
    return img


def circle_tool(colour):
    img = canvas(24, 24)
    ring(img, 12, 12, 8, colour)
    fill(img, 11, 11, 13, 13, colour)
    return img


def rotate_key():
    img = canvas(22, 22)
    ring(img, 11, 11, 7, BLUE)
    line(img, 15, 3, 18, 6, BLUE)
    line(img, 18, 6, 14, 7, BLUE)
    return img


def digit_key(colour):
    img = canvas(22, 22)
    fill(img, 4, 4, 17, 17, colour)
    fill(img, 7, 7, 14, 14, (0, 0, 0, 0))
    return img


save(extension_arrow(), "tool_extension.png")
plugins = "../../tests/plugins/images/"
save(arrow_tool(INK), plugins + "tool_select.png")
save(arrow_tool(BLUE), plugins + "tool_select_down.png")
save(line_tool(INK), plugins + "tool_line.png")
save(line_tool(RED), plugins + "tool_arc.png")
save(circle_tool(GREEN), plugins + "tool_circle.png")
save(rotate_key(), plugins + "key_rotate.png")
save(digit_key(RED), plugins + "key_gap.png")
save(digit_key(GREEN), plugins + "key_flip.png")
