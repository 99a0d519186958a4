#!/usr/bin/env python3
"""Draws the speech bubble's art into assets/Sprites/Dialog.png (+ .json):

  bubble    12x12, nine-sliced with a 4-texel border (the middle rows and columns are uniform,
            so they stretch cleanly): a cream box in an ink outline, rounded corners and a
            shaded bottom edge.
  tail      7x5, hangs under the bubble's middle; its top two rows cover the box's bottom edge.
            In UI/DialogCanvas.json it sits under an entity without a RectTransform, so the
            box's row layout (face, text) leaves it out and it hangs from the box itself.
  face_0..3 12x12 faces by index: 0 neutral, 1 smug (gloating), 2 angry (shouting),
            3 hurt (dizzy, sweating). The dialogue tables start lines with these numbers.

16 texels per unit like the dungeon, drawn with nearest filtering. Deterministic, standard
library only.

    python3 tools/art/make_dialog_art.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from pixelart import Atlas, from_ascii  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "Sprites")

PAL = {
    "o": (42, 30, 38),      # ink outline, features
    "F": (248, 240, 222),   # bubble paper
    "S": (214, 198, 176),   # bubble underside
    "y": (250, 206, 92),    # face
    "h": (255, 238, 164),   # face highlight
    "s": (214, 150, 58),    # face shade
    "a": (244, 150, 88),    # angry flush
    "A": (206, 96, 62),     # angry shade
    "r": (204, 52, 52),     # shouting mouth
    "p": (240, 128, 112),   # blush
    "b": (102, 184, 236),   # sweat
    "B": (222, 244, 255),   # sweat glint
    "w": (255, 255, 255),   # eye glint
}

BUBBLE = [
    "..oooooooo..",
    ".oFFFFFFFFo.",
    "oFFFFFFFFFFo",
    "oFFFFFFFFFFo",
    "oFFFFFFFFFFo",
    "oFFFFFFFFFFo",
    "oFFFFFFFFFFo",
    "oFFFFFFFFFFo",
    "oFFFFFFFFFFo",
    "oSSSSSSSSSSo",
    ".oSSSSSSSSo.",
    "..oooooooo..",
]

TAIL = [
    "SSSSSSS",
    "oSSSSSo",
    ".oSSSo.",
    "..oSo..",
    "...o...",
]

FACE_NEUTRAL = [
    "....oooo....",
    "..oohhyyoo..",
    ".ohhyyyyyyo.",
    ".ohyyyyyyyo.",
    "oyyyoyyoyyyo",
    "oyyyoyyoyyyo",
    "oyyyyyyyyyyo",
    "oyyyyyyyyyso",
    ".oyyyooyyso.",
    ".osyyyyyyso.",
    "..oossssoo..",
    "....oooo....",
]

FACE_SMUG = [
    "....oooo....",
    "..oohhyyoo..",
    ".ohhyyyyyyo.",
    ".ohyyyyyyyo.",
    "oyyyyyyyyyyo",
    "oyyooyyooyyo",
    "oyyyyyyyyyyo",
    "oypyyyyyypso",
    ".oyyyyyyoso.",
    ".osyoooooso.",
    "..oossssoo..",
    "....oooo....",
]

FACE_ANGRY = [
    "....oooo....",
    "..ooaaaaoo..",
    ".oaaaaaaaao.",
    ".oaoaaaaoao.",
    "oaaaoaaoaaao",
    "oaaaoaaoaaao",
    "oaaaaaaaaaao",
    "oaaaooooaaao",
    ".oaaorroaAo.",
    ".oAaorroaAo.",
    "..oAooooAo..",
    "....oooo....",
]

FACE_HURT = [
    "....oooo....",
    "..oohhyyoob.",
    ".ohhyyyyyobB",
    ".ohyyyyyyobb",
    "oyoyoyyoyoyo",
    "oyyoyyyyoyyo",
    "oyoyoyyoyoyo",
    "oyyyyyyyyyso",
    ".oyoyoyoyso.",
    ".osyoyoyoso.",
    "..oossssoo..",
    "....oooo....",
]


def main():
    atlas = Atlas(64, pixels_per_unit=16)
    atlas.add("bubble", from_ascii(BUBBLE, PAL))
    atlas.add("tail", from_ascii(TAIL, PAL), pivot=(0.5, 1.0))
    for i, rows in enumerate([FACE_NEUTRAL, FACE_SMUG, FACE_ANGRY, FACE_HURT]):
        atlas.add("face_%d" % i, from_ascii(rows, PAL))
    atlas.save(os.path.join(SPRITES, "Dialog.png"), os.path.join(SPRITES, "Dialog.json"))


if __name__ == "__main__":
    main()
