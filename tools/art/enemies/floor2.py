"""The ice floor's enemies: the frost skeleton, the fish-man of the ice water, the ice mage, the
crystal golem guard, the shadow assassin and the ice queen of the frozen palace."""
from body import (INK, arm, ball, box, ellipse, eyes, glow_eyes, humanoid, line, mix, poly, put, rgba,
                  shade, sparkle, thick)

BONE = [(86, 90, 110), (146, 152, 168), (200, 206, 216), (238, 242, 246)]
ICE = [(40, 90, 150), (70, 150, 210), (130, 210, 240), (210, 246, 255)]
ICE_GLOW = (140, 230, 255)
FISH = [(20, 58, 66), (32, 98, 92), (56, 144, 118), (110, 192, 146)]
BELLY = [(150, 140, 90), (204, 196, 130), (236, 230, 174)]
FIN = [(110, 36, 48), (180, 66, 60), (232, 118, 78)]
GOLD = [(120, 80, 30), (186, 130, 40), (232, 186, 64), (252, 232, 140)]
IRON = [(34, 34, 44), (64, 66, 80), (104, 108, 124), (160, 166, 180)]
WOOD = [(52, 32, 30), (96, 60, 40), (150, 100, 58), (200, 150, 92)]
ROBE = [(28, 40, 92), (46, 72, 136), (76, 114, 182), (140, 184, 228)]
ROBE_TRIM = [(120, 140, 170), (200, 214, 230), (246, 250, 255)]
PALE = [(140, 150, 180), (196, 206, 226), (232, 238, 248), (250, 252, 255)]
STONE = [(46, 40, 58), (80, 72, 92), (120, 112, 130), (164, 156, 170)]
CRYSTAL = [(34, 44, 96), (52, 92, 168), (76, 156, 220), (150, 226, 250), (236, 255, 255)]
SHADOW = [(20, 16, 30), (38, 30, 58), (62, 50, 90), (100, 82, 136)]
SCARF = [(70, 20, 40), (130, 30, 56), (186, 50, 70)]
QUEEN = [(36, 54, 110), (60, 96, 168), (110, 156, 216), (186, 220, 246)]
HAIR = [(84, 90, 140), (128, 136, 190), (176, 184, 228), (222, 228, 250)]
QSKIN = [(170, 130, 146), (222, 186, 190), (246, 220, 216), (255, 240, 236)]


# ------------------------------------------------------------------------------------------
# M_2_1: a frost skeleton throwing icicles

def skel_body(c, g, P):
    box(c, g.tx0 + 1, g.torso_top, g.torso_w - 2, g.torso_h - 1, BONE, round_top=True)
    for y in range(g.torso_top + 1, g.torso_bot - 1, 2):  # the gaps between the ribs
        for x in range(g.tx0 + 2, g.tx1 - 1):
            c.set(x, y, INK if x != g.cx else BONE[1])
    box(c, g.tx0 + 1, g.torso_bot, g.torso_w - 2, 1, BONE[:3])  # the pelvis
    put(c, [(g.tx0, g.torso_top), (g.tx1, g.torso_top)], ICE[2])  # frost on the shoulders
    put(c, [(g.tx0 - 1, g.torso_top - 1), (g.tx1 + 1, g.torso_top - 1)], ICE[3])


def skel_legs(c, g, P):
    off = {0: 1, 2: -1}.get(P.step, 0)
    for (x, f) in ((g.cx - 3 - off, 0.85), (g.cx + 1 + off, 1.0)):
        r = [shade(col, f) for col in BONE]
        box(c, x + 0, g.hip, 1, g.leg_h - 1, r)
        box(c, x - 0, g.gy, 3, 1, r)
        box(c, x + 1, g.hip, 1, g.leg_h - 1, r[:2])


def skel_head(c, g, P):
    hx, ey = int(g.head_cx), g.face_y
    for ex in (hx - 1, hx + 2):  # sockets, a cold light in them
        box(c, ex, ey - 1, 2, 2, [INK])
    if not P.dead:
        glow_eyes(c, P, hx, ey - 1, ICE_GLOW)
    box(c, hx - 1, ey + 2, 5, 1, [INK])
    for x in range(hx - 1, hx + 4, 2):
        c.set(x, ey + 2, BONE[3])
    for (x, h) in ((hx - 3, 2), (hx, 3), (hx + 3, 2)):  # a crown of frost
        for k in range(h):
            c.set(x, int(g.head_top) - k, ICE[3 - min(2, k)])


def skel_front(c, g, P):
    r = P.raised
    if r > 0.3:  # the icicle lifted over the head, growing colder
        hx, hy = g.tx1 + 1, int(g.head_top) - 1
        arm(c, g, P, BONE, BONE, True, hand_at=(hx, hy))
        poly(c, [(hx - 5, hy - 1), (hx + 6, hy), (hx - 5, hy + 2)], ICE)
        if P.wind > 0.5:
            P.glows.append((hx + 5.5, hy + 0.5, 2 + 3 * P.wind, ICE_GLOW))
    else:
        hx, hy = g.front_hand
        arm(c, g, P, BONE, BONE, True)
        poly(c, [(hx, hy - 5), (hx + 2, hy - 5), (hx + 1, hy + 5)], ICE)


SKEL_LOOK = {
    "skin": BONE, "sleeve": BONE, "hand": BONE, "body": skel_body, "legs": skel_legs, "headgear": skel_head,
    "front": skel_front, "head_h": 7.5, "head_w": 8, "torso_w": 7,
}


def draw_skeleton(c, P, cx, gy):
    humanoid(c, P, SKEL_LOOK, cx, gy)


# ------------------------------------------------------------------------------------------
# M_2_2: a fish-man with a fin on his head and a trident

def fish_body(c, g, P):
    box(c, g.tx0, g.torso_top, g.torso_w, g.torso_h, FISH, round_top=True)
    box(c, g.tx0 + 3, g.torso_top + 1, g.torso_w - 4, g.torso_h - 2, BELLY)
    for y in range(g.torso_top + 2, g.torso_bot, 2):
        c.set(g.tx0 + 4, y, BELLY[0])
    box(c, g.tx0, g.torso_bot, g.torso_w, 2, [(60, 40, 44), (96, 66, 60), (130, 92, 76)])  # a loincloth


def fish_head(c, g, P):
    hx, hy, ey = g.head_cx, g.head_cy, g.face_y
    # the fin along the crown and a smaller one at the cheek (gills)
    poly(c, [(hx - 5, hy - 2), (hx - 3, hy - 7), (hx + 1, hy - 8), (hx + 2, hy - 3)], FIN)
    for x in (int(hx) - 3, int(hx) - 1):
        line(c, x, int(hy) - 3, x + 1, int(hy) - 6, FIN[0])
    for k in range(3):
        c.set(int(hx) - 2 + k, ey + 2 - (1 if P.wind > 0 else 0), FISH[0])
    # a big round eye and a wide mouth
    ex = int(hx) + 1
    if P.hurt or P.dead:
        put(c, [(ex, ey), (ex + 1, ey), (ex + 2, ey)], INK)
    else:
        box(c, ex, ey - 1, 3, 3, [(240, 240, 220)])
        put(c, [(ex + 1, ey), (ex + 2, ey)], INK)
    box(c, int(hx) + 1, ey + 3, 4, 1, [INK])
    if P.wind > 0.3:
        box(c, int(hx) + 2, ey + 3, 3, 2, [INK])


def fish_front(c, g, P):
    r = P.raised
    hx = g.tx1 + 2
    hy = int(round(g.torso_top + 3 - 4 * r))
    arm(c, g, P, FISH, FISH, True, hand_at=(hx, hy))
    top = hy - 9 + int(r * 2)
    line(c, hx + 1, top + 2, hx + 1, g.gy - 1 + int(3 * r), WOOD[2])
    box(c, hx - 1, top + 2, 5, 1, GOLD)
    for x in (hx - 1, hx + 1, hx + 3):
        line(c, x, top, x, top + 2, GOLD[2])
        c.set(x, top - 1, GOLD[3])
    if P.wind > 0.4:
        P.glows.append((hx + 1.5, top, 2.5 + 3 * P.wind, (120, 210, 255)))


FISH_LOOK = {
    "skin": FISH, "sleeve": FISH, "trousers": FISH, "boots": FISH[:3], "body": fish_body, "headgear": fish_head,
    "front": fish_front, "head_w": 9, "head_h": 8,
}


def draw_fishman(c, P, cx, gy):
    humanoid(c, P, FISH_LOOK, cx - 1, gy)


def fish_fx(c, P, cx, gy):
    if P.state == "windup" and P.i == 2:
        for (x, y) in ((cx - 8, gy - 3), (cx + 10, gy - 1)):
            sparkle(c, x, y, (120, 210, 255))


# ------------------------------------------------------------------------------------------
# M_2_3: an ice mage in a pointed hood with a crystal staff

def mage_head(c, g, P, robe=ROBE, star=False):
    hx, hy, ey = g.head_cx, g.head_cy, g.face_y
    # the hood: a cowl round the face and a point falling back
    poly(c, [(hx - 5, hy + 3), (hx - 5, hy - 3), (hx - 2, hy - 5), (hx + 3, hy - 5), (hx + 5, hy - 2),
             (hx + 5, hy - 1), (hx - 1, hy - 2), (hx - 2, hy + 3)], robe)
    poly(c, [(hx - 3, hy - 4), (hx + 2, hy - 5), (hx - 5, hy - 9 + P.sink)], robe, bias=0.05)
    eyes(c, P, int(hx) + 1, ey, gap=3)
    if star:
        c.set(int(hx) - 4, int(hy) - 8, GOLD[3])


def ice_staff(c, g, P, tip_ramp=CRYSTAL, glow_col=ICE_GLOW):
    r = P.raised
    hx = g.tx1 + 2
    hy = int(round(g.torso_top + 3 - 3 * r))
    arm(c, g, P, ROBE, QSKIN, True, hand_at=(hx, hy))
    top = hy - 8 - int(2 * r)
    line(c, hx + 1, top + 3, hx + 1, g.gy - 1 - int(3 * r), WOOD[2])
    line(c, hx + 2, top + 3, hx + 2, g.gy - 1 - int(3 * r), WOOD[1])
    grow = P.wind
    poly(c, [(hx + 1.5, top - 2 - grow * 2), (hx + 4 + grow, top + 1.5), (hx + 1.5, top + 4),
             (hx - 1 - grow, top + 1.5)], tip_ramp)
    if P.wind > 0:
        P.glows.append((hx + 1.5, top + 1, 2 + 4 * P.wind, glow_col))


MAGE_LOOK = {
    "skin": QSKIN, "sleeve": ROBE, "cloth": ROBE, "trousers": ROBE, "boots": ROBE[:3], "taper": 0.5,
    "belt": ROBE_TRIM, "headgear": mage_head, "front": ice_staff, "head_h": 8, "leg_h": 5, "torso_h": 5,
}


def draw_ice_mage(c, P, cx, gy):
    humanoid(c, P, MAGE_LOOK, cx - 1, gy)


def mage_fx(c, P, cx, gy):
    if P.state == "windup" and P.i >= 1:
        for (x, y) in ((cx + 9, gy - 19), (cx - 6, gy - 14), (cx + 12, gy - 12)):
            sparkle(c, x, y, ICE_GLOW, big=P.i == 2)


# ------------------------------------------------------------------------------------------
# M_2_4: a crystal golem guard, a block of stone grown through with blue crystal

def draw_golem(c, P, cx, gy, stone=STONE, crystal=CRYSTAL, core_col=(120, 230, 255), eye_col=(140, 230, 255),
               wings=False):
    lift = P.bob
    g = gy - lift
    step = {0: 1, 2: -1}.get(P.step, 0)
    for (x, f) in ((cx - 5 - step, 0.85), (cx + 2 + step, 1.0)):  # short thick legs
        box(c, x, g - 3, 4, 4, [shade(col, f) for col in stone])
    top = g - 15 + P.sink - int(round(P.raised))
    if wings:  # folded stone wings, spread for the attack
        spread = P.raised
        for side, f in ((-1, 0.8), (1, 0.9)):
            wx = cx + side * 6
            tip = (wx + side * (5 + 4 * spread), top - 4 - 4 * spread)
            poly(c, [(wx, top + 2), tip, (wx + side * (6 + 3 * spread), top + 6), (wx, top + 9)],
                 [shade(col, f) for col in stone])
    box(c, cx - 7, top, 14, 12, stone, round_top=True)  # the body
    for (x, y) in ((cx - 4, top + 3), (cx + 3, top + 7), (cx - 6, top + 9)):  # cracks
        put(c, [(x, y), (x + 1, y + 1)], stone[0])
    r = P.raised
    for side in (-1, 1):  # big arms ending in rock fists
        sx = cx + side * 8
        fy = int(round(top + 10 - 6 * r))
        box(c, sx - 1, top + 1, 3, fy - top, [shade(col, 0.9) for col in stone])
        ball(c, sx + side * 0.5, fy + 1.5, 2.8, 2.6, stone)
    # the head sunk between the shoulders, a glowing slit for eyes
    ball(c, cx + 1, top - 1, 4.2, 3.4, stone)
    if P.dead:
        box(c, cx, top - 1, 4, 1, [INK])
    else:
        box(c, cx, top - 1, 4, 1, [mix(eye_col, (255, 255, 255), 0.4 * P.wind) if not P.hurt else stone[0]])
        if P.wind > 0:
            P.glows.append((cx + 2, top - 0.5, 2 + 2 * P.wind, eye_col))
    # crystals through the shoulders and the back; a core in the chest
    for (x, y, hgt) in ((cx - 7, top + 1, 5), (cx - 4, top - 1, 4), (cx + 6, top + 1, 4)):
        poly(c, [(x - 1, y + 1), (x + 1, y - hgt), (x + 2, y + 1)], crystal)
    core = mix(crystal[2], (255, 255, 255), 0.6 * P.wind)
    poly(c, [(cx, top + 4), (cx + 2, top + 6), (cx, top + 8), (cx - 2, top + 6)], None, flat=core)
    if P.wind > 0:
        P.glows.append((cx, top + 6, 3 + 4 * P.wind, core_col))


# ------------------------------------------------------------------------------------------
# M_2_5: a shadow assassin with glowing eyes and throwing knives

def assassin_head(c, g, P):
    hx, hy, ey = g.head_cx, g.head_cy, g.face_y
    ball(c, hx, hy, g.head_w / 2.0 + 0.5, g.head_h / 2.0 + 0.3, SHADOW)  # the hood
    box(c, int(hx) - 1, ey - 1, 6, 3, [(10, 8, 16)])  # the face in the dark of the hood
    glow_eyes(c, P, int(hx), ey, (250, 70, 110))
    box(c, int(hx) - 4, ey + 2, 9, 2, SCARF)  # the scarf, its tail blowing back
    tail = 1 if P.step in (0, 2) or P.state == "idle" and P.i % 2 else 0
    put(c, [(int(hx) - 5, ey + 3), (int(hx) - 6, ey + 3 + tail), (int(hx) - 7, ey + 4 + tail)], SCARF[1])


def assassin_front(c, g, P):
    r = P.raised
    hx = g.tx1 + 1 + int(round(2 * r))
    hy = int(round(g.torso_top + 4 - 4 * r))
    arm(c, g, P, SHADOW, SHADOW, True, hand_at=(hx, hy))
    blades = 1 + int(P.wind * 2.5)
    for k in range(blades):  # knives fanned between the fingers
        bx, by = hx + 1 + k, hy - 1 - k
        line(c, bx, by, bx + 2, by - 2, IRON[3])
        c.set(bx + 2, by - 2, (240, 244, 255))
    if P.wind > 0.5:
        P.glows.append((hx + 3, hy - 3, 2 + 2 * P.wind, (250, 120, 160)))


def assassin_back_hand(g, P):
    return (g.tx0 - 1, g.torso_top + 3)


ASSASSIN_LOOK = {
    "skin": SHADOW, "sleeve": SHADOW, "cloth": SHADOW, "belt": SCARF, "trousers": SHADOW, "boots": SHADOW[:3],
    "hand": SHADOW, "headgear": assassin_head, "front": assassin_front, "back_hand": assassin_back_hand,
    "rears": False,
}


def draw_assassin(c, P, cx, gy):
    # crouching lower as the attack winds up
    look = dict(ASSASSIN_LOOK)
    look["leg_h"] = 4 - (1 if P.wind > 0.3 else 0)
    humanoid(c, P, look, cx - 1, gy)


# ------------------------------------------------------------------------------------------
# M_2_6_Boss: the ice queen, in a flared gown and a crown of ice, a crystal sceptre in hand

def queen_back(c, g, P):
    k = g.k
    # a cape falling from the shoulders to the floor, and long hair down the back
    sway = [0, 1, 0, -1][P.breath % 4] if P.state == "idle" else (1 if P.step in (0, 2) else 0)
    poly(c, [(g.tx0 - 2, g.torso_top), (g.tx1 - 2, g.torso_top), (g.tx0 - 2 + 4 * k, g.gy + 1),
             (g.tx0 - 8 * k - sway, g.gy + 1)], [shade(col, 0.8) for col in QUEEN])
    poly(c, [(g.head_cx - 5 * k, g.head_cy - 2 * k), (g.head_cx + 0 * k, g.head_cy), (g.tx0 + 1 * k, g.torso_bot + 4 * k),
             (g.tx0 - 4 * k - sway, g.torso_bot + 2 * k)], HAIR)


def queen_body(c, g, P):
    k = g.k
    # the gown: a fitted bodice flaring out to a wide hem on the floor
    poly(c, [(g.tx0 + 1, g.torso_top), (g.tx1, g.torso_top), (g.tx1 + 7 * k, g.gy + 1), (g.tx0 - 7 * k, g.gy + 1)],
         QUEEN)
    box(c, g.tx0 + 1, g.torso_top, g.torso_w - 1, int(5 * k), QUEEN)
    for j in range(4):  # folds of the skirt
        x0 = g.cx - 5 * k + j * 4 * k
        line(c, int(x0), int(g.torso_top + 7 * k), int(x0 + (j - 1.5) * 3 * k), g.gy, QUEEN[1])
    for x in range(int(g.tx0 - 7 * k), int(g.tx1 + 7 * k) + 1):  # a frosted hem
        if c.get(x, g.gy)[3]:
            c.set(x, g.gy, HAIR[2] if x % 3 else HAIR[3])
            c.set(x, g.gy - 1, ICE[2] if x % 4 == 0 else c.get(x, g.gy - 1))
    box(c, g.tx0, g.torso_top, g.torso_w, max(2, int(k)), HAIR)  # a white collar
    poly(c, [(g.cx - 1, g.torso_top + 3 * k), (g.cx + 2, g.torso_top + 5 * k), (g.cx - 1, g.torso_top + 7 * k),
             (g.cx - 4, g.torso_top + 5 * k)], CRYSTAL)


def queen_head(c, g, P):
    k = g.k
    hx, hy, ey = g.head_cx, g.head_cy, g.face_y
    # hair framing the face, then the crown of ice spikes
    ball(c, hx - 1.2 * k, hy - 1.4 * k, g.head_w / 2 + 0.4 * k, g.head_h / 2 - 0.6 * k, HAIR)
    poly(c, [(hx + 0.5 * k, hy - 1.5 * k), (hx + 4 * k, hy - 1.5 * k), (hx + 3.8 * k, hy + 2.5 * k),
             (hx + 1.5 * k, hy + 3.4 * k), (hx + 0 * k, hy + 2.5 * k)], QSKIN)
    for (dx, h) in ((-3, 2.5), (-1, 3.5), (1, 4.5), (3, 3.5)):
        x = hx + dx * k
        poly(c, [(x - 0.9 * k, g.head_top + 1.5 * k), (x + 0.9 * k, g.head_top + 1.5 * k), (x, g.head_top + 1.5 * k - h * k)],
             CRYSTAL)
        if P.wind > 0.3:
            P.glows.append((x, g.head_top + 1.5 * k - h * k, 2 + 3 * P.wind, ICE_GLOW))
    box(c, int(hx - 4 * k), int(g.head_top + 1.2 * k), int(8 * k), max(2, int(k)), [ICE[1], ICE[2], ICE[3]])
    eyes(c, P, int(hx + 1 * k), ey, gap=int(2.5 * k), size=2, col=(40, 70, 140), shine=(200, 240, 255))
    if not (P.hurt or P.dead):
        put(c, [(int(hx + 2 * k), ey + int(2.2 * k)), (int(hx + 2 * k) + 1, ey + int(2.2 * k))], (150, 80, 120))


def queen_front(c, g, P):
    k = g.k
    r = P.raised
    hx = int(g.tx1 + 2 * k)
    hy = int(round(g.torso_top + 5 * k - 5 * k * r))
    arm(c, g, P, QUEEN, QSKIN, True, hand_at=(hx, hy))
    top = int(hy - 8 * k)
    thick(c, hx + 1, top + 3 * k, hx + 1, hy + 8 * k - 4 * k * r, GOLD[2], 2)
    grow = 1 + 0.4 * P.wind
    poly(c, [(hx + 1.5, top - 3 * k * grow), (hx + 1.5 + 2.5 * k * grow, top + 1 * k), (hx + 1.5, top + 4 * k),
             (hx + 1.5 - 2.5 * k * grow, top + 1 * k)], CRYSTAL)
    if P.wind > 0:
        P.glows.append((hx + 1.5, top + 0.5 * k, 3 + 6 * P.wind, ICE_GLOW))


QUEEN_LOOK = {
    "k": 2.2, "skin": QSKIN, "sleeve": QUEEN, "hand": QSKIN, "trousers": QUEEN, "boots": QUEEN[:3],
    "back": queen_back, "body": queen_body, "headgear": queen_head, "front": queen_front,
    "head_w": 7, "head_h": 7, "torso_h": 7, "torso_w": 7, "leg_h": 6, "arm_h": 5,
}


def draw_queen(c, P, cx, gy):
    humanoid(c, P, QUEEN_LOOK, cx - 2, gy)


def queen_fx(c, P, cx, gy):
    if P.state == "windup":
        for j, (dx, dy) in enumerate(((-22, -30), (20, -44), (-16, -12), (24, -20), (-26, -40), (6, -52))):
            if j < 2 + 2 * P.i:
                sparkle(c, cx + dx, gy + dy, ICE_GLOW, big=True)


ENEMIES = [
    {"name": "M_2_1", "biome": "DungeonBlue", "size": (28, 26), "draw": draw_skeleton, "shadow": (12, 4)},
    {"name": "M_2_2", "biome": "DungeonBlue", "size": (28, 26), "draw": draw_fishman, "fx": fish_fx, "shadow": (12, 4)},
    {"name": "M_2_3", "biome": "DungeonBlue", "size": (28, 28), "draw": draw_ice_mage, "fx": mage_fx, "shadow": (12, 4)},
    {"name": "M_2_4", "biome": "DungeonBlue", "size": (28, 26), "draw": draw_golem, "shadow": (18, 5)},
    {"name": "M_2_5", "biome": "DungeonBlue", "size": (28, 24), "draw": draw_assassin, "shadow": (12, 4)},
    {"name": "M_2_6_Boss", "biome": "DungeonBlue", "size": (64, 60), "draw": draw_queen, "fx": queen_fx, "idle_n": 4,
     "shadow": (36, 9)},
]
