#!/usr/bin/env python3
"""Draws the pickups lying in a room into assets/Sprites/Items.png (+ .json): the spinning coin
(coin_0..coin_3), the small and the large potion, the wind boots (Shoe01), the holy shield
(Shield01) and the time necklace (TimeNecklace); and the coin's spin clip in
assets/Sprites/ItemAnimations.json. Every item has an ink outline and a light rim so it reads
on the green, blue and grey floors alike. Pivots are centred. Deterministic.

    python3 tools/art/make_items.py [--preview]
"""
import os
import sys

from fightkit import BASE, SPRITES, Atlas, save_clips, sprite, write_preview

PAL = dict(BASE)
PAL.update({
    "g": (206, 236, 246),                                            # glass
    "r": (222, 52, 52), "R": (255, 124, 108), "q": (146, 24, 36),    # potion
    "a": (70, 180, 176), "A": (140, 230, 214), "b": (34, 104, 116),  # wind boots
    "c": (70, 150, 236),                                             # the shield's gem
})

COIN_FACE = [
    ".yyyY.",
    "yxyyyY",
    "yyYyyY",
    "yyYyyY",
    "yyyyYY",
    ".YYYY.",
]
COIN_TURN = [
    ".yyY..",
    ".xyyY.",
    ".yYyY.",
    ".yYyY.",
    ".yyYY.",
    "..YY..",
]
COIN_EDGE = [
    "..yY..",
    "..xY..",
    "..yY..",
    "..yY..",
    "..yY..",
    "..YY..",
]

POTION = [
    "..ww..",
    "..gg..",
    ".grrg.",
    "gRxrrg",
    "gRrrrg",
    "grrrqg",
    "gqrrqg",
    ".gqqg.",
]

POTION_BIG = [
    "....ww....",
    "....ww....",
    "...gggg...",
    "....gg....",
    "..gRRrrg..",
    ".gRxrrrrg.",
    "gRxrrrrrrg",
    "gRrrrrrrqg",
    "grrrrrrrqg",
    "grrrrrrqqg",
    ".gqrrrqqg.",
    "..gggggg..",
]

SHOE = [
    "x.....aAA...",
    "xx...aaAA...",
    ".xMx.aaAA...",
    "..xMxaaAA...",
    "....baaAA...",
    "....baaaAAA.",
    "....baaaaaAA",
    "....bbbbbbbb",
    "....kkkkkkkk",
]

SHIELD = [
    "yyyyyyyyyyy",
    "yxMMMyMMMmy",
    "yMMMMyMMMmy",
    "yMMMMyMMMmy",
    "yyyyycyyyyy",
    "yMMMMyMMmmy",
    "yMMMMyMMmmy",
    ".yMMMyMmmy.",
    ".yMMMymmmy.",
    "..yMMymmy..",
    "...yMymy...",
    "....yyy....",
]

NECKLACE = [
    "..yY...Yy..",
    ".y.......y.",
    "y.........y",
    "Y.........Y",
    ".y.......y.",
    "..Y.....Y..",
    "...yY.Yy...",
    "....yYy....",
    "...YyyyY...",
    "..YsssssY..",
    "..yssksxy..",
    "..yskkssy..",
    "..YsssssY..",
    "...YyyyY...",
]


def flipped(rows):
    return [r[::-1] for r in rows]


def build():
    a = Atlas(128)
    for i, rows in enumerate((COIN_FACE, COIN_TURN, COIN_EDGE, flipped(COIN_TURN))):
        a.add("coin_%d" % i, sprite(rows, PAL))
    a.add("potion", sprite(POTION, PAL))
    a.add("potion_big", sprite(POTION_BIG, PAL))
    a.add("Shoe01", sprite(SHOE, PAL))
    a.add("Shield01", sprite(SHIELD, PAL))
    a.add("TimeNecklace", sprite(NECKLACE, PAL))
    return a


def main(argv):
    png = os.path.join(SPRITES, "Items.png")
    build().save(png, os.path.join(SPRITES, "Items.json"))
    save_clips(os.path.join(SPRITES, "ItemAnimations.json"), "Sprites/Items",
               {"coin_spin": {"frames": ["coin_0", "coin_1", "coin_2", "coin_3"], "fps": 8, "loop": True}})
    if "--preview" in argv:
        write_preview(png, "Items_x8.png")


if __name__ == "__main__":
    main(sys.argv[1:])
