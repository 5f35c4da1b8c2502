#!/usr/bin/env python3
"""Draws the level HUD's pictures into data/textures/.

speedometer_dial.png: the dial face, its ring and a tick every 20 of the
shown speed over the needle's sweep (0 at 170 degrees, 200 at 10 degrees,
counter-clockwise from the right, as the needle turns). flame1..4.png: the
four pictures of the nitro flame. emoji1..5.png: the rating prompt's faces,
from a frown (one star) to a wide smile (five). Run it after changing a drawing, commit
the PNGs; `--check` fails when a committed picture differs from the drawing.
"""
import math
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "data", "textures")


def png(width, height, pixels):
    """pixels: rows from the top, each a list of (r, g, b, a) in 0..255."""
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def blend(under, over, coverage):
    """`over` (with its alpha times coverage) on top of `under`, straight alpha."""
    a = over[3] / 255 * coverage
    ua = under[3] / 255
    out_a = a + ua * (1 - a)
    if out_a <= 0:
        return (0, 0, 0, 0)
    rgb = [(over[i] * a + under[i] * ua * (1 - a)) / out_a for i in range(3)]
    return tuple(int(round(c)) for c in rgb) + (int(round(out_a * 255)),)


def clamp01(v):
    return max(0.0, min(1.0, v))


def dial(size=256):
    c = (size - 1) / 2
    face, ring, tick, red = (20, 30, 44, 215), (230, 234, 240, 255), (242, 242, 242, 255), (230, 57, 70, 255)
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = x - c, c - y
            r = math.hypot(dx, dy)
            px = (0, 0, 0, 0)
            px = blend(px, face, clamp01(size / 2 - 2 - r))
            px = blend(px, ring, clamp01(1 - abs(r - (size / 2 - 6)) / 3))
            angle = math.degrees(math.atan2(dy, dx)) % 360
            for speed in range(0, 201, 20):
                at = 170 - speed * 0.8
                off = abs((angle - at + 180) % 360 - 180)
                major = speed % 40 == 0
                inner = size / 2 - (30 if major else 22)
                if inner < r < size / 2 - 10:
                    width = (3.2 if major else 2.0) / max(r, 1)
                    cover = clamp01(1 - (math.radians(off) - width / 2) * r)
                    px = blend(px, red if speed >= 160 else tick, cover)
            row.append(px)
        pixels.append(row)
    return png(size, size, pixels)


def flame(frame, width=48, height=128):
    # Each picture a little longer and wider than the one before, flickering at the tip.
    length = [0.62, 0.78, 0.9, 0.72][frame]
    sway = [0.0, 0.08, -0.06, 0.04][frame]
    pixels = []
    for y in range(height):
        t = y / (height - 1)  # 0 at the nozzle (top), 1 at the far end
        row = []
        for x in range(width):
            u = (x + 0.5) / width * 2 - 1 - sway * t
            half = 0.85 * (1 - (t / length) ** 1.6) if t < length else 0
            edge = clamp01((half - abs(u)) * width / 2)
            core = clamp01(1 - abs(u) / max(half * 0.45, 1e-3)) * clamp01(1 - t / (length * 0.7))
            hot = (255, int(120 + 110 * core), int(30 + 190 * core), int(255 * (0.55 + 0.45 * (1 - t / max(length, 1e-3)))))
            row.append(blend((0, 0, 0, 0), hot, edge))
        pixels.append(row)
    return png(width, height, pixels)


def emoji(mood, size=96):
    """mood 0 (a frown) .. 4 (a wide smile)."""
    c = (size - 1) / 2
    skin, ink = (255, 205, 60, 255), (70, 40, 20, 255)
    bend = (mood - 2) / 2  # -1 frown .. 1 smile
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = (x - c) / (size / 2), (c - y) / (size / 2)
            r = math.hypot(dx, dy)
            px = blend((0, 0, 0, 0), skin, clamp01((0.94 - r) * size / 2))
            px = blend(px, (200, 140, 20, 255), clamp01(1 - abs(r - 0.92) * size / 3))
            for ex in (-0.32, 0.32):
                eye = math.hypot((dx - ex) / 0.09, (dy - 0.22) / 0.14)
                px = blend(px, ink, clamp01((1 - eye) * 6))
            # The mouth: a parabola through the centre line, bent by the mood.
            if abs(dx) < 0.45:
                mouth_y = -0.32 + bend * 0.28 * (0.45 ** 2 - dx ** 2) / 0.45 ** 2 * -1
                px = blend(px, ink, clamp01(1 - abs(dy - mouth_y) * size / 5))
            row.append(px)
        pixels.append(row)
    return png(size, size, pixels)


PICTURES = {"speedometer_dial.png": dial}
PICTURES.update({"emoji%d.png" % (i + 1): (lambda i=i: emoji(i)) for i in range(5)})
PICTURES.update({"flame%d.png" % (i + 1): (lambda i=i: flame(i)) for i in range(4)})


def main():
    check = "--check" in sys.argv[1:]
    os.makedirs(OUT, exist_ok=True)
    stale = []
    for name, draw in PICTURES.items():
        path = os.path.join(OUT, name)
        data = draw()
        if check:
            if not os.path.exists(path) or open(path, "rb").read() != data:
                stale.append(os.path.relpath(path, ROOT))
        else:
            with open(path, "wb") as f:
                f.write(data)
            print("wrote", os.path.relpath(path, ROOT))
    if stale:
        print("stale (run tools/textures/make_hud_textures.py):", " ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
