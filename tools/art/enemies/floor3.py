"""The crypt's and the lava's enemies: the zombie, the stone gargoyle, the necromancer, the
twin-pistol shadow gunslinger, the lava elemental and the crypt lord."""
from body import (INK, arm, ball, box, ellipse, eyes, glow, glow_eyes, humanoid, line, mix, poly, put, rgba,
                  shade, sparkle, thick)
from floor2 import BONE, GOLD, IRON, WOOD, draw_golem, mage_head

ROT = [(54, 70, 50), (88, 110, 72), (126, 150, 96), (166, 186, 126)]
RAGS = [(48, 40, 46), (80, 66, 70), (112, 94, 92), (146, 124, 116)]
RAGS_LEG = [(36, 40, 58), (56, 62, 86), (80, 88, 116)]
GARGOYLE = [(36, 44, 42), (62, 74, 70), (96, 110, 100), (138, 150, 134)]
HORN = [(70, 66, 58), (130, 122, 104), (190, 180, 156), (230, 222, 200)]
NECRO = [(24, 16, 34), (48, 30, 64), (80, 50, 104), (120, 82, 150)]
NECRO_SKIN = [(96, 110, 96), (150, 166, 146), (196, 208, 188), (226, 234, 218)]
SOUL = (120, 255, 140)
COAT = [(20, 20, 28), (38, 38, 52), (62, 62, 82), (94, 94, 120)]
LAVA = [(120, 24, 20), (200, 56, 24), (244, 120, 36), (255, 190, 70), (255, 240, 170)]
CRUST = [(26, 20, 24), (48, 38, 40), (74, 60, 58), (104, 88, 80)]
ARMOR = [(30, 26, 40), (56, 50, 72), (90, 84, 110), (136, 130, 156)]
CAPE = [(40, 14, 40), (76, 26, 70), (116, 42, 100), (156, 70, 130)]
RUNE = (150, 255, 170)


# ------------------------------------------------------------------------------------------
# M_3_1: a zombie, arms out in front, a rib showing through the rags

def zombie_body(c, g, P):
    box(c, g.tx0, g.torso_top, g.torso_w, g.torso_h, RAGS, round_top=True)
    for (x, y) in ((g.tx0 + 1, g.torso_top + 2), (g.tx0 + 2, g.torso_top + 4)):  # a tear and a bone through it
        put(c, [(x, y), (x + 1, y), (x + 2, y)], BONE[2])
        c.set(x + 3, y, INK)
    for x in range(g.tx0, g.tx1 + 1, 2):  # the ragged hem
        c.set(x, g.torso_bot + 1, RAGS[1])


def zombie_head(c, g, P):
    hx, hy, ey = int(g.head_cx), g.head_cy, g.face_y
    put(c, [(hx - 3, int(g.head_top) + 1), (hx - 1, int(g.head_top)), (hx + 1, int(g.head_top) + 1)], RAGS[0])  # wisps of hair
    c.set(hx, ey, INK)
    c.set(hx, ey + 1, INK)
    if P.dead or P.hurt:
        put(c, [(hx + 2, ey + 1), (hx + 3, ey + 1)], INK)
    else:
        box(c, hx + 2, ey, 2, 2, [mix((230, 255, 120), (255, 255, 255), 0.4 * P.wind)])
        if P.wind > 0:
            P.glows.append((hx + 3, ey + 1, 1.5 + 2.5 * P.wind, (200, 255, 110)))
    box(c, hx, ey + 3, 4, 1 + (1 if P.wind > 0.3 else 0), [INK])  # the slack mouth, wide on the moan
    c.set(hx + 1, ey + 3, BONE[3])


def zombie_front(c, g, P):
    r = P.raised
    reach = (g.tx1 + 5, int(round(g.torso_top + 2 - 4 * r)))
    arm(c, g, P, RAGS, ROT, True, hand_at=reach)


def zombie_back_hand(g, P):
    return (g.tx1 + 3, int(round(g.torso_top + 3 - 4 * P.raised)))


ZOMBIE_LOOK = {
    "skin": ROT, "sleeve": RAGS, "trousers": RAGS_LEG, "boots": RAGS_LEG, "body": zombie_body,
    "headgear": zombie_head, "front": zombie_front, "back_hand": zombie_back_hand, "head_dx": 1,
}


def draw_zombie(c, P, cx, gy):
    humanoid(c, P, ZOMBIE_LOOK, cx - 2, gy)


# ------------------------------------------------------------------------------------------
# M_3_2: a stone gargoyle, wings folded until it rears up to hurl rock

def draw_gargoyle(c, P, cx, gy):
    draw_golem(c, P, cx, gy, stone=GARGOYLE, crystal=HORN, core_col=(255, 150, 60), eye_col=(255, 150, 60), wings=True)


# ------------------------------------------------------------------------------------------
# M_3_3: a necromancer with a skull on his staff and soul-fire in his hand

def necro_face(c, g, P):
    mage_head(c, g, P, robe=NECRO)
    hx, ey = int(g.head_cx), g.face_y
    box(c, hx, ey - 1, 5, 1, [NECRO[0]])  # the hood's shadow over the brow
    glow_eyes(c, P, hx + 1, ey, SOUL)


def necro_staff(c, g, P):
    r = P.raised
    hx = g.tx1 + 2
    hy = int(round(g.torso_top + 3 - 3 * r))
    arm(c, g, P, NECRO, NECRO_SKIN, True, hand_at=(hx, hy))
    top = hy - 8 - int(2 * r)
    line(c, hx + 1, top + 3, hx + 1, g.gy - 1 - int(3 * r), (60, 50, 50))
    line(c, hx + 2, top + 3, hx + 2, g.gy - 1 - int(3 * r), (36, 30, 34))
    ball(c, hx + 1.5, top + 1.5, 2.6, 2.4, BONE)  # the skull
    put(c, [(hx + 1, top + 1), (hx + 3, top + 1)], INK)
    if P.wind > 0:
        for j in range(1 + int(P.wind * 2)):  # green fire licking up from the skull
            put(c, [(hx + j, top - 1 - j), (hx + 2 - j, top - 2 - j)], SOUL)
        P.glows.append((hx + 1.5, top + 0.5, 2 + 4 * P.wind, SOUL))


def necro_back_hand(g, P):
    return (g.tx0 - 2, int(round(g.torso_top + 4 - 6 * P.raised)))


NECRO_LOOK = {
    "skin": NECRO_SKIN, "sleeve": NECRO, "cloth": NECRO, "trousers": NECRO, "boots": NECRO[:3], "taper": 0.5,
    "belt": [(90, 80, 60), (150, 130, 80)], "headgear": necro_face, "front": necro_staff, "head_h": 8,
    "leg_h": 5, "torso_h": 5, "back_hand": necro_back_hand,
}


def draw_necromancer(c, P, cx, gy):
    humanoid(c, P, NECRO_LOOK, cx - 1, gy)


def necro_fx(c, P, cx, gy):
    if P.state == "windup":  # soul-fire gathering in the open hand
        x, y = cx - 7, gy - 14 - int(4 * P.raised)
        glow(c, x, y, 1.5 + 2.5 * P.wind, SOUL)
        if P.i == 2:
            sparkle(c, x - 3, y - 3, SOUL)


# ------------------------------------------------------------------------------------------
# M_3_4: a gunslinger of shadow, a pistol in each hand

def slinger_head(c, g, P):
    hx, hy, ey = int(g.head_cx), g.head_cy, g.face_y
    box(c, hx - 2, ey - 1, 6, 3, [(12, 10, 18)])  # the face lost in shadow under the brim
    glow_eyes(c, P, hx - 1, ey, (255, 210, 90))
    box(c, hx - 6, int(g.head_top) + 2, 13, 2, COAT)  # the wide hat
    box(c, hx - 3, int(g.head_top) - 1, 7, 3, COAT, round_top=True)
    box(c, hx - 3, int(g.head_top) + 1, 7, 1, [(120, 30, 40), (170, 50, 56)])
    box(c, hx - 4, ey + 2, 8, 2, [(120, 30, 40), (170, 50, 56)])  # a red neckerchief


def pistol(c, x, y, level, glow_on, P):
    if level:
        box(c, x, y - 1, 5, 2, [(40, 40, 50), (90, 90, 104), (150, 150, 164)])
        c.set(x + 1, y + 1, WOOD[1])
        if glow_on:
            P.glows.append((x + 5.5, y - 0.5, 2 + 2 * P.wind, (255, 220, 120)))
    else:
        box(c, x + 1, y + 1, 2, 4, [(40, 40, 50), (90, 90, 104), (150, 150, 164)])


def slinger_front(c, g, P):
    r = P.raised
    level = r > 0.5
    # the far pistol first (it shows under the near one when both aim)
    bx, by = (g.tx1 + 2, g.torso_top + 1) if level else g.back_hand
    if level:
        arm(c, g, P, COAT, COAT[1:], False, hand_at=(bx, by))
    pistol(c, bx, by, level, P.wind > 0.5, P)
    hx = g.tx1 + 1 + int(round(3 * r))
    hy = int(round(g.torso_top + 4 - 3 * r))
    arm(c, g, P, COAT, COAT[1:], True, hand_at=(hx, hy))
    pistol(c, hx, hy, level, P.wind > 0.5, P)


SLINGER_LOOK = {
    "skin": COAT, "sleeve": COAT, "hand": COAT[1:], "cloth": COAT, "trousers": COAT, "boots": COAT[:3],
    "taper": 0.35, "belt": [(90, 60, 40), (150, 110, 60)], "headgear": slinger_head, "front": slinger_front,
    "head_h": 7.5,
}


def draw_gunslinger(c, P, cx, gy):
    look = dict(SLINGER_LOOK)
    look["back_arm"] = P.raised <= 0.5
    humanoid(c, P, look, cx - 1, gy)


# ------------------------------------------------------------------------------------------
# M_3_5: a lava elemental, a molten body under plates of crust; it cools to stone when it dies

def draw_lava(c, P, cx, gy):
    if P.state == "death":
        cool = P.i / 3.0
        ramp = [mix(LAVA[k], CRUST[min(3, k)], cool) for k in range(4)]
        ry = [6.5, 4.5, 3.2, 2.6][P.i]
        rx = [7.5, 8.5, 9.5, 10.0][P.i]
        ball(c, cx, gy + 1 - ry, rx, ry, ramp)
        for (dx, dy) in ((-4, -1), (2, -2), (5, 0)):
            put(c, [(cx + dx, gy + 1 - ry + dy), (cx + dx + 1, gy + 1 - ry + dy)], CRUST[1])
        if P.i < 3:
            put(c, [(cx - 1, int(gy - ry)), (cx + 3, int(gy - ry) + 1)], LAVA[3])
        return
    lift = P.bob
    g = gy - lift
    swell = P.wind
    bob = P.sink
    rx, ry = 7 + 1.2 * swell, 7.5 + 1.0 * swell
    cy = g + 1 - ry + bob
    ball(c, cx, cy, rx, ry, LAVA[1:], bias=0.05 + 0.2 * swell)
    # arms of slag, lifted as it swells
    for side in (-1, 1):
        ax = cx + side * (rx + 1)
        ay = cy + 2 - 5 * P.raised
        ball(c, ax, ay, 2.4, 2.8, LAVA[:4] if side > 0 else LAVA[:3])
        box(c, int(ax) - 1, int(ay) - 2, 3, 2, CRUST)
    # crust plates over the shoulders and the crown, gaps glowing
    for (dx, dy, w, h) in ((-6, -6, 5, 3), (1, -8, 5, 3), (-2, -2, 3, 2), (3, 2, 4, 2), (-6, 2, 3, 2)):
        box(c, int(cx + dx), int(cy + dy - swell), w, h, CRUST)
    # flames licking off the top
    for j, dx in enumerate((-3, 0, 3)):
        h = 3 + ((P.i + j) % 2) + int(3 * swell)
        for k in range(h):
            c.set(cx + dx + (k % 2 if j != 1 else 0), int(cy - ry) - k + 1, LAVA[4 - min(3, k // 2)] if k else LAVA[3])
    # the face: two white-hot eyes and a mouth
    ey = int(cy - 2)
    for ex in (cx + 1, cx + 4):
        if P.hurt:
            put(c, [(ex, ey + 1), (ex + 1, ey + 1)], CRUST[0])
        else:
            box(c, ex, ey, 2, 2, [(255, 250, 210)])
    box(c, cx + 2, ey + 4, 3, 1 + int(2 * swell), [CRUST[0]])
    if swell:
        P.glows.append((cx, cy, 4 + 5 * swell, (255, 150, 50)))


def lava_fx(c, P, cx, gy):
    if P.state == "windup" and P.i >= 1:
        for (x, y) in ((cx - 10, gy - 16), (cx + 10, gy - 18), (cx + 2, gy - 22)):
            sparkle(c, x, y, (255, 170, 60))


# ------------------------------------------------------------------------------------------
# M_3_6_Boss: the crypt lord, an armoured dead king with a horned crown and a great maul

def lord_back(c, g, P):
    k = g.k
    sway = [0, 1, 0, -1][P.breath % 4] if P.state == "idle" else (1 if P.step in (0, 2) else 0)
    pts = [(g.tx0 + 1, g.torso_top), (g.tx1 - 1, g.torso_top), (g.tx1 + 1 * k, g.gy - 1 * k)]
    for j in range(5):  # a tattered hem
        x = g.tx1 + 1 * k - j * 3 * k - sway
        pts.append((x - 1.5 * k, g.gy + 1 - (k if j % 2 else 0)))
    pts.append((g.tx0 - 6 * k - sway, g.gy - 2 * k))
    poly(c, pts, CAPE)


def lord_body(c, g, P):
    k = g.k
    box(c, g.tx0, g.torso_top, g.torso_w, g.torso_h, ARMOR, round_top=True)
    for side in (-1, 1):  # pauldrons
        x = g.tx0 - 1.5 * k if side < 0 else g.tx1 + 1.5 * k
        ball(c, x, g.torso_top + 1.5 * k, 2.6 * k, 2 * k, ARMOR)
        c.set(int(x), int(g.torso_top), GOLD[2])
    box(c, g.tx0, g.torso_bot - int(k), g.torso_w, int(k) + 1, GOLD)
    # a rune glowing on the breastplate, brighter as the blow gathers
    rx, ry = g.cx, int(g.torso_top + 3 * k)
    col = mix((70, 140, 90), RUNE, 0.3 + 0.7 * P.wind)
    for (dx, dy) in ((0, 0), (0, 1), (0, 2), (-1, 1), (1, 1), (0, 3), (-1, 3), (1, 3)):
        c.set(rx + dx, ry + dy, col)
    if P.wind > 0:
        P.glows.append((rx + 0.5, ry + 2, 3 + 5 * P.wind, RUNE))


def lord_head(c, g, P):
    k = g.k
    hx, hy, ey = g.head_cx, g.head_cy, g.face_y
    # the skull under a crown with two great horns
    for side in (-1, 1):
        bx = hx + side * 3.2 * k
        poly(c, [(bx - side * 1.0 * k, hy - 1.5 * k), (bx + side * 1.2 * k, hy - 0.8 * k), (bx + side * 3.2 * k, hy - 7 * k),
                 (bx + side * 0.6 * k, hy - 4 * k)], HORN)
    box(c, int(hx - 3.5 * k), int(g.head_top + 0.5 * k), int(7 * k), int(1.5 * k), GOLD)
    for dx in (-2.5, 0, 2.5):
        x = hx + dx * k
        poly(c, [(x - 0.8 * k, g.head_top + 0.6 * k), (x + 0.8 * k, g.head_top + 0.6 * k), (x, g.head_top - 2 * k)], GOLD)
    for ex in (int(hx - 0.5 * k), int(hx + 2 * k)):
        box(c, ex, ey - 1, int(1.6 * k), int(1.4 * k), [INK])
    glow_eyes(c, P, int(hx - 0.2 * k), ey, RUNE, gap=int(2.5 * k), size=2)
    box(c, int(hx - 0.5 * k), int(ey + 2 * k), int(4 * k), max(1, int(0.6 * k)), [INK])
    for x in range(int(hx - 0.5 * k), int(hx + 3.5 * k), 2):
        c.set(x, int(ey + 2 * k), BONE[3])


def lord_front(c, g, P):
    k = g.k
    r = P.raised
    # the maul: resting on its head on the floor, then swung up high over the crown
    hx = int(g.tx1 + 2 * k)
    hy = int(round(g.torso_top + 5 * k - 4 * k * r))
    arm(c, g, P, ARMOR, ARMOR, True, hand_at=(hx, hy))
    if r < 0.5:
        thick(c, hx + 1, hy - 3 * k, hx + 2, g.gy - 4 * k, WOOD[1], 2)
        box(c, hx - 2 * k, g.gy - 5 * k, 8 * k, 5 * k + 1, [(50, 48, 56), (84, 80, 92), (120, 116, 126), (160, 156, 164)])
    else:
        thick(c, hx + 1, hy + 3 * k, hx - 2 * k, hy - 7 * k, WOOD[1], 2)
        box(c, hx - 6 * k, hy - 11 * k, 8 * k, 5 * k, [(50, 48, 56), (84, 80, 92), (120, 116, 126), (160, 156, 164)])
        if P.wind > 0.6:
            P.glows.append((hx - 2 * k, hy - 8.5 * k, 4 + 5 * P.wind, RUNE))


LORD_LOOK = {
    "k": 2.2, "skin": BONE, "sleeve": ARMOR, "hand": ARMOR, "trousers": ARMOR, "boots": ARMOR[:3],
    "back": lord_back, "body": lord_body, "headgear": lord_head, "front": lord_front,
    "head_w": 7, "head_h": 7, "torso_h": 7, "torso_w": 8, "leg_h": 6, "arm_h": 5,
}


def draw_crypt_lord(c, P, cx, gy):
    humanoid(c, P, LORD_LOOK, cx - 2, gy)


ENEMIES = [
    {"name": "M_3_1", "biome": "DungeonGray", "size": (28, 26), "draw": draw_zombie, "shadow": (12, 4)},
    {"name": "M_3_2", "biome": "DungeonGray", "size": (30, 28), "draw": draw_gargoyle, "shadow": (18, 5)},
    {"name": "M_3_3", "biome": "DungeonGray", "size": (28, 28), "draw": draw_necromancer, "fx": necro_fx,
     "shadow": (12, 4)},
    {"name": "M_3_4", "biome": "DungeonGray", "size": (28, 26), "draw": draw_gunslinger, "shadow": (12, 4)},
    {"name": "M_3_5", "biome": "DungeonGray", "size": (28, 26), "draw": draw_lava, "fx": lava_fx, "idle_n": 4,
     "death": "melt", "shadow": (16, 5)},
    {"name": "M_3_6_Boss", "biome": "DungeonGray", "size": (64, 60), "draw": draw_crypt_lord, "idle_n": 4,
     "shadow": (34, 9)},
]
