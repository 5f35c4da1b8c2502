#!/usr/bin/env python3
"""Writes the disclaimer image: a 512 x 512 PNG drawn here (a framed panel
with a bus silhouette), so the game ships no picture from elsewhere.

    disclaimer_png.py OUT.png
"""
import struct
import sys
import zlib

SIZE = 512
BACKGROUND = (24, 48, 74)
FRAME = (233, 196, 106)
BUS = (42, 157, 143)
WINDOW = (230, 240, 245)
WHEEL = (20, 20, 20)


def colour(x, y):
    if x < 16 or y < 16 or x >= SIZE - 16 or y >= SIZE - 16:
        return FRAME
    for cx in (170, 350):  # wheels
        if (x - cx) ** 2 + (y - 340) ** 2 < 34 ** 2:
            return WHEEL
    if 96 <= x < 416 and 180 <= y < 330:
        if 200 <= y < 250 and (x - 112) % 60 < 44 and x < 400:
            return WINDOW
        return BUS
    return BACKGROUND


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main(path):
    rows = bytearray()
    for y in range(SIZE):
        rows.append(0)  # filter type: none
        for x in range(SIZE):
            rows.extend(colour(x, y))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)  # 8-bit RGB
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main(sys.argv[1])
