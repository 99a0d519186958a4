"""The world's props and decorations: trees, short trees, pots, rocks, grass, mushrooms, bones,
crystals, torches, crates, boulders, the bar, the signpost, the chest, the portal and its
teleporter, the old man, the shop, the stand-in enemies and the room map's pictures.

Each maker returns {frame name: canvas}; the frame "" is the picture a template shows by
default, the others are its animation frames and variants. Sizes are in texels (16 a unit);
everything has the plum-black ink outline of the hero and is lit from the top left.
"""
import math

from kit import (INK, Canvas, Rng, blend, copy, ellipse, line, mix, outline, rgba, rotated90, shade,
                 shaded_ellipse, soft_shadow, paste_alpha, sphere_light, ramp_pick)
from tiles import BARK, GRASS, LEAF, MOSS

WOOD = [(52, 32, 30), (90, 56, 40), (132, 86, 52), (176, 122, 70), (214, 164, 100)]
TERRA = [(70, 34, 34), (122, 58, 44), (170, 88, 58), (208, 128, 80), (236, 176, 120)]
GLAZE = [(30, 40, 70), (44, 70, 120), (64, 108, 168), (110, 160, 210), (190, 224, 244)]
GOLD = [(120, 80, 30), (186, 130, 40), (232, 186, 64), (252, 232, 140)]
IRON = [(40, 40, 52), (70, 72, 88), (110, 114, 130), (160, 166, 180), (210, 214, 224)]
ROCK = [(52, 46, 52), (80, 74, 78), (110, 102, 100), (142, 134, 126), (178, 170, 158)]
MAGIC = [(40, 24, 70), (78, 44, 140), (126, 84, 210), (120, 196, 255), (210, 246, 255)]
SLIME = [(70, 24, 64), (128, 40, 110), (186, 70, 156), (232, 118, 196), (255, 196, 236)]
CRYSTAL = [(34, 44, 96), (52, 92, 168), (76, 156, 220), (150, 226, 250), (236, 255, 255)]
PINE = [(16, 40, 44), (24, 62, 58), (38, 88, 66), (62, 120, 74), (112, 156, 88)]
BIRCH = [(46, 80, 40), (76, 118, 48), (112, 152, 58), (160, 190, 80), (214, 222, 120)]
SKIN = [(206, 146, 116), (242, 196, 152)]
CLOTH = [(92, 36, 44), (150, 50, 46), (206, 80, 58), (236, 124, 80)]
FLAME = [(200, 70, 40), (240, 120, 50), (255, 176, 70), (255, 226, 130), (255, 248, 210)]


def pivot_at(canvas, px, py):
    """The pivot (0..1, y up) that puts texel point (px, py) of the canvas (y down) on the
    entity's position."""
    return (round(px / canvas.w, 4), round(1.0 - py / canvas.h, 4))


def shadowed(c, shadow, x, y):
    """The picture over its soft shadow (the shadow gets no outline)."""
    out = Canvas(c.w, c.h)
    paste_alpha(out, shadow, x, y)
    paste_alpha(out, c, 0, 0)
    return out


def ball_cluster(c, balls, ramp, ring=None, bias=0.0):
    """Leaf balls (cx, cy, r) drawn back (top) to front (bottom), each with a dark ring so the
    front ones stand out."""
    for (cx, cy, r) in sorted(balls, key=lambda b: b[1]):
        if ring:
            ellipse(c, cx + 0.5, cy + 0.7, r + 0.6, r * 0.92 + 0.6, rgba(ring))
        shaded_ellipse(c, cx, cy, r, r * 0.92, ramp, bias=bias)


def leaf_texture(c, ramp, seed, density=0.16):
    """Small leaf marks over a shaded canopy: a lighter texel over a darker one."""
    rng = Rng(seed)
    cols = [tuple(p[:3]) for p in c.px]
    for y in range(1, c.h - 1):
        for x in range(1, c.w - 1):
            p = c.get(x, y)
            if p[3] == 0 or p[:3] == INK:
                continue
            if rng.uniform() < density and c.get(x, y + 1)[3] and c.get(x, y + 1)[:3] != INK:
                k = ramp.index(p[:3]) if p[:3] in ramp else -1
                if 0 < k < len(ramp) - 1:
                    c.set(x, y, ramp[k + 1])
                    c.set(x, y + 1, ramp[k - 1])
    return cols


# ------------------------------------------------------------------------------------------
# Trees and plants


def trunk(c, x0, y0, y1, width, ramp, roots=True, birch=False):
    for y in range(y0, y1 + 1):
        for x in range(x0, x0 + width):
            k = (x - x0) / max(1, width - 1)
            col = ramp[3] if k < 0.25 else (ramp[2] if k < 0.6 else ramp[1])
            if birch:
                col = (232, 226, 210) if k < 0.5 else (190, 184, 172)
                if (y * 7 + x) % 9 == 0 and 0 < k < 1:
                    col = (52, 44, 48)
            c.set(x, y, col)
    if roots:
        for dx, col in ((-1, ramp[2]), (width, ramp[1])):
            c.set(x0 + dx, y1, col)
            c.set(x0 + dx, y1 - 1, col)
        c.set(x0 - 2, y1, ramp[2])
        c.set(x0 + width + 1, y1, ramp[0])


def tree(kind, sway):
    """A 32 x 48 tree; `sway` -1, 0 or 1 leans the crown by up to a texel at its top."""
    c = Canvas(32, 48)
    shadow = (soft_shadow(24, 8, alpha=100), 4, 39)
    if kind == "oak":
        trunk(c, 13, 24, 43, 6, BARK)
        balls = [(16, 13, 10.5), (8.5, 18, 6.5), (23.5, 18, 6.5), (11, 8.5, 6.5), (21, 8, 6.5),
                 (16, 22, 7.5), (16, 4.8, 4.5)]
        ramp, ring, seed = LEAF[1:6], LEAF[0], 41
    elif kind == "birch":
        trunk(c, 14, 22, 43, 4, BARK, birch=True)
        balls = [(16, 12, 9.5), (9.5, 16, 6), (22.5, 15, 6), (16, 20.5, 6.5), (12.5, 7, 5.5), (20, 6.5, 5)]
        ramp, ring, seed = BIRCH[1:5] + [(236, 234, 150)], BIRCH[0], 43
    else:  # pine: tiers, drawn as flattened balls stacked in a cone
        trunk(c, 14, 34, 43, 4, BARK)
        balls = []
        for i, (cy, r) in enumerate(((5.5, 3.5), (10, 5.5), (15, 7.5), (20.5, 9.5), (26.5, 11.2))):
            balls.append((16, cy, r))
        ramp, ring, seed = PINE[1:5] + [(150, 186, 104)], PINE[0], 47
    crown = Canvas(32, 48)
    lean = []
    for (cx, cy, r) in balls:
        k = max(0.0, 1.0 - cy / 26.0)
        lean.append((cx + sway * 1.15 * k, cy, r))
    if kind == "pine":
        for (cx, cy, r) in sorted(lean, key=lambda b: b[1]):
            ellipse(crown, cx + 0.4, cy + 0.8, r + 0.6, r * 0.55 + 0.6, rgba(ring))
            shaded_ellipse(crown, cx, cy, r, r * 0.55, ramp, bias=0.02)
    else:
        ball_cluster(crown, lean, ramp, ring=ring)
    leaf_texture(crown, ramp, seed + (sway + 1))
    if kind == "oak":  # a few apples
        for (x, y) in ((10, 16), (21, 12), (17, 21)):
            crown.set(x + round(sway * 0.5), y, (214, 64, 56))
            crown.set(x + round(sway * 0.5), y - 1, (246, 150, 120))
    paste_alpha(c, crown, 0, 0)
    outline(c)
    return shadowed(c, *shadow)


def short_tree(variant, broken):
    """A young tree, 16 x 24: a round crown on a short trunk; broken, the stump and leaves."""
    c = Canvas(16, 24)
    shadow = (soft_shadow(14, 5, alpha=90), 1, 19)
    if not broken:
        trunk(c, 7, 14, 22, 3, BARK)
        crown = Canvas(16, 24)
        if variant == 0:
            ball_cluster(crown, [(8, 8.5, 6.5), (4.5, 12, 3.8), (11.5, 12, 3.8), (8, 4.5, 3.6)], LEAF[1:6], ring=LEAF[0])
        else:
            ball_cluster(crown, [(8, 9, 6.3), (4.5, 12.5, 3.6), (11.5, 12, 3.8)], BIRCH[1:5] + [(236, 234, 150)],
                         ring=BIRCH[0])
        leaf_texture(crown, LEAF[1:6] if variant == 0 else BIRCH[1:5] + [(236, 234, 150)], 60 + variant)
        if variant == 1:
            for (x, y) in ((5, 9), (10, 7), (9, 12)):
                crown.set(x, y, (250, 200, 220))
                crown.set(x + 1, y, (220, 130, 170))
        paste_alpha(c, crown, 0, 0)
    else:
        # a stump with a splintered top, and the crown's leaves on the ground
        for y in range(18, 23):
            for x in range(5, 11):
                c.set(x, y, BARK[3] if x < 7 else (BARK[2] if x < 9 else BARK[1]))
        for x in range(5, 11):
            c.set(x, 17, (214, 180, 120) if x % 2 else (180, 140, 90))
        c.set(6, 16, (214, 180, 120))
        c.set(9, 16, (180, 140, 90))
        rng = Rng(70 + variant)
        ramp = LEAF if variant == 0 else BIRCH
        for _ in range(9):
            x, y = rng.range(1, 15), rng.range(15, 23)
            if 5 <= x <= 10 and y >= 16:
                continue
            c.set(x, y, ramp[3])
            c.set(x + 1, y, ramp[2])
    outline(c)
    return shadowed(c, *shadow)


def grass_tuft(variant, sway):
    """A tuft, 16 x 16, on the floor: blades leaning with `sway`."""
    c = Canvas(16, 16)
    rng = Rng(80 + variant)
    blades = []
    for i in range(7 if variant == 0 else 5):
        x = 3 + i * (10 // (6 if variant == 0 else 4)) + rng.range(0, 2)
        h = 4 + rng.range(0, 5)
        lean = rng.range(0, 3) - 1
        blades.append((x, h, lean))
    for (x, h, lean) in sorted(blades, key=lambda b: -b[1]):
        for k in range(h):
            t = k / max(1, h - 1)
            xx = x + round((lean + sway * 1.2) * t * t)
            y = 13 - k
            col = GRASS[2] if t < 0.3 else (GRASS[3] if t < 0.7 else LEAF[4])
            if k == h - 1:
                col = (186, 214, 104) if variant == 0 else (214, 214, 120)
            c.set(xx, y, col)
            if k < 2:
                c.set(xx + 1, y, GRASS[1])
    if variant == 1:  # a flower stalk
        fx = 8 + sway
        line(c, 8, 13, fx, 6, GRASS[2])
        for dx, dy in ((0, -1), (-1, 0), (1, 0), (0, 1)):
            c.set(fx + dx, 5 + dy, (250, 236, 170))
        c.set(fx, 5, (236, 150, 60))
    outline(c, (34, 70, 46))
    return c


def mushrooms(glow):
    """Glowing caps of the blue dungeon, 16 x 16, on the floor."""
    c = Canvas(16, 16)
    caps = [(5, 9, 3.2, 0), (10.5, 11, 2.6, 1), (9, 6, 2.2, 2)]
    ramp = [(30, 70, 110), (40, 118, 150), (70, 186, 206), (150, 240, 236), (230, 255, 250)]
    for (cx, cy, r, i) in caps:
        for y in range(int(cy), int(cy + r + 2)):
            c.set(int(cx), y, (200, 214, 220))
            c.set(int(cx) + 1, y, (150, 164, 180))
        shaded_ellipse(c, cx + 0.5, cy, r, r * 0.62, ramp[1:], bias=0.08 if glow else 0.0)
        c.set(int(cx) - 1, int(cy) - 1, ramp[4])
    outline(c)
    if glow:  # a halo of light on the floor
        for y in range(16):
            for x in range(16):
                if c.get(x, y)[3] == 0:
                    d = min(((x - 6) ** 2 + (y - 11) ** 2) ** 0.5, ((x - 11) ** 2 + (y - 13) ** 2) ** 0.5)
                    if d < 5:
                        blend(c, x, y, (120, 230, 230), 0.18 * (1 - d / 5))
    return c


def bones(variant):
    """Bones on the grey dungeon's floor, 16 x 16."""
    c = Canvas(16, 16)
    L, D = (226, 218, 196), (160, 150, 134)
    if variant == 0:
        # a skull and two crossed bones
        line(c, 2, 12, 11, 9, L)
        line(c, 3, 9, 12, 13, L)
        for (x, y) in ((1, 11), (1, 13), (12, 8), (12, 10), (2, 8), (4, 8), (11, 14), (13, 13)):
            c.set(x, y, L)
        ellipse(c, 8.5, 6.5, 3.6, 3.2, rgba(L))
        c.rect(7, 9, 4, 2, L)
        c.set(7, 6, INK)
        c.set(6, 6, INK)
        c.set(10, 6, INK)
        c.set(11, 6, INK)
        c.set(9, 8, D)
        c.set(8, 10, D)
        c.set(10, 10, D)
        for (x, y) in ((11, 4), (12, 5), (12, 6)):
            c.set(x, y, D)
    else:
        # ribs and a long bone
        for i in range(4):
            line(c, 4 + i * 2, 5, 3 + i * 2, 10, L)
            c.set(3 + i * 2, 10, D)
        line(c, 4, 5, 11, 5, D)
        line(c, 2, 13, 13, 12, L)
        c.set(1, 12, L)
        c.set(1, 14, L)
        c.set(14, 11, L)
        c.set(14, 13, L)
    outline(c)
    return c


def rock(variant):
    """A rock, 16 x 16, centred on its cell: lit boulders with a cap of moss."""
    c = Canvas(16, 16)
    shadow = (soft_shadow(15, 5, alpha=90), 0, 11)
    if variant == 0:
        shaded_ellipse(c, 8, 9, 6.6, 5.2, ROCK[1:], bias=0.0)
        shaded_ellipse(c, 5.5, 10.5, 3.6, 3.0, ROCK[1:], bias=0.05)
    elif variant == 1:
        shaded_ellipse(c, 9, 8.5, 5.8, 5.6, ROCK[1:], bias=0.02)
        shaded_ellipse(c, 4, 11.5, 2.8, 2.4, ROCK[1:], bias=0.06)
        shaded_ellipse(c, 13, 12, 2.2, 1.9, ROCK[1:], bias=0.06)
    else:
        shaded_ellipse(c, 6.5, 9, 4.8, 4.4, ROCK[1:], bias=0.03)
        shaded_ellipse(c, 11.5, 10.5, 3.8, 3.4, ROCK[1:], bias=0.03)
    # cracks and a little moss on top
    for (x, y) in ((9, 8), (10, 9), (10, 10)):
        if c.get(x, y)[3] and variant != 2:
            c.set(x, y, ROCK[1])
    for x in range(3, 13):
        y = 4 + (0 if variant != 1 else 0)
        while y < 12 and c.get(x, y)[3] < 255:
            y += 1
        if y < 12 and (x * 3 + variant) % 4 != 0:
            c.set(x, y, MOSS[2] if x < 8 else MOSS[1])
            if x % 2 == 0:
                c.set(x, y + 1, MOSS[1])
    outline(c)
    return shadowed(c, *shadow)


def boulder():
    """A big rock filling 2 x 2 cells."""
    c = Canvas(32, 32)
    shadow = (soft_shadow(32, 10, alpha=100), 0, 21)
    shaded_ellipse(c, 15.5, 16, 14, 12.5, ROCK[1:], bias=0.0)
    shaded_ellipse(c, 8, 21, 7, 6, ROCK[1:], bias=0.05)
    shaded_ellipse(c, 24, 22, 6, 5.2, ROCK[1:], bias=0.02)
    for (x, y) in ((15, 9), (16, 10), (16, 11), (17, 12), (17, 13), (16, 14), (21, 15), (22, 16), (22, 17)):
        c.set(x, y, ROCK[1])
    for x in range(4, 28):
        y = 2
        while y < 20 and c.get(x, y)[3] < 255:
            y += 1
        if y < 20 and (x * 5) % 7 < 5:
            c.set(x, y, MOSS[2] if x < 16 else MOSS[1])
            c.set(x, y + 1, MOSS[1])
            if x % 3 == 0:
                c.set(x, y + 2, MOSS[0])
    outline(c)
    return shadowed(c, *shadow)


def crystal(glint):
    """A crystal cluster of the blue dungeon, 16 x 16."""
    c = Canvas(16, 16)
    shadow = (soft_shadow(14, 5, alpha=90), 1, 11)
    shards = [(8, 1, 3, 13), (4, 5, 2, 13), (12, 4, 2, 13), (10, 8, 2, 14), (6, 9, 2, 14)]
    for (cx, top, hw, bottom) in shards:
        for y in range(top, bottom + 1):
            t = (y - top) / max(1, bottom - top)
            w = max(0, round(hw * min(1.0, t * 2.2)))
            for x in range(cx - w, cx + w + 1):
                if x < cx:
                    col = CRYSTAL[3]
                elif x == cx:
                    col = CRYSTAL[2]
                else:
                    col = CRYSTAL[1]
                if y == top or (x == cx - w and y < top + 3):
                    col = CRYSTAL[4]
                c.set(x, y, col)
    # a violet heart
    for (x, y) in ((7, 8), (8, 9), (7, 10)):
        c.set(x, y, (176, 120, 230))
    if glint:
        for (x, y) in ((6, 3), (7, 2), (7, 4), (8, 3), (3, 7)):
            c.set(x, y, (255, 255, 255))
    outline(c)
    return shadowed(c, *shadow)


def torch(flame):
    """A torch on the face of the wall below its cell: 16 x 32, the top half empty."""
    c = Canvas(16, 32)
    # the bracket
    for (x, y) in ((6, 25), (9, 25), (6, 26), (7, 26), (8, 26), (9, 26), (7, 27), (8, 27), (7, 28), (8, 28), (7, 29),
                   (8, 29)):
        c.set(x, y, IRON[2] if x < 8 else IRON[1])
    c.set(6, 25, IRON[3])
    c.set(7, 30, INK)
    c.set(8, 30, INK)
    # the stick
    c.set(7, 23, WOOD[3])
    c.set(8, 23, WOOD[2])
    c.set(7, 24, WOOD[3])
    c.set(8, 24, WOOD[2])
    shapes = [
        [(7, 17), (7, 18), (8, 18), (6, 19), (7, 19), (8, 19), (6, 20), (7, 20), (8, 20), (9, 20), (6, 21), (7, 21),
         (8, 21), (9, 21), (7, 22), (8, 22)],
        [(8, 16), (8, 17), (7, 18), (8, 18), (7, 19), (8, 19), (9, 19), (6, 20), (7, 20), (8, 20), (9, 20), (6, 21),
         (7, 21), (8, 21), (9, 21), (7, 22), (8, 22)],
        [(7, 17), (6, 18), (7, 18), (6, 19), (7, 19), (8, 19), (6, 20), (7, 20), (8, 20), (9, 20), (6, 21), (7, 21),
         (8, 21), (9, 21), (7, 22), (8, 22)],
    ][flame]
    ys = [p[1] for p in shapes]
    top, bottom = min(ys), max(ys)
    for (x, y) in shapes:
        t = (y - top) / max(1, bottom - top)
        col = FLAME[2] if t < 0.35 else (FLAME[3] if t < 0.75 else FLAME[1])
        if x == 9 or (x == 6 and t > 0.5):
            col = FLAME[1]
        c.set(x, y, col)
    c.set(7, 20, FLAME[4])
    c.set(7, 21, FLAME[4])
    outline(c)
    glow = Canvas(16, 32)  # warm light on the wall around it, under the torch
    for y in range(14, 32):
        for x in range(16):
            d = ((x - 7.5) ** 2 + ((y - 21.0) * 1.2) ** 2) ** 0.5
            if d < 7.5:
                blend(glow, x, y, (255, 170, 90), 0.28 * (1 - d / 7.5) * (1.0 if flame != 1 else 1.2))
    paste_alpha(glow, c, 0, 0)
    return glow


def crate(broken):
    """A crate filling its cell in the 3/4 view: a lit top and a planked front."""
    c = Canvas(16, 16)
    if not broken:
        for y in range(1, 15):
            for x in range(1, 15):
                if y <= 4:
                    col = WOOD[4] if y == 1 else WOOD[3]
                    if x in (1, 14):
                        col = WOOD[2]
                else:
                    col = WOOD[2] if (y - 5) % 3 != 2 else WOOD[1]
                    if x in (1, 2):
                        col = WOOD[3]
                    if x in (13, 14):
                        col = WOOD[1]
                c.set(x, y, col)
        # the cross brace on the front
        for i in range(9):
            x = 3 + i
            y = 6 + round(i * 7 / 8)
            c.set(x, y, WOOD[3])
            c.set(x + 1, y, WOOD[1])
        c.rect(1, 5, 14, 1, INK)
        # nails and the lid's plank lines
        for (x, y) in ((3, 7), (12, 7), (3, 12), (12, 12)):
            c.set(x, y, IRON[3])
        for x in (5, 10):
            c.set(x, 2, WOOD[2])
            c.set(x, 3, WOOD[2])
    else:
        rng = Rng(90)
        for (x0, y0, w, h) in ((2, 9, 6, 2), (8, 11, 6, 2), (4, 5, 2, 6), (10, 6, 5, 2), (3, 13, 4, 1)):
            for y in range(y0, y0 + h):
                for x in range(x0, x0 + w):
                    c.set(x, y, WOOD[3] if y == y0 else WOOD[2])
        for _ in range(5):
            c.set(rng.range(1, 15), rng.range(4, 15), WOOD[4])
    outline(c)
    return c


def barrel(broken):
    c = Canvas(16, 16)
    if not broken:
        for y in range(2, 15):
            bulge = 0 if y in (2, 14) else (1 if y in (3, 13) else 2)
            for x in range(3 - bulge + 1, 13 + bulge - 1):
                k = (x - 2) / 11
                col = WOOD[3] if k < 0.3 else (WOOD[2] if k < 0.75 else WOOD[1])
                c.set(x, y, col)
        ellipse(c, 8, 3.5, 4.6, 1.8, rgba(WOOD[4]))
        for x in range(5, 11):
            c.set(x, 3, WOOD[3])
        for y in (6, 11):
            for x in range(1, 15):
                if c.get(x, y)[3]:
                    c.set(x, y, IRON[2] if x < 9 else IRON[1])
    else:
        for (x0, y0, x1, y1) in ((3, 13, 7, 9), (8, 14, 13, 12), (5, 10, 9, 13), (10, 8, 13, 10)):
            line(c, x0, y0, x1, y1, WOOD[3])
            line(c, x0, y0 + 1, x1, y1 + 1, WOOD[1])
        c.set(7, 11, IRON[2])
        c.set(8, 11, IRON[2])
    outline(c)
    return c


def pot(variant, broken):
    """A pot centred on its cell, 16 x 16; broken, its foot and shards."""
    ramp = TERRA if variant == 0 else GLAZE
    c = Canvas(16, 16)
    shadow = (soft_shadow(13, 4, alpha=90), 2, 12)
    if not broken:
        if variant == 0:
            shaded_ellipse(c, 8, 9.5, 5.6, 4.8, ramp[1:], bias=0.0)
            c.rect(5, 3, 6, 2, ramp[3])
            c.rect(6, 4, 4, 1, ramp[2])
            for x in range(5, 11):
                c.set(x, 2, ramp[4] if x < 8 else ramp[3])
            c.set(6, 3, ramp[0])
            c.set(7, 3, ramp[0])
            c.set(8, 3, ramp[0])
            c.set(9, 3, ramp[0])
            for x in range(4, 13):  # a painted band
                if c.get(x, 9)[3]:
                    c.set(x, 9, (236, 200, 130) if x % 2 else ramp[1])
        else:
            shaded_ellipse(c, 8, 8.5, 4.6, 5.6, ramp[1:], bias=0.02)
            c.rect(6, 1, 4, 3, ramp[3])
            c.set(6, 1, ramp[4])
            c.set(7, 1, ramp[4])
            c.set(7, 2, ramp[0])
            c.set(8, 2, ramp[0])
            for y in (7, 11):
                for x in range(3, 14):
                    if c.get(x, y)[3] == 255:
                        c.set(x, y, (230, 200, 110) if x < 9 else (180, 140, 70))
    else:
        # the foot still standing, shards around
        for y in range(10, 14):
            for x in range(4, 12):
                if y == 10 and x % 2:
                    continue
                k = (x - 4) / 7
                c.set(x, y, ramp[3] if k < 0.3 else (ramp[2] if k < 0.75 else ramp[1]))
        for x in range(5, 11):
            if c.get(x, 11)[3]:
                c.set(x, 11, ramp[0] if x % 3 == 0 else c.get(x, 11))
        for (x, y, w) in ((1, 13, 3), (12, 12, 3), (2, 8, 2), (12, 8, 2), (9, 14, 3)):
            for i in range(w):
                c.set(x + i, y, ramp[3] if i == 0 else ramp[2])
    outline(c)
    return shadowed(c, *shadow)


def column(ramp):
    """A stone column on its cell, 16 x 32."""
    c = Canvas(16, 32)
    shadow = (soft_shadow(16, 6, alpha=90), 0, 25)
    for y in range(3, 29):
        for x in range(3, 13):
            k = (x - 3) / 9
            col = ramp[4] if k < 0.2 else (ramp[3] if k < 0.5 else (ramp[2] if k < 0.8 else ramp[1]))
            if x in (5, 8, 11) and 6 < y < 25:
                col = mix(col, ramp[0], 0.35)  # fluting
            c.set(x, y, col)
    for (y0, y1) in ((2, 5), (25, 29)):
        for y in range(y0, y1):
            for x in range(1, 15):
                col = ramp[3] if x < 8 else ramp[2]
                if y == y0:
                    col = ramp[4]
                if y == y1 - 1:
                    col = ramp[1]
                c.set(x, y, col)
    outline(c)
    return shadowed(c, *shadow)


# ------------------------------------------------------------------------------------------
# Room furniture


def bar():
    """The bar across an exit on the left, 8 x 32: an iron-bound beam, spikes towards the room
    (+x). Turned for the other exits."""
    c = Canvas(8, 32)
    for y in range(1, 31):
        for x in range(1, 5):
            col = WOOD[3] if x == 1 else (WOOD[2] if x < 4 else WOOD[1])
            if y % 7 == 0:
                col = IRON[2] if x < 3 else IRON[1]
            c.set(x, y, col)
    for y in range(1, 31):
        c.set(2, y, c.get(2, y) if (y % 7) else IRON[3])
    for y0 in range(3, 30, 5):
        c.set(5, y0, IRON[3])
        c.set(5, y0 + 1, IRON[2])
        c.set(6, y0, IRON[4])
        c.set(5, y0 - 1, IRON[2])
    for y in (1, 30):
        for x in range(1, 5):
            c.set(x, y, IRON[2] if x < 3 else IRON[1])
    outline(c)
    return c


def signpost():
    c = Canvas(16, 16)
    shadow = (soft_shadow(10, 3, alpha=80), 3, 12)
    for y in range(6, 14):
        c.set(7, y, WOOD[3])
        c.set(8, y, WOOD[1])
    # a board pointing right, with carved lines
    for y in range(2, 8):
        for x in range(2, 13):
            col = WOOD[3] if y == 2 else (WOOD[2] if y < 7 else WOOD[1])
            c.set(x, y, col)
    for (x, y) in ((13, 3), (13, 4), (13, 5), (13, 6), (14, 4), (14, 5)):
        c.set(x, y, WOOD[2] if y < 6 else WOOD[1])
    for x in range(4, 11):
        c.set(x, 4, WOOD[1] if x % 3 else WOOD[2])
    c.set(3, 3, IRON[3])
    c.set(11, 3, IRON[3])
    outline(c)
    return shadowed(c, *shadow)


def chest(state):
    """The room chest, 16 x 16: 0 closed, 1 and 2 the lid rising, 3 open with its gleam."""
    c = Canvas(16, 16)
    shadow = (soft_shadow(16, 4, alpha=90), 0, 12)
    # the body
    for y in range(8, 15):
        for x in range(1, 15):
            col = WOOD[2] if x > 2 else WOOD[3]
            if x > 12:
                col = WOOD[1]
            if y == 14:
                col = WOOD[1]
            c.set(x, y, col)
    for x in range(1, 15):  # gold bands
        c.set(x, 8, GOLD[2])
    for y in range(8, 15):
        c.set(3, y, GOLD[2])
        c.set(12, y, GOLD[1])
    if state == 3:
        # open: the inside, coins glinting, the lid standing behind
        for y in range(1, 5):
            for x in range(2, 14):
                c.set(x, y, WOOD[2] if y > 1 else WOOD[3])
        for x in range(2, 14):
            c.set(x, 4, GOLD[1])
        for y in range(5, 8):
            for x in range(1, 15):
                c.set(x, y, (40, 24, 30))
        for (x, y) in ((4, 7), (5, 6), (6, 7), (8, 6), (9, 7), (10, 6), (11, 7)):
            c.set(x, y, GOLD[3] if (x + y) % 2 else GOLD[2])
        for (x, y) in ((7, 3), (7, 2), (6, 3), (8, 3)):
            blend(c, x, y - 2, (255, 250, 200), 0.9)
    else:
        lift = (0, 1, 3)[state]
        top = 3 - lift
        for y in range(top, top + 5):
            for x in range(1, 15):
                col = WOOD[3] if y == top else (WOOD[2] if y < top + 4 else WOOD[1])
                if x > 12:
                    col = WOOD[1]
                c.set(x, y, col)
        for x in range(1, 15):
            c.set(x, top + 4, GOLD[1])
        for y in range(top, top + 5):
            c.set(3, y, GOLD[2])
            c.set(12, y, GOLD[1])
        if lift:  # light from the gap
            for y in range(top + 5, 8):
                for x in range(2, 14):
                    c.set(x, y, GOLD[3] if y == 7 else (255, 240, 190))
        # the lock
        c.rect(7, top + 3, 2, 3, GOLD[3])
        c.set(7, top + 5, INK)
    outline(c)
    return shadowed(c, *shadow)


def portal(frame, opened):
    """The portal on the floor, 32 x 32: a ring of runed stone; opened, a swirl inside."""
    c = Canvas(32, 32)
    cx, cy = 16, 16
    stone = [(46, 40, 60), (70, 62, 86), (100, 92, 116), (136, 128, 150), (176, 170, 186)]
    for y in range(32):
        for x in range(32):
            dx, dy = (x + 0.5 - cx) / 15.0, (y + 0.5 - cy) / 13.0
            r = math.sqrt(dx * dx + dy * dy)
            if r > 1.0:
                continue
            a = math.atan2(dy, dx)
            if r > 0.72:  # the stone ring, lit from the top left
                t = sphere_light(dx * 0.8, dy * 0.8)
                col = ramp_pick(stone[1:], t * 0.9 + 0.05)
                seg = int((a + math.pi) / (2 * math.pi) * 12)
                if abs(((a + math.pi) / (2 * math.pi) * 12) - round((a + math.pi) / (2 * math.pi) * 12)) < 0.08:
                    col = stone[0]
                if 0.84 < r < 0.9 and seg % 2 == 0:  # runes
                    col = MAGIC[3] if opened else stone[1]
                    if opened and frame % 2 == 1 and seg % 4 == 0:
                        col = MAGIC[4]
                c.set(x, y, col)
            elif r > 0.66:
                c.set(x, y, INK)
            else:
                if not opened:
                    # dark still water of shadow, a faint sheen
                    col = (26, 20, 40) if r > 0.3 else (34, 26, 52)
                    if -2.6 < a < -1.6 and 0.3 < r < 0.55:
                        col = (52, 44, 76)
                    c.set(x, y, col)
                else:
                    # a swirl: arms of light turning with the frame
                    spin = a - 4.0 * r + frame * (math.pi / 2)
                    v = 0.5 + 0.5 * math.cos(3 * spin)
                    v = v * (1.0 - r * 0.6) + (1 - r) * 0.25
                    col = MAGIC[0] if v < 0.3 else (MAGIC[1] if v < 0.5 else (MAGIC[2] if v < 0.68 else (
                        MAGIC[3] if v < 0.85 else MAGIC[4])))
                    c.set(x, y, col)
    outline(c)
    return c


def teleporter(frame):
    """The teleporter over the open portal's heart, 20 x 20: a bright core and sparks rising."""
    c = Canvas(20, 20)
    for y in range(20):
        for x in range(20):
            d = math.sqrt((x + 0.5 - 10) ** 2 + ((y + 0.5 - 10) * 1.15) ** 2)
            if d < 8:
                pulse = 0.08 * math.sin(frame * math.pi / 2)
                blend(c, x, y, (200, 240, 255), max(0.0, (1 - d / 8) * (0.55 + pulse)))
    for (x, y) in ((9, 9), (10, 9), (9, 10), (10, 10)):
        c.set(x, y, (255, 255, 255))
    for (x, y) in ((8, 9), (11, 10), (9, 8), (10, 11)):
        c.set(x, y, MAGIC[4])
    rng = Rng(140)
    for i in range(7):
        x = rng.range(3, 17)
        y0 = rng.range(2, 18)
        y = (y0 - frame * 3) % 18 + 1
        c.set(x, y, MAGIC[4])
        if y + 1 < 20:
            blend(c, x, y + 1, MAGIC[3], 0.7)
    # four motes turning round
    for k in range(4):
        ang = frame * (math.pi / 8) + k * math.pi / 2
        x = int(round(10 + 6.5 * math.cos(ang) - 0.5))
        y = int(round(10 + 5.5 * math.sin(ang) - 0.5))
        c.set(x, y, (255, 255, 255))
        blend(c, x + 1, y, MAGIC[3], 0.8)
    return c


OLDMAN = {
    "o": INK,
    "w": (238, 234, 222), "W": (186, 180, 176),             # hair and beard
    "s": SKIN[1], "S": SKIN[0],
    "r": (118, 84, 150), "R": (80, 56, 108), "L": (156, 120, 186),   # robe
    "b": (230, 180, 72),                                     # belt
    "t": (150, 100, 58), "T": (98, 62, 42),                 # staff
    "g": (140, 230, 255), "G": (70, 150, 210),              # the staff's stone
    "k": (82, 52, 42),
    "e": INK,
}

OLDMAN_ROWS = [
    "................",
    "............oo..",
    "...........ogGo.",
    ".....oooo..oGGo.",
    "....owwwwo..oo..",
    "...owssssso.oto.",
    "...owsesesWo.ot.",
    "...owSsssSwo.ot.",
    "...oWwwwwwWoooto",
    "..oLowwwwwoRossT",
    "..oLrowwwoRRoSTo",
    "..oLrroWorrRRoto",
    "..oLrrbbbbrRRot.",
    "..oLrrrrrrrRRot.",
    "..oLrrrrrrRRRot.",
    "..oLrrrrrrrRRot.",
    "..oLLrrrrrrRRot.",
    "...oLrrrrrRRo.t.",
    "...oRRRRRRRRo.t.",
    "....okkooookko.t",
    ".....oo....oo..T",
]


def old_man(breathe):
    """The old man, 16 x 24: white hair and beard, a violet robe and a staff with a blue stone."""
    from kit import INK as _ink  # noqa: F401
    from pixelart import from_ascii
    rows = list(OLDMAN_ROWS)
    if breathe:  # the head sinks a texel onto the beard, the stone glints
        rows = [rows[0]] + rows[0:8] + rows[9:]
        rows[2] = rows[2].replace("g", "w")
    body = from_ascii(rows, OLDMAN)
    c = Canvas(16, 24)
    paste_alpha(c, soft_shadow(12, 4, alpha=90), 2, 20)
    paste_alpha(c, body, 0, 24 - body.h - 1)
    return c


def shop_stand():
    """A stand of the shop, 16 x 16 on the floor: a round wooden table top with a red cloth."""
    c = Canvas(16, 16)
    shadow = (soft_shadow(16, 5, alpha=90), 0, 11)
    ellipse(c, 8, 9, 7, 4.4, rgba(WOOD[1]))
    ellipse(c, 8, 8, 7, 4.2, rgba(WOOD[3]))
    ellipse(c, 7.6, 7.6, 5.4, 3.0, rgba(CLOTH[2]))
    ellipse(c, 7.2, 7.0, 3.6, 1.8, rgba(CLOTH[3]))
    for x in (3, 6, 9, 12):
        c.set(x, 12, WOOD[1])
        c.set(x, 13, WOOD[0])
    outline(c)
    return shadowed(c, *shadow)


def shop_counter():
    """A shop counter, 48 x 24: a lit wooden top over a panelled front with a cloth runner."""
    c = Canvas(48, 24)
    shadow = (soft_shadow(48, 6, alpha=90), 0, 18)
    for y in range(2, 9):
        for x in range(1, 47):
            c.set(x, y, WOOD[4] if y == 2 else (WOOD[3] if y < 8 else WOOD[2]))
    for y in range(9, 21):
        for x in range(1, 47):
            col = WOOD[2]
            if (x - 1) % 11 in (0, 10):
                col = WOOD[1]
            if (x - 1) % 11 == 1:
                col = WOOD[3]
            if y in (9, 20):
                col = WOOD[1]
            c.set(x, y, col)
    for x in range(14, 34):  # the runner hanging over the front
        for y in range(3, 13):
            if y < 9 or (x % 4 != 0 and y < 12):
                c.set(x, y, CLOTH[2] if y < 8 else CLOTH[1])
        c.set(x, 3, CLOTH[3])
    # goods on the top: a few coins and a potion
    for (x, y) in ((6, 5), (8, 5), (7, 4)):
        c.set(x, y, GOLD[2])
        c.set(x, y + 1, GOLD[1])
    for (x, y, col) in ((40, 3, (220, 60, 70)), (40, 4, (240, 100, 110)), (41, 4, (180, 40, 56)), (40, 5, (180, 40, 56)),
                        (41, 5, (150, 30, 46)), (40, 2, (200, 190, 180))):
        c.set(x, y, col)
    outline(c)
    return shadowed(c, *shadow)


def slime(size, frame):
    """The stand-in enemy: a slime, `size` texels square; frame 0 and 1 idle (the second
    squashed), 2 dead (a flat puddle)."""
    c = Canvas(size, size)
    s = size / 16.0
    shadow = (soft_shadow(int(14 * s), int(4 * s), alpha=90), int(1 * s), size - int(5 * s))
    if frame < 2:
        squash = frame == 1
        rx = 6.2 * s * (1.08 if squash else 1.0)
        ry = 5.4 * s * (0.9 if squash else 1.0)
        cy = size - 2 * s - ry
        shaded_ellipse(c, size / 2, cy, rx, ry, SLIME[1:], bias=0.05)
        for x in range(size):  # a flat base
            for y in range(int(cy), size - int(2 * s) + 1):
                if c.get(x, y)[3] == 255 and y > cy + ry * 0.4:
                    pass
        # eyes and a glint
        ey = int(round(cy - 0.6 * s))
        for ex in (int(size / 2 - 2.2 * s), int(size / 2 + 1.6 * s)):
            c.set(ex, ey, INK)
            c.set(ex, ey + 1, INK)
            if size > 16:
                c.set(ex + 1, ey, INK)
                c.set(ex + 1, ey + 1, INK)
            c.set(ex, ey - 1 if size > 16 else ey, (255, 255, 255) if size > 16 else INK)
        gx, gy = int(size / 2 - 3.6 * s), int(cy - ry * 0.55)
        c.set(gx, gy, SLIME[4])
        c.set(gx + 1, gy - 1, SLIME[4])
        if size > 16:  # the boss wears a little crown
            for (x, y) in ((9, 5), (11, 3), (12, 5), (13, 3), (15, 5), (9, 6), (10, 6), (11, 6), (12, 6), (13, 6),
                           (14, 6), (15, 6), (10, 5), (11, 4), (13, 4), (14, 5)):
                c.set(x, y - (1 if squash else 0) + (2 if squash else 0), GOLD[2] if y < 6 else GOLD[1])
    else:
        cy = size - 4 * s
        ellipse(c, size / 2, cy, 7 * s, 2.6 * s, rgba(SLIME[1]))
        ellipse(c, size / 2 - 0.8 * s, cy - 0.6 * s, 5 * s, 1.6 * s, rgba(SLIME[2]))
        ex = int(size / 2 - 2 * s)
        for (dx, dy) in ((0, 0), (1, 1), (1, 0), (0, 1)):
            pass
        for (x, y) in ((ex - 1, int(cy) - 1), (ex + 1, int(cy) + 1), (ex + 1, int(cy) - 1), (ex - 1, int(cy) + 1),
                       (ex, int(cy))):
            c.set(x, y, INK)
        ex2 = int(size / 2 + 2 * s)
        for (x, y) in ((ex2 - 1, int(cy) - 1), (ex2 + 1, int(cy) + 1), (ex2 + 1, int(cy) - 1), (ex2 - 1, int(cy) + 1),
                       (ex2, int(cy))):
            c.set(x, y, INK)
    outline(c)
    return shadowed(c, *shadow)


# ------------------------------------------------------------------------------------------
# The room map


def map_room(current=False):
    c = Canvas(16, 16)
    for y in range(1, 15):
        for x in range(1, 15):
            corner = (x in (1, 14)) and (y in (1, 14))
            if corner:
                continue
            edge = x in (1, 14) or y in (1, 14)
            col = (96, 72, 62) if edge else ((226, 196, 150) if current else (186, 150, 116))
            if not edge and (y == 2 or x == 2):
                col = (240, 216, 176) if current else (206, 172, 136)
            c.set(x, y, col)
    return c


def map_player():
    """The hero's head, for the room map."""
    from pixelart import from_ascii
    rows = [
        "................",
        "....oooooo......",
        "...oHHhhhhho....",
        "..oHhhhhhhhho...",
        "..ohhhhsssso....",
        "..ohhsssesso....",
        "..ohSsssssso....",
        "...oSSssssoo....",
        "....oooooo......",
    ]
    pal = {"o": INK, "h": (118, 60, 42), "H": (162, 92, 54), "s": (242, 196, 152), "S": (206, 146, 116), "e": INK}
    head = from_ascii(rows, pal)
    c = Canvas(16, 16)
    paste_alpha(c, head, 2, 3)
    return c


def map_question():
    from pixelart import from_ascii
    rows = [
        "................",
        "......oooo......",
        ".....oyyyyo.....",
        "....oyyooyyo....",
        "....ooo..oyyo...",
        ".........oyyo...",
        "........oyyo....",
        ".......oyyo.....",
        ".......oyyo.....",
        ".......oooo.....",
        ".......oyyo.....",
        ".......oyyo.....",
        ".......oooo.....",
        "................",
    ]
    q = from_ascii(rows, {"o": INK, "y": (252, 222, 120)})
    c = Canvas(16, 16)
    paste_alpha(c, q, 0, 1)
    return c
