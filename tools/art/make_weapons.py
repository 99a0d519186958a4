#!/usr/bin/env python3
"""Draws every weapon of assets/Json/WeaponData.json into assets/Sprites/Weapons.png (+ .json):
the held picture "<id>" (pointing right, the pivot on the grip) and the slot icon "<id>_icon"
(24x24: the weapon over a halo of its quality colour). Better weapons are bigger and brighter.
Fails when the table names a weapon without a drawing here. Deterministic.

    python3 tools/art/make_weapons.py [--preview]   (--preview writes an 8x copy to /tmp/ff_preview)
"""
import json
import os
import sys

from fightkit import BASE, QUALITY, ROOT, SPRITES, Atlas, Canvas, glow, paste_alpha, pivot_at, sprite, write_preview

# Each weapon: its rows (fill only; the ink outline is added), its accent colours and its grip
# texel in the rows. Accents: A light, a mid, b dark, G glow.
WEAPONS = {
    # Wooden Slingshot: a forked stick with a pale band across the prongs.
    "M_1_1_W": dict(grip=(1, 4), pal={"b": (214, 120, 96)}, rows=[
        "......Wdb",
        ".....Wd.b",
        "....Wd..b",
        "WWWWWd..b",
        "wwwwwd..b",
        "....wd..b",
        ".....wd.b",
        "......wdb",
    ]),
    # Hunter's Shortbow: a drawn bow with an arrow nocked.
    "M_1_2_W": dict(grip=(4, 5), pal={"f": (214, 94, 70)}, rows=[
        "sWd......",
        "s.Wd.....",
        "s..Wd....",
        "s...Wd...",
        "s...Wd...",
        "ffwwddwmM",
        "s...Wd...",
        "s...Wd...",
        "s..Wd....",
        "s.Wd.....",
        "sWd......",
    ]),
    # Rusty Pistol: a pitted slide over a wooden grip.
    "M_1_3_W": dict(grip=(2, 4), pal={}, rows=[
        "..MMMMMMMM",
        ".mmrmmmrmn",
        ".nnnnRnnnn",
        ".dWwn.n...",
        ".dWw.nn...",
        "dWw.......",
        "dd........",
    ]),
    # Spore Blaster: a fungus-green tank feeding a flared nozzle.
    "M_1_4_W": dict(grip=(2, 5), pal={"A": (170, 232, 120), "a": (96, 184, 72), "b": (52, 116, 52),
                                      "G": (236, 255, 190)}, rows=[
        "...aAAa.....",
        "..aGaaGb....",
        ".mMMMMMMMMmM",
        ".nmmmmmmmnnm",
        ".ndWwbn....n",
        "..dWw.n.....",
        ".dWw........",
        ".dd.........",
    ]),
    # Thorn Staff: a thorny shaft ending in a green bud.
    "M_1_5_W": dict(grip=(3, 3), pal={"A": (150, 226, 96), "a": (76, 160, 60), "b": (40, 96, 44),
                                      "t": (72, 110, 48), "G": (226, 255, 170)}, rows=[
        "...t.....t.t",
        "..........aA",
        "WWWWWWWWWaGA",
        "wwwwwwwwwbab",
        "......t...bt",
        ".........t..",
    ]),
    # Wrath of the Elder Tree: branches clasping a blue-green heartwood orb, leaves sprouting.
    "M_1_6_W_1": dict(grip=(3, 4), pal={"A": (140, 220, 250), "a": (56, 150, 220), "b": (30, 86, 160),
                                        "G": (230, 255, 255), "l": (72, 150, 64), "L": (130, 200, 90)}, rows=[
        "..........lL..",
        "........lLlWl.",
        "..l....Wd.AA.d",
        "WWWWWWWdAGGAad",
        "wwwwwwwdaGGab.",
        "..d....wd.ab.d",
        "........dW.Wd.",
        "..........dd..",
    ]),
    # Icicle Crossbow: a steel prod on a wooden stock, an ice bolt loaded.
    "M_2_1_W": dict(grip=(2, 4), pal={"A": (200, 240, 255), "a": (120, 196, 240), "b": (70, 130, 200)}, rows=[
        ".......nM...",
        "........nM..",
        "........snM.",
        "WWWWWWWWWAAx",
        "wwwwwwwwwaab",
        ".dd.....snM.",
        "..dd....nM..",
        ".......nM...",
    ]),
    # Tide Shotgun: a broad brass-and-sea-green double barrel.
    "M_2_2_W": dict(grip=(2, 4), pal={"A": (120, 226, 210), "a": (48, 160, 160), "b": (28, 98, 110)}, rows=[
        "...yyMMMMMMMM",
        "..aAAmmmmmmmM",
        "..abbnnnnnnnn",
        ".dWwyY.......",
        ".dWw.........",
        "dWw..........",
        "dd...........",
    ]),
    # Frost Staff: a pale shaft crowned with a snowflake crystal.
    "M_2_3_W": dict(grip=(3, 3), pal={"A": (214, 244, 255), "a": (120, 190, 240), "b": (64, 120, 200),
                                      "G": (255, 255, 255)}, rows=[
        "..........A.A.",
        "...........a..",
        "MMMMMMMMMyAGGA",
        "nnnnnnnnnYbaab",
        "...........a..",
        "..........A.A.",
    ]),
    # Sapphire Rifle: a long steel barrel with a sapphire core and a scope.
    "M_2_4_W": dict(grip=(3, 4), pal={"A": (150, 200, 255), "a": (60, 120, 230), "b": (34, 66, 160),
                                      "G": (220, 240, 255)}, rows=[
        "....kkkk.......",
        ".....nn........",
        "..MMMMMMMMMMMMM",
        "wWmaAGAammmmmmn",
        "wwwnbbbnnn.....",
        "d..dWn.n.......",
        "....dWn........",
        "....dd.........",
    ]),
    # Abyssal Repeater: a violet crossbow with a magazine of bolts on top.
    "M_2_5_W": dict(grip=(3, 5), pal={"A": (210, 160, 250), "a": (150, 84, 210), "b": (84, 44, 140),
                                      "G": (245, 220, 255)}, rows=[
        "....aaaa.......",
        "....aAAb..kA...",
        "....bbbb...kA..",
        "...........skA.",
        "kkkkkkkkkkkkaGx",
        "bbaaaaaaaaaaabb",
        ".dWw.......skA.",
        ".dWw......kA...",
        "..dd.....kA....",
    ]),
    # Frost Queen's Scepter: a gilded rod with a crown of ice and a purple heart.
    "M_2_6_W_1": dict(grip=(3, 4), pal={"A": (214, 244, 255), "a": (120, 196, 246), "b": (72, 120, 210),
                                        "P": (210, 130, 250), "p": (140, 70, 200), "G": (255, 255, 255)}, rows=[
        "...........A...",
        "..........aAa.A",
        "...........yAa.",
        "yyyyyyyyyyyPGpA",
        "YYYYYYYYYYypPb.",
        "...........yab.",
        "..........aAa.A",
        "...........A...",
    ]),
    # Bone Bow: a bow of ribs and vertebrae, strung with sinew.
    "M_3_1_W": dict(grip=(5, 6), pal={"A": (250, 244, 226), "a": (212, 200, 176), "b": (150, 136, 120),
                                      "f": (80, 170, 236)}, rows=[
        "sAa.......",
        "s.Aa......",
        "s..ab.....",
        "s...Ab....",
        "s....Ab...",
        "s....ab...",
        "ffbbbddaAA",
        "s....ab...",
        "s....Ab...",
        "s...Ab....",
        "s..ab.....",
        "s.Aa......",
        "sAa.......",
    ]),
    # Rubble Cannon: a stone-banded iron barrel on a short stock.
    "M_3_2_W": dict(grip=(2, 5), pal={"A": (176, 168, 160), "a": (128, 120, 116), "b": (84, 78, 80),
                                      "c": (70, 150, 230)}, rows=[
        "...aAAAaAAAaa.",
        "..aAmmmAmmmAAA",
        "..abnnnbnnnbk.",
        "..abbbbbbbbbkk",
        ".dWwcbb.......",
        ".dWw..........",
        "dWw...........",
        "dd............",
    ]),
    # Tome of the Dead: a skull-clasped book with a violet ghost-light rising.
    "M_3_3_W": dict(grip=(2, 7), pal={"A": (210, 150, 250), "a": (150, 80, 210), "b": (90, 44, 140),
                                      "G": (240, 220, 255), "B": (78, 40, 70), "c": (120, 60, 100)}, rows=[
        "........GA...",
        "......AaGa...",
        ".....a..A..a.",
        "BBBBBBBBBBBa..",
        "BcccccccccBs..",
        "BcccsssscccBs.",
        "BcccsBBscccBs.",
        "BccccsscccccBs",
        "BcccccccccccBs",
        "BBBBBBBBBBBBBB",
    ]),
    # Shadow Twin Pistols: two dark pistols, one behind the other, violet glints.
    "M_3_4_W": dict(grip=(2, 6), pal={"A": (210, 150, 250), "a": (140, 80, 200), "b": (74, 40, 110)}, rows=[
        "....kkkkkkkA.",
        "...kbbbbbbbb.",
        "...kkkkkkkk..",
        "..kkkkkkkkkkA",
        ".kaaAaaaaaabb",
        ".kkkkkkkkkk..",
        ".kbak.k......",
        ".kba.kk......",
        "kba..........",
        "kk...........",
    ]),
    # Magma Gatling: a ring of glowing barrels over a heavy drum.
    "M_3_5_W": dict(grip=(3, 6), pal={"A": (255, 210, 90), "a": (246, 130, 40), "b": (180, 60, 30),
                                      "G": (255, 250, 200)}, rows=[
        "....kkkk........",
        "...kAaaak.......",
        "..kmMMMMMMMMMMMa",
        "..kmmmmmmmmmmmmA",
        "..knnnnnnnnnnnnb",
        "..kmMMMMMMMMMMMa",
        ".dWwkkkkk.......",
        ".dWw..kk........",
        "dWw.............",
        "dd..............",
    ]),
    # Heart of the Stone Golem: a rune-lit stone heart in a gauntlet of rock.
    "M_3_6_W_1": dict(grip=(2, 5), pal={"A": (255, 214, 110), "a": (246, 150, 44), "b": (170, 80, 30),
                                        "S": (176, 166, 150), "t": (124, 114, 106), "T": (80, 74, 76),
                                        "G": (255, 250, 210)}, rows=[
        "......SSSSS....",
        "....SSttttSSt..",
        "...SttaAAatttS.",
        "..StttAGGAatttS",
        "SSStttaGGaatttT",
        "ttttttbaabttttT",
        "TT..TtttbttttT.",
        "......TtttttT..",
        "........TTTT...",
    ]),
    # Void Blade: a black sword with a violet-edged rift down its length.
    "M_4_1_W": dict(grip=(2, 3), pal={"A": (220, 170, 255), "a": (150, 80, 230), "b": (80, 30, 140),
                                      "G": (255, 240, 255), "q": (34, 20, 44)}, rows=[
        "...y............",
        "...y.aaaaaaaaaa.",
        "..ykqqqqqqqqqqqa",
        "dddyqGAGAGAGAGAG",
        "..ykqqqqqqqqqqqa",
        "...y.bbbbbbbbbb.",
        "...y............",
    ]),
    # Starfall Staff: a golden staff holding a falling star, sparks trailing.
    "M_4_2_W": dict(grip=(3, 4), pal={"A": (255, 240, 160), "a": (250, 196, 60), "b": (200, 120, 30),
                                      "G": (255, 255, 230), "c": (120, 180, 255)}, rows=[
        "............c..A",
        "...........aA...",
        "........c.aGGa..",
        "..........AGGAa.",
        "yyyyyyyyyyaGGAa.",
        "YYYYYYYYYYYbaa..",
        "..........c..b..",
        ".............c..",
    ]),
    # Annihilation Cannon: a huge dark barrel banded in glowing orange.
    "M_4_3_W": dict(grip=(3, 7), pal={"A": (255, 214, 110), "a": (246, 140, 40), "b": (170, 70, 30),
                                      "G": (255, 250, 210)}, rows=[
        "..kkkkkkkkkkkk..",
        ".kmmAmmmmAmmmMMk",
        ".knnannnnannnnmG",
        ".knnannnnannnnmA",
        ".kmmbmmmmbmmmMMk",
        "..kkkkkkkkkkkk..",
        ".dWwk.k.........",
        ".dWw.kk.........",
        "dWw.............",
        "dd..............",
    ]),
    # Demon Lord's Scythe: a blood-red crescent on a black haft with horns.
    "M_4_6_W_1": dict(grip=(3, 6), pal={"A": (255, 150, 130), "a": (220, 40, 40), "b": (130, 20, 30),
                                        "G": (255, 230, 220), "q": (30, 18, 26), "h": (200, 190, 180)}, rows=[
        ".....bbbbbaaaa..",
        "...bbaaaaAAAAAaq",
        "..baAAa......Gq.",
        ".bAA.........aq.",
        ".A...........bq.",
        "A............hq.",
        "qqqqqqqqqqqqqqqh",
        ".............q..",
    ]),
    # Doombringer: a great red greatsword with a burning eye in the hilt.
    "M_4_6_W_2": dict(grip=(1, 4), pal={"A": (255, 170, 150), "a": (226, 48, 44), "b": (130, 20, 30),
                                        "G": (255, 240, 200), "q": (40, 20, 28), "e": (255, 214, 80)}, rows=[
        "....yb............",
        "....ya.a.a.a.a.a..",
        "....yaAAAAAAAAAAA.",
        "....yqaaaaaaaaaaaA",
        "dddyeqGaaaaaaaaaaaG",
        "....yqbbbbbbbbbbbA",
        "....ybbbbbbbbbbbb.",
        "....yb.b.b.b.b.b..",
        "....yb............",
    ]),
}


def weapon_table():
    """The weapon ids in table order with their quality (first row of each id wins)."""
    with open(os.path.join(ROOT, "assets", "Json", "WeaponData.json"), encoding="utf-8") as f:
        rows = json.load(f)["list"]
    out = {}
    for r in rows:
        out.setdefault(r["武器ID"], r["品质"])
    return out


def held(drawing):
    rows = drawing["rows"]
    w = max(len(r) for r in rows)
    rows = [r.ljust(w, ".") for r in rows]
    pal = dict(BASE)
    pal.update(drawing["pal"])
    c = sprite(rows, pal)
    gx, gy = drawing["grip"]
    return c, pivot_at(c, gx + 1, gy + 1)


def icon(weapon, quality):
    """24x24: the held picture centred over a round halo of the quality colour."""
    col = QUALITY[quality]
    c = Canvas(24, 24)
    glow(c, 12, 12, 12, col, 0.55)
    ox, oy = (24 - weapon.w) // 2, (24 - weapon.h) // 2
    paste_alpha(c, weapon, ox, oy)
    return c


def build():
    table = weapon_table()
    missing = [i for i in table if i not in WEAPONS]
    if missing:
        raise SystemExit("make_weapons: no drawing for " + ", ".join(missing))
    a = Atlas(256)
    for wid, quality in table.items():
        c, pivot = held(WEAPONS[wid])
        if quality not in QUALITY:
            raise SystemExit("make_weapons: %s has the unknown quality %r" % (wid, quality))
        a.add(wid, c, pivot)
    for wid, quality in table.items():
        c, _ = held(WEAPONS[wid])
        a.add(wid + "_icon", icon(c, quality))
    return a


def main(argv):
    png = os.path.join(SPRITES, "Weapons.png")
    build().save(png, os.path.join(SPRITES, "Weapons.json"))
    if "--preview" in argv:
        write_preview(png, "Weapons_x8.png")


if __name__ == "__main__":
    main(sys.argv[1:])
