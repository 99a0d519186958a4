#!/usr/bin/env python3
"""Draws the talent tree: its own atlas assets/UI/Talents/Talents.{png,json} (the ten talent icons,
the talent slot in its normal and chosen look, the padlock, a coin and the advertisement sign) and
lays out the screen's template assets/UI/Interface/SkillTree.json from the talent table: each talent
hangs under the one its row builds on (`unlockSkillIndex`), one column of trees beside the next,
with a line up to its parent. Same palette as the interface (plum-black ink, warm gold, cream).
Deterministic.

    python3 tools/art/make_talent_art.py [--preview DIR]
"""
import json
import math
import os
import sys

from pixelart import Atlas, Canvas, shade

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "UI", "Talents")
TEMPLATE = os.path.join(ROOT, "assets", "UI", "Interface", "SkillTree.json")
TABLE = os.path.join(ROOT, "assets", "Json", "SkillData.json")
ATLAS = "UI/Talents/Talents"

INK = (42, 30, 38)
PLUM = (64, 44, 58)
PLUM_DARK = (48, 32, 44)
PLUM_LIGHT = (92, 66, 82)
GOLD = (230, 180, 72)
GOLD_DARK = (170, 118, 48)
GOLD_LIGHT = (255, 224, 140)
CREAM = (242, 222, 186)
RED = (206, 80, 58)
RED_DARK = (150, 50, 46)
PINK = (255, 170, 150)
GREEN = (96, 176, 72)
GREEN_DARK = (52, 116, 52)
GREEN_LIGHT = (168, 222, 110)
BLUE = (86, 150, 216)
BLUE_DARK = (50, 92, 160)
ICE = (176, 226, 255)
VIOLET = (150, 118, 206)
VIOLET_PALE = (216, 204, 246)
ORANGE = (240, 140, 50)
YELLOW = (255, 214, 90)
STEEL = (150, 160, 178)
STEEL_DARK = (96, 104, 124)
BROWN = (120, 80, 52)
WHITE = (255, 250, 238)


# ---- drawing helpers -------------------------------------------------------------------------

def shape(size, colour_at):
    """A canvas whose texel (x, y) is colour_at(cx, cy) at the texel's centre, or transparent for
    None; then an ink outline around everything drawn."""
    c = Canvas(size, size)
    for y in range(size):
        for x in range(size):
            col = colour_at(x + 0.5, y + 0.5)
            if col is not None:
                c.set(x, y, col)
    return outlined(c)


def outlined(c):
    out = Canvas(c.w, c.h)
    for y in range(c.h):
        for x in range(c.w):
            if c.get(x, y)[3] == 0:
                near = any(0 <= x + dx < c.w and 0 <= y + dy < c.h and c.get(x + dx, y + dy)[3] > 0
                           for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                if near:
                    out.set(x, y, INK)
    out.blit(c, 0, 0)
    return out


def lit(base, x, y, cx, cy, r):
    """Light from the upper left: lighter towards it, darker away."""
    t = ((x - cx) + (y - cy)) / (2.0 * r)
    return shade(base, 1.18 - 0.42 * max(-1.0, min(1.0, t)) - 0.1)


def in_circle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def near_segment(x, y, ax, ay, bx, by, w):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / float(dx * dx + dy * dy)))
    px, py = ax + t * dx, ay + t * dy
    return (x - px) ** 2 + (y - py) ** 2 <= w * w


# ---- the ten talent icons, 16x16 -------------------------------------------------------------

def icon_health():
    """体魄: a red heart with a cream cross of health."""
    def at(x, y):
        u, v = (x - 8) / 6.2, (8.6 - y) / 6.0
        if (u * u + v * v - 1) ** 3 - u * u * v ** 3 > 0:
            return None
        if (abs(x - 8) < 1 and 4.5 < y < 10.5) or (abs(y - 7.5) < 1 and 5 < x < 11):
            return CREAM
        return lit(RED, x, y, 8, 8, 6)
    return shape(16, at)


def icon_potion():
    """药剂师: a round flask of red potion with a cork."""
    def at(x, y):
        if 6 <= x < 10 and 1 <= y < 3:
            return BROWN if x < 9 else shade(BROWN, 0.8)
        if 6.5 <= x < 9.5 and 3 <= y < 6.5:
            return ICE if x < 8 else shade(ICE, 0.8)
        if in_circle(x, y, 8, 10.5, 4.6):
            if in_circle(x, y, 6.3, 9.2, 1.0):
                return WHITE
            if y < 9.2:
                return shade(ICE, 0.9)
            return lit(RED, x, y, 8, 10.5, 4.6)
        return None
    return shape(16, at)


def icon_blood():
    """嗜血: a drop of blood."""
    def at(x, y):
        body = in_circle(x, y, 8, 10, 4.4)
        tip = y >= 2 and y < 10 and abs(x - 8) <= (y - 2) * 4.4 / 8.0
        if not (body or tip):
            return None
        if in_circle(x, y, 6.6, 9.4, 1.1):
            return PINK
        return lit(RED, x, y, 8, 9, 5) if y > 4 else RED
    return shape(16, at)


def icon_luck():
    """幸运: a four-leaf clover."""
    leaves = ((8, 4.6), (8, 11.0), (4.8, 7.8), (11.2, 7.8))

    def at(x, y):
        if near_segment(x, y, 9.5, 9.5, 12.5, 14.0, 0.7):
            return GREEN_DARK
        for lx, ly in leaves:
            if in_circle(x, y, lx, ly, 2.9):
                if in_circle(x, y, lx - 0.9, ly - 0.9, 0.9):
                    return GREEN_LIGHT
                return lit(GREEN, x, y, lx, ly, 2.9)
        return None
    return shape(16, at)


def icon_ghost_hand():
    """鬼手: a pale open hand trailing off like a ghost."""
    fingers = ((5, 3.0), (8, 2.0), (11, 3.0))  # one texel of ink between them

    def at(x, y):
        palm = 4 <= x < 12 and 7 <= y < 12.5
        finger = any(abs(x - fx) < 1.0 and fy <= y < 8 for fx, fy in fingers)
        thumb = near_segment(x, y, 3.6, 9.5, 1.8, 6.4, 1.0)
        tail = 5 <= x < 11 and 12.5 <= y < 15 and (int(x) + int(y)) % 3 != 0
        if not (palm or finger or thumb or tail):
            return None
        if tail:
            return shade(VIOLET, 0.85)
        if abs(y - 10) < 0.6 and 5 < x < 11:
            return VIOLET
        return lit(VIOLET_PALE, x, y, 8, 8, 6)
    return shape(16, at)


def icon_fire():
    """火力: a flame with a tongue on each side, white at the heart."""
    rows = [
        "................",
        ".......o........",
        "......oo........",
        "......ooo...o...",
        ".....oooo...oo..",
        "..o..ooyoo..oo..",
        "..oo.ooyyoo.oOo.",
        "..ooooyyyyooooO.",
        ".oooooyywyyooOO.",
        ".ooooyywwyyoooO.",
        ".oooyyywwwyyooO.",
        ".ooyyywwwwyyoOO.",
        "..ooyywwwwyyoO..",
        "..OooyywwyyooO..",
        "...OOooyyooOO...",
        "................",
    ]
    from pixelart import from_ascii
    return outlined(from_ascii(rows, {"o": ORANGE, "O": shade(ORANGE, 0.78), "y": YELLOW, "w": WHITE}))


def icon_feather():
    """轻盈: a light feather on the wind."""
    def at(x, y):
        # along the quill, from lower left to upper right
        u = ((x - 3) + (13 - y)) / math.sqrt(2)  # distance along
        v = ((x - 3) - (13 - y)) / math.sqrt(2)  # across
        if u < 0 or u > 14.5:
            return None
        width = 2.9 * math.sin(min(1.0, u / 13.0) * math.pi) if u > 2 else 0.35
        if abs(v) > max(width, 0.45):
            return None
        if abs(v) < 0.5:
            return GOLD_LIGHT
        if int(u * 1.3) % 3 == 0 and abs(v) > 1.2:
            return None  # the vane's notches
        return ICE if v < 0 else shade(ICE, 0.78)
    return shape(16, at)


def icon_shield():
    """护体: a steel shield with a gold rim and cross."""
    def inside(x, y, m):
        if y < 2 + m or x < 2.5 + m or x > 13.5 - m:
            return False
        if y < 8.5:
            return True
        # a point at the bottom
        return abs(x - 8) <= (5.5 - m) * (1 - ((y - 8.5) / (6 - m)) ** 1.6) if y < 14.5 - m else False

    def at(x, y):
        if not inside(x, y, 0):
            return None
        if not inside(x, y, 1.1):
            return GOLD if x < 8.5 else GOLD_DARK
        if abs(x - 8) < 0.9 or abs(y - 6.5) < 0.9:
            return GOLD_LIGHT
        return lit(STEEL, x, y, 8, 7, 5)
    return shape(16, at)


def icon_target():
    """穿杨: a target hit in the middle by an arrow."""
    def at(x, y):
        if near_segment(x, y, 8, 8, 14.2, 1.8, 0.6):
            return BROWN
        if near_segment(x, y, 13.2, 1.2, 15.0, 3.0, 0.8):
            return CREAM  # fletching
        d = math.hypot(x - 7.5, y - 8.5)
        if d > 6.3:
            return None
        ring = int(d / 1.6)
        col = (RED, CREAM, RED, CREAM)[min(ring, 3)]
        return col if x - 7.5 + y - 8.5 < 3 else shade(col, 0.82)
    return shape(16, at)


def icon_snowflake():
    """速冷: a snowflake: cooling."""
    arms = [(math.cos(a), math.sin(a)) for a in (math.pi / 2, math.pi / 6, -math.pi / 6)]

    def at(x, y):
        px, py = x - 8, y - 8
        for ax, ay in arms:
            along = px * ax + py * ay
            across = -px * ay + py * ax
            if abs(along) <= 6.3 and abs(across) < 0.75:
                return WHITE if abs(along) < 2 else ICE
            # little branches near the ends
            for s in (-1, 1):
                b = along - s * 4.0
                if abs(b) < 2.0 and abs(abs(across) - abs(b) * 0.9) < 0.6 and s * along > 0:
                    return ICE
        if in_circle(x, y, 8, 8, 1.6):
            return BLUE
        return None
    return shape(16, at)


ICONS = [icon_health, icon_potion, icon_blood, icon_luck, icon_ghost_hand, icon_fire, icon_feather,
         icon_shield, icon_target, icon_snowflake]


# ---- the slot, the padlock, the coin, the advertisement sign ---------------------------------

def slot(chosen):
    """A talent's slot, 24x24, drawn at 4x: a rounded frame (gold and lit when chosen)."""
    s = 24
    c = Canvas(s, s)
    rim, rim_dark = (GOLD_LIGHT, GOLD) if chosen else (PLUM_LIGHT, PLUM)
    for y in range(s):
        for x in range(s):
            edge = min(x, y, s - 1 - x, s - 1 - y)
            corner = min(x, s - 1 - x) + min(y, s - 1 - y)
            if corner < 2:
                continue
            if edge == 0 or corner == 2:
                c.set(x, y, INK)
            elif edge == 1:
                c.set(x, y, rim if (x + y) < s else rim_dark)
            elif edge == 2:
                c.set(x, y, rim_dark if not chosen else GOLD_DARK)
            elif edge == 3:
                c.set(x, y, INK)
            else:
                depth = min(1.0, (edge - 4) / 6.0)
                base = shade(PLUM_DARK, 1.0 + 0.35 * depth) if not chosen else shade(PLUM, 1.0 + 0.3 * depth)
                c.set(x, y, base)
    if chosen:
        for (x, y) in ((2, 5), (5, 2), (s - 3, s - 6), (s - 6, s - 3)):
            c.set(x, y, WHITE)
    return c


def padlock():
    """A padlock, 10x12."""
    c = Canvas(10, 12)
    for y in range(12):
        for x in range(10):
            if y < 6:
                d = math.hypot(x + 0.5 - 5, y + 0.5 - 5.5)
                if 2.2 <= d <= 3.9 and y < 6:
                    c.set(x, y, STEEL if x < 5 else STEEL_DARK)
            elif 0 < x < 9 and y < 11:
                c.set(x, y, GOLD if x < 5 else GOLD_DARK)
    c.set(4, 7, INK)
    c.set(5, 7, INK)
    c.set(4, 8, INK)
    c.set(5, 8, INK)
    c.set(4, 9, INK)
    for x in range(1, 9):
        c.set(x, 6, GOLD_LIGHT)
    return outlined(c)


def coin():
    """A gold coin, 10x10."""
    def at(x, y):
        d = math.hypot(x - 5, y - 5)
        if d > 4.3:
            return None
        if d > 3.3:
            return GOLD_DARK
        if abs(x - 5) < 0.7 and 2.5 < y < 7.5:
            return GOLD_DARK
        return GOLD_LIGHT if (x + y) < 8 else GOLD
    return shape(10, at)


def ad_sign():
    """The advertisement: a little screen with a play sign, 14x12."""
    c = Canvas(14, 12)
    for y in range(1, 10):
        for x in range(1, 13):
            c.set(x, y, BLUE if (x + y) < 12 else BLUE_DARK)
    for y in range(3, 8):
        for x in range(5, 5 + (3 - abs(y - 5)) * 1 + 1):
            c.set(x, y, WHITE)
    c.set(4, 10, STEEL_DARK)
    c.set(9, 10, STEEL_DARK)
    return outlined(c)


def build_atlas():
    a = Atlas(128)
    for i, draw in enumerate(ICONS):
        a.add("icon_%d" % i, draw())
    a.add("slot", slot(False))
    a.add("slot_chosen", slot(True))
    a.add("lock", padlock())
    a.add("coin", coin())
    a.add("ad", ad_sign())
    return a


# ---- the screen's template -------------------------------------------------------------------

ICON_FIELDS = ["spriteHealthAdd", "spritePotionAdd", "spriteBlood", "幸运图片", "鬼手图片", "火力图片",
               "轻盈图片", "护体图片", "穿杨图片", "速冷图片"]

PANEL = (1160, 640)
TREE_LEFT, TREE_TOP = 0, 124  # centre of the first slot, panel coordinates (y up)
TREES_CENTRE = -246
SLOT, COLUMN, ROW = 100, 112, 140
TREE_GAP = 40
LINK_W = 6


def layout(rows):
    """Talent index -> (x, y) centre in panel coordinates: each root's tree in its own columns,
    leaves side by side, a parent above the middle of its children."""
    indices = [r["index"] for r in rows]
    children = {i: [] for i in indices}
    roots = []
    for r in rows:
        parent = r["unlockSkillIndex"]
        if parent in children and parent != r["index"]:
            children[parent].append(r["index"])
        else:
            roots.append(r["index"])
    place = {}
    cursor = [TREE_LEFT]

    def walk(i, depth):
        if not children[i]:
            place[i] = (cursor[0], TREE_TOP - depth * ROW)
            cursor[0] += COLUMN
            return
        for ch in children[i]:
            walk(ch, depth + 1)
        xs = [place[ch][0] for ch in children[i]]
        place[i] = ((min(xs) + max(xs)) / 2.0, TREE_TOP - depth * ROW)

    for root in roots:
        walk(root, 0)
        cursor[0] += TREE_GAP
    # the forest centred in the room left of the detail area
    xs = [x for x, _ in place.values()]
    shift = TREES_CENTRE - (min(xs) + max(xs)) / 2.0
    place = {i: (x + shift, y) for i, (x, y) in place.items()}
    return place, {i: r["unlockSkillIndex"] for i, r in ((r["index"], r) for r in rows)}


def rect(pos, size, anchor=(0.5, 0.5), pivot=None):
    """Placed by its centre, y up as drawn here (the interface counts y down)."""
    d = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
         "anchoredPosition": [round(pos[0], 1), round(-pos[1], 1) + 0.0], "sizeDelta": list(size)}
    if pivot:
        d["pivot"] = list(pivot)
    return d


def text(t, size, colour, align="MiddleCenter", wrap=False, outline=0, bold=False):
    d = {"type": "Text", "text": t, "fontSize": size, "alignment": align, "color": colour, "wrap": wrap}
    if outline:
        d["outline"] = outline
        d["outlineColor"] = "#2A1E26"
    if bold:
        d["bold"] = True
    return d


def image(sprite=None, colour=None, raycast=True, **extra):
    d = {"type": "Image"}
    if sprite:
        d["sprite"] = sprite
    if colour:
        d["color"] = colour
    if not raycast:
        d["raycastTarget"] = False
    d.update(extra)
    return d


def node(name, components, children=None):
    n = {"name": name, "layer": "UI", "components": components}
    if children:
        n["children"] = children
    return n


def link_segments(parent, child):
    """An elbow line from the bottom of the parent's slot to the top of the child's."""
    (px, py), (cx, cy) = parent, child
    mid = (py + cy) / 2.0
    top, bottom = py - SLOT / 2, cy + SLOT / 2
    segs = [((px, (top + mid) / 2), (LINK_W, top - mid + LINK_W / 2)),
            (((px + cx) / 2, mid), (abs(cx - px) + LINK_W, LINK_W)),
            ((cx, (mid + bottom) / 2), (LINK_W, mid - bottom + LINK_W / 2))]
    return [node("Segment%d" % k, [rect(p, [round(s[0], 1), round(s[1], 1)]),
                                   image(colour="#E6B448", raycast=False)])
            for k, (p, s) in enumerate(segs) if s[0] > 0 and s[1] > 0]


def talent_button(index, at, has_link):
    # references are paths from the template's root
    me = "Panel/Trees/Talent%d" % index
    fields = {"type": "SkillTreeButton", "skillIndex": index, "buttonImg": me, "skillImg": me + "/Icon",
              "lockImg": me + "/Lock", "levelText": me + "/Level", "selectedButton": ATLAS + ":slot_chosen",
              "normalButton": ATLAS + ":slot", "clickSound": "Audio/Click"}
    if has_link:
        fields["linkGroup"] = "Panel/Trees/Links/Link%d" % index
    for i, f in enumerate(ICON_FIELDS):
        fields[f] = ATLAS + ":icon_%d" % i
    return node("Talent%d" % index,
                [rect(at, [SLOT, SLOT]), image(ATLAS + ":slot"),
                 {"type": "Button", "pressedColor": [0.85, 0.85, 0.85, 1]}, fields],
                [node("Icon", [rect((0, 8), [64, 64]), image(ATLAS + ":icon_%d" % index, raycast=False)]),
                 node("Level", [rect((0, -33), [90, 26]),
                                text("0/0", 20, "#FFE08C", outline=2, bold=True)]),
                 node("Lock", [rect((30, -28), [30, 36]), image(ATLAS + ":lock", raycast=False)])])


def template(rows):
    place, parent_of = layout(rows)
    links, buttons = [], []
    for r in rows:
        i = r["index"]
        p = parent_of[i]
        has_link = p in place and p != i
        if has_link:
            links.append(node("Link%d" % i, [rect((0, 0), [0, 0], anchor=(0.5, 0.5)),
                                             {"type": "CanvasGroup", "blocksRaycasts": False}],
                              link_segments(place[p], place[i])))
        buttons.append(talent_button(i, place[i], has_link))

    detail_x = 322
    detail = node("Detail", [rect((detail_x, -28), [456, 520]),
                             image("UI/Interface/Interface:frame", imageType="Sliced", sliceBorder=8,
                                   slicePixelScale=3, raycast=False),
                             {"type": "CanvasGroup"}], [
        node("Title", [rect((0, 212), [400, 48]), text("体魄", 34, "#FFE08C", outline=2, bold=True)]),
        node("Description", [rect((0, 138), [396, 96]), text("", 22, "#F2DEBA", "UpperCenter", wrap=True)]),
        node("Now", [rect((-104, 42), [188, 74]), text("", 22, "#F2DEBA", wrap=True)]),
        node("Arrow", [rect((0, 42), [24, 24]), text(">", 26, "#E6B448", bold=True)]),
        node("After", [rect((104, 42), [188, 74]), text("", 22, "#A8DE6E", wrap=True)]),
        node("Price", [rect((0, -52), [200, 48])], [
            node("Coin", [rect((-46, 0), [36, 36]), image(ATLAS + ":coin", raycast=False)]),
            node("Text", [rect((22, 0), [110, 40]), text("0", 30, "#FFE08C", "MiddleLeft", outline=2,
                                                         bold=True)])]),
        node("Upgrade", [rect((0, -146), [240, 76]),
                         image("UI/Interface/Interface:button", imageType="Sliced", sliceBorder=5,
                               slicePixelScale=3),
                         {"type": "Button", "pressedSprite": "UI/Interface/Interface:button_pressed"}],
             [node("Text", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                             "sizeDelta": [-16, -12], "anchoredPosition": [0, -3]},
                            text("升级", 30, "#2A1E26", bold=True)])]),
    ])
    ad = node("AdButton", [rect((-300, -262), [330, 60]),
                           image("UI/Interface/Interface:button", imageType="Sliced", sliceBorder=5,
                                 slicePixelScale=3),
                           {"type": "Button", "pressedSprite": "UI/Interface/Interface:button_pressed"}],
              [node("Icon", [rect((-136, 1), [42, 36]), image(ATLAS + ":ad", raycast=False)]),
               node("Text", [rect((22, -2), [260, 44]), text("看广告领取100金币", 22, "#2A1E26", bold=True),
                             {"type": "LanguageText"}])])
    coins = node("Coins", [rect((-470, 270), [200, 48])], [
        node("Coin", [rect((-76, 0), [36, 36]), image(ATLAS + ":coin", raycast=False)]),
        node("Text", [rect((18, 0), [140, 40]), text("0", 30, "#FFE08C", "MiddleLeft", outline=2, bold=True)])])
    close = node("Close", [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                            "anchoredPosition": [-30, 30], "sizeDelta": [60, 60]},
                           image("UI/Interface/Interface:button", imageType="Sliced", sliceBorder=5,
                                 slicePixelScale=3),
                           {"type": "Button", "pressedSprite": "UI/Interface/Interface:button_pressed"},
                           {"type": "PanelCloseButton", "panel": ""}],
                 [node("Icon", [rect((0, -2), [30, 30]),
                                image("UI/Interface/Interface:icon_close", colour="#2A1E26", raycast=False)])])
    title = node("Title", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                            "anchoredPosition": [0, 30], "sizeDelta": [-160, 56]},
                           text("天赋树", 36, "#FFE08C", outline=2), {"type": "LanguageText"}])
    trees = node("Trees", [rect((0, 0), [0, 0])],
                 [node("Links", [rect((0, 0), [0, 0])], links)] + buttons)
    panel = node("Panel", [{"type": "RectTransform", "sizeDelta": list(PANEL)},
                           image("UI/Interface/Interface:panel", imageType="Sliced", sliceBorder=8,
                                 slicePixelScale=3)],
                 [title, coins, trees, detail, ad, close])
    return {
        "name": "SkillTree",
        "layer": "UI",
        "active": False,
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5, "sortingOrder": 8},
            {"type": "SkillTree", "skillTitleText": "Panel/Detail/Title", "skillDesText": "Panel/Detail/Description",
             "nowStateText": "Panel/Detail/Now", "upgradeStateText": "Panel/Detail/After",
             "coinText": "Panel/Detail/Price/Text", "upgradeButton": "Panel/Detail/Upgrade",
             "descriptionGroup": "Panel/Detail", "ownedCoinText": "Panel/Coins/Text",
             "soundUpgrade": "Audio/Upgrade", "天赋树广告按钮": "Panel/AdButton"},
        ],
        "children": [
            node("Dim", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                         image(colour=[0.08, 0.05, 0.08, 0.6])]),
            panel,
        ],
    }


def main(argv):
    atlas = build_atlas()
    png = os.path.join(OUT, "Talents.png")
    atlas.save(png, os.path.join(OUT, "Talents.json"))
    with open(TABLE, encoding="utf-8") as f:
        rows = json.load(f)["list"]
    with open(TEMPLATE, "w", encoding="utf-8") as f:
        json.dump(template(rows), f, indent=1, ensure_ascii=False)
        f.write("\n")
    if "--preview" in argv:
        from make_sprites import enlarge
        d = argv[argv.index("--preview") + 1]
        os.makedirs(d, exist_ok=True)
        enlarge(png, os.path.join(d, "Talents_x8.png"), 8)


if __name__ == "__main__":
    main(sys.argv[1:])
