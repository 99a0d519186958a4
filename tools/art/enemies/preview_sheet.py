"""Pictures to judge the enemies by, not shipped: every frame of each enemy over a patch of its
floor, enlarged, one sheet a floor; and a line-up of all of them beside the hero for scale."""
import json
import os

from kit import Canvas, crop, enlarge, paste_alpha, read_png

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "Sprites")
ORDER = ["idle", "walk", "windup", "hurt", "death"]


def floor_patch(biome, w, h):
    sheet = read_png(os.path.join(SPRITES, "World%s.png" % biome))
    frames = json.load(open(os.path.join(SPRITES, "World%s.json" % biome)))["frames"]
    tiles = [crop(sheet, *frames[n]["rect"]) for n in sorted(frames) if n.startswith("ground_")][:4]
    out = Canvas(w, h)
    for y in range(0, h, 16):
        for x in range(0, w, 16):
            out.copy_in(tiles[(x // 16 + 3 * (y // 16)) % len(tiles)], x, y)
    return out


def write(path, enemies, draw, counts):
    base, ext = os.path.splitext(path)
    k = 4
    by_floor = {}
    for E in enemies:
        by_floor.setdefault(E["name"].split("_")[1], []).append(E)
    for floor, group in sorted(by_floor.items()):
        rows = []
        for E in group:
            pics = [draw(E, s, i) for s in ORDER for i in range(counts[s](E))]
            w, h = E["size"]
            row = floor_patch(E["biome"], (w + 2) * len(pics), h + 2)
            for j, p in enumerate(pics):
                paste_alpha(row, p, j * (w + 2) + 1, 1)
            rows.append(row)
        W = max(r.w for r in rows)
        sheet = Canvas(W, sum(r.h + 2 for r in rows), (20, 16, 24, 255))
        y = 0
        for r in rows:
            sheet.copy_in(r, 0, y)
            y += r.h + 2
        enlarge(sheet, 3 if any(E["size"][0] > 40 for E in group) else k, checker=False).write_png(
            "%s_f%s%s" % (base, floor, ext))
    # the line-up: idle frames on the floor of their biome, the hero first
    hero = read_png(os.path.join(SPRITES, "Hero.png"))
    hframes = json.load(open(os.path.join(SPRITES, "Hero.json")))["frames"]
    hero_pic = crop(hero, *hframes["hero_idle_0"]["rect"])
    pics = [("Forest", hero_pic)] + [(E["biome"], draw(E, "idle", 0)) for E in enemies]
    W = sum(p.w + 2 for _, p in pics)
    H = max(p.h for _, p in pics) + 4
    line = Canvas(W, H)
    x = 0
    for biome, p in pics:
        patch = floor_patch(biome, p.w + 2, H)
        line.copy_in(patch, x, 0)
        paste_alpha(line, p, x + 1, H - 2 - p.h)
        x += p.w + 2
    enlarge(line, 3, checker=False).write_png(path)
