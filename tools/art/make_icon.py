#!/usr/bin/env python3
"""Draws the application icon (packaging/fourfloors.png, 256x256): four floors stacked like the
run, grass, sand, ice and lava from the top, with the hero and a shot on the first one. Drawn at
64x64 texels and scaled by 4 so it keeps the game's pixel look.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixelart import Canvas, shade  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "packaging", "fourfloors.png")

FLOORS = [(86, 160, 72), (206, 170, 104), (150, 200, 226), (200, 70, 40)]
INK = (26, 18, 30)


def rounded_panel(c, size, radius, fill):
    for y in range(size):
        for x in range(size):
            dx = max(radius - x, 0, x - (size - 1 - radius))
            dy = max(radius - y, 0, y - (size - 1 - radius))
            if dx * dx + dy * dy <= radius * radius:
                c.set(x, y, fill)


def slab(c, top, colour):
    # A floor seen from the front: a lit top face and a darker front face, with tile seams.
    for x in range(8, 56):
        for y in range(top, top + 7):
            tile = ((x - 8) // 6 + (y - top) // 3) % 2
            c.set(x, y, shade(colour, 1.0 if tile else 0.9))
        for y in range(top + 7, top + 10):
            c.set(x, y, shade(colour, 0.55))
    for x in range(8, 56):
        c.set(x, top - 1, INK)
        c.set(x, top + 10, INK)
    for y in range(top - 1, top + 11):
        c.set(7, y, INK)
        c.set(56, y, INK)


def hero(c, x, y):
    rows = ["..hh..", ".hssh.", "..ss..", ".bbbb.", "b.bb.b", "..bb..", ".b..b."]
    pal = {"h": (60, 40, 30), "s": (240, 200, 160), "b": (60, 90, 200)}
    for j, row in enumerate(rows):
        for i, ch in enumerate(row):
            if ch in pal:
                c.set(x + i, y + j, pal[ch])


def main():
    small = Canvas(64, 64)
    rounded_panel(small, 64, 10, (40, 30, 52, 255))
    for i, colour in enumerate(FLOORS):
        slab(small, 13 + i * 12, colour)
    hero(small, 14, 5)
    for i in range(6):  # the shot, flying right
        small.set(24 + i * 3, 8, (255, 230, 120))
        small.set(25 + i * 3, 8, (255, 180, 60))
    big = Canvas(256, 256)
    for y in range(256):
        for x in range(256):
            big.px[y * 256 + x] = list(small.get(x // 4, y // 4))
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    big.write_png(OUT)
    print("wrote", os.path.relpath(OUT, ROOT))


if __name__ == "__main__":
    main()
