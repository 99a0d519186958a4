#!/usr/bin/env python3
"""Draws the interface's widget art (assets/UI/Widgets.png and its sheet Widgets.json).

Pixel art at a small size, drawn with nearest filtering by the game so it matches the 16-texel
dungeon tiles. Only the standard library: shapes are rasterised here and written as PNG.
Run from anywhere: python3 assets/UI/make_widgets.py
"""
import json
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

GOLD = (232, 193, 112)
GOLD_DARK = (150, 110, 52)
INK = (24, 18, 22)
STONE = (58, 50, 56)
STONE_LIGHT = (92, 82, 88)
GREEN = (95, 174, 90)
GREEN_DARK = (52, 108, 56)
GREY = (125, 125, 125)
GREY_DARK = (78, 78, 82)
RED = (217, 87, 59)
BLUE = (74, 163, 223)
PURPLE = (164, 107, 214)
WHITE = (255, 255, 255)


class Img:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0, 0, 0, 0)] * w for _ in range(h)]

    def put(self, x, y, c, a=255):
        if 0 <= x < self.w and 0 <= y < self.h:
            if len(c) == 4:
                a = c[3]
            self.px[y][x] = (c[0], c[1], c[2], a)

    def blend(self, x, y, c, a):
        if not (0 <= x < self.w and 0 <= y < self.h) or a <= 0:
            return
        r, g, b, da = self.px[y][x]
        fa = a / 255.0
        oa = fa + da / 255.0 * (1 - fa)
        if oa <= 0:
            return
        mix = lambda s, d: int(round((s * fa + d * (da / 255.0) * (1 - fa)) / oa))
        self.px[y][x] = (mix(c[0], r), mix(c[1], g), mix(c[2], b), int(round(oa * 255)))


def disc(img, cx, cy, r, colour, alpha=255):
    for y in range(img.h):
        for x in range(img.w):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                img.blend(x, y, colour, alpha)


def ring(img, cx, cy, r0, r1, colour, alpha=255):
    for y in range(img.h):
        for x in range(img.w):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if r0 <= d <= r1:
                img.blend(x, y, colour, alpha)


def rounded(img, x0, y0, x1, y1, rad, colour, alpha=255):
    for y in range(y0, y1):
        for x in range(x0, x1):
            cx = min(max(x + 0.5, x0 + rad), x1 - rad)
            cy = min(max(y + 0.5, y0 + rad), y1 - rad)
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= rad * rad:
                img.blend(x, y, colour, alpha)


def line(img, pts, colour, width=1.0, alpha=255):
    for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
        steps = int(max(abs(xb - xa), abs(yb - ya)) * 3) + 1
        for i in range(steps + 1):
            t = i / steps
            disc(img, xa + (xb - xa) * t, ya + (yb - ya) * t, width / 2, colour, alpha)


# ---- the pieces -------------------------------------------------------------------------

def round_button(face, rim):
    s = 40
    img = Img(s, s)
    disc(img, 20, 20, 19.5, INK, 200)
    disc(img, 20, 20, 17, face, 230)
    disc(img, 20, 16, 12, WHITE, 28)  # a soft top light
    ring(img, 20, 20, 17, 19.5, rim)
    return img


def joystick_base():
    s = 64
    img = Img(s, s)
    disc(img, 32, 32, 31.5, INK, 120)
    ring(img, 32, 32, 28, 31.5, GOLD, 200)
    ring(img, 32, 32, 20, 21, GOLD_DARK, 150)
    for ang in (0, 90, 180, 270):  # direction notches
        a = math.radians(ang)
        for k in range(3):
            d = 24.5 - k * 1.2
            w = 2 - k * 0.6
            disc(img, 32 + math.cos(a) * d, 32 + math.sin(a) * d, w, GOLD, 220)
    return img


def joystick_knob():
    s = 32
    img = Img(s, s)
    disc(img, 16, 17, 15.5, INK, 160)
    disc(img, 16, 16, 14, STONE_LIGHT)
    disc(img, 16, 15, 11, (130, 118, 122))
    disc(img, 13, 12, 4, WHITE, 70)
    ring(img, 16, 16, 13, 15, GOLD)
    return img


def panel():
    img = Img(24, 24)
    rounded(img, 0, 0, 24, 24, 6, GOLD_DARK)
    rounded(img, 1, 1, 23, 23, 5, INK, 235)
    rounded(img, 2, 2, 22, 22, 4, STONE, 235)
    return img


def rect_button(face, dark):
    img = Img(24, 24)
    rounded(img, 0, 0, 24, 24, 6, INK, 220)
    rounded(img, 1, 2, 23, 23, 5, dark)
    rounded(img, 1, 1, 23, 21, 5, face)
    for x in range(5, 19):
        img.blend(x, 3, WHITE, 60)
    return img


def slider_track():
    img = Img(16, 8)
    rounded(img, 0, 0, 16, 8, 4, INK, 220)
    rounded(img, 1, 1, 15, 7, 3, STONE)
    return img


def slider_fill():
    img = Img(16, 8)
    rounded(img, 0, 0, 16, 8, 4, GOLD_DARK)
    rounded(img, 1, 1, 15, 6, 3, GOLD)
    return img


def handle():
    img = Img(16, 16)
    disc(img, 8, 8, 7.5, INK)
    disc(img, 8, 8, 6, GOLD)
    disc(img, 7, 6, 2.5, WHITE, 90)
    return img


def toggle_box():
    img = Img(16, 16)
    rounded(img, 0, 0, 16, 16, 3, GOLD_DARK)
    rounded(img, 1, 1, 15, 15, 2, INK)
    return img


def check():
    img = Img(16, 16)
    line(img, [(3.5, 8.5), (6.5, 11.5), (12.5, 4.5)], GOLD, 2.6)
    return img


def dial():
    img = Img(40, 40)
    disc(img, 20, 20, 19.5, WHITE)
    return img


def icon_fire():
    img = Img(20, 20)
    ring(img, 10, 10, 6, 7.6, WHITE)
    for a, b in (((10, 0.5), (10, 5)), ((10, 15), (10, 19.5)), ((0.5, 10), (5, 10)), ((15, 10), (19.5, 10))):
        line(img, [a, b], WHITE, 1.6)
    disc(img, 10, 10, 1.6, WHITE)
    return img


def icon_dash():
    img = Img(20, 20)
    for dx in (0, 6):
        line(img, [(3 + dx, 4), (9 + dx, 10), (3 + dx, 16)], WHITE, 2.4)
    return img


def icon_skill():
    img = Img(20, 20)
    pts = []
    for i in range(10):
        r = 9 if i % 2 == 0 else 4
        a = math.radians(-90 + i * 36)
        pts.append((10 + math.cos(a) * r, 10.5 + math.sin(a) * r))
    # fill the star by testing each pixel against the polygon
    for y in range(20):
        for x in range(20):
            px, py = x + 0.5, y + 0.5
            inside = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                    inside = not inside
                j = i
            if inside:
                img.put(x, y, WHITE)
    return img


# ---- the fight's HUD pieces -------------------------------------------------------------

def slot_face(face, dark):
    """A weapon slot: a framed face with a recessed well for the weapon's icon; nine-sliced
    with an 8-texel border (every border row and column is uniform along its edge)."""
    img = Img(24, 24)
    rounded(img, 0, 0, 24, 24, 6, INK, 230)
    rounded(img, 1, 2, 23, 23, 5, dark)
    rounded(img, 1, 1, 23, 21, 5, face)
    rounded(img, 4, 4, 20, 19, 3, INK, 150)
    for x in range(6, 18):
        img.blend(x, 2, WHITE, 70)
    return img


def cooldown_fill():
    """A plain dark disc: the slot's cooldown shade, cut by a radial fill."""
    img = Img(32, 32)
    disc(img, 16, 16, 15.5, INK, 170)
    return img


def outlined(img):
    """Ink round every opaque texel, for the small icons."""
    marks = []
    for y in range(img.h):
        for x in range(img.w):
            if img.px[y][x][3] == 0:
                near = [img.px[y + dy][x + dx] for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
                        if 0 <= x + dx < img.w and 0 <= y + dy < img.h]
                if any(p[3] > 0 and p[:3] != INK for p in near):
                    marks.append((x, y))
    for x, y in marks:
        img.put(x, y, INK)
    return img


def from_rows(rows, pal):
    img = Img(len(rows[0]) + 2, len(rows) + 2)
    for y, r in enumerate(rows):
        for x, ch in enumerate(r):
            if ch != ".":
                img.put(x + 1, y + 1, pal[ch])
    return outlined(img)


ICON_PAL = {"r": RED, "R": (255, 140, 120), "q": (150, 40, 40), "x": WHITE, "y": GOLD, "Y": GOLD_DARK,
            "b": BLUE, "B": (150, 210, 250), "n": (40, 90, 160), "m": (200, 200, 210), "M": (150, 150, 164),
            "k": (120, 72, 40)}


def heart():
    return from_rows([
        ".rr..rr.",
        "rRxrrrrr",
        "rRrrrrrq",
        "rrrrrrrq",
        ".rrrrrq.",
        "..rrrq..",
        "...rq...",
    ], ICON_PAL)


def shield_icon():
    return from_rows([
        "mmmmmmmm",
        "mBBBbbbM",
        "mBxBbbbM",
        "mBBbbbnM",
        "mBbbbbnM",
        ".mbbbnM.",
        ".mbbnnM.",
        "..mbnM..",
        "...mM...",
    ], ICON_PAL)


def coin_icon():
    return from_rows([
        ".yyyy.",
        "yxyyyY",
        "yyYyyY",
        "yyYyyY",
        "yyyyYY",
        ".YYYY.",
    ], ICON_PAL)


def ammo_icon():
    return from_rows([
        ".m..m..m",
        "mxmmxmmx",
        "yyMyyMyy",
        "yyYyyYyy",
        "yyYyyYyy",
        "yyYyyYyy",
        "YYkYYkYY",
    ], ICON_PAL)


def health_back():
    img = Img(32, 8)
    rounded(img, 0, 0, 32, 8, 3, INK, 235)
    rounded(img, 1, 1, 31, 7, 2, (70, 30, 36))
    return img


def health_fill():
    img = Img(32, 8)
    rounded(img, 1, 1, 31, 7, 2, (170, 44, 40))
    rounded(img, 1, 1, 31, 5, 2, RED)
    for x in range(3, 29):
        img.blend(x, 2, WHITE, 80)
    return img


def bar_world_back():
    img = Img(16, 3)
    for x in range(16):
        for y in range(3):
            img.put(x, y, INK if y != 1 or x in (0, 15) else (70, 30, 36))
    return img


def bar_world_fill():
    img = Img(16, 3)
    for x in range(16):
        img.put(x, 0, (255, 130, 110))
        img.put(x, 1, RED)
        img.put(x, 2, (150, 40, 40))
    return img


def target_arrow():
    """The marker over the aimed-at enemy: a bright downward chevron in an ink rim."""
    return from_rows([
        "rRxxRr",
        "rRRRRq",
        ".rRRq.",
        "..rq..",
    ], ICON_PAL)


def pick_label():
    """The floating label over a weapon on the floor: a dark glassy panel with a thin gold line,
    nine-sliced with a 6-texel border."""
    img = Img(16, 16)
    rounded(img, 0, 0, 16, 16, 4, INK, 220)
    rounded(img, 1, 1, 15, 15, 3, GOLD_DARK)
    rounded(img, 2, 2, 14, 14, 2, (34, 26, 32), 235)
    for x in range(4, 12):
        img.blend(x, 2, GOLD, 120)
    return img


def fire_button():
    img = round_button(RED, GOLD)
    ring(img, 20, 20, 7, 8.6, WHITE, 230)
    for a, b in (((20, 8), (20, 13)), ((20, 27), (20, 32)), ((8, 20), (13, 20)), ((27, 20), (32, 20))):
        line(img, [a, b], WHITE, 1.8, 230)
    disc(img, 20, 20, 1.8, WHITE)
    return img


def swap_button():
    """A round button with two arrows chasing each other: change weapon."""
    img = Img(32, 32)
    disc(img, 16, 16, 15.5, INK, 200)
    disc(img, 16, 16, 13.5, BLUE, 230)
    disc(img, 16, 13, 9, WHITE, 28)
    ring(img, 16, 16, 13.5, 15.5, GOLD)
    for start, end, tip in ((200, 340, 1), (20, 160, -1)):
        pts = [(16 + math.cos(math.radians(a)) * 7, 16 + math.sin(math.radians(a)) * 7)
               for a in range(start, end + 1, 10)]
        line(img, pts, WHITE, 2.0)
        ex, ey = pts[-1]
        ang = math.radians(end)
        tx, ty = -math.sin(ang), math.cos(ang)  # the arc's direction at its end
        for side in (-1, 1):
            nx, ny = math.cos(ang) * side, math.sin(ang) * side
            line(img, [(ex, ey), (ex - tx * 3 + nx * 2.6, ey - ty * 3 + ny * 2.6)], WHITE, 1.8)
    return img


PIECES = [
    ("button_red", round_button(RED, GOLD), None),
    ("button_blue", round_button(BLUE, GOLD), None),
    ("button_purple", round_button(PURPLE, GOLD), None),
    ("button_round_pressed", round_button(GREY_DARK, GOLD_DARK), None),
    ("joystick_base", joystick_base(), None),
    ("joystick_knob", joystick_knob(), None),
    ("panel", panel(), 8),
    ("button_green", rect_button(GREEN, GREEN_DARK), 8),
    ("button_grey", rect_button(GREY, GREY_DARK), 8),
    ("slider_track", slider_track(), 4),
    ("slider_fill", slider_fill(), 4),
    ("handle", handle(), None),
    ("toggle_box", toggle_box(), 4),
    ("check", check(), None),
    ("dial", dial(), None),
    ("icon_fire", icon_fire(), None),
    ("icon_dash", icon_dash(), None),
    ("icon_skill", icon_skill(), None),
    # appended, so the frames above keep their places
    ("slot_green", slot_face(GREEN, GREEN_DARK), 8),
    ("slot_gray", slot_face(GREY, GREY_DARK), 8),
    ("cooldown_fill", cooldown_fill(), None),
    ("heart", heart(), None),
    ("shield_icon", shield_icon(), None),
    ("coin_icon", coin_icon(), None),
    ("ammo_icon", ammo_icon(), None),
    ("health_back", health_back(), 3),
    ("health_fill", health_fill(), 3),
    ("bar_world_back", bar_world_back(), 1),
    ("bar_world_fill", bar_world_fill(), 1),
    ("target_arrow", target_arrow(), None),
    ("pick_label", pick_label(), 6),
    ("fire_button", fire_button(), None),
    ("swap_button", swap_button(), None),
]


def pack(pieces, width=256):
    x = y = shelf = 1
    placed = []
    for name, img, border in pieces:
        if x + img.w + 1 > width:
            x, y, shelf = 1, y + shelf + 1, 1
        placed.append((name, img, border, x, y))
        x += img.w + 2  # a clear texel between frames, so sampling never bleeds
        shelf = max(shelf, img.h)
    height = y + shelf + 1
    return placed, width, height


def write_png(path, w, h, rows):
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    placed, w, h = pack(PIECES)
    atlas = [[(0, 0, 0, 0)] * w for _ in range(h)]
    frames = {}
    for name, img, border, x, y in placed:
        for j in range(img.h):
            for i in range(img.w):
                atlas[y + j][x + i] = img.px[j][i]
        frames[name] = {"rect": [x, y, img.w, img.h]}
        if border:
            frames[name]["border"] = border  # for nine-slicing; the image's sliceBorder
    write_png(os.path.join(HERE, "Widgets.png"), w, h, atlas)
    with open(os.path.join(HERE, "Widgets.json"), "w") as f:
        json.dump({"pixelsPerUnit": 16, "frames": frames}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
