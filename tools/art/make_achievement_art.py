#!/usr/bin/env python3
"""Draws the achievement pictures into assets/Sprites/Achievements/Achievements.{png,json}: for every
achievement a 24x24 medallion in its unlocked look (coloured by kind, a symbol on it, floor clears
ringed in the colour of their difficulty) and its locked look (the same in grey with a padlock).
Also writes the achievement list assets/Achievements/Achievements.json (identifier, title and
description keys, coins, pictures) and lays out the templates of the pages (assets/UI/Menu/
AchievementPage, AchievementItem, AwardPage, AwardItem), the reward box, the unlock banner and the
canvas that holds those two (assets/UI/Achievements/). Same palette as the interface. Deterministic.

    python3 tools/art/make_achievement_art.py
"""
import json
import os

from pixelart import Atlas, Canvas, from_ascii, mix, shade

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "Sprites", "Achievements")
LIST = os.path.join(ROOT, "assets", "Achievements", "Achievements.json")
ATLAS = "Sprites/Achievements/Achievements"

INK = (42, 30, 38)
GOLD = (230, 180, 72)
GOLD_DARK = (170, 118, 48)
GOLD_LIGHT = (255, 224, 140)
CREAM = (242, 222, 186)
RED = (206, 80, 58)
RED_DARK = (150, 50, 46)
GREEN = (96, 176, 72)
BLUE = (86, 150, 216)
VIOLET = (150, 118, 206)
ORANGE = (240, 140, 50)
STEEL = (150, 160, 178)
PLUM = (92, 66, 82)
TEAL = (70, 160, 150)

SIZE = 24

# ---- symbols, 12x12; 'a' main colour, 'b' shadow, 'c' light ---------------------------------

SYMBOLS = {
    "1": ["....aa......", "...aaa......", "..aaaa......", "....aa......", "....aa......", "....aa......",
          "....aa......", "....aa......", "....aa......", "..aaaaaa....", "..aaaaaa....", "............"],
    "2": ["..aaaaa.....", ".aa...aa....", "......aa....", "......aa....", ".....aa.....", "....aa......",
          "...aa.......", "..aa........", ".aa.........", ".aaaaaaa....", ".aaaaaaa....", "............"],
    "3": [".aaaaaa.....", "......aa....", "......aa....", "......aa....", "..aaaaa.....", "......aa....",
          "......aa....", "......aa....", "......aa....", ".aaaaaa.....", "............", "............"],
    "crown": ["............", "............", "a....a....a.", "aa..aaa..aa.", "aaa.aaa.aaa.", "aaaaaaaaaaa.",
              "acaacaacaca.", "aaaaaaaaaaa.", "bbbbbbbbbbb.", "bbbbbbbbbbb.", "............", "............"],
    "skull": ["...aaaaa....", "..aaaaaaa...", ".aaaaaaaaa..", ".abbaaabba..", ".abbaaabba..", ".aaaaaaaaa..",
              "..aaaabaaa..", "...aaaaaa...", "...a.a.a....", "...aaaaaa...", "............", "............"],
    "sword": ["..........aa", ".........aca", "........aca.", ".......aca..", "......aca...", ".....aca....",
              "..b.aca.....", "...bba......", "...bb.......", "..b..b......", ".b..........", "............"],
    "hourglass": ["aaaaaaaaa...", ".bcccccb....", ".bcccccb....", "..bcccb.....", "...bcb......", "....b.......",
                  "...bcb......", "..bc.cb.....", ".bccccc b...".replace(" ", "."), ".bcccccb....",
                  "aaaaaaaaa...", "............"],
    "coin": ["...aaaaa....", "..acccccb...", ".accaaaccb..", ".acaccccab..", ".acaccccab..", ".acaccccab..",
             ".acaccccab..", ".accaaaccb..", "..abbbbbb...", "...bbbbb....", "............", "............"],
    "drop": [".....a......", ".....a......", "....aaa.....", "....aaa.....", "...aacaa....", "...acaaa....",
             "..aacaaaa...", "..aaaaaaa...", "..aaaaaab...", "...aaabb....", "....bbb.....", "............"],
    "ghost": ["...aaaaa....", "..aaaaaaa...", ".aaaaaaaaa..", ".aabaaabaa..", ".aabaaabaa..", ".aaaaaaaaa..",
              ".aaaabaaaa..", ".aaaaaaaaa..", ".aaaaaaaaa..", ".a.aa.aa.a..", "............", "............"],
    "star": [".....a......", ".....a......", "....aca.....", "aaaaacaaaaa.", ".aaacccaaa..", "..aaacaaa...",
             "..aaaaaaa...", ".aaab.baaa..", ".aab...baa..", ".ab.....ba..", "............", "............"],
    "shield": ["aaaaaaaaaaa.", "acccccccbba.", "acccccccbba.", "acccccccbba.", "acccccccbba.", ".accccccba..",
               ".accccccba..", "..accccba...", "...acccba...", "....aba.....", ".....a......", "............"],
}

PADLOCK = from_ascii(["..aaa..", ".a...a.", ".a...a.", "bbbbbbb", "bcccccb", "bcc.ccb", "bcccccb", "bbbbbbb"],
                     {"a": STEEL, "b": INK, "c": (200, 200, 210)})


def in_circle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def medallion(face, rim):
    c = Canvas(SIZE, SIZE)
    cx = cy = SIZE / 2.0
    for y in range(SIZE):
        for x in range(SIZE):
            px, py = x + 0.5, y + 0.5
            if not in_circle(px, py, cx, cy, 11.5):
                continue
            if not in_circle(px, py, cx, cy, 10.5):
                c.set(x, y, INK)
            elif not in_circle(px, py, cx, cy, 8.6):
                light = ((px - cx) + (py - cy)) / 20.0
                c.set(x, y, shade(rim, 1.12 - 0.5 * light))
            else:
                light = ((px - cx) + (py - cy)) / 16.0
                c.set(x, y, shade(face, 1.05 - 0.45 * light))
    return c


def symbol(name, colour):
    palette = {"a": colour, "b": shade(colour, 0.7), "c": mix(colour, (255, 255, 255), 0.55)}
    return from_ascii(SYMBOLS[name], palette)


def outline_into(dst, src, dx, dy):
    for y in range(src.h):
        for x in range(src.w):
            if src.get(x, y)[3] == 0:
                continue
            for ox, oy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                sx, sy = x + ox, y + oy
                inside = 0 <= sx < src.w and 0 <= sy < src.h and src.get(sx, sy)[3] > 0
                if not inside:
                    dst.set(dx + sx, dy + sy, INK)
    dst.blit(src, dx, dy)


def icon(face, rim, sym, sym_colour, badge=None):
    c = medallion(face, rim)
    s = symbol(sym, sym_colour)
    outline_into(c, s, 6, 6)
    if badge:  # a small shield: the run was played without a hit
        b = symbol("shield", CREAM)
        small = Canvas(7, 7)
        for y in range(7):
            for x in range(7):
                small.set(x, y, b.get(min(11, x * 12 // 7), min(11, y * 12 // 7)))
        outline_into(c, small, 15, 1)
    return c


def grey(c):
    out = Canvas(c.w, c.h)
    for y in range(c.h):
        for x in range(c.w):
            r, g, b, a = c.get(x, y)
            if a == 0:
                continue
            v = int(0.3 * r + 0.59 * g + 0.11 * b)
            v = int(v * 0.55 + 20)
            out.set(x, y, (v, v, v + 6, a))
    return out


def locked(c):
    out = grey(c)
    out.blit(PADLOCK, SIZE - PADLOCK.w - 1, SIZE - PADLOCK.h - 1)
    return out


# ---- the achievement list --------------------------------------------------------------------

DIFFICULTIES = [("简单", GREEN, 1), ("普通", BLUE, 2), ("地狱", RED, 3)]
FLOOR_POINTS = {1: 50, 2: 100, 3: 150, 4: 300}


def achievements():
    """(identifier, coins, picture) in list order."""
    out = [("First Blood", 20, icon(RED_DARK, GOLD, "drop", RED)),
           ("DeathIsOnlyTheBeginning", 20, icon(PLUM, STEEL, "ghost", CREAM))]
    floor_symbol = {1: "1", 2: "2", 3: "3", 4: "crown"}
    for mode, colour, factor in DIFFICULTIES:
        for floor in (1, 2, 3, 4):
            clear = ("第%s层攻克(%s)" % ("一二三"[floor - 1], mode)) if floor < 4 else "通关(%s)" % mode
            flawless = ("第%s层无伤攻克(%s)" % ("一二三"[floor - 1], mode)) if floor < 4 else "无伤通关(%s)" % mode
            points = FLOOR_POINTS[floor] * factor
            face = shade(colour, 0.75)
            out.append((clear, points, icon(face, GOLD_DARK, floor_symbol[floor], GOLD_LIGHT)))
            out.append((flawless, points * 2, icon(face, GOLD_LIGHT, floor_symbol[floor], CREAM, badge=True)))
    for n, points in ((1, 20), (5, 50), (10, 100), (50, 200), (100, 500)):
        out.append(("第%d次死亡" % n, points, icon(shade(PLUM, 0.9 + n / 200.0), STEEL, "skull", CREAM)))
    for n, points in ((10, 30), (100, 100), (500, 300), (1000, 500), (5000, 1000)):
        out.append(("击杀%d只怪物" % n, points, icon(shade(ORANGE, 0.6 + n / 12500.0), GOLD_DARK, "sword", STEEL)))
    for n, points in ((1, 50), (2, 100), (3, 150), (5, 250), (10, 500)):
        out.append(("累计游戏%d小时" % n, points, icon(shade(TEAL, 0.7 + n / 40.0), GOLD_DARK, "hourglass", GOLD_LIGHT)))
    for label, points in (("1万", 200), ("3万", 500), ("5万", 800), ("10万", 1500)):
        out.append(("累计获得%s金币" % label, points, icon(shade(VIOLET, 0.8), GOLD, "coin", GOLD)))
    out.append(("满级天赋", 1000, icon(shade(VIOLET, 0.6), GOLD_LIGHT, "star", GOLD_LIGHT)))
    return out


# ---- templates -------------------------------------------------------------------------------

UI = os.path.join(ROOT, "assets", "UI")
PANEL = "UI/Interface/Interface:panel"
FRAME = "UI/Interface/Interface:frame"
BUTTON = "UI/Interface/Interface:button"
BUTTON_PRESSED = "UI/Interface/Interface:button_pressed"
BANNER = "UI/Interface/Interface:banner"
DIM = [0.08, 0.05, 0.08, 0.6]


def rect(pos=(0, 0), size=(0, 0), anchor_min=(0.5, 0.5), anchor_max=None, pivot=None):
    """The interface counts y down from the top."""
    d = {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        d["pivot"] = list(pivot)
    return d


def fill(inset=(0, 0), pos=(0, 0)):
    return rect(pos, (-inset[0], -inset[1]), (0, 0), (1, 1))


def text(t, size, colour, align="MiddleCenter", wrap=False, outline=0, bold=False):
    d = {"type": "Text", "text": t, "fontSize": size, "alignment": align, "color": colour, "wrap": wrap}
    if outline:
        d["outline"] = outline
        d["outlineColor"] = "#2A1E26"
    if bold:
        d["bold"] = True
    return d


def sliced(sprite, border=8, raycast=True, colour=None):
    d = {"type": "Image", "sprite": sprite, "imageType": "Sliced", "sliceBorder": border, "slicePixelScale": 3}
    if not raycast:
        d["raycastTarget"] = False
    if colour:
        d["color"] = colour
    return d


def node(name, components, children=None, active=True):
    n = {"name": name, "layer": "UI", "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def button(name, key, pos, size, anchor=(0.5, 0.5), font=24):
    return node(name, [rect(pos, size, anchor), sliced(BUTTON, 5),
                       {"type": "Button", "pressedSprite": BUTTON_PRESSED, "pressedColor": [0.92, 0.92, 0.92, 1]}],
                [node("Text", [fill((16, 12), (0, -3)), text(key, font, "#2A1E26", bold=True),
                               {"type": "LanguageText"}])])


def title(key, y=22, size=34):
    return node("Title", [rect((0, y), (-120, 56), (0, 0), (1, 0), (0.5, 0)),
                          text(key, size, "#FFE08C", outline=2), {"type": "LanguageText"}])


def scroll_list(grid_components, top, bottom=24):
    """A clipped list from `top` down to `bottom` of the page; its content grows with its lines."""
    return node("List", [rect((0, (top - bottom) / 2.0), (-56, -(top + bottom)), (0, 0), (1, 1)),
                         {"type": "RectMask2D"},
                         {"type": "ScrollRect", "content": "List/Content", "movementType": "Clamped"}],
                [node("Content", [rect((0, 0), (0, 0), (0, 0), (1, 0), (0.5, 0))] + grid_components +
                      [{"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])])


def achievement_page():
    grid = [{"type": "GridLayoutGroup", "cellSize": [520, 100], "spacing": [16, 12], "childAlignment": "UpperCenter",
             "padding": [0, 4, 0, 4]},
            {"type": "MenuAchievementGrid", "achievementItem": "UI/Menu/AchievementItem"}]
    return node("AchievementPage", [fill(), sliced(PANEL)], [title("成就"), scroll_list(grid, 96)])


def achievement_item():
    return node("AchievementItem", [rect((0, 0), (520, 100)), sliced(FRAME, 6, raycast=False),
                                    {"type": "MenuArchievementItem", "icon": "Icon", "titleText": "Title",
                                     "DescriptionText": "Description"}],
                [node("Icon", [rect((54, 0), (72, 72), (0, 0.5)),
                               {"type": "Image", "raycastTarget": False, "preserveAspect": True}]),
                 node("Title", [rect((104, -20), (396, 36), (0, 0.5), pivot=(0, 0.5)),
                                text("", 26, "#FFFFFF", "MiddleLeft", outline=2, bold=True)]),
                 node("Description", [rect((104, 18), (396, 44), (0, 0.5), pivot=(0, 0.5)),
                                      text("", 18, "#FFFFFF", "MiddleLeft", wrap=True)])])


def award_page():
    grid = [{"type": "VerticalLayoutGroup", "spacing": 10, "controlChildWidth": True,
             "padding": [0, 4, 0, 4]},
            {"type": "MenuAwardGrid", "itemBlueprint": "UI/Menu/AwardItem", "countText": "Count"}]
    count = node("Count", [rect((0, 74), (-120, 34), (0, 0), (1, 0), (0.5, 0)),
                           text("", 24, "#F2DEBA", outline=2)])
    return node("AwardPage", [fill(), sliced(PANEL)], [title("奖励"), count, scroll_list(grid, 120)])


def award_item():
    return node("AwardItem", [rect((0, 0), (0, 84)), sliced(FRAME, 6, raycast=False),
                              {"type": "MenuItemAward", "descriptionText": "Description", "awardText": "Amount",
                               "getButton": "Get", "gotButton": "Got"}],
                [node("Coin", [rect((42, 0), (40, 40), (0, 0.5)),
                               {"type": "Image", "sprite": "UI/Talents/Talents:coin", "raycastTarget": False}]),
                 node("Amount", [rect((68, 0), (90, 40), (0, 0.5), pivot=(0, 0.5)),
                                 text("", 26, "#FFE08C", "MiddleLeft", outline=2, bold=True)]),
                 node("Description", [rect((166, 0), (-390, -12), (0, 0), (1, 1), pivot=(0, 0.5)),
                                      text("", 24, "#F2DEBA", "MiddleLeft", wrap=True, outline=2)]),
                 button("Get", "领取", (-104, 0), (176, 58), (1, 0.5)),
                 node("Got", [rect((-104, 0), (176, 58), (1, 0.5)),
                              text("已领取", 24, "#9A8C80", outline=2), {"type": "LanguageText"}], active=True)])


def reward_box():
    buttons = node("Buttons", [rect((0, 100), (560, 66)),
                               {"type": "HorizontalLayoutGroup", "spacing": 28, "childAlignment": "MiddleCenter",
                                "controlChildHeight": True}],
                   [button("Get", "领取", (0, 0), (220, 66)), button("Double", "双倍领取", (0, 0), (300, 66), font=22)])
    return node("RewardMessageBox", [fill(), {"type": "Image", "color": DIM},
                                     {"type": "RewardMessageBox", "buttonAD": "Panel/Buttons/Double",
                                      "buttonGet": "Panel/Buttons/Get", "coinText": "Panel/Coins/Text",
                                      "soundAward": "Audio/Award"}],
                [node("Panel", [rect((0, 0), (600, 340)), sliced(PANEL)],
                      [title("成就奖励", 26, 32),
                       node("Coins", [rect((0, -20), (320, 80))],
                            [node("Coin", [rect((-70, 0), (64, 64)),
                                           {"type": "Image", "sprite": "UI/Talents/Talents:coin", "raycastTarget": False}]),
                             node("Text", [rect((50, 0), (160, 72)),
                                           text("0", 52, "#FFE08C", "MiddleLeft", outline=3, bold=True)])]),
                       buttons])])


def banner():
    return node("AchievementBanner",
                [rect((0, 0), (560, 104), (0.5, 1), pivot=(0.5, 0)), sliced(BANNER, raycast=False),
                 {"type": "AchievementBanner", "icon": "Icon", "titleText": "Title", "captionText": "Caption",
                  "hidePosY": 0, "showPosY": -128, "speed": 520, "showTime": 3,
                  "unlockSound": "Audio/Upgrade"}],
                [node("Icon", [rect((62, 0), (80, 80), (0, 0.5)),
                               {"type": "Image", "raycastTarget": False, "preserveAspect": True}]),
                 node("Caption", [rect((118, -20), (420, 30), (0, 0.5), pivot=(0, 0.5)),
                                  text("", 22, "#FFE08C", "MiddleLeft", outline=2)]),
                 node("Title", [rect((118, 16), (420, 40), (0, 0.5), pivot=(0, 0.5)),
                                text("", 30, "#F2DEBA", "MiddleLeft", outline=2, bold=True)])])


def canvas():
    # Over the pages and the talent tree, under the interface canvas (10), whose modal prompts dim it.
    return {"name": "AchievementCanvas", "layer": "UI",
            "components": [fill(), {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
                                    "sortingOrder": 9}],
            "children": [{"template": "UI/Achievements/AchievementBanner"},
                         {"template": "UI/Achievements/RewardMessageBox"}]}


def page_host():
    """A stand-alone frame for one page (until the menu hosts them): dim, the page, a close button."""
    return {"name": "AchievementPageHost", "layer": "UI",
            "components": [fill(), {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
                                    "sortingOrder": 8}],
            "children": [node("Dim", [fill(), {"type": "Image", "color": DIM}]),
                         node("Page", [rect((0, 0), (1120, 640))]),
                         node("Close", [rect((520, -280), (56, 56)),
                                        {"type": "Image", "sprite": "UI/Interface/Interface:icon_close"},
                                        {"type": "Button"}, {"type": "PanelCloseButton"}])]}


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def write_templates():
    write_json(os.path.join(UI, "Menu", "AchievementPage.json"), achievement_page())
    write_json(os.path.join(UI, "Menu", "AchievementItem.json"), achievement_item())
    write_json(os.path.join(UI, "Menu", "AwardPage.json"), award_page())
    write_json(os.path.join(UI, "Menu", "AwardItem.json"), award_item())
    write_json(os.path.join(UI, "Achievements", "RewardMessageBox.json"), reward_box())
    write_json(os.path.join(UI, "Achievements", "AchievementBanner.json"), banner())
    write_json(os.path.join(UI, "Achievements", "AchievementCanvas.json"), canvas())
    write_json(os.path.join(UI, "Achievements", "PageHost.json"), page_host())


def main():
    atlas = Atlas(256)
    items = []
    for i, (ident, points, picture) in enumerate(achievements()):
        atlas.add("a%02d" % i, picture)
        atlas.add("a%02d_locked" % i, locked(picture))
        items.append({"id": ident, "title": ident, "description": ident + "成就说明", "points": points,
                      "locked": "%s:a%02d_locked" % (ATLAS, i), "unlocked": "%s:a%02d" % (ATLAS, i)})
    os.makedirs(SPRITES, exist_ok=True)
    atlas.save(os.path.join(SPRITES, "Achievements.png"), os.path.join(SPRITES, "Achievements.json"))
    os.makedirs(os.path.dirname(LIST), exist_ok=True)
    with open(LIST, "w", encoding="utf-8") as f:
        f.write("{\n  \"achievements\": [\n")
        f.write(",\n".join("    " + json.dumps(item, ensure_ascii=False) for item in items))
        f.write("\n  ]\n}\n")
    write_templates()


if __name__ == "__main__":
    main()
