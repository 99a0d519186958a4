#!/usr/bin/env python3
"""Draws the game's starter pixel art into assets/Sprites/: the dungeon tile set (floors, walls)
and the hero with idle and walk frames, plus the hero's animation clips and controller.
16 texels per world unit, one warm palette. Deterministic: the same script draws the same PNGs.

    python3 tools/art/make_sprites.py [--preview DIR]   (--preview also writes 8x enlargements)
"""
import json
import os
import sys

from pixelart import Atlas, Canvas, Rng, from_ascii, mix, shade

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "Sprites")

# --- The palette: warm stone, brick and candle light, with a plum-black ink for outlines.
INK = (42, 30, 38)
FLOOR = (128, 98, 82)
FLOOR_GAP = (72, 52, 50)
FLOOR_CRACK = (92, 68, 60)
WALL_TOP = (186, 146, 110)
WALL_TOP_EDGE = (146, 108, 84)
BRICK = (134, 84, 64)
MORTAR = (64, 42, 42)
SHADOW = (20, 12, 18)

HERO = {
    "o": INK,
    "h": (118, 60, 42), "H": (162, 92, 54),          # hair
    "s": (242, 196, 152), "S": (206, 146, 116),      # skin
    "e": INK,
    "t": (206, 80, 58), "T": (150, 50, 46), "L": (236, 124, 80),  # tunic
    "b": (230, 180, 72),                              # belt
    "p": (74, 78, 120), "P": (52, 54, 88),            # trousers
    "k": (82, 52, 42),                                # boots
}

HERO_BODY = [
    "................",
    ".....oooooo.....",
    "....oHHhhhhho...",
    "...oHhhhhhhhho..",
    "...ohhhhsssso...",
    "...ohhsssesso...",
    "...ohSsssssso...",
    "....oSSssssoo...",
    "...ooTttLLtoo...",
    "..oTTtttLLLtto..",
    "..osoTttttttso..",
    "...oobbbbbbbo...",
]

HERO_LEGS = {
    "stand": [
        "....oppppppo....",
        "....opPooPpo....",
        "....okko.okko...",
        ".....oo...oo....",
    ],
    "stride": [
        "....oppppppo....",
        "...opPo..oPpo...",
        "..okko....okko..",
        "...oo......oo...",
    ],
    "stride2": [
        "....oppppppo....",
        "...oPpo..opPo...",
        "..okko....okko..",
        "...oo......oo...",
    ],
    "pass": [
        "....oppppppo....",
        ".....opPPpo.....",
        ".....okkkko.....",
        "......oooo......",
    ],
}


def hero_frame(legs, bob=0, breathe=False):
    body = list(HERO_BODY)
    if breathe:  # the body sinks a texel onto the belt
        body = ["................"] + body[:-1]
        body[-1] = HERO_BODY[-1]
    rows = body + HERO_LEGS[legs]
    if bob:  # the whole figure a texel up
        rows = rows[bob:] + ["................"] * bob
    return from_ascii(rows, HERO)


def hero_shadow():
    c = Canvas(16, 6)
    for y in range(6):
        for x in range(16):
            dx, dy = (x - 7.5) / 6.5, (y - 2.5) / 2.4
            d = dx * dx + dy * dy
            if d <= 1.0:
                c.set(x, y, SHADOW + (int(110 * (1.0 - 0.5 * d)),))
    return c


def floor_tile(seed, shadow_rows=0):
    """Stone slabs with a one-texel gap, lit from the top-left, with the odd crack and pebble."""
    rng = Rng(seed)
    c = Canvas(16, 16, FLOOR_GAP + (255,))
    layouts = [
        [(0, 0, 8, 8), (8, 0, 8, 8), (0, 8, 8, 8), (8, 8, 8, 8)],
        [(0, 0, 16, 8), (0, 8, 8, 8), (8, 8, 8, 8)],
        [(0, 0, 8, 16), (8, 0, 8, 8), (8, 8, 8, 8)],
        [(0, 0, 8, 8), (8, 0, 8, 8), (0, 8, 16, 8)],
    ]
    for (sx, sy, sw, sh) in layouts[seed % len(layouts)]:
        base = shade(FLOOR, 0.93 + 0.14 * rng.uniform())
        for y in range(sy, sy + sh - 1):
            for x in range(sx, sx + sw - 1):
                col = shade(base, 0.97 + 0.06 * rng.uniform())
                if y == sy or x == sx:
                    col = shade(col, 1.12)
                elif y == sy + sh - 2 or x == sx + sw - 2:
                    col = shade(col, 0.9)
                c.set(x, y, col)
        if rng.chance(0.35):  # a crack running down-right
            x, y = sx + rng.range(2, sw - 3), sy + rng.range(1, 3)
            for _ in range(rng.range(3, 6)):
                if sx < x < sx + sw - 2 and sy < y < sy + sh - 2:
                    c.set(x, y, FLOOR_CRACK)
                x += rng.range(0, 2)
                y += 1
        if rng.chance(0.4):  # a pebble with its own highlight
            x, y = sx + rng.range(2, sw - 3), sy + rng.range(2, sh - 3)
            c.set(x, y, shade(FLOOR, 1.25))
            c.set(x, y + 1, shade(FLOOR, 0.75))
    for y in range(shadow_rows):  # the wall above casts a soft shadow
        f = 0.55 + 0.45 * (y / max(1, shadow_rows))
        for x in range(16):
            c.set(x, y, shade(c.get(x, y), f))
    return c


def wall_face(seed, torch=False, flame=0):
    """The front of a wall: brick courses four texels high, offset every other course."""
    rng = Rng(seed)
    c = Canvas(16, 16, MORTAR + (255,))
    for course in range(4):
        y0 = course * 4
        offset = 0 if course % 2 == 0 else 4
        for bx in range(-1, 3):
            x0 = bx * 8 + offset
            base = shade(BRICK, 0.9 + 0.2 * rng.uniform())
            for y in range(y0, y0 + 3):
                for x in range(x0, x0 + 7):
                    if 0 <= x < 16:
                        col = shade(base, 0.96 + 0.08 * rng.uniform())
                        if y == y0:
                            col = shade(col, 1.15)
                        elif y == y0 + 2:
                            col = shade(col, 0.88)
                        c.set(x, y, col)
    for x in range(16):  # darker at the foot, where the wall meets the floor
        c.set(x, 15, shade(c.get(x, 15), 0.6))
        c.set(x, 14, shade(c.get(x, 14), 0.85))
    if torch:
        # an iron bracket and a flame in two shapes
        for y in range(8, 12):
            c.set(7, y, INK)
            c.set(8, y, INK)
        c.set(6, 8, INK)
        c.set(9, 8, INK)
        flames = [
            [(7, 4, (255, 220, 120)), (8, 4, (255, 170, 70)), (7, 5, (255, 240, 170)), (8, 5, (255, 200, 90)),
             (7, 6, (255, 170, 70)), (8, 6, (240, 120, 50)), (7, 3, (255, 170, 70)), (7, 7, (230, 110, 50)),
             (8, 7, (230, 110, 50))],
            [(8, 3, (255, 170, 70)), (7, 4, (255, 200, 90)), (8, 4, (255, 240, 170)), (7, 5, (255, 220, 120)),
             (8, 5, (255, 220, 120)), (7, 6, (240, 120, 50)), (8, 6, (255, 170, 70)), (7, 7, (230, 110, 50)),
             (8, 7, (230, 110, 50))],
        ]
        for (x, y, col) in flames[flame % 2]:
            c.set(x, y, col)
        # warm light on the bricks around it
        for y in range(1, 12):
            for x in range(3, 13):
                d = ((x - 7.5) ** 2 + (y - 5.5) ** 2) ** 0.5
                if d < 5.5 and c.get(x, y)[:3] not in [INK]:
                    col = c.get(x, y)
                    if col[:3] == MORTAR:
                        continue
                    c.set(x, y, mix(col, (255, 190, 110), 0.25 * (1 - d / 5.5)))
    return c


def wall_top(seed, edge_south=False):
    """The cap of a wall seen from above: large pale stones with a worn rim."""
    rng = Rng(seed)
    c = Canvas(16, 16, WALL_TOP_EDGE + (255,))
    for (sx, sy, sw, sh) in [(0, 0, 10, 8), (10, 0, 6, 8), (0, 8, 6, 8), (6, 8, 10, 8)]:
        base = shade(WALL_TOP, 0.94 + 0.1 * rng.uniform())
        for y in range(sy, sy + sh - 1):
            for x in range(sx, sx + sw - 1):
                col = shade(base, 0.97 + 0.06 * rng.uniform())
                if y == sy or x == sx:
                    col = shade(col, 1.08)
                c.set(x, y, col)
    if edge_south:  # the lip above the wall's face
        for x in range(16):
            c.set(x, 14, WALL_TOP_EDGE)
            c.set(x, 15, INK)
    return c


def build_dungeon():
    a = Atlas(160)
    for i in range(4):
        a.add("floor_%d" % i, floor_tile(11 + i))
    a.add("floor_shadow", floor_tile(31, shadow_rows=5))
    a.add("wall_top", wall_top(5))
    a.add("wall_top_edge", wall_top(6, edge_south=True))
    a.add("wall_face_0", wall_face(7))
    a.add("wall_face_1", wall_face(8))
    a.add("wall_torch_0", wall_face(9, torch=True, flame=0))
    a.add("wall_torch_1", wall_face(9, torch=True, flame=1))
    return a


def build_hero():
    a = Atlas(128)
    feet = (0.5, 1.0 / 16.0)  # the pivot stands between the boots
    a.add("hero_idle_0", hero_frame("stand"), feet)
    a.add("hero_idle_1", hero_frame("stand", breathe=True), feet)
    a.add("hero_walk_0", hero_frame("stride"), feet)
    a.add("hero_walk_1", hero_frame("pass", bob=1), feet)
    a.add("hero_walk_2", hero_frame("stride2"), feet)
    a.add("hero_walk_3", hero_frame("pass", bob=1), feet)
    a.add("hero_shadow", hero_shadow(), (0.5, 0.5))
    return a


def write_json(path, data):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main(argv):
    preview = None
    if "--preview" in argv:
        preview = argv[argv.index("--preview") + 1]
        os.makedirs(preview, exist_ok=True)
    for name, atlas in (("Dungeon", build_dungeon()), ("Hero", build_hero())):
        png = os.path.join(SPRITES, name + ".png")
        atlas.save(png, os.path.join(SPRITES, name + ".json"))
        if preview:
            from pixelart import Canvas as C  # noqa: F401  (same module; kept explicit)
            enlarge(png, os.path.join(preview, name + "_x8.png"), 8)
    write_json(os.path.join(SPRITES, "HeroAnimations.json"), {
        "atlas": "Sprites/Hero",
        "clips": {
            "idle": {"frames": ["hero_idle_0", "hero_idle_1"], "fps": 2, "loop": True},
            "walk": {"frames": ["hero_walk_0", "hero_walk_1", "hero_walk_2", "hero_walk_3"], "fps": 8, "loop": True,
                     "events": [{"frame": 0, "name": "Step"}, {"frame": 2, "name": "Step"}]},
        },
    })
    write_json(os.path.join(SPRITES, "HeroController.json"), {
        "parameters": {"Moving": "bool"},
        "default": "Idle",
        "states": {"Idle": {"clip": "Sprites/HeroAnimations:idle"}, "Walk": {"clip": "Sprites/HeroAnimations:walk"}},
        "transitions": [
            {"from": "Idle", "to": "Walk", "bool": "Moving", "value": True},
            {"from": "Walk", "to": "Idle", "bool": "Moving", "value": False},
        ],
    })
    write_json(os.path.join(SPRITES, "DungeonAnimations.json"), {
        "atlas": "Sprites/Dungeon",
        "clips": {"torch": {"frames": ["wall_torch_0", "wall_torch_1"], "fps": 6, "loop": True}},
    })


def enlarge(src_png, dst_png, k):
    """Reads back one of our own PNGs (filter 0, RGBA) and writes it k times larger."""
    import struct
    import zlib
    data = open(src_png, "rb").read()
    pos, idat, w, h = 8, b"", 0, 0
    while pos < len(data):
        n = struct.unpack(">I", data[pos:pos + 4])[0]
        tag = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + n]
        if tag == b"IHDR":
            w, h = struct.unpack(">II", body[:8])
        elif tag == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    out = Canvas(w * k, h * k)
    stride = 1 + 4 * w
    for y in range(h):
        for x in range(w):
            o = y * stride + 1 + 4 * x
            col = tuple(raw[o:o + 4])
            if col[3] == 0:
                col = (60, 60, 70, 255) if (x + y) % 2 else (80, 80, 90, 255)
            out.rect(x * k, y * k, k, k, col)
    out.write_png(dst_png)


if __name__ == "__main__":
    main(sys.argv[1:])
