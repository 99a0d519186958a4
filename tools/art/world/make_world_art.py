#!/usr/bin/env python3
"""Draws the world's pixel art and writes everything the game loads of it:

    assets/Sprites/World<Biome>.png/.json        tiles and decorations of Forest, DungeonBlue, DungeonGray
    assets/Sprites/WorldProps.png/.json          props every biome shares (bar, signpost, chest, portal, ...)
    assets/Sprites/World*Animations.json         their frame animations
    assets/Tiles/<Biome>/<Name>.json             the tile assets (floor, walls, wall foot, floor decoration)
    assets/Tiles/RoomMap/Room.json               the room map's tile

16 texels per world unit, lit from the top left, plum-black ink. Deterministic: running it again
writes the same bytes.

    python3 tools/art/world/make_world_art.py [--preview DIR]   (--preview: enlarged sheets, mock rooms)
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from kit import Atlas, enlarge  # noqa: E402
import preview  # noqa: E402
import props  # noqa: E402
from tiles import BIOMES, E, N, S, W, NE, NW, SE, SW, all_masks, mask_code, rule_neighbours  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
SPRITES = os.path.join(ASSETS, "Sprites")
TILES = os.path.join(ASSETS, "Tiles")

# How often each floor variant comes up (the rule tile picks one per cell, stably).
# The wall foot's pictures are 24 x 20 with the cell at (4, 0)-(20, 16): its centre is the pivot.
FOOT_PIVOT = (0.5, 0.6)

GROUND_WEIGHTS = {"Forest": [5, 5, 5, 4, 1, 1], "DungeonBlue": [5, 4, 4, 4, 1, 3], "DungeonGray": [4, 4, 4, 2]}


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


# Picture variants of the common wall arrangements, with their weights (the rule tile picks one
# per cell, stably), so that long walls do not repeat every cell.
WALL_VARIANTS = {
    "Forest": {"top": [(0, 3), (1, 2), (2, 2), (3, 1), (4, 1)], "face": [(0, 6), (1, 6), (3, 6), (2, 1)],
               "side": [(0, 2), (1, 1), (2, 1)]},
    "DungeonBlue": {"top": [(0, 4), (1, 1), (2, 1)], "face": [(0, 4), (1, 1), (2, 1)], "side": [(0, 2), (1, 1)]},
    "DungeonGray": {"top": [(0, 4), (1, 1), (2, 1)], "face": [(0, 4), (1, 1), (2, 1)], "side": [(0, 2), (1, 1)]},
}


def wall_variants(biome, r):
    table = WALL_VARIANTS[biome.name]
    full_top = all(r[k] for k in (N, S, E, W)) and all(r[k] is not False for k in (NE, NW, SE, SW))
    if full_top:
        return table["top"]
    if not r[S] and r[E] and r[W]:
        return table["face"]
    if r[S] and r[N] and (r[E] != r[W]):
        return table["side"]
    return [(0, 1)]


class BiomeArt:
    def __init__(self, biome):
        self.biome = biome
        self.atlas_path = "Sprites/World" + biome.name
        self.atlas = Atlas(288)
        self.frames = {}
        self.wall_rules = []  # (mask, [frame names])
        self.ground = []
        self.edge = []
        self.deco = []

    def add(self, name, canvas, pivot=(0.5, 0.5)):
        if name in self.frames:
            raise ValueError("frame %s twice" % name)
        self.frames[name] = canvas
        self.atlas.add(name, canvas, pivot)

    def ref(self, frame):
        return self.atlas_path + ":" + frame

    def build_tiles(self):
        b = self.biome
        weights = GROUND_WEIGHTS[b.name]
        for v in range(len(weights)):
            self.add("ground_%d" % v, b.ground(v))
        for v, wgt in enumerate(weights):
            self.ground += ["ground_%d" % v] * wgt
        for r in all_masks():
            code = mask_code(r)
            names = []
            for v, weight in wall_variants(b, r):
                name = "walls_" + code + ("" if v == 0 else "_%d" % v)
                self.add(name, b.wall(r, v))
                names += [name] * weight
            self.wall_rules.append((r, names))
        if b.has_edge:
            for w_open in (False, True):
                for e_open in (False, True):
                    for s_open in (False, True):
                        key = "".join(k for k, f in (("w", w_open), ("e", e_open), ("s", s_open)) if f) or "none"
                        names = []
                        for v in range(3 if s_open else 1):
                            name = "foot_%s_%d" % (key, v)
                            self.add(name, b.edge(w_open, e_open, s_open, v), FOOT_PIVOT)
                            names.append(name)
                        self.edge.append(((w_open, e_open, s_open), names))
        for name, c in b.ground_decorations():
            self.add("deco_" + name, c)
            self.deco.append("deco_" + name)

    def tile_assets(self):
        b = self.biome
        d = os.path.join(TILES, b.name)
        write_json(os.path.join(d, "Ground.json"), {
            "type": "RuleTile",
            "defaultSprite": self.ref(self.ground[0]),
            "collider": "None",
            "rules": [{"neighbours": [0] * 8, "sprites": [self.ref(s) for s in self.ground], "output": "Random"}],
        })
        full = "walls_" + "w" * 8
        rules = []
        for r, names in self.wall_rules:
            rule = {"neighbours": rule_neighbours(r)}
            if len(set(names)) == 1:
                rule["sprite"] = self.ref(names[0])
            else:
                rule["sprites"] = [self.ref(s) for s in names]
                rule["output"] = "Random"
            rules.append(rule)
        write_json(os.path.join(d, "Walls.json"), {
            "type": "GroupRuleTile",
            "groupName": "Walls",
            "defaultSprite": self.ref(full),
            "collider": "Grid",
            "rules": rules,
        })
        if b.has_edge:
            rules = []
            for (w_open, e_open, s_open), names in self.edge:
                rule = {"neighbours": [0, 0, 0, 2 if w_open else 1, 2 if e_open else 1, 0, 2 if s_open else 1, 0]}
                if len(names) == 1:
                    rule["sprite"] = self.ref(names[0])
                else:
                    rule["sprites"] = [self.ref(s) for s in names]
                    rule["output"] = "Random"
                rules.append(rule)
            write_json(os.path.join(d, "WallsToGround.json"), {
                "type": "RuleTile",
                "defaultSprite": self.ref(self.edge[-1][1][0]),
                "collider": "None",
                "rules": rules,
            })
        write_json(os.path.join(d, "GroundDecoration.json"), {
            "type": "RuleTile",
            "defaultSprite": self.ref(self.deco[0]),
            "collider": "None",
            "rules": [{"neighbours": [0] * 8, "sprites": [self.ref(s) for s in self.deco], "output": "Random"}],
        })

    def mock_room(self, prop_legend, room=None, extra=None):
        rules = {mask_code(r): names for r, names in self.wall_rules}
        return preview.paint_room(self.biome, self.frames, rules, self.ground, self.deco, self.edge, prop_legend,
                                  room or preview.ROOM, extra)


# ------------------------------------------------------------------------------------------
# The props: one small sheet each, assets/Sprites/World/<Name>.png/.json. The frame "" is what a
# template shows; the others are animation frames and variants ("Sprites/World/Tree:pine").

DUNGEON_STONE = {"": [(40, 44, 70), (70, 82, 116), (92, 108, 146), (116, 134, 172), (156, 172, 204)],
                 "gray": [(50, 46, 52), (92, 88, 88), (120, 114, 110), (146, 140, 132), (184, 178, 166)]}


def centre(c):
    return (0.5, 0.5)


def prop_sheets():
    """{sheet name: [(frame, canvas, pivot)]}."""
    P = props
    sheets = {}

    def sheet(name, frames):
        sheets[name] = frames

    trees = []
    for kind, prefix in (("oak", ""), ("pine", "pine"), ("birch", "birch")):
        for i, sway in enumerate((0, 1, -1)):
            c = P.tree(kind, sway)
            name = prefix + ("_" if prefix and i else "") + ("sway_%d" % i if i else "")
            trees.append((name, c, P.pivot_at(c, 16, 34)))
    sheet("Tree", trees)
    st = []
    for variant, prefix in ((0, ""), (1, "blossom")):
        for broken in (False, True):
            c = P.short_tree(variant, broken)
            name = prefix + ("_" if prefix and broken else "") + ("broken" if broken else "")
            st.append((name, c, P.pivot_at(c, 8, 16.5)))
    sheet("ShortTree", st)
    pots = []
    for variant, prefix in ((0, ""), (1, "glazed")):
        for broken in (False, True):
            name = prefix + ("_" if prefix and broken else "") + ("broken" if broken else "")
            pots.append((name, P.pot(variant, broken), (0.5, 0.5)))
    sheet("Pot", pots)
    sheet("Rock", [(n, P.rock(v), (0.5, 0.5)) for v, n in ((0, ""), (1, "v1"), (2, "v2"))])
    sheet("Grass", [("", P.grass_tuft(0, 0), (0.5, 0.5)), ("sway_1", P.grass_tuft(0, 1), (0.5, 0.5)),
                    ("flower", P.grass_tuft(1, 0), (0.5, 0.5)), ("flower_sway_1", P.grass_tuft(1, 1), (0.5, 0.5))])
    sheet("Mushroom", [("", P.mushrooms(False), (0.5, 0.5)), ("glow", P.mushrooms(True), (0.5, 0.5))])
    sheet("Bones", [("", P.bones(0), (0.5, 0.5)), ("ribs", P.bones(1), (0.5, 0.5))])
    sheet("Crystal", [("", P.crystal(False), (0.5, 0.5)), ("glint", P.crystal(True), (0.5, 0.5))])
    torches = []
    for i in range(3):
        c = P.torch(i)
        torches.append(("" if i == 0 else "flame_%d" % i, c, P.pivot_at(c, 8, 8)))
    sheet("Torch", torches)
    sheet("Crate", [("", P.crate(False), (0.5, 0.5)), ("broken", P.crate(True), (0.5, 0.5))])
    sheet("Barrel", [("", P.barrel(False), (0.5, 0.5)), ("broken", P.barrel(True), (0.5, 0.5))])
    sheet("Boulder", [("", P.boulder(), (0.5, 0.5))])
    cols = []
    for key, ramp in DUNGEON_STONE.items():
        c = P.column(ramp)
        cols.append((key, c, P.pivot_at(c, 8, 24)))
    sheet("Column", cols)
    sheet("Bar", [("", P.bar(), (0.5, 0.5))])
    sheet("Signpost", [("", P.signpost(), (0.5, 0.5))])
    sheet("ChestClosed", [("", P.chest(0), (0.5, 0.5)), ("opening_1", P.chest(1), (0.5, 0.5)),
                          ("opening_2", P.chest(2), (0.5, 0.5)), ("open", P.chest(3), (0.5, 0.5))])
    sheet("ChestOpen", [("", P.chest(3), (0.5, 0.5))])
    sheet("PortalClosed", [("", P.portal(0, False), (0.5, 0.5))])
    sheet("PortalOpen", [("" if i == 0 else "swirl_%d" % i, P.portal(i, True), (0.5, 0.5)) for i in range(4)])
    sheet("Teleporter", [("" if i == 0 else "frame_%d" % i, P.teleporter(i), (0.5, 0.5)) for i in range(4)])
    men = []
    for i in range(2):
        c = P.old_man(i == 1)
        men.append(("" if i == 0 else "idle_1", c, P.pivot_at(c, 8, 16.5)))
    sheet("OldMan", men)
    sheet("ShopStand", [("", P.shop_stand(), (0.5, 0.5))])
    counter = P.shop_counter()
    sheet("ShopCounter", [("", counter, (0.5, 0.5))])
    for name, size in (("StandInEnemy", 16), ("StandInBoss", 24)):
        sheet(name, [("", P.slime(size, 0), (0.5, 0.5)), ("idle_1", P.slime(size, 1), (0.5, 0.5)),
                     ("dead", P.slime(size, 2), (0.5, 0.5))])
    sheet("MapRoom", [("", P.map_room(False), (0.5, 0.5)), ("current", P.map_room(True), (0.5, 0.5))])
    sheet("MapPlayer", [("", P.map_player(), (0.5, 0.5))])
    sheet("MapQuestion", [("", P.map_question(), (0.5, 0.5))])
    return sheets


def ref(sheet, frame=""):
    return "Sprites/World/%s:%s" % (sheet, frame)


def clip(sheet, frames, fps, loop=True):
    return {"frames": [ref(sheet, f) for f in frames], "fps": fps, "loop": loop}


ANIMATIONS = {
    "tree_sway": clip("Tree", ["", "sway_1", "", "sway_2"], 2.5),
    "pine_sway": clip("Tree", ["pine", "pine_sway_1", "pine", "pine_sway_2"], 2.5),
    "birch_sway": clip("Tree", ["birch", "birch_sway_1", "birch", "birch_sway_2"], 2.5),
    "grass_sway": clip("Grass", ["", "sway_1"], 2),
    "flower_sway": clip("Grass", ["flower", "flower_sway_1"], 2),
    "mushroom_glow": clip("Mushroom", ["", "glow"], 1.5),
    "crystal_glint": clip("Crystal", ["", "", "", "glint"], 3),
    "torch": clip("Torch", ["", "flame_1", "flame_2"], 8),
    "chest_closed": clip("ChestClosed", [""], 1, False),
    "chest_open": clip("ChestClosed", ["", "opening_1", "opening_2", "open"], 12, False),
    "chest_opened": clip("ChestClosed", ["open"], 1, False),
    "portal_closed": clip("PortalClosed", [""], 1, False),
    "portal_open": clip("PortalOpen", ["", "swirl_1", "swirl_2", "swirl_3"], 8),
    "teleporter": clip("Teleporter", ["", "frame_1", "frame_2", "frame_3"], 8),
    "oldman_idle": clip("OldMan", ["", "idle_1"], 2),
    "enemy_idle": clip("StandInEnemy", ["", "idle_1"], 3),
    "enemy_dead": clip("StandInEnemy", ["dead"], 1, False),
    "boss_idle": clip("StandInBoss", ["", "idle_1"], 2.5),
    "boss_dead": clip("StandInBoss", ["dead"], 1, False),
    "pot_intact": clip("Pot", [""], 1, False),
    "pot_broken": clip("Pot", ["broken"], 1, False),
    "glazed_pot_intact": clip("Pot", ["glazed"], 1, False),
    "glazed_pot_broken": clip("Pot", ["glazed_broken"], 1, False),
    "shorttree_intact": clip("ShortTree", [""], 1, False),
    "shorttree_broken": clip("ShortTree", ["broken"], 1, False),
    "blossom_intact": clip("ShortTree", ["blossom"], 1, False),
    "blossom_broken": clip("ShortTree", ["blossom_broken"], 1, False),
    "crate_intact": clip("Crate", [""], 1, False),
    "crate_broken": clip("Crate", ["broken"], 1, False),
    "barrel_intact": clip("Barrel", [""], 1, False),
    "barrel_broken": clip("Barrel", ["broken"], 1, False),
}


def looping(clip_name):
    return {"default": "Idle", "states": {"Idle": {"clip": "Sprites/WorldAnimations:" + clip_name}}}


def breakable(intact, broken):
    """Breaks on "Break" or "Death", or when its death look is asked for ("Die", "DieOver");
    "Action" (touched) changes nothing."""
    return {"parameters": {"Break": "trigger", "Death": "trigger", "Action": "trigger", "Die": "bool",
                           "DieOver": "bool"},
            "default": "Intact",
            "states": {"Intact": {"clip": "Sprites/WorldAnimations:" + intact},
                       "Broken": {"clip": "Sprites/WorldAnimations:" + broken}},
            "transitions": [{"from": "Intact", "to": "Broken", "trigger": "Break"},
                            {"from": "Intact", "to": "Broken", "trigger": "Death"},
                            {"from": "Intact", "to": "Broken", "bool": "Die", "value": True},
                            {"from": "Intact", "to": "Broken", "bool": "DieOver", "value": True}]}


CONTROLLERS = {
    "Tree": looping("tree_sway"), "Pine": looping("pine_sway"), "Birch": looping("birch_sway"),
    "Grass": looping("grass_sway"), "Mushroom": looping("mushroom_glow"), "Crystal": looping("crystal_glint"),
    "Torch": looping("torch"), "PortalOpen": looping("portal_open"), "Teleporter": looping("teleporter"),
    "OldMan": looping("oldman_idle"),
    "Chest": {"parameters": {"Open": "trigger", "OpenChest": "trigger"}, "default": "Closed",
              "states": {"Closed": {"clip": "Sprites/WorldAnimations:chest_closed"},
                         "Opening": {"clip": "Sprites/WorldAnimations:chest_open"},
                         "Open": {"clip": "Sprites/WorldAnimations:chest_opened"}},
              "transitions": [{"from": "Closed", "to": "Opening", "trigger": "Open"},
                              {"from": "Closed", "to": "Opening", "trigger": "OpenChest"},
                              {"from": "Opening", "to": "Open", "exit": True}]},
    "StandInEnemy": {"parameters": {"Die": "bool"}, "default": "Idle",
                     "states": {"Idle": {"clip": "Sprites/WorldAnimations:enemy_idle"},
                                "Dead": {"clip": "Sprites/WorldAnimations:enemy_dead"}},
                     "transitions": [{"from": "any", "to": "Dead", "bool": "Die", "value": True}]},
    "StandInBoss": {"parameters": {"Die": "bool"}, "default": "Idle",
                    "states": {"Idle": {"clip": "Sprites/WorldAnimations:boss_idle"},
                               "Dead": {"clip": "Sprites/WorldAnimations:boss_dead"}},
                    "transitions": [{"from": "any", "to": "Dead", "bool": "Die", "value": True}]},
    "Pot": breakable("pot_intact", "pot_broken"), "GlazedPot": breakable("glazed_pot_intact", "glazed_pot_broken"),
    "ShortTree": breakable("shorttree_intact", "shorttree_broken"),
    "BlossomTree": breakable("blossom_intact", "blossom_broken"),
    "Crate": breakable("crate_intact", "crate_broken"), "Barrel": breakable("barrel_intact", "barrel_broken"),
}


def write_props(sheets):
    for name, frames in sheets.items():
        atlas = Atlas(128 if max(c.w for _, c, _ in frames) <= 32 else 256)
        for frame, canvas, pivot in frames:
            atlas.add(frame, canvas, pivot)
        atlas.save(os.path.join(SPRITES, "World", name + ".png"), os.path.join(SPRITES, "World", name + ".json"))
    write_json(os.path.join(SPRITES, "WorldAnimations.json"), {"clips": ANIMATIONS})
    # the room map's tile: one square a room
    write_json(os.path.join(TILES, "RoomMap", "Room.json"), {"type": "Tile", "sprite": ref("MapRoom"), "collider": "None"})
    for name, controller in CONTROLLERS.items():
        write_json(os.path.join(SPRITES, "WorldControllers", name + ".json"), controller)


# What each biome scatters (as the world's content lists them): sheet, clearance, on the floor
# layer (flat) or sorted with the characters, on walls.
SCATTER = {
    "Forest": [("Tree", 3, False, False), ("ShortTree", 3, False, False), ("Rock", 4, False, False),
               ("Pot", 4, False, False), ("Grass", 2, True, False)],
    "DungeonBlue": [("Crystal", 4, False, False), ("Rock", 4, False, False), ("Pot", 3, False, False),
                    ("Mushroom", 3, True, False), ("Torch", 3, True, True)],
    "DungeonGray": [("Rock", 4, False, False), ("Pot", 3, False, False), ("Bones", 3, True, False),
                    ("Torch", 3, True, True)],
}


def room_scene(art, sheets, tmx, seed):
    """A room of the world's content dressed in this biome, with its props, a few decorations,
    the hero, signposts and bars, for looking at."""
    from kit import Rng, flipped_y, read_png, rotated90
    rows, objects = preview.load_tmx(tmx)

    def frame(sheet, name=""):
        for f, c, p in sheets[sheet]:
            if f == name:
                return c, p
        raise KeyError(sheet + ":" + name)

    extra, taken = [], set()
    exits = 0
    for name, tpl, x, y in objects:
        cell = (int(x // 16), int(y // 16))
        t = tpl.split("/")[-1]
        simple = {"Crate": "Crate", "Boulder": "Boulder", "NpcGrandpa": "OldMan", "HomeChest": "ChestClosed",
                  "ShopStand": "ShopStand"}
        if t in simple:
            c, p = frame(simple[t])
            extra.append((c, p, x, y, 0 if t == "ShopStand" else 1))
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    taken.add((cell[0] + dx, cell[1] + dy))
        elif t == "Portal":
            c, p = frame("PortalOpen", "swirl_1")
            extra.append((c, p, x, y, 0))
            c, p = frame("Teleporter", "frame_1")
            extra.append((c, p, x, y, 0))
        elif t.startswith("Exit"):
            side = t[4:]
            exits += 1
            if exits % 2:
                bar, p = frame("Bar")
                if side == "Up":
                    bar = rotated90(bar)
                elif side == "Down":
                    bar = rotated90(rotated90(rotated90(flipped_y(bar))))
                elif side == "Right":
                    bar = rotated90(rotated90(flipped_y(bar)))
                extra.append((bar, (0.5, 0.5), x, y, 1))
            else:
                c, p = frame("Signpost")
                extra.append((c, p, x, y, 1))
        elif name == "*Center":
            hero = read_png(os.path.join(SPRITES, "Hero.png"))
            sheet = json.load(open(os.path.join(SPRITES, "Hero.json")))
            r = sheet["frames"]["hero_idle_0"]["rect"]
            from kit import crop
            extra.append((crop(hero, r[0], r[1], r[2], r[3]), (0.5, 1 / 16), x, y + 6, 1))
            taken.add(cell)
    kinds = []
    for sheet, clearance, flat, on_walls in SCATTER[art.biome.name]:
        if on_walls:
            continue
        frames = [(c, p) for f, c, p in sheets[sheet] if "sway" not in f and "broken" not in f and f in ("", "v1", "v2", "pine", "birch", "blossom", "glazed", "flower", "ribs")]
        kinds.append((frames, clearance, flat))
    rng = Rng(seed)
    decos = preview.scatter(rows, kinds, seed, taken)
    # only some of them, as a room holds them after the candidates of earlier kinds are gone
    extra += [d for i, d in enumerate(decos) if rng.chance(0.35)]
    for sheet, clearance, flat, on_walls in SCATTER[art.biome.name]:
        if on_walls:  # torches on the top wall's upper row, away from floor
            c, p = frame(sheet)
            for col in range(2, len(rows[0]) - 2, clearance + 2):
                if rows[0][col] == "#" and rows[1][col] == "#" and rows[1][col - 1] == "#" and rows[1][col + 1] == "#":
                    extra.append((c, p, col * 16 + 8, 8, 2))
    return art.mock_room({}, rows, extra)


def main(argv):
    out_preview = None
    if "--preview" in argv:
        out_preview = argv[argv.index("--preview") + 1]
    arts = []
    for b in BIOMES:
        art = BiomeArt(b)
        art.build_tiles()
        art.tile_assets()
        arts.append(art)
    for art in arts:
        art.atlas.save(os.path.join(SPRITES, "World%s.png" % art.biome.name),
                       os.path.join(SPRITES, "World%s.json" % art.biome.name))
    sheets = prop_sheets()
    write_props(sheets)
    if out_preview:
        for art in arts:
            preview.save(enlarge(art.mock_room({}), 3, checker=False), out_preview, "room_%s.png" % art.biome.name)
        for art, level in zip(arts, (1, 2, 3)):
            for room in ("Normal_Pillars", "Normal_Corner", "Portal", "Spawn", "Normal_Crates"):
                path = os.path.join(ASSETS, "Rooms", "Level%d" % level, room + ".tmx")
                if os.path.exists(path):
                    img = room_scene(art, sheets, path, seed=level * 7 + len(room))
                    preview.save(enlarge(img, 3, checker=False), out_preview, "scene_%s_%s.png" % (art.biome.name, room))
            names = list(art.frames)
            preview.save(preview.contact_sheet([art.frames[n] for n in names], columns=12), out_preview,
                         "sheet_%s.png" % art.biome.name)
        items = [c for frames in sheets.values() for _, c, _ in frames]
        preview.save(preview.contact_sheet(items, columns=10), out_preview, "sheet_props.png")


if __name__ == "__main__":
    main(sys.argv[1:])
