#!/usr/bin/env python3
"""The art of the player's skills, drawn in code: the three armours (wind boots, holy shield,
time necklace) as icons and on the floor, the holy shield's bubble, the fire wall's flames, the
fire cannon's shell, the time necklace's vignette and the buttons of the fire wall and cannon.

    python3 tools/art/make_skill_art.py        # writes assets/Sprites/Skills.png and .json,
                                               # and the flame and bubble clips
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixelart import Atlas, Canvas, from_ascii, mix, shade  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Sprites")

INK = (24, 18, 28, 255)


def outline(c, colour=INK):
    """A one-texel dark edge around every opaque texel, as the game's other items have."""
    out = Canvas(c.w, c.h)
    for y in range(c.h):
        for x in range(c.w):
            if c.get(x, y)[3] > 0:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                xx, yy = x + dx, y + dy
                if 0 <= xx < c.w and 0 <= yy < c.h and c.get(xx, yy)[3] > 200:
                    out.set(x, y, colour)
                    break
    out.blit(c, 0, 0)
    return out


BOOTS = [
    "................",
    "....aaaa........",
    "...abbbba.......",
    "...abccba.......",
    "...abccba.......",
    "...abccba..w....",
    "...abccba.ww....",
    "...abccbaww.....",
    "...abcccbaa.....",
    "..abccccccba....",
    ".abcccccccccb...",
    ".abccccccccccb..",
    ".addddddddddda..",
    "..eeeeeeeeeee...",
    "................",
    "................",
]


def boots():
    pal = {"a": (70, 40, 30, 255), "b": (150, 90, 50, 255), "c": (200, 130, 70, 255),
           "d": (90, 60, 50, 255), "e": (60, 40, 40, 255), "w": (150, 230, 255, 255)}
    c = from_ascii(BOOTS, pal)
    # Wind streaks behind the heel: the boots' power.
    for i, y in enumerate((4, 7, 10)):
        for x in range(12, 15 - i % 2):
            c.set(x, y, (170, 240, 255, 200 - 40 * (x - 12)))
    return outline(c)


def shield():
    c = Canvas(16, 16)
    gold, gold_d, blue, blue_l = (240, 200, 80, 255), (170, 120, 40, 255), (60, 110, 220, 255), (120, 170, 255, 255)
    for y in range(1, 15):
        # A heater shield: straight top, sides that curve into a point.
        t = (y - 1) / 13.0
        half = 6.5 if t < 0.45 else 6.5 * math.cos((t - 0.45) / 0.55 * math.pi / 2)
        for x in range(16):
            d = abs(x + 0.5 - 8)
            if d > half:
                continue
            edge = half - d < 1.2 or y == 1
            c.set(x, y, gold if edge else (blue_l if x < 8 else blue))
    for y in range(3, 12):  # the cross of light
        c.set(7, y, (255, 250, 220, 255))
        c.set(8, y, (250, 230, 170, 255))
    for x in range(5, 11):
        c.set(x, 6, (255, 250, 220, 255))
    c.set(3, 3, gold_d)
    c.set(12, 3, gold_d)
    return outline(c)


def necklace():
    c = Canvas(16, 16)
    chain = (210, 200, 170, 255)
    for i in range(24):  # the chain, a hanging arc
        a = math.pi * (0.1 + 0.8 * i / 23.0)
        x = 8 + 6.5 * math.cos(a)
        y = 1 + 5.5 * math.sin(a) * 0.9
        c.set(int(x), int(y), chain if i % 2 else shade(chain, 0.7))
    cx, cy, r = 8, 10.5, 4.2
    for y in range(16):
        for x in range(16):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if d <= r:
                rim = d > r - 1.1
                face = mix((150, 120, 255, 255), (230, 220, 255, 255), max(0.0, 1 - d / r))
                c.set(x, y, (230, 190, 80, 255) if rim else face)
    # The clock hands at ten past ten.
    c.set(8, 10, INK)
    c.set(8, 9, INK)
    c.set(8, 8, INK)
    c.set(9, 10, INK)
    c.set(10, 10, INK)
    return outline(c)


def bubble(frame):
    """The holy shield around the hero: a pale golden sphere with a rim and a moving glint."""
    size = 36
    c = Canvas(size, size)
    r = size / 2 - 1
    glint = math.pi * (0.75 + 0.25 * frame)
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - size / 2, y + 0.5 - size / 2
            d = math.hypot(dx, dy)
            if d > r:
                continue
            t = d / r
            alpha = int(40 + 150 * t ** 4)
            col = mix((255, 240, 170, 255), (255, 255, 235, 255), t)
            if t > 0.9:
                col, alpha = (255, 230, 120, 255), 220
            a = math.atan2(-dy, dx)
            if 0.62 < t < 0.8 and abs((a - glint + math.pi) % (2 * math.pi) - math.pi) < 0.35:
                col, alpha = (255, 255, 255, 255), 230
            c.set(x, y, col[:3] + (alpha,))
    return c


def flame(frame):
    """One fire of the fire wall, four frames of a flickering tongue."""
    w, h = 12, 16
    c = Canvas(w, h)
    sway = [0.0, 0.8, 0.2, -0.7][frame]
    height = [13, 14, 12, 14][frame]
    for y in range(h):
        up = (h - 1 - y) / float(height)
        if up > 1:
            continue
        half = 4.8 * math.sin(math.pi * min(1.0, up * 0.9 + 0.08)) * (1 - up * 0.35)
        centre = w / 2 + sway * up * 2
        for x in range(w):
            d = abs(x + 0.5 - centre)
            if d > half:
                continue
            k = d / max(half, 0.01)
            if k < 0.35 and up < 0.6:
                col = (255, 245, 180, 255)
            elif k < 0.7:
                col = (255, 170, 40, 255)
            else:
                col = (220, 60, 20, 255)
            c.set(x, y, col)
    # Embers over the tip.
    for (ex, ey) in [((3, 1), (8, 2)), ((9, 0), (4, 3)), ((5, 2), (7, 0)), ((2, 0), (9, 1))][frame]:
        c.set(ex, ey, (255, 200, 80, 255))
    return c


def shell():
    c = Canvas(12, 12)
    for y in range(12):
        for x in range(12):
            d = math.hypot(x + 0.5 - 6, y + 0.5 - 6)
            if d <= 4.6:
                c.set(x, y, mix((90, 90, 100, 255), (30, 30, 40, 255), d / 4.6))
            elif d <= 5.8:
                c.set(x, y, (255, 120, 30, int(200 * (5.8 - d) / 1.2)))
    c.set(4, 4, (200, 200, 210, 255))
    c.set(5, 4, (150, 150, 160, 255))
    c.set(7, 2, (255, 220, 120, 255))  # the burning fuse
    c.set(7, 1, (255, 250, 200, 255))
    return c


def vignette():
    """Drawn over the whole view while the time necklace runs: clear in the middle, violet at
    the edges, with the ticks of a clock face."""
    # Large enough that the screen-wide stretch stays smooth.
    w, h = 192, 108
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            dx, dy = (x + 0.5 - w / 2) / (w / 2), (y + 0.5 - h / 2) / (h / 2)
            d = min(1.0, math.hypot(dx, dy) / 1.2)
            a = int(255 * max(0.0, d - 0.25) / 0.75)
            c.set(x, y, (110, 90, 230, a))
    for i in range(12):
        a = i * math.pi / 6
        for k in range(9):
            for side in (-1, 0, 1):
                x = int(w / 2 + (w / 2 - 5 - k) * math.cos(a) - side * math.sin(a))
                y = int(h / 2 + (h / 2 - 4 - k * 0.55) * math.sin(a) + side * math.cos(a))
                c.set(x, y, (225, 215, 255, 255))
    return c


def button_icon(kind):
    c = Canvas(24, 24)
    if kind == "firewall":
        small = [flame(0), flame(2), flame(1)]
        for i, f in enumerate(small):
            c.blit(f, 1 + i * 7 - 1, 8 - (4 if i == 1 else 0))
    else:
        s = shell()
        big = Canvas(24, 24)
        for y in range(12):
            for x in range(12):
                v = s.get(x, y)
                if v[3]:
                    for yy in range(2):
                        for xx in range(2):
                            big.set(x * 2 + xx, y * 2 + yy, v)
        c.blit(big, 0, 0)
    return outline(c)


def main():
    atlas = Atlas(256)
    atlas.add("Shoe01", boots())
    atlas.add("Shield01", shield())
    atlas.add("TimeNecklace", necklace())
    for f in range(2):
        atlas.add("shield_bubble_%d" % f, bubble(f))
    for f in range(4):
        atlas.add("fire_%d" % f, flame(f), pivot=(0.5, 0.2))
    atlas.add("cannon_shell", shell())
    atlas.add("necklace_vignette", vignette())
    atlas.add("icon_firewall", button_icon("firewall"))
    atlas.add("icon_cannon", button_icon("cannon"))
    atlas.save(os.path.join(OUT, "Skills.png"), os.path.join(OUT, "Skills.json"))

    clips = {
        "atlas": "Sprites/Skills",
        "clips": {
            "fire_burn": {"frames": ["fire_%d" % f for f in range(4)], "fps": 10, "loop": True},
            "shield_shimmer": {"frames": ["shield_bubble_0", "shield_bubble_1"], "fps": 4, "loop": True},
        },
    }
    with open(os.path.join(OUT, "SkillAnimations.json"), "w", encoding="utf-8") as f:
        json.dump(clips, f, indent=1)
        f.write("\n")
    os.makedirs(os.path.join(OUT, "SkillControllers"), exist_ok=True)
    for name, clip in (("Fire", "fire_burn"), ("Shield", "shield_shimmer")):
        with open(os.path.join(OUT, "SkillControllers", name + ".json"), "w", encoding="utf-8") as f:
            json.dump({"default": "Play", "states": {"Play": {"clip": "Sprites/SkillAnimations:" + clip}}}, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
