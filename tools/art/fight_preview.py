#!/usr/bin/env python3
"""Not shipped: lays the frames of a fight atlas over the floor of each biome (one strip per
biome), enlarged, to judge whether shots, effects and items read on every floor.

    python3 tools/art/fight_preview.py Projectiles [OUT.png]
"""
import json
import os
import sys

from fightkit import SPRITES, Canvas, enlarge, paste_alpha
from kit import crop, read_png

BIOMES = ["Forest", "DungeonBlue", "DungeonGray"]


def frames(name):
    img = read_png(os.path.join(SPRITES, name + ".png"))
    with open(os.path.join(SPRITES, name + ".json"), encoding="utf-8") as f:
        sheet = json.load(f)["frames"]
    return [(n, crop(img, *fr["rect"])) for n, fr in sheet.items()]


def main(argv):
    pics = frames(argv[0])
    out = argv[1] if len(argv) > 1 else "/tmp/ff_preview/%s_floors.png" % argv[0]
    width = 320
    rows, x, y, rh = [], 2, 2, 0
    for n, p in pics:
        if x + p.w + 2 > width:
            x, y, rh = 2, y + rh + 3, 0
        rows.append((p, x, y))
        x += p.w + 3
        rh = max(rh, p.h)
    strip_h = y + rh + 2
    sheet = Canvas(width, strip_h * len(BIOMES))
    for bi, biome in enumerate(BIOMES):
        img = read_png(os.path.join(SPRITES, "World%s.png" % biome))
        with open(os.path.join(SPRITES, "World%s.json" % biome), encoding="utf-8") as f:
            g = json.load(f)["frames"]
        tiles = [crop(img, *g["ground_%d" % i]["rect"]) for i in range(4)]
        for ty in range(0, strip_h, 16):
            for tx in range(0, width, 16):
                t = tiles[(tx // 16 + ty // 16) % 4]
                for yy in range(16):
                    for xx in range(16):
                        if ty + yy < strip_h:
                            sheet.set(tx + xx, bi * strip_h + ty + yy, t.get(xx, yy))
        for p, px, py in rows:
            paste_alpha(sheet, p, px, bi * strip_h + py)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    enlarge(sheet, 4, checker=False).write_png(out)


if __name__ == "__main__":
    main(sys.argv[1:])
