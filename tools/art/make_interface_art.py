#!/usr/bin/env python3
"""Draws the interface's pixel art into assets/UI/Interface/: nine-sliced panels, banner and
buttons, the room-map tiles (a room with doorway stubs towards each shown neighbour, one frame per
combination) and icons, the loading bar and the title art. Same palette as the dungeon (warm
stone, candle light, plum-black ink). Deterministic.

    python3 tools/art/make_interface_art.py [--preview DIR]
"""
import json
import os
import sys

from pixelart import Atlas, Canvas, shade

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "UI", "Interface")

INK = (42, 30, 38)
PLUM = (64, 44, 58)
PLUM_LIGHT = (92, 66, 82)
PLUM_DARK = (48, 32, 44)
GOLD = (230, 180, 72)
GOLD_DARK = (170, 118, 48)
GOLD_LIGHT = (255, 224, 140)
STONE = (186, 146, 110)
STONE_DARK = (146, 108, 84)
RED = (206, 80, 58)
RED_DARK = (150, 50, 46)
CREAM = (242, 222, 186)
MAP_ROOM = (128, 98, 82)
MAP_ROOM_LIGHT = (176, 140, 112)


def panel(size=24, fill=PLUM, transparent_centre=False):
    """A framed panel for nine-slicing (8-texel border): ink outline, a two-texel gold rim over a
    dark gold line, an ink inner line and a flat fill with a lit top edge; rivets in the corners.
    Every border row and column is uniform along the edge, so stretching leaves no seams."""
    c = Canvas(size, size, (0, 0, 0, 0))
    for y in range(size):
        for x in range(size):
            edge = min(x, y, size - 1 - x, size - 1 - y)
            if edge == 0:
                if (x in (0, size - 1)) and (y in (0, size - 1)):
                    continue  # rounded corners
                c.set(x, y, INK)
            elif edge in (1, 2):
                c.set(x, y, GOLD if edge == 1 else shade(GOLD, 0.88))
            elif edge == 3:
                c.set(x, y, GOLD_DARK)
            elif edge == 4:
                c.set(x, y, INK)
            elif not transparent_centre:
                c.set(x, y, fill)
    if not transparent_centre:
        for x in range(5, size - 5):
            c.set(x, 5, shade(fill, 1.3))  # light along the top inside the rim
        for y in range(6, size - 5):
            c.set(5, y, shade(fill, 1.12))
    for (rx, ry) in ((1, 1), (size - 3, 1), (1, size - 3), (size - 3, size - 3)):
        c.rect(rx, ry, 2, 2, GOLD_LIGHT)
        c.set(rx + 1, ry + 1, GOLD_DARK)
    return c


def banner():
    """The slide-in strip: a dark cloth with a gold hem top and bottom, nine-sliced."""
    w, h = 24, 24
    c = Canvas(w, h, (0, 0, 0, 0))
    for y in range(h):
        for x in range(w):
            edge_y = min(y, h - 1 - y)
            edge_x = min(x, w - 1 - x)
            if edge_x == 0 or edge_y == 0:
                if (x in (0, w - 1)) and (y in (0, h - 1)):
                    continue
                c.set(x, y, INK)
            elif edge_y == 1:
                c.set(x, y, GOLD)
            elif edge_y == 2:
                c.set(x, y, GOLD_DARK)
            elif edge_x == 1:
                c.set(x, y, PLUM_LIGHT)
            else:
                c.set(x, y, shade(PLUM_DARK, 1.1 - 0.2 * (y / h)))
    return c


def button(pressed=False):
    """A chunky stone button with a lit top and a dark lip (pressed: the lip is gone)."""
    s = 16
    c = Canvas(s, s, (0, 0, 0, 0))
    top = 1 if pressed else 0
    for y in range(s):
        for x in range(s):
            edge = min(x, y, s - 1 - x, s - 1 - y)
            if edge == 0:
                if (x in (0, s - 1)) and (y in (0, s - 1)):
                    continue
                c.set(x, y, INK)
            elif not pressed and y >= s - 4:
                c.set(x, y, STONE_DARK if y < s - 2 else shade(STONE_DARK, 0.7))
            else:
                base = shade(STONE, 0.9) if pressed else STONE
                if y == 1 + top:
                    base = shade(base, 1.18)
                elif x == 1:
                    base = shade(base, 1.08)
                c.set(x, y, base)
    return c


def bar(fill_colour, rim=True):
    w, h = 16, 8
    c = Canvas(w, h, (0, 0, 0, 0))
    for y in range(h):
        for x in range(w):
            edge = min(x, y, w - 1 - x, h - 1 - y)
            if rim and edge == 0:
                if (x in (0, w - 1)) and (y in (0, h - 1)):
                    continue
                c.set(x, y, INK)
            else:
                f = 1.2 if y <= 2 else (0.85 if y >= h - 2 else 1.0)
                c.set(x, y, shade(fill_colour, f))
    return c


def map_room(mask):
    """A room of the map: a stone square, with a doorway stub on each side whose bit is set
    (1 up, 2 right, 4 down, 8 left) reaching the cell's edge, so neighbours join up."""
    s = 16
    c = Canvas(s, s, (0, 0, 0, 0))
    lo, hi = 2, 13
    for y in range(lo, hi + 1):
        for x in range(lo, hi + 1):
            edge = min(x - lo, y - lo, hi - x, hi - y)
            if edge == 0:
                c.set(x, y, INK)
            elif edge == 1:
                c.set(x, y, MAP_ROOM_LIGHT if (y - lo == 1 or x - lo == 1) else shade(MAP_ROOM, 0.8))
            else:
                c.set(x, y, MAP_ROOM)
    # texel rows are y-down in the picture; "up" is the top of the picture
    stubs = {1: [(x, y) for x in range(6, 10) for y in range(0, lo)],
             4: [(x, y) for x in range(6, 10) for y in range(hi + 1, s)],
             8: [(x, y) for x in range(0, lo) for y in range(6, 10)],
             2: [(x, y) for x in range(hi + 1, s) for y in range(6, 10)]}
    for bit, cells in stubs.items():
        if mask & bit:
            for (x, y) in cells:
                side = (x in (6, 9)) if bit in (1, 4) else (y in (6, 9))
                c.set(x, y, INK if side else MAP_ROOM)
            # open the room's wall where the stub meets it
            if bit == 1:
                for x in range(7, 9):
                    c.set(x, lo, MAP_ROOM)
            if bit == 4:
                for x in range(7, 9):
                    c.set(x, hi, MAP_ROOM)
            if bit == 8:
                for y in range(7, 9):
                    c.set(lo, y, MAP_ROOM)
            if bit == 2:
                for y in range(7, 9):
                    c.set(hi, y, MAP_ROOM)
    return c


def icon_player():
    rows = [
        "....oooo....",
        "...oHHHHo...",
        "..oHhhhhho..",
        "..ohssssho..",
        "..ossesseo..",
        "...ossssso..",
        "..oTtttLto..",
        ".oTtttttLto.",
        ".osTttttTso.",
        "..obbbbbbo..",
        "..opp..ppo..",
        "...oo..oo...",
    ]
    pal = {"o": INK, "H": (162, 92, 54), "h": (118, 60, 42), "s": (242, 196, 152), "e": INK,
           "T": RED_DARK, "t": RED, "L": (236, 124, 80), "b": GOLD, "p": (74, 78, 120)}
    return from_rows(rows, pal)


def icon_question():
    rows = [
        "...oooooo...",
        "..oGGGGGGo..",
        ".oGGooooGGo.",
        ".oGo....oGo.",
        "..o....oGGo.",
        "......oGGo..",
        ".....oGGo...",
        ".....oGo....",
        ".....ooo....",
        ".....oGo....",
        ".....oGo....",
        ".....ooo....",
    ]
    return from_rows(rows, {"o": INK, "G": GOLD_LIGHT})


def icon_map():
    """The HUD button's picture: a folded map with a red mark."""
    rows = [
        "oooooooooooooo",
        "oCCCcoCCCCocCo",
        "oCCCcoCCCCocCo",
        "oCrCcoCCCCocCo",
        "orRrcoCCGCocCo",
        "oCrCcoCCGCocCo",
        "oCCCcoCGGGocCo",
        "oCCCcoCCCCocCo",
        "oCCCcoCCCCocCo",
        "oooooooooooooo",
    ]
    return from_rows(rows, {"o": INK, "C": CREAM, "c": shade(CREAM, 0.8), "r": RED, "R": RED_DARK,
                            "G": GOLD_DARK})


def icon_close():
    rows = [
        "oo......oo",
        "oXo....oXo",
        ".oXo..oXo.",
        "..oXooXo..",
        "...oXXo...",
        "...oXXo...",
        "..oXooXo..",
        ".oXo..oXo.",
        "oXo....oXo",
        "oo......oo",
    ]
    return from_rows(rows, {"o": INK, "X": CREAM})


def from_rows(rows, pal):
    c = Canvas(len(rows[0]), len(rows))
    for y, r in enumerate(rows):
        for x, ch in enumerate(r):
            if ch != ".":
                c.set(x, y, pal[ch])
    return c


# A 5x7 pixel font for the title's capitals.
GLYPHS = {
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    " ": ["...", "...", "...", "...", "...", "...", "..."],
}


def title():
    """The game's title art: a four-storey tower with lit windows over the words FOUR FLOORS."""
    text = "FOUR FLOORS"
    tw = sum(len(GLYPHS[ch][0]) + 1 for ch in text) - 1
    w = tw * 2 + 8
    tower_h = 44
    h = tower_h + 7 * 2 + 10
    c = Canvas(w, h, (0, 0, 0, 0))
    # tower: four floors of stone, each with windows; a pointed roof
    tx0, tx1 = w // 2 - 14, w // 2 + 14
    roof_h = 8
    for y in range(roof_h):
        half = int((y + 1) * 14 / roof_h)
        for x in range(w // 2 - half, w // 2 + half):
            edge = x in (w // 2 - half, w // 2 + half - 1) or y == roof_h - 1
            c.set(x, y, INK if edge else (RED if (x + y) % 4 else RED_DARK))
    floor_h = (tower_h - roof_h) // 4
    for f in range(4):
        y0 = roof_h + f * floor_h
        for y in range(y0, y0 + floor_h):
            for x in range(tx0, tx1):
                edge = x in (tx0, tx1 - 1) or y == y0
                col = INK if edge else (STONE if ((x // 4 + (y // 3) % 2) % 2) else shade(STONE, 0.9))
                if y == y0 + 1 and not edge:
                    col = STONE_DARK
                c.set(x, y, col)
        # windows with candle light; the ground floor has a door
        for wx in (tx0 + 5, tx1 - 9):
            for y in range(y0 + 3, y0 + floor_h - 2):
                for x in range(wx, wx + 4):
                    inner = x in (wx + 1, wx + 2) and y > y0 + 3
                    c.set(x, y, GOLD_LIGHT if inner else INK)
        if f == 3:
            dx = w // 2 - 3
            for y in range(y0 + 2, y0 + floor_h):
                for x in range(dx, dx + 6):
                    c.set(x, y, INK if x in (dx, dx + 5) or y == y0 + 2 else PLUM)
    # the words, two texels a font pixel, gold with an ink outline and a dark lower half
    ox, oy = (w - tw * 2) // 2, tower_h + 4
    x = ox
    for ch in text:
        g = GLYPHS[ch]
        for gy, row in enumerate(g):
            for gx, bit in enumerate(row):
                if bit == "#":
                    col = GOLD_LIGHT if gy < 3 else (GOLD if gy < 5 else GOLD_DARK)
                    c.rect(x + gx * 2, oy + gy * 2, 2, 2, col)
        x += (len(g[0]) + 1) * 2
    outlined = Canvas(w, h, (0, 0, 0, 0))
    for y in range(h):
        for x in range(w):
            if c.get(x, y)[3] == 0 and y >= tower_h + 2:
                near = any(0 <= x + dx < w and 0 <= y + dy < h and c.get(x + dx, y + dy)[3] > 0
                           for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                if near:
                    outlined.set(x, y, INK)
    outlined.blit(c, 0, 0)
    return outlined


def build():
    a = Atlas(256)
    a.add("panel", panel())
    a.add("frame", panel(transparent_centre=True))
    a.add("banner", banner())
    a.add("button", button())
    a.add("button_pressed", button(pressed=True))
    a.add("bar_back", bar(PLUM_DARK))
    a.add("bar_fill", bar(GOLD, rim=False))
    for mask in range(16):
        a.add("map_room_%d" % mask, map_room(mask))
    a.add("icon_player", icon_player())
    a.add("icon_question", icon_question())
    a.add("icon_map", icon_map())
    a.add("icon_close", icon_close())
    a.add("title", title())
    return a


def map_tile_asset():
    """The map's room tile: a rule tile that opens a doorway towards each neighbouring room."""
    bits = {1: 1, 2: 4, 4: 6, 8: 3}  # side bit -> index in the rule's neighbour list (y up)
    rules = []
    for mask in range(15, -1, -1):
        n = [0] * 8
        for bit, index in bits.items():
            n[index] = 1 if mask & bit else 2
        rules.append({"neighbours": n, "sprites": ["UI/Interface/Interface:map_room_%d" % mask]})
    return {"type": "RuleTile", "defaultSprite": "UI/Interface/Interface:map_room_0", "rules": rules}


def main(argv):
    atlas = build()
    png = os.path.join(OUT, "Interface.png")
    atlas.save(png, os.path.join(OUT, "Interface.json"))
    with open(os.path.join(OUT, "RoomMapTile.json"), "w", encoding="utf-8") as f:
        json.dump(map_tile_asset(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    if "--preview" in argv:
        from make_sprites import enlarge
        d = argv[argv.index("--preview") + 1]
        os.makedirs(d, exist_ok=True)
        enlarge(png, os.path.join(d, "Interface_x6.png"), 6)


if __name__ == "__main__":
    main(sys.argv[1:])
