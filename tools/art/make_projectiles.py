#!/usr/bin/env python3
"""Draws the shots and the fight's effects into assets/Sprites/Projectiles.png (+ .json) and the
effects' clips into assets/Sprites/ProjectileAnimations.json.

Shots point right (the game turns them along their flight); the pivot is their centre. The
enemies' shots are hot pink with a white core and an ink rim, a colour none of the three floors
(green forest, blue and grey dungeons) has, so they read everywhere. Deterministic.

    python3 tools/art/make_projectiles.py [--preview]
"""
import math
import os
import sys

from fightkit import (BASE, INK, SPRITES, Atlas, Canvas, blend, disc, glow, mix, orb, ring, save_clips, shade,
                      sprite, write_preview)
from pixelart import Rng

HOT = [(150, 20, 70), (226, 40, 110), (255, 90, 160), (255, 190, 220)]
HOT_HALO = (255, 60, 140)

# Shots drawn as rows; accent letters per shot as in make_weapons.
SHAPED = {
    "arrow": ({"f": (214, 94, 70)}, [
        "ff.......",
        ".fwwwwwmM",
        "ff.......",
    ]),
    "thorn": ({"A": (150, 226, 96), "a": (76, 160, 60), "b": (40, 96, 44)}, [
        "bba....",
        ".baaaAA",
        "bba....",
    ]),
    "leaf": ({"A": (150, 226, 96), "a": (86, 176, 64), "b": (46, 110, 48)}, [
        "..aaA..",
        ".aAAAAa",
        "bbbbbbA",
        ".abaab.",
        "..bb...",
    ]),
    "icicle": ({"A": (214, 244, 255), "a": (130, 200, 246), "b": (72, 130, 210)}, [
        "bbaaAA..",
        ".aaAAxAA",
        "bbaaA...",
    ]),
    "crystal": ({"A": (160, 210, 255), "a": (64, 126, 236), "b": (34, 66, 160)}, [
        "..aAA..",
        ".baAxA.",
        "bbaAAAA",
        ".bbaaa.",
        "..bba..",
    ]),
    "bolt": ({"A": (220, 170, 255), "a": (150, 84, 210), "b": (84, 44, 140)}, [
        "bb........",
        ".baaaaaaAx",
        "bb........",
    ]),
    "bone_arrow": ({"A": (250, 244, 226), "a": (212, 200, 176), "b": (150, 136, 120), "f": (80, 170, 236)}, [
        "ff.....A.",
        ".fabababA",
        "ff.....A.",
    ]),
    "skull": ({"A": (250, 240, 255), "a": (214, 190, 240), "b": (150, 110, 200), "e": (190, 90, 255)}, [
        "..AAAA..",
        ".AAaAAa.",
        "AAeeAeea",
        "AAeeAeea",
        "aAAAAAab",
        ".aAbAba.",
        "..abab..",
    ]),
    "scythe_wave": ({"A": (255, 180, 160), "a": (236, 60, 56), "b": (150, 24, 34), "G": (255, 240, 230)}, [
        "bba.....",
        "..bba...",
        "...baa..",
        "....baA.",
        ".....aAA",
        ".....aAG",
        ".....aAG",
        ".....aAG",
        ".....aAG",
        ".....aAA",
        "....baA.",
        "...baa..",
        "..bba...",
        "bba.....",
    ]),
    "enemy_needle": ({"a": HOT[1], "A": HOT[2], "b": HOT[0], "G": (255, 255, 255)}, [
        "bbaaAAA..",
        ".aAAGGGGA",
        "bbaaAAA..",
    ]),
    # The enemies' other shots keep the hot pink and the white core; their shapes tell the kind.
    "enemy_shard": ({"a": HOT[1], "A": HOT[2], "b": HOT[0], "G": (255, 255, 255)}, [
        "...bA...",
        "..baAA..",
        ".baAGGA.",
        "baAGGGGA",
        ".baAGGA.",
        "..baAA..",
        "...bA...",
    ]),
    "enemy_spike": ({"a": HOT[1], "A": HOT[2], "b": HOT[0], "G": (255, 255, 255)}, [
        "b..b.....",
        "bbabaaAA.",
        ".aAAGGGGA",
        "bbabaaAA.",
        "b..b.....",
    ]),
    "enemy_wave": ({"a": HOT[1], "A": HOT[2], "b": HOT[0], "G": (255, 255, 255)}, [
        "bb.....",
        ".bba...",
        "..baA..",
        "...aAG.",
        "...aAG.",
        "...aAG.",
        "...aAG.",
        "...aAG.",
        "..baA..",
        ".bba...",
        "bb.....",
    ]),
}

ICE = [(72, 130, 210), (120, 190, 240), (180, 226, 255), (230, 248, 255)]
STONE = [(84, 78, 80), (128, 120, 116), (170, 162, 154), (206, 198, 188)]
FIRE = [(170, 60, 30), (236, 110, 30), (255, 180, 60), (255, 240, 170)]
VIOLET = [(50, 20, 80), (100, 40, 160), (160, 90, 230), (220, 180, 255)]
GREEN = [(46, 110, 48), (86, 176, 64), (150, 226, 96), (220, 255, 180)]
WATER = [(30, 90, 170), (50, 140, 220), (110, 196, 250), (210, 240, 255)]
GOLD = [(200, 120, 30), (250, 196, 60), (255, 234, 140), (255, 255, 230)]
IRON = [(34, 28, 36), (60, 54, 66), (98, 94, 110), (150, 150, 170)]
BLOOD = [(60, 10, 20), (140, 20, 36), (226, 48, 44), (255, 170, 150)]


def pebble():
    return orb(6, STONE[:3] + [(226, 220, 210)])


def bullet():
    """A brass slug with a hot white nose."""
    return sprite(["YyyA.", "yyyAx", "YYYy."], dict(BASE, A=(255, 240, 170)))


def spore():
    c = orb(8, GREEN, halo=(150, 226, 96))
    return c


def water():
    c = Canvas(9, 7)
    glow(c, 5, 3.5, 4.5, (110, 196, 250), 0.6)
    for y in range(7):
        for x in range(9):
            # a drop whose round head leads and whose tail thins to the left
            dx, dy = x + 0.5 - 5.5, y + 0.5 - 3.5
            r = 2.6 if dx > 0 else 2.6 + dx * 0.55
            if math.hypot(max(dx, 0), dy) <= r and dx > -4.5:
                t = 0.5 - dy / 6 + dx / 10
                c.set(x, y, WATER[max(0, min(3, int(t * 4)))])
    c.set(6, 2, (255, 255, 255))
    from kit import outline
    return outline(c)


def star(size=11):
    c = Canvas(size, size)
    m = size / 2
    glow(c, m, m, m, (255, 230, 120), 0.6)
    pts = []
    for i in range(10):
        r = (m - 0.6) if i % 2 == 0 else (m - 0.6) * 0.45
        a = math.radians(-90 + i * 36)
        pts.append((m + math.cos(a) * r, m + math.sin(a) * r))
    for y in range(size):
        for x in range(size):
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
                d = math.hypot(px - m, py - m) / m
                c.set(x, y, GOLD[3] if d < 0.25 else (GOLD[2] if d < 0.5 else GOLD[1]))
    return c


def shadow():
    """A wisp of shade: a dark violet head with a torn tail."""
    c = Canvas(10, 7)
    glow(c, 6.5, 3.5, 4, (160, 90, 230), 0.5)
    for y in range(7):
        for x in range(10):
            dx, dy = x + 0.5 - 6.5, y + 0.5 - 3.5
            head = math.hypot(dx, dy) <= 2.6
            tail = -6.5 < dx < 0 and abs(dy) <= 1.6 + dx * 0.2 and (x + y) % 3 != 0
            if head or tail:
                c.set(x, y, VIOLET[0] if not head else (VIOLET[1] if dy > 0 else VIOLET[2]))
    c.set(7, 2, VIOLET[3])
    c.set(5, 2, VIOLET[3])
    return c


def golem_core():
    c = orb(10, FIRE, halo=None)
    # stone shell with glowing cracks
    for y in range(10):
        for x in range(10):
            p = c.get(x, y)
            if p[3] and p[:3] != INK[:3] and (x * 7 + y * 3) % 5 not in (0,) and abs(x - y) > 1 and abs(x + y - 9) > 1:
                c.set(x, y, STONE[1] if y < 5 else STONE[0])
    out = Canvas(12, 12)
    glow(out, 6, 6, 6, (246, 150, 44), 0.6)
    out.blit(c, 1, 1)
    return out


def void():
    c = Canvas(12, 12)
    glow(c, 6, 6, 6, (160, 90, 230), 0.8)
    disc(c, 6, 6, 4.2, VIOLET[1])
    disc(c, 6, 6, 3.2, (20, 8, 30))
    ring(c, 6, 6, 3.6, 4.4, VIOLET[3], 0.9)
    c.set(4, 4, VIOLET[3])
    return c


def doom_orb():
    c = Canvas(14, 14)
    glow(c, 7, 7, 7, (232, 52, 52), 0.8)
    disc(c, 7, 7, 5.2, BLOOD[2])
    disc(c, 7, 7, 4.0, BLOOD[0])
    ring(c, 7, 7, 4.4, 5.4, BLOOD[3], 0.9)
    disc(c, 7, 7, 1.6, (255, 214, 80))  # the eye
    c.set(7, 7, (30, 10, 10))
    return c


def enemy_orb(size):
    return orb(size, HOT, halo=HOT_HALO)


def enemy_bomb():
    """A slow heavy enemy shot: a big pink ball with a dark band and a white-hot heart."""
    c = orb(15, HOT, halo=HOT_HALO)
    ring(c, 7.5, 7.5, 3.2, 4.0, HOT[0], 0.9)
    disc(c, 7.5, 7.5, 1.8, (255, 255, 255))
    return c


def enemy_star():
    """A spinning-star enemy shot: four pink points round a white core, in a pink halo."""
    c = Canvas(11, 11)
    glow(c, 5.5, 5.5, 5.5, HOT_HALO, 0.6)
    for d in range(5):
        col = HOT[1] if d > 2 else HOT[2]
        for (x, y) in ((5 + d, 5), (5 - d, 5), (5, 5 + d), (5, 5 - d)):
            c.set(x, y, col)
    for (x, y) in ((4, 4), (6, 4), (4, 6), (6, 6)):
        c.set(x, y, HOT[2])
    c.set(5, 5, (255, 255, 255))
    from kit import outline
    return outline(c)


def enemy_charge():
    """What an unarmed enemy 'holds': a faint pink spark at its mouth or hands that the wind-up
    flash lights up. Soft, so it is never taken for a shot."""
    c = Canvas(9, 9)
    glow(c, 4.5, 4.5, 4.5, HOT_HALO, 0.45)
    disc(c, 4.5, 4.5, 1.6, HOT[3], 0.8)
    c.set(4, 4, (255, 255, 255, 200))
    return c


# --- effects -----------------------------------------------------------------------------------

def muzzle(i):
    """A flash at the muzzle, pointing right: a white-hot star that shrinks and reddens."""
    c = Canvas(10, 8)
    f = [1.0, 0.7, 0.4][i]
    cols = [(255, 255, 230), (255, 220, 110), (250, 150, 50)]
    glow(c, 3, 4, 5 * f + 1, (255, 210, 100), 0.7 * f + 0.2)
    for k, (dx, dy, ln) in enumerate(((1, 0, 7), (1, -1, 3), (1, 1, 3), (0, -1, 2), (0, 1, 2))):
        for s in range(int(ln * f + 0.5)):
            x, y = 2 + dx * s, 4 + dy * s - (1 if dy < 0 else 0) if dy else 4
            c.set(x, y, cols[min(2, i + (s > 2))])
            if dx and not dy:
                c.set(x, 3, cols[min(2, i + (s > 1))])
    disc(c, 2.5, 4, 2.2 * f, cols[i])
    return c


def impact(i):
    """A hit: a white pop, then a ring of sparks flying out and fading."""
    c = Canvas(12, 12)
    m = 6
    if i == 0:
        disc(c, m, m, 3.2, (255, 255, 240))
        glow(c, m, m, 6, (255, 230, 150), 0.6)
    else:
        r = 1.5 + i * 1.4
        a = 1.0 - (i - 1) * 0.3
        ring(c, m, m, r - 0.9, r + 0.3, (255, 236, 170), min(1.0, a * 1.1))
        for k in range(6):
            ang = math.radians(k * 60 + i * 15)
            for e in (0.8, 1.8):
                x, y = m + math.cos(ang) * (r + e), m + math.sin(ang) * (r + e)
                blend(c, int(x), int(y), (255, 255, 235) if i < 3 else (255, 190, 90), a if e < 1 else a * 0.7)
    return c


def explosion(i):
    """A fireball: flash, swelling fire, then dark smoke that thins out."""
    s = 24
    c = Canvas(s, s)
    m = s / 2
    rng = Rng(40 + i)
    if i == 0:
        glow(c, m, m, 8, (255, 240, 180), 0.9)
        disc(c, m, m, 4, (255, 255, 230))
        return c
    r = [0, 7, 9, 10, 10.5, 11][i]
    smoke = i >= 3
    for y in range(s):
        for x in range(s):
            d = math.hypot(x + 0.5 - m, y + 0.5 - m)
            wob = (rng.uniform() - 0.5) * 2.2
            if d + wob > r:
                continue
            t = d / r
            if smoke:
                hole = (i - 3) * 0.28  # the smoke opens from the middle
                if t < hole:
                    continue
                a = 0.95 - (i - 3) * 0.25
                col = (92, 80, 86) if y < m else (64, 54, 62)
                if i == 3 and t < 0.5:
                    col = FIRE[0]
                blend(c, x, y, col, a)
            else:
                k = 3 - int(t * 4)
                if i == 2:
                    k = max(0, k - 1)
                c.set(x, y, FIRE[max(0, min(3, k))])
    if not smoke:
        glow(c, m, m, r + 2, (255, 200, 100), 0.3)
    for k in range(i * 2):
        ang = rng.uniform() * math.tau
        dd = r * 0.9 + rng.uniform() * 2
        blend(c, int(m + math.cos(ang) * dd), int(m + math.sin(ang) * dd), FIRE[2] if i < 4 else (120, 108, 112), 0.9)
    return c


def frost_burst(i):
    """The frost staff's burst: a white flash, an icy ring with shards, melting away."""
    s = 24
    c = Canvas(s, s)
    m = s / 2
    if i == 0:
        glow(c, m, m, 9, (200, 240, 255), 0.9)
        disc(c, m, m, 4, (240, 252, 255))
        return c
    r = [0, 6, 9, 11][i]
    a = [0, 1.0, 0.8, 0.45][i]
    glow(c, m, m, r + 1, (150, 210, 250), 0.35 * a)
    ring(c, m, m, r - 2, r, ICE[1], a * 0.8)
    ring(c, m, m, r - 1, r, ICE[3], a)
    for k in range(8):
        ang = math.radians(k * 45 + 22.5 * (i % 2))
        for t in range(3):
            d = r - 3 + t * 1.5
            blend(c, int(m + math.cos(ang) * d), int(m + math.sin(ang) * d), ICE[2 + (t == 2)], a)
    return c


def ice_block():
    """The ice a frozen character stands in: a translucent block with a lit face and glints."""
    s = 20
    c = Canvas(s, s)
    for y in range(s):
        for x in range(s):
            edge = min(x, y, s - 1 - x, s - 1 - y)
            if edge == 0:
                if x in (0, s - 1) and y in (0, s - 1):
                    continue
                c.set(x, y, (60, 110, 180, 230))
            elif edge == 1:
                c.set(x, y, (200, 240, 255, 200) if (x < s // 2 or y < 3) else (110, 170, 230, 190))
            else:
                top = y < 6
                c.set(x, y, (170, 220, 255, 120) if top else (120, 180, 240, 105))
    # facets and glints
    for k in range(5):
        c.set(4 + k, 10 - k, (235, 250, 255, 210))
    for k in range(3):
        c.set(12 + k, 15 - k, (235, 250, 255, 170))
    for (x, y) in ((3, 3), (4, 3), (3, 4), (15, 5)):
        c.set(x, y, (255, 255, 255, 255))
    return c


def spark(i):
    c = Canvas(5, 5)
    col = [(255, 255, 230), (255, 220, 110), (246, 150, 44)][i]
    ln = [2, 2, 1][i]
    c.set(2, 2, col)
    for d in range(1, ln + 1):
        a = 1.0 if d == 1 else 0.6
        for (x, y) in ((2 + d, 2), (2 - d, 2), (2, 2 + d), (2, 2 - d)):
            blend(c, x, y, col, a)
    return c


def trail():
    """A faint streak behind a shot; the pivot is its head, on the right."""
    c = Canvas(14, 3)
    for x in range(14):
        a = (x / 13) ** 1.5
        blend(c, x, 1, (255, 255, 255), 0.55 * a)
        blend(c, x, 0, (255, 255, 255), 0.18 * a)
        blend(c, x, 2, (255, 255, 255), 0.18 * a)
    return c


SHOTS = [
    ("pebble", pebble), ("arrow", None), ("bullet", bullet), ("spore", spore), ("thorn", None), ("leaf", None),
    ("icicle", None), ("water", water), ("frost_orb", lambda: orb(10, ICE, halo=(150, 210, 250))),
    ("crystal", None), ("bolt", None), ("bone_arrow", None), ("rock", lambda: orb(9, STONE)), ("skull", None),
    ("shadow", shadow), ("magma", lambda: orb(8, FIRE, halo=(246, 130, 40))), ("golem_core", golem_core),
    ("void", void), ("star", star), ("cannonball", lambda: orb(10, IRON, core=(255, 200, 120))),
    ("scythe_wave", None), ("doom_orb", doom_orb),
    ("enemy_orb", lambda: enemy_orb(9)), ("enemy_orb_big", lambda: enemy_orb(13)), ("enemy_needle", None),
    ("enemy_shard", None), ("enemy_spike", None), ("enemy_wave", None), ("enemy_bomb", enemy_bomb),
    ("enemy_star", enemy_star), ("enemy_charge", enemy_charge),
]

EFFECTS = [("muzzle", 3, muzzle, 24), ("impact", 4, impact, 20), ("explosion", 6, explosion, 14),
           ("frost_burst", 4, frost_burst, 16), ("spark", 3, spark, 16)]


def build():
    a = Atlas(256)
    for name, draw in SHOTS:
        if draw is None:
            pal, rows = SHAPED[name]
            a.add(name, sprite(rows, dict(BASE, **pal)))
        else:
            a.add(name, draw())
    for name, n, draw, _ in EFFECTS:
        for i in range(n):
            # the muzzle flash starts at the barrel's end: its pivot is on its left
            a.add("%s_%d" % (name, i), draw(i), (0.25, 0.5) if name == "muzzle" else (0.5, 0.5))
    a.add("ice_block", ice_block(), (0.5, 0.15))
    a.add("trail", trail(), (1.0, 0.5))
    return a


def clips():
    out = {}
    for name, n, _, fps in EFFECTS:
        out[name] = {"frames": ["%s_%d" % (name, i) for i in range(n)], "fps": fps, "loop": False}
    return out


def main(argv):
    png = os.path.join(SPRITES, "Projectiles.png")
    build().save(png, os.path.join(SPRITES, "Projectiles.json"))
    save_clips(os.path.join(SPRITES, "ProjectileAnimations.json"), "Sprites/Projectiles", clips())
    if "--preview" in argv:
        write_preview(png, "Projectiles_x8.png")


if __name__ == "__main__":
    main(sys.argv[1:])
