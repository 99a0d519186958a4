"""Shared pieces of the fight's art (weapons, shots, effects, items): the quality colours, ASCII
sprites outlined in ink automatically, round shapes with soft glows, and the 8x previews.
Builds on tools/art/pixelart.py and the world kit; deterministic.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "world"))

from pixelart import Atlas, Canvas, from_ascii, mix, shade  # noqa: E402,F401
from kit import INK, blend, enlarge, outline, paste_alpha  # noqa: E402,F401

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "Sprites")

# Quality names of the weapon table and the colour each one glows in.
QUALITY = {
    "白色": (226, 222, 212),
    "绿色": (96, 200, 84),
    "蓝色": (72, 150, 236),
    "紫色": (176, 96, 226),
    "橙色": (246, 150, 44),
    "红色": (232, 52, 52),
}

# Materials every weapon may use; a weapon adds its own accent letters.
BASE = {
    "W": (188, 132, 80), "w": (140, 88, 54), "d": (94, 58, 42),          # wood
    "M": (222, 224, 230), "m": (156, 158, 172), "n": (96, 98, 116),      # steel
    "r": (170, 96, 62), "R": (120, 66, 48),                              # rust
    "s": (236, 226, 204),                                                # string, bone light
    "k": (60, 46, 54),                                                   # black iron
    "y": (250, 214, 96), "Y": (196, 146, 56),                            # gold
    "x": (255, 255, 255),                                                # glint
}


def sprite(rows, palette, ink=INK):
    """An ASCII sprite with a one-texel margin all round, outlined in ink."""
    w = len(rows[0])
    padded = ["." * (w + 2)] + ["." + r + "." for r in rows] + ["." * (w + 2)]
    c = from_ascii(padded, palette)
    if ink is not None:
        outline(c, ink)
    return c


def disc(c, cx, cy, r, col, alpha=1.0):
    for y in range(int(cy - r - 1), int(cy + r + 2)):
        for x in range(int(cx - r - 1), int(cx + r + 2)):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                blend(c, x, y, col, alpha)


def ring(c, cx, cy, r0, r1, col, alpha=1.0):
    for y in range(int(cy - r1 - 1), int(cy + r1 + 2)):
        for x in range(int(cx - r1 - 1), int(cx + r1 + 2)):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if r0 <= d <= r1:
                blend(c, x, y, col, alpha)


def glow(c, cx, cy, r, col, peak=0.6):
    """A soft halo fading to nothing at radius r."""
    for y in range(int(cy - r - 1), int(cy + r + 2)):
        for x in range(int(cx - r - 1), int(cx + r + 2)):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) / r
            if d < 1:
                blend(c, x, y, col, peak * (1 - d) ** 1.5)


def orb(size, ramp, core=(255, 255, 255), halo=None, ink=INK):
    """A round shot: a halo, a ramp-shaded ball lit from the top left and a white glint."""
    c = Canvas(size, size)
    m = size / 2
    r = size / 2 - (2.2 if halo else 1.2)
    if halo:
        glow(c, m, m, size / 2, halo, 0.7)
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - m, y + 0.5 - m
            d = math.hypot(dx, dy)
            if d <= r:
                t = 1 - min(1, math.hypot(dx + r * 0.35, dy + r * 0.35) / (r * 1.6))
                c.set(x, y, ramp[min(len(ramp) - 1, int(t * len(ramp)))])
            elif ink and d <= r + 1:
                c.set(x, y, ink)
    gx, gy = int(m - r * 0.4), int(m - r * 0.4)
    c.set(gx, gy, core)
    return c


def pivot_at(canvas, gx, gy):
    """The pivot (0..1, y up) of texel (gx, gy), image coordinates."""
    return ((gx + 0.5) / canvas.w, 1 - (gy + 0.5) / canvas.h)


def write_preview(png, name, k=8):
    """An enlarged copy of an atlas in /tmp (or FF_PREVIEW_DIR), to judge the art by."""
    from kit import read_png
    d = os.environ.get("FF_PREVIEW_DIR", "/tmp/ff_preview")
    os.makedirs(d, exist_ok=True)
    enlarge(read_png(png), k).write_png(os.path.join(d, name))


def save_clips(path, atlas_path, clips):
    import json
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"atlas": atlas_path, "clips": clips}, f, indent=1, ensure_ascii=False)
        f.write("\n")
