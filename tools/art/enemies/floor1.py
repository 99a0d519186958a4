"""The forest's enemies: the green slime, the goblin hunter, the bandit, the spore mushroom, the
thorny sapling and the ancient tree king."""
import math

from body import (INK, arm, ball, box, ellipse, eyes, glow_eyes, humanoid, line, mix, poly, put, rgba,
                  shade, sparkle, thick)

SLIME = [(22, 70, 56), (36, 124, 66), (84, 184, 72), (150, 222, 96), (222, 250, 168)]
GOBLIN = [(64, 76, 36), (104, 122, 50), (150, 164, 72), (196, 204, 112)]
LEATHER = [(56, 34, 30), (94, 58, 40), (136, 88, 54), (178, 128, 78)]
HOOD = [(60, 26, 30), (104, 40, 40), (150, 62, 50), (190, 98, 70)]
WOOD = [(52, 32, 30), (96, 60, 40), (150, 100, 58), (200, 150, 92)]
SKIN = [(120, 70, 56), (184, 118, 90), (230, 170, 130), (248, 206, 166)]
VEST = [(30, 34, 58), (48, 56, 92), (70, 84, 130), (100, 118, 166)]
SHIRT = [(150, 130, 110), (200, 184, 156), (232, 220, 196), (248, 242, 226)]
TROUSER = [(50, 40, 36), (82, 64, 52), (116, 92, 70), (146, 120, 92)]
BOOT = [(26, 22, 26), (46, 38, 40), (70, 58, 56)]
RED = [(90, 24, 32), (150, 38, 42), (206, 60, 56), (238, 110, 90)]
HAT = [(44, 30, 28), (72, 48, 38), (104, 72, 52), (136, 100, 70)]
IRON = [(34, 34, 44), (64, 66, 80), (104, 108, 124), (160, 166, 180)]
CAP = [(86, 22, 44), (144, 36, 60), (200, 58, 72), (234, 104, 96), (250, 164, 146)]
STEM = [(128, 104, 88), (180, 156, 126), (222, 204, 168), (246, 236, 206)]
BARK = [(40, 26, 26), (70, 46, 36), (106, 72, 50), (144, 104, 70)]
THORNLEAF = [(18, 48, 44), (30, 80, 56), (52, 116, 64), (92, 154, 76), (150, 196, 96)]
KINGLEAF = [(16, 38, 40), (28, 66, 50), (48, 98, 56), (88, 134, 60), (150, 172, 72)]
GOLD = [(120, 80, 30), (186, 130, 40), (232, 186, 64), (252, 232, 140)]
SPORE = (226, 236, 120)
AMBER = (255, 190, 70)


# ------------------------------------------------------------------------------------------
# M_1_1: a green slime that hops

def slime_shape(P):
    """(rx, ry, lift) of the body for a pose."""
    if P.state == "idle":
        s = [0.0, 0.5, 1.0, 0.5][P.i % 4]
        return 7.6 + 0.5 * s, 6.8 - 0.6 * s, 0
    if P.state == "walk":
        return [(8.4, 5.8, 0), (7.0, 7.4, 2), (7.3, 7.0, 3), (8.1, 6.2, 1)][P.i]
    if P.state == "windup":
        return [(8.8, 5.4, 0), (8.6, 6.8, 0), (9.0, 7.4, 0)][P.i]
    if P.state == "hurt":
        return (6.8, 7.2, 1) if P.i == 0 else (8.0, 6.0, 0)
    return [(8.8, 5.4, 0), (9.8, 4.2, 0), (10.6, 3.0, 0), (11.0, 2.4, 0)][P.i]


def draw_slime(c, P, cx, gy):
    rx, ry, lift = slime_shape(P)
    cy = gy + 1 - ry - lift
    ramp = SLIME if P.state != "death" or P.i < 3 else [shade(col, 0.85) for col in SLIME]
    ball(c, cx, cy, rx, ry, ramp[1:], bias=-0.08)
    if P.state != "death" or P.i < 2:
        # a darker belly where it sits, a glint and two bubbles inside
        for x in range(int(cx - rx) + 2, int(cx + rx) - 1):
            if c.get(x, int(cy + ry) - 1)[3]:
                c.set(x, int(cy + ry) - 1, ramp[1])
        put(c, [(cx - rx * 0.55, cy - ry * 0.5), (cx - rx * 0.55 + 1, cy - ry * 0.5 - 1)], ramp[4])
        put(c, [(cx - 2, cy + ry * 0.35)], ramp[3])
        put(c, [(cx + rx * 0.5, cy + ry * 0.2)], ramp[3])
    if P.state == "windup":
        # the core swells with light and the mouth opens
        core = (236, 255, 170)
        ellipse(c, cx - 2.5, cy + 1.5, 2.5 + 2.0 * P.wind, 2.0 + 1.6 * P.wind, rgba(mix(ramp[3], core, 0.4 + 0.6 * P.wind)))
        ellipse(c, cx - 2.5, cy + 1.5, 1.0 + 1.0 * P.wind, 0.8 + 0.8 * P.wind, rgba((255, 255, 230)))
        P.glows.append((cx - 2.5, cy + 1.5, 3 + 3 * P.wind, (210, 255, 130)))
    ey = int(round(cy - ry * 0.25))
    if P.state == "death" and P.i >= 2:
        eyes(c, P, int(cx) - 2, int(cy), gap=4)
    else:
        eyes(c, P, int(cx), ey, gap=4, size=2, shine=(255, 255, 255))
    if P.state == "windup":
        put(c, [(cx + 2, ey + 4), (cx + 3, ey + 4), (cx + 4, ey + 4), (cx + 2, ey + 5), (cx + 3, ey + 5)], INK)


def slime_fx(c, P, cx, gy):
    if P.state == "windup" and P.i == 2:
        sparkle(c, cx - 6, gy - 11, (190, 255, 120))
        sparkle(c, cx + 7, gy - 9, (190, 255, 120))


# ------------------------------------------------------------------------------------------
# M_1_2: a goblin hunter with a bow and a quiver

def goblin_back(c, g, P):
    # the quiver over the back shoulder, fletching showing
    x = g.tx0 - 2
    box(c, x, g.torso_top - 1, 3, 6, LEATHER)
    put(c, [(x, g.torso_top - 2), (x + 2, g.torso_top - 3)], (220, 220, 210))
    put(c, [(x + 1, g.torso_top - 2)], RED[2])


def goblin_head(c, g, P):
    # a hood over the crown, long ears poking out, a long nose, a sly grin
    hx, hy = g.head_cx, g.head_cy
    ey = g.face_y
    ball(c, hx - 1.5, hy - 2.4, 4.4, 2.8, HOOD)
    box(c, int(hx) - 5, int(hy) - 2, 3, 6, HOOD)
    poly(c, [(hx - 2, ey), (hx - 9, ey - 4), (hx - 8, ey - 2), (hx - 2, ey + 2)], GOBLIN, bias=0.1)
    put(c, [(hx + 5, ey + 1), (hx + 5, ey + 2)], GOBLIN[2])
    eyes(c, P, int(hx) + 0, ey, gap=3, col=(250, 214, 60) if not (P.hurt or P.dead) else INK)
    if not (P.hurt or P.dead):
        put(c, [(int(hx) + 0, ey + 1), (int(hx) + 3, ey + 1)], INK)
        put(c, [(int(hx) + 1, ey + 3), (int(hx) + 2, ey + 3), (int(hx) + 3, ey + 3)], (240, 236, 210))


def goblin_front(c, g, P):
    # the bow held out in front; winding up draws the string back with an arrow on it
    hx = g.tx1 + 2
    hy = g.torso_top + 2 - int(round(P.raised))
    bx = hx + 2
    top, bot = hy - 6, hy + 6
    pull = 0 if P.wind == 0 else int(round(1 + 3 * min(1.0, P.wind * 1.3)))
    sx = bx - pull
    for (x0, y0, x1, y1) in ((bx, top, sx, hy), (sx, hy, bx, bot)):
        line(c, x0, y0, x1, y1, (214, 208, 190))
    for y in range(top, bot + 1):  # the bow's limbs bend out in front
        d = abs(y - hy) / 6.0
        x = bx + int(round(2.2 * (1 - d * d)))
        c.set(x, y, WOOD[2] if y < hy else WOOD[1])
        if abs(y - hy) < 4:
            c.set(x + 1, y, WOOD[1])
    if pull:
        line(c, sx, hy, bx + 6, hy, WOOD[3])
        put(c, [(bx + 7, hy), (bx + 6, hy - 1), (bx + 6, hy + 1)], IRON[3])
        put(c, [(sx - 1, hy - 1), (sx - 1, hy + 1)], RED[2])
        if P.wind > 0.6:
            P.glows.append((bx + 7.5, hy + 0.5, 2 + 2 * P.wind, (255, 236, 150)))
    arm(c, g, P, LEATHER, GOBLIN, True, hand_at=(bx, hy - 1))
    if pull:
        arm(c, g, P, LEATHER, GOBLIN, True, hand_at=(sx - 1, hy - 1))


GOBLIN_LOOK = {
    "k": 0.9, "skin": GOBLIN, "sleeve": LEATHER, "cloth": LEATHER, "belt": HAT, "trousers": TROUSER,
    "boots": BOOT, "head_w": 9, "head_h": 8, "torso_h": 6, "leg_h": 4,
    "back": goblin_back, "headgear": goblin_head, "front": goblin_front,
}


def draw_goblin(c, P, cx, gy):
    humanoid(c, P, GOBLIN_LOOK, cx - 1, gy)


# ------------------------------------------------------------------------------------------
# M_1_3: a bandit with a wide hat, a red scarf over the face and a pistol

def bandit_body(c, g, P):
    box(c, g.tx0, g.torso_top, g.torso_w, g.torso_h, SHIRT, round_top=True)
    box(c, g.tx0, g.torso_top, 3, g.torso_h, VEST)
    box(c, g.tx1 - 1, g.torso_top, 2, g.torso_h, VEST)
    box(c, g.tx0, g.torso_bot, g.torso_w, 1, HAT)
    c.set(g.cx, g.torso_bot, GOLD[2])


def bandit_head(c, g, P):
    hx, hy, ey = g.head_cx, g.head_cy, g.face_y
    # the scarf over nose and mouth, its knot behind
    box(c, int(hx) - 3, ey + 2, 8, 3, RED)
    put(c, [(int(hx) - 5, ey + 3), (int(hx) - 6, ey + 4), (int(hx) - 5, ey + 5)], RED[1])
    # the wide hat: brim and crown
    box(c, int(hx) - 6, int(g.head_top) + 2, 13, 2, HAT)
    box(c, int(hx) - 3, int(g.head_top) - 1, 7, 3, HAT, round_top=True)
    box(c, int(hx) - 3, int(g.head_top) + 1, 7, 1, RED)
    eyes(c, P, int(hx), ey, gap=3)


def bandit_front(c, g, P):
    # the pistol: pointing at the floor, then raised level at the target with a gleam at the muzzle
    r = P.raised
    sy = g.torso_top + 1
    hx = g.tx1 + 1 + int(round(3 * r))
    hy = int(round(sy + 4 - 4 * r))
    arm(c, g, P, VEST, SKIN, True, hand_at=(hx, hy))
    if r > 0.5:
        box(c, hx, hy - 1, 6, 2, IRON)
        put(c, [(hx + 1, hy + 1), (hx + 1, hy + 2)], WOOD[1])
        if P.wind >= 1.0:
            P.glows.append((hx + 6.5, hy - 0.5, 3.5, (255, 220, 120)))
        elif P.wind > 0.5:
            P.glows.append((hx + 6.5, hy - 0.5, 2.0, (255, 220, 120)))
    else:
        box(c, hx + 1, hy + 1, 2, 4, IRON)
        put(c, [(hx, hy + 1)], WOOD[1])


BANDIT_LOOK = {
    "skin": SKIN, "sleeve": VEST, "trousers": TROUSER, "boots": BOOT,
    "body": bandit_body, "headgear": bandit_head, "front": bandit_front, "head_h": 7.5,
}


def draw_bandit(c, P, cx, gy):
    humanoid(c, P, BANDIT_LOOK, cx - 1, gy)


# ------------------------------------------------------------------------------------------
# M_1_4: a spore mushroom, a stubby stem with a face under a spotted cap

def draw_mushroom(c, P, cx, gy):
    lift = P.bob
    g = gy - lift
    # stub feet, stepping on the walk
    fx = [(-3, 0), (1, 0)]
    if P.step == 0:
        fx = [(-4, 0), (2, 0)]
    elif P.step == 2:
        fx = [(-2, 0), (0, 0)]
    for dx, _ in fx:
        box(c, cx + dx, g - 1, 3, 2, STEM[:3])
    sink = P.sink
    stem_top = g - 8 + sink - int(round(P.raised))
    box(c, cx - 4, stem_top, 8, g - 1 - stem_top, STEM)
    ey = stem_top + 4
    eyes(c, P, cx, ey, gap=3)
    if not (P.hurt or P.dead):
        put(c, [(cx + 1, ey + 3), (cx + 2, ey + 3)], INK)
    # the cap: wider and higher as it fills with spores
    puff = P.wind
    rx = 8.0 + 1.2 * puff
    ry = 4.6 + 1.0 * puff
    ccy = stem_top - ry + 2.0 - puff
    ball(c, cx - 0.5, ccy, rx, ry, CAP, bias=0.05)
    for x in range(int(cx - rx) + 1, int(cx + rx)):  # the gills' shadow under the rim
        if c.get(x, int(ccy + ry) - 1)[3]:
            c.set(x, int(ccy + ry) - 1, CAP[0])
    for (dx, dy) in ((-4, -2), (1, -3), (4, 0), (-1, 0), (-6, 1)):
        x, y = int(cx - 0.5 + dx * rx / 8), int(ccy + dy)
        put(c, [(x, y), (x + 1, y)], STEM[3])
        c.set(x, y + 1, STEM[1])
    if P.wind > 0:
        for j, (dx, dy) in enumerate(((-7, -7), (6, -8), (-10, -3), (9, -2), (0, -10))):
            if j < 2 + int(3 * P.wind):
                P.glows.append((cx + dx, ccy + dy + 3 - 2 * P.wind, 1.2 + 0.8 * P.wind, SPORE))


# ------------------------------------------------------------------------------------------
# M_1_5: a thorny sapling, a walking stump with thorned branches and a small crown of leaves

def draw_sapling(c, P, cx, gy):
    lift = P.bob
    g = gy - lift
    # root feet
    spread = {0: 1, 2: -1}.get(P.step, 0)
    box(c, cx - 4 - spread, g - 2, 3, 3, BARK)
    box(c, cx + 1 + spread, g - 2, 3, 3, BARK)
    put(c, [(cx - 5 - spread, g), (cx + 4 + spread, g)], BARK[1])
    top = g - 12 + P.sink
    box(c, cx - 4, top, 8, g - 2 - top, BARK)
    for y in range(top + 1, g - 2, 3):  # bark grooves
        c.set(cx - 1, y, BARK[0])
        c.set(cx + 2, y + 1, BARK[0])
    # branch arms: hanging out to the sides, thrown up for the attack
    r = P.raised
    for side in (-1, 1):
        sx = cx + (4 if side > 0 else -5)
        sy = top + 4
        ex = sx + side * 4
        ey = int(round(sy + 3 - 8 * r))
        thick(c, sx, sy, ex, ey, BARK[2] if side > 0 else BARK[1], 2)
        put(c, [(ex + side, ey - 1), (ex, ey - 2)], BARK[2])
        tips = [(sx + side * 2, sy - 1 + (ey - sy) // 2), (ex + side, ey + 1)]
        for (tx, ty) in tips:
            c.set(tx, ty, (226, 206, 160))
            if P.wind > 0.3:
                P.glows.append((tx + 0.5, ty + 0.5, 1.5 + 1.5 * P.wind, (255, 90, 70)))
    # the crown of leaves
    for (dx, dy, rr) in ((-3, -2, 3.6), (3, -2, 3.4), (0, -5, 3.8)):
        ball(c, cx + dx, top + dy - 1, rr, rr * 0.85, THORNLEAF[1:])
    put(c, [(cx - 4, top - 5), (cx + 2, top - 8), (cx + 4, top - 3)], (200, 50, 60))
    # thorns on the trunk
    for (x, y) in ((cx - 5, top + 3), (cx + 4, top + 7), (cx - 5, top + 8)):
        c.set(x, y, (226, 206, 160))
    ey = top + 3
    for ex in (cx - 1, cx + 2):  # deep hollow eyes with a green light
        box(c, ex, ey, 3, 3, [BARK[0]])
    glow_eyes(c, P, cx, ey + 1, (170, 255, 110))
    if not P.dead:
        put(c, [(cx + 1, ey + 4), (cx + 2, ey + 4), (cx + 3, ey + 5)], BARK[0])


# ------------------------------------------------------------------------------------------
# M_1_6_Boss: the ancient tree king, a gnarled trunk with a face, branch arms and a crown

def draw_tree_king(c, P, cx, gy):
    lift = P.bob * 2
    g = gy - lift
    sway = [0, 1, 0, -1][P.breath % 4] if P.state == "idle" else (1 if P.step in (1, 3) else 0)
    # roots splayed on the ground, shuffling on the walk
    step = {0: 2, 2: -2}.get(P.step, 0)
    for (x0, x1, col) in ((-12 - step, -6, BARK[1]), (-4, -1, BARK[2]), (4, 8, BARK[2]), (13 + step, 7, BARK[1])):
        poly(c, [(cx + x1 - 2, g - 8), (cx + x1 + 3, g - 8), (cx + x0 + 3, g + 1), (cx + x0 - 1, g + 1)], BARK)
    # the trunk
    top = g - 36 + P.sink - int(round(P.raised * 2))
    poly(c, [(cx - 10, top), (cx + 11, top), (cx + 13, g - 5), (cx - 12, g - 5)], BARK)
    for k, x in enumerate((cx - 7, cx - 2, cx + 4, cx + 9)):  # deep grooves of old bark
        for y in range(top + 2 + 3 * (k % 2), g - 6):
            if (y + k) % 7 < 5:
                c.set(x + ((y // 5) % 2), y, BARK[0])
    for (x, y) in ((cx - 9, top + 2), (cx - 8, top + 3), (cx - 10, top + 9), (cx + 8, top + 1)):  # moss
        put(c, [(x, y), (x + 1, y), (x + 2, y + 1)], KINGLEAF[3])
    # the face: hollow eyes burning amber, a jagged mouth
    ey = top + 10
    for ex in (cx - 6, cx + 3):
        box(c, ex, ey - 1, 5, 4, [BARK[0], BARK[0], BARK[1]])
    hot = mix(AMBER, (255, 255, 220), 0.6 * P.wind)
    for ex in (cx - 5, cx + 4):
        if P.dead or P.hurt:
            put(c, [(ex, ey + 1), (ex + 1, ey + 1), (ex + 2, ey + 1)], INK if P.dead else AMBER)
        else:
            box(c, ex, ey, 3, 2, [hot])
            if P.wind > 0:
                P.glows.append((ex + 1.5, ey + 1, 3 + 3 * P.wind, AMBER))
    my = ey + 8
    mouth = [(cx - 5, my), (cx + 6, my), (cx + 5, my + 3 + int(3 * P.wind)), (cx - 4, my + 3 + int(3 * P.wind))]
    poly(c, mouth, None, flat=INK)
    for x in range(cx - 4, cx + 6, 2):
        c.set(x, my, BARK[3])
    # branch arms: hanging to the ground, raised high as the king calls the roots
    r = P.raised
    for side in (-1, 1):
        sx = cx + side * 11
        sy = top + 6
        ex = sx + side * 9
        ey2 = int(round(sy + 14 - 26 * r))
        thick(c, sx, sy, ex, ey2, BARK[2] if side < 0 else BARK[1], 3)
        thick(c, sx, sy + 2, ex, ey2 + 1, BARK[1] if side < 0 else BARK[0], 3)
        ball(c, sx + side * 3, sy - 1 + (ey2 - sy) // 3, 2.6, 2.2, KINGLEAF[1:])
        for (dx, dy) in ((side * 3, 2), (side * 2, -3), (side * 4, -1)):  # twig fingers
            line(c, ex, ey2, ex + dx, ey2 + dy, BARK[2])
        if P.wind > 0.3:
            P.glows.append((ex + 0.5, ey2 + 0.5, 3 + 4 * P.wind, (190, 255, 110)))
    # the canopy and the crown of branches tipped with gold leaves
    ct = top - 2
    for (dx, dy, rr) in ((-12, 1, 6.5), (12, 1, 6.5), (-6, -4, 7.5), (6, -4, 7.5), (0, -8, 7.5)):
        ball(c, cx + dx + sway, ct + dy, rr, rr * 0.8, KINGLEAF[1:])
    for (dx, h) in ((-8, 7), (-3, 9), (3, 9), (8, 7)):
        x = cx + dx + sway
        line(c, x, ct - 9, x + (1 if dx > 0 else -1), ct - 9 - h + 6, BARK[2])
        put(c, [(x + (1 if dx > 0 else -1), ct - 9 - h + 5)], GOLD[2])
        put(c, [(x + (1 if dx > 0 else -1), ct - 9 - h + 4)], GOLD[3])
    for (dx, dy) in ((-10, -2), (9, -5), (-2, -10), (4, 0), (-14, 3)):
        put(c, [(cx + dx + sway, ct + dy), (cx + dx + sway + 1, ct + dy)], (214, 124, 48))
    # a golden circlet on the brow, its points rising into the leaves
    by = top + 3
    box(c, cx - 10, by, 22, 2, GOLD)
    for x in range(cx - 9, cx + 12, 5):
        poly(c, [(x - 1, by), (x + 2, by), (x + 0.5, by - 4)], GOLD)
    for x in (cx - 7, cx + 1, cx + 8):
        c.set(x, by, (80, 200, 120))
    # a beard of moss and hanging roots under the mouth
    for k, x in enumerate(range(cx - 5, cx + 7, 2)):
        line(c, x, my + 4 + int(3 * P.wind), x + (k % 2), my + 9 + (k % 3), KINGLEAF[3] if k % 2 else (150, 160, 110))


def tree_king_fx(c, P, cx, gy):
    if P.state == "windup" and P.i >= 1:
        for (dx, dy) in ((-20, -2), (20, -4), (-16, -8), (17, -1)):
            sparkle(c, cx + dx, gy + dy, (190, 255, 110), big=P.i == 2)


ENEMIES = [
    {"name": "M_1_1", "biome": "Forest", "size": (28, 22), "draw": draw_slime, "fx": slime_fx, "idle_n": 4,
     "death": "melt", "shadow": (14, 4)},
    {"name": "M_1_2", "biome": "Forest", "size": (28, 24), "draw": draw_goblin, "shadow": (12, 4)},
    {"name": "M_1_3", "biome": "Forest", "size": (28, 26), "draw": draw_bandit, "shadow": (12, 4)},
    {"name": "M_1_4", "biome": "Forest", "size": (28, 24), "draw": draw_mushroom, "shadow": (14, 4)},
    {"name": "M_1_5", "biome": "Forest", "size": (28, 26), "draw": draw_sapling, "shadow": (12, 4)},
    {"name": "M_1_6_Boss", "biome": "Forest", "size": (64, 62), "draw": draw_tree_king, "fx": tree_king_fx,
     "idle_n": 4, "shadow": (40, 10)},
]
