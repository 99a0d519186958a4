"""The demon king's hall: the dark knight, the star mage, the cannon construct and the demon king."""
from body import (INK, arm, ball, box, ellipse, eyes, glow, glow_eyes, humanoid, line, mix, poly, put, rgba,
                  shade, sparkle, thick)
from floor2 import GOLD, IRON, WOOD, mage_head
from floor3 import HORN

BLACK = [(18, 16, 26), (36, 34, 50), (62, 60, 84), (104, 102, 134)]
VOID = (190, 90, 255)
TRIM = [(70, 30, 100), (120, 56, 160), (170, 100, 210)]
STARROBE = [(16, 20, 60), (28, 36, 100), (46, 60, 150), (84, 104, 196)]
STAR = (255, 230, 110)
SKIN = [(120, 70, 56), (184, 118, 90), (230, 170, 130), (248, 206, 166)]
STEEL = [(30, 30, 40), (52, 54, 68), (80, 84, 100), (116, 122, 140), (170, 176, 192)]
BRASS = [(96, 64, 30), (150, 104, 44), (204, 156, 64), (240, 208, 120)]
CHARGE = (255, 140, 60)
DEMON = [(70, 14, 22), (120, 26, 32), (170, 44, 42), (214, 84, 66)]
DARMOR = [(20, 14, 20), (40, 28, 38), (66, 48, 60), (100, 76, 90)]
RCAPE = [(50, 8, 16), (90, 16, 28), (136, 28, 40), (180, 52, 58)]


# ------------------------------------------------------------------------------------------
# M_4_1: a dark knight in black plate, a violet light in the visor, a sword

def knight_body(c, g, P):
    box(c, g.tx0, g.torso_top, g.torso_w, g.torso_h, BLACK, round_top=True)
    box(c, g.tx0, g.torso_bot, g.torso_w, 1, TRIM)
    put(c, [(g.cx - 1, g.torso_top + 2), (g.cx, g.torso_top + 2), (g.cx - 1, g.torso_top + 3)], TRIM[2])
    ball(c, g.tx0 - 0.5, g.torso_top + 1, 2.2, 1.8, BLACK)  # the far pauldron


def knight_head(c, g, P):
    hx, hy, ey = int(g.head_cx), g.head_cy, g.face_y
    for side in (-1, 1):  # horns on the helm
        poly(c, [(hx + side * 2, int(g.head_top) + 2), (hx + side * 4, int(g.head_top) + 1),
                 (hx + side * 5, int(g.head_top) - 3)], HORN)
    box(c, hx - 1, ey, 6, 1, [INK])  # the visor's slit and the light behind it
    if not P.dead:
        col = mix(VOID, (255, 255, 255), 0.2 + 0.5 * P.wind) if not P.hurt else TRIM[0]
        put(c, [(hx + 1, ey), (hx + 3, ey)], col)
        if P.wind > 0:
            P.glows.append((hx + 2.5, ey + 0.5, 2 + 2 * P.wind, VOID))
    box(c, hx - 1, ey + 2, 5, 1, [BLACK[1]])


def knight_front(c, g, P):
    r = P.raised
    if r > 0.3:  # the sword lifted over the shoulder, a void glow running up the blade
        hx, hy = g.tx1 + 1, g.torso_top - 1
        arm(c, g, P, BLACK, BLACK, True, hand_at=(hx, hy))
        box(c, hx - 1, hy + 1, 4, 1, TRIM)
        thick(c, hx, hy, hx - 6, hy - 8, STEEL[3], 2)
        c.set(hx - 6, hy - 9, STEEL[4])
        if P.wind > 0.5:
            P.glows.append((hx - 4, hy - 6, 2 + 3 * P.wind, VOID))
    else:
        hx, hy = g.front_hand
        arm(c, g, P, BLACK, BLACK, True)
        box(c, hx - 1, hy - 1, 4, 1, TRIM)
        thick(c, hx + 1, hy + 1, hx + 5, hy + 5, STEEL[3], 2)


KNIGHT_LOOK = {
    "skin": BLACK, "sleeve": BLACK, "hand": BLACK, "trousers": BLACK, "boots": BLACK[:3],
    "body": knight_body, "headgear": knight_head, "front": knight_front, "head_w": 8.5, "head_h": 8,
}


def draw_dark_knight(c, P, cx, gy):
    humanoid(c, P, KNIGHT_LOOK, cx - 1, gy)


# ------------------------------------------------------------------------------------------
# M_4_2: a star mage in a night-blue robe scattered with stars, a star on the staff

def star_head(c, g, P):
    mage_head(c, g, P, robe=STARROBE, star=True)


def star_body(c, g, P):
    box(c, g.tx0, g.torso_top, g.torso_w, g.torso_h, STARROBE, round_top=True)
    for y in range(g.torso_bot + 1, g.gy + 1):  # the robe to the floor
        grow = int((y - g.torso_bot) * 0.5)
        box(c, g.tx0 - grow, y, g.torso_w + 2 * grow, 1, STARROBE)
    for (dx, dy) in ((1, 2), (5, 4), (-1, 8), (4, 9), (7, 7)):
        x, y = g.tx0 + dx, g.torso_top + dy
        if c.get(x, y)[3]:
            c.set(x, y, STAR)
    box(c, g.tx0, g.torso_bot, g.torso_w, 1, BRASS)


def star_staff(c, g, P):
    r = P.raised
    hx = g.tx1 + 2
    hy = int(round(g.torso_top + 3 - 3 * r))
    arm(c, g, P, STARROBE, SKIN, True, hand_at=(hx, hy))
    top = hy - 8 - int(2 * r)
    line(c, hx + 1, top + 3, hx + 1, g.gy - 1 - int(3 * r), WOOD[2])
    line(c, hx + 2, top + 3, hx + 2, g.gy - 1 - int(3 * r), WOOD[1])
    s = 2 + int(round(P.wind * 1.5))
    cx, cy = hx + 1.5, top + 1
    poly(c, [(cx, cy - s - 1), (cx + 1, cy - 1), (cx + s + 1, cy), (cx + 1, cy + 1), (cx, cy + s + 1),
             (cx - 1, cy + 1), (cx - s - 1, cy), (cx - 1, cy - 1)], [BRASS[1], BRASS[2], BRASS[3], STAR])
    if P.wind > 0:
        P.glows.append((cx, cy, 2 + 5 * P.wind, STAR))


STAR_LOOK = {
    "skin": SKIN, "sleeve": STARROBE, "cloth": STARROBE, "trousers": STARROBE, "boots": STARROBE[:3],
    "body": star_body, "headgear": star_head, "front": star_staff, "head_h": 8, "leg_h": 5, "torso_h": 5,
}


def draw_star_mage(c, P, cx, gy):
    humanoid(c, P, STAR_LOOK, cx - 1, gy)


def star_fx(c, P, cx, gy):
    if P.state == "windup":  # stars wheeling round the staff
        for j, (dx, dy) in enumerate(((12, -22), (3, -20), (14, -14), (5, -12))):
            if j <= P.i + 1:
                sparkle(c, cx + dx, gy + dy, STAR, big=P.i == 2 and j % 2 == 0)


# ------------------------------------------------------------------------------------------
# M_4_3: a cannon construct, an iron hull on two legs with a great barrel and one red eye

def draw_cannon(c, P, cx, gy):
    lift = P.bob
    g = gy - lift
    step = {0: 1, 2: -1}.get(P.step, 0)
    recoil = -1 if P.wind > 0.6 else 0
    for (x, f) in ((cx - 5 - step, 0.8), (cx + 2 + step, 1.0)):  # jointed legs and flat feet
        r = [shade(col, f) for col in STEEL]
        box(c, x + 1, g - 5, 2, 4, r)
        box(c, x - 1, g - 1, 5, 2, r)
        c.set(x + 1, g - 5, BRASS[2])
    top = g - 16 + P.sink
    box(c, cx - 7 + recoil, top, 13, 10, STEEL, round_top=True)  # the hull
    for (x, y) in ((cx - 6, top + 1), (cx + 4, top + 1), (cx - 6, top + 8), (cx + 4, top + 8)):  # rivets
        c.set(x + recoil, y, STEEL[4])
    box(c, cx - 7 + recoil, top + 6, 13, 1, BRASS)
    # the barrel, its mouth glowing as it charges
    bx = cx + 4 + recoil
    by = top + 2 - int(round(P.raised))
    box(c, bx, by, 9, 4, STEEL)
    box(c, bx + 8, by - 1, 2, 6, STEEL[1:])
    box(c, bx + 2, by, 1, 4, BRASS)
    mouth = mix((40, 20, 20), CHARGE, P.wind)
    box(c, bx + 9, by + 1, 1, 2, [mouth])
    if P.wind > 0:
        P.glows.append((bx + 10, by + 2, 2 + 4 * P.wind, CHARGE))
    # the eye: a red lens
    ex, ey = cx - 3 + recoil, top + 3
    box(c, ex - 1, ey - 1, 4, 3, [STEEL[0]])
    if P.dead:
        box(c, ex, ey, 2, 1, [(60, 30, 30)])
    else:
        box(c, ex, ey, 2, 1, [(255, 60, 50) if not P.hurt else (120, 40, 40)])
        if P.wind > 0:
            P.glows.append((ex + 1, ey + 0.5, 1.5 + 1.5 * P.wind, (255, 60, 50)))
    # a smoke stack on the back
    box(c, cx - 6 + recoil, top - 3, 3, 3, STEEL[:4])


def cannon_fx(c, P, cx, gy):
    if P.state == "windup" and P.i >= 1:  # sparks drawn into the barrel's mouth
        for (dx, dy) in ((15, -18), (16, -9), (12, -20)):
            sparkle(c, cx + dx - (P.i - 1) * 2, gy + dy, CHARGE)


# ------------------------------------------------------------------------------------------
# M_4_6_Boss: the demon king, horned and crowned, red-caped, a void orb in his hand

def demon_back(c, g, P):
    k = g.k
    sway = [0, 1, 0, -1][P.breath % 4] if P.state == "idle" else (1 if P.step in (0, 2) else 0)
    spread = P.raised
    for side, f in ((-1, 0.75), (1, 0.65)):  # bat wings behind, opening as the power gathers
        wx = g.cx + side * 2 * k
        wy = g.torso_top + 1 * k
        tip = (wx + side * (9 + 3 * spread) * k, wy - (6 + 3 * spread) * k)
        poly(c, [(wx, wy), tip, (wx + side * (8 + 2 * spread) * k, wy + 2 * k), (wx + side * 5 * k, wy + 1 * k),
                 (wx + side * 3 * k, wy + 5 * k)], [shade(col, f) for col in DEMON])
    poly(c, [(g.tx0, g.torso_top), (g.tx1, g.torso_top), (g.tx1 + 2 * k, g.gy + 1), (g.tx0 - 6 * k - sway, g.gy + 1)],
         RCAPE)


def demon_body(c, g, P):
    k = g.k
    box(c, g.tx0, g.torso_top, g.torso_w, g.torso_h, DARMOR, round_top=True)
    box(c, g.tx0, g.torso_bot - int(k), g.torso_w, int(k) + 1, GOLD)
    for side in (-1, 1):  # spiked pauldrons
        x = g.tx0 - 1 * k if side < 0 else g.tx1 + 1 * k
        ball(c, x, g.torso_top + 1.5 * k, 2.6 * k, 2 * k, DARMOR)
        poly(c, [(x - 0.8 * k, g.torso_top), (x + 0.8 * k, g.torso_top), (x + side * 1 * k, g.torso_top - 2.5 * k)], HORN)
    poly(c, [(g.cx - 1.5 * k, g.torso_top + 2 * k), (g.cx + 1.5 * k, g.torso_top + 2 * k), (g.cx, g.torso_top + 5 * k)],
         None, flat=mix((120, 30, 60), VOID, 0.3 + 0.7 * P.wind))


def demon_head(c, g, P):
    k = g.k
    hx, hy, ey = g.head_cx, g.head_cy, g.face_y
    ball(c, hx - 1 * k, hy - 1.5 * k, g.head_w / 2, g.head_h / 2 - 1 * k, [(20, 14, 20), (40, 28, 36), (64, 44, 54)])  # hair
    for side in (-1, 1):  # great curved horns
        bx = hx + side * 2.6 * k
        poly(c, [(bx - side * 1 * k, hy - 2 * k), (bx + side * 1.2 * k, hy - 1.5 * k), (bx + side * 4.5 * k, hy - 4 * k),
                 (bx + side * 4 * k, hy - 8 * k), (bx + side * 2.8 * k, hy - 4.5 * k)], HORN)
    box(c, int(hx - 3 * k), int(g.head_top + 0.5 * k), int(6 * k), int(1.2 * k), GOLD)
    for dx in (-2, 0, 2):
        x = hx + dx * k
        poly(c, [(x - 0.6 * k, g.head_top + 0.6 * k), (x + 0.6 * k, g.head_top + 0.6 * k), (x, g.head_top - 1.8 * k)], GOLD)
    glow_eyes(c, P, int(hx + 0.3 * k), ey, (255, 220, 80), gap=int(2.4 * k), size=2)
    if not (P.hurt or P.dead):
        box(c, int(hx + 0.5 * k), int(ey + 2.4 * k), int(3 * k), 1, [INK])
        put(c, [(int(hx + 0.5 * k), int(ey + 2.4 * k) + 1), (int(hx + 3 * k), int(ey + 2.4 * k) + 1)], (240, 236, 220))


def demon_front(c, g, P):
    k = g.k
    r = P.raised
    hx = int(g.tx1 + 2.5 * k)
    hy = int(round(g.torso_top + 4 * k - 5 * k * r))
    arm(c, g, P, DARMOR, DEMON, True, hand_at=(hx, hy))
    rr = (1.6 + 1.6 * P.wind) * k  # the orb of the abyss over the open hand
    ox, oy = hx + 1, hy - rr - 0.5 * k
    ball(c, ox, oy, rr, rr, [(30, 10, 50), (70, 24, 110), (130, 60, 200), (200, 150, 255)])
    c.set(int(ox - rr * 0.4), int(oy - rr * 0.4), (250, 240, 255))
    if P.wind > 0:
        P.glows.append((ox, oy, rr + 3 * P.wind * k, VOID))


DEMON_LOOK = {
    "k": 2.3, "skin": DEMON, "sleeve": DARMOR, "hand": DEMON, "trousers": DARMOR, "boots": DARMOR[:3],
    "back": demon_back, "body": demon_body, "headgear": demon_head, "front": demon_front,
    "head_w": 7, "head_h": 7, "torso_h": 7, "torso_w": 8, "leg_h": 6, "arm_h": 5, "head_dx": 0.3,
}


def draw_demon_king(c, P, cx, gy):
    humanoid(c, P, DEMON_LOOK, cx - 2, gy)


def demon_fx(c, P, cx, gy):
    if P.state == "windup":
        for j, (dx, dy) in enumerate(((-26, -20), (26, -36), (-20, -44), (24, -12), (-28, -6))):
            if j < 2 + P.i:
                sparkle(c, cx + dx, gy + dy, VOID, big=True)


ENEMIES = [
    {"name": "M_4_1", "biome": "DungeonGray", "size": (28, 26), "draw": draw_dark_knight, "shadow": (12, 4)},
    {"name": "M_4_2", "biome": "DungeonGray", "size": (28, 28), "draw": draw_star_mage, "fx": star_fx,
     "shadow": (12, 4)},
    {"name": "M_4_3", "biome": "DungeonGray", "size": (30, 24), "draw": draw_cannon, "fx": cannon_fx,
     "shadow": (16, 5)},
    {"name": "M_4_6_Boss", "biome": "DungeonGray", "size": (68, 62), "draw": draw_demon_king, "fx": demon_fx,
     "idle_n": 4, "shadow": (36, 9)},
]
