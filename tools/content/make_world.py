#!/usr/bin/env python3
"""Writes the world's content: level-map pictures (assets/Maps), room templates as Tiled maps with
their template JSON (assets/Rooms), the templates of exits, bars, chests, portals and decorations
(assets/World) and the signpost (assets/指路标示.json). The enemies are tools/content/make_enemies.py's.

Deterministic: the same script writes the same files. Run from anywhere:
    python3 tools/content/make_world.py
Every picture is checked against the level rules and every room for walkable paths before it is
written; a broken layout stops the script with the reason.
"""
import json
import os
import struct
import sys
import zlib
from collections import deque

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
TILE_PX = 16

# ---------------------------------------------------------------------------------------------
# Level maps: one pixel a room. Rows are written top row first; '.' none, N normal, S spawn,
# P portal.

LEVEL_MAPS = {
    1: {
        "A": ["..N.....",
              "SNNN....",
              "...N.N..",
              "...NNNNP"],
        "B": ["NNNNN.",
              "N..N..",
              "NN.NNS",
              "P....."],
        "C": ["..NNN.",
              "..N.N.",
              "SNNNN.",
              "....N.",
              "..PNN."],
    },
    2: {
        "A": ["SNNN..",
              "...N..",
              ".NNN..",
              ".N.NNP"],
        "B": ["..P...",
              "..N...",
              "NNN.N.",
              "N...N.",
              "NNNNNS"],
        "C": ["NNNNP.",
              "N.....",
              "NNNN..",
              "...NS."],
    },
    3: {
        "A": ["NNNN...",
              "N..N...",
              "N..NNNP",
              "S......"],
        "B": [".NNNNN",
              ".N...N",
              "SN.P.N",
              "...NNN"],
        "C": ["SNNNNN.",
              ".N...N.",
              ".N..PN."],
    },
    4: {
        "A": ["SP"],
        "B": ["P",
              "S"],
    },
}

COLOURS = {"N": (0, 0, 0, 255), "S": (255, 0, 0, 255), "P": (0, 0, 255, 255), ".": (0, 0, 0, 0)}


def write_png(path, width, height, rows_rgba):
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows_rgba)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def map_cells(rows):
    """{(x, y): kind} with y = 0 the bottom row."""
    h = len(rows)
    out = {}
    for r, line in enumerate(rows):
        for x, ch in enumerate(line):
            if ch != ".":
                out[(x, h - 1 - r)] = ch
    return out


def check_map(level, name, rows):
    cells = map_cells(rows)
    steps = [(0, 1), (1, 0), (0, -1), (-1, 0)]
    spawns = [c for c, k in cells.items() if k == "S"]
    assert len(spawns) == 1, f"level {level} map {name}: {len(spawns)} spawn cells"
    s = spawns[0]
    nb = [(s[0] + dx, s[1] + dy) for dx, dy in steps if (s[0] + dx, s[1] + dy) in cells]
    if level >= 2:
        assert len(nb) == 1, f"level {level} map {name}: the spawn cell has {len(nb)} neighbours"
    if level == 4:
        assert all(k != "N" for k in cells.values()), f"map {name}: level 4 holds a normal cell"
        return
    assert 8 <= len(cells) <= 14, f"level {level} map {name}: {len(cells)} rooms"
    start, depth0 = (s, 0) if level == 1 else (nb[0], 1)
    depth = {start: depth0}
    if level >= 2:
        depth[s] = -1
    q = deque([start])
    while q:
        c = q.popleft()
        for dx, dy in steps:
            n = (c[0] + dx, c[1] + dy)
            if n in cells and n not in depth:
                depth[n] = depth[c] + 1
                q.append(n)
    portal = min(d for c, d in depth.items() if cells[c] == "P")
    assert portal >= 8, f"level {level} map {name}: the portal is room {portal}"
    assert len(depth) == len(cells), f"level {level} map {name}: unreachable cells"


def write_maps():
    for level, maps in LEVEL_MAPS.items():
        for name, rows in maps.items():
            check_map(level, name, rows)
            w = max(len(r) for r in rows)
            pixels = [[COLOURS[ch] for ch in line.ljust(w, ".")] for line in rows]
            write_png(os.path.join(ASSETS, "Maps", f"Level{level}_{name}.png"), w, len(rows), pixels)


# ---------------------------------------------------------------------------------------------
# Rooms. Each level's rooms are painted with the tiles of the level's biome (as the level table
# gives it), so building them swaps no tiles. Cell (x, y) is Tiled's column x, row H-1-y.

LEVEL_BIOME = {1: "Forest", 2: "DungeonBlue", 3: "DungeonGray", 4: "DungeonBlue"}
HAS_EDGE = {"Forest": True, "DungeonBlue": True, "DungeonGray": False}
TILE_NAMES = ["Ground", "Walls", "WallsToGround", "GroundDecoration"]
GID = {name: i + 1 for i, name in enumerate(TILE_NAMES)}
TOP = 2  # the top wall is two cells deep, the others one


class Rng:
    """A small LCG, so layouts do not depend on Python's random module."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF

    def next(self):
        self.s = (self.s * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.s

    def below(self, n):
        return self.next() % n


class Room:
    def __init__(self, name, w, h):
        self.name, self.w, self.h = name, w, h
        self.ground = {(x, y) for x in range(w) for y in range(h)}
        self.walls = {(x, y) for x in range(w) for y in range(h)
                      if x == 0 or x == w - 1 or y == 0 or y >= h - TOP}
        self.decor = set()
        self.colliders = []  # (template, x, y): world centre
        self.props = []      # (name, template, x, y)
        self.parents = {}    # prop name -> the name of the prop it is placed under
        self.center = None
        self.doors = {}

    # Interior: x 1..w-2, y 1..h-TOP-1.
    def wall_box(self, x0, y0, x1, y1):
        for x in range(x0, x1 + 1):
            for y in range(y0, y1 + 1):
                self.walls.add((x, y))

    def cut(self, x0, y0, x1, y1):
        """No room at all in the box (an irregular outline): no floor, no wall."""
        for x in range(x0, x1 + 1):
            for y in range(y0, y1 + 1):
                self.ground.discard((x, y))
                self.walls.discard((x, y))

    def close_outline(self):
        """Every floor cell next to a cut becomes wall, so the outline stays closed."""
        add = set()
        for (x, y) in self.ground:
            if (x, y) in self.walls:
                continue
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    if (x + dx, y + dy) not in self.ground:
                        add.add((x, y))
        self.walls |= add

    def open_doors(self, up=None, down=None, left=None, right=None):
        w, h = self.w, self.h
        up = w // 2 - 1 if up is None else up
        down = w // 2 - 1 if down is None else down
        mid = (h - TOP) // 2
        left = mid if left is None else left
        right = mid if right is None else right
        # Each side: cells (name, x, y), the marker point and the stop beyond the edge.
        self.doors = {
            "Up": ([("Out", up, h - 2), ("Out", up + 1, h - 2), ("Cell", up, h - 1), ("Cell", up + 1, h - 1)],
                   (up + 1.0, h - 0.5), (up + 1.0, h + 0.25), "H"),
            "Down": ([("Out", down, 0), ("Out", down + 1, 0)], (down + 1.0, 0.5), (down + 1.0, -0.25), "H"),
            "Left": ([("Out", 0, left), ("Out", 0, left + 1)], (0.5, left + 1.0), (-0.25, left + 1.0), "V"),
            "Right": ([("Out", w - 1, right), ("Out", w - 1, right + 1)], (w - 0.5, right + 1.0),
                      (w + 0.25, right + 1.0), "V"),
        }
        for cells, _, _, _ in self.doors.values():
            for _, x, y in cells:
                self.walls.discard((x, y))
                self.ground.add((x, y))
        # The floor just inside each doorway is kept clear of decorations, chests and enemies, so
        # nothing solid can close a doorway from inside.
        self.approach = {
            "Up": [(x, y) for x in (up, up + 1) for y in (h - 3, h - 4)],
            "Down": [(x, y) for x in (down, down + 1) for y in (1, 2)],
            "Left": [(x, y) for x in (1, 2) for y in (left, left + 1)],
            "Right": [(x, y) for x in (w - 2, w - 3) for y in (right, right + 1)],
        }

    def floor(self):
        return {c for c in self.ground if c not in self.walls}

    def blocked(self):
        out = set()
        for t, x, y in self.colliders:
            size = OBSTACLE_SIZE[t]
            for cx in range(int(x - size[0] / 2 + 0.01), int(x + size[0] / 2 - 0.01) + 1):
                for cy in range(int(y - size[1] / 2 + 0.01), int(y + size[1] / 2 - 0.01) + 1):
                    out.add((cx, cy))
        for name, t, x, y in self.props:
            if t in SOLID_PROPS:
                out.add((int(x), int(y)))
        return out

    def entry_cells(self):
        """The cell the player is put on for each side (one unit inside the marker)."""
        out = {}
        for side, (_, (mx, my), _, _) in self.doors.items():
            dx, dy = {"Up": (0, -1), "Down": (0, 1), "Left": (1, 0), "Right": (-1, 0)}[side]
            out[side] = (int(mx + dx - 0.5 + (0.5 if dx == 0 else 0)), int(my + dy))
        out["Center"] = self.center
        return out

    def edges(self):
        """Wall cells beside floor: the wall foot (edge and shadow layers)."""
        floor = self.floor()
        out = set()
        for (x, y) in self.walls:
            if (x, y) not in self.ground:
                continue
            if any((x + dx, y + dy) in floor for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                out.add((x, y))
        return out

    def validate(self):
        floor = self.floor() - self.blocked()
        entries = self.entry_cells()
        for side, c in entries.items():
            assert c in floor, f"room {self.name}: the {side} entry cell {c} is not free floor"
        for side, cells in self.approach.items():
            for c in cells:
                assert c in floor, f"room {self.name}: the floor inside the {side} doorway at {c} is not free"
        seen = {self.center}
        q = deque([self.center])
        while q:
            x, y = q.popleft()
            for dx, dy in ((0, 1), (1, 0), (0, -1), (-1, 0)):
                n = (x + dx, y + dy)
                if n in floor and n not in seen:
                    seen.add(n)
                    q.append(n)
        for side, c in entries.items():
            assert c in seen, f"room {self.name}: the {side} entry cannot be walked to from the centre"
        lonely = floor - seen
        assert not lonely, f"room {self.name}: floor cells {sorted(lonely)[:5]} cannot be reached"
        # Enough free cells for the biggest enemy list (a hard normal room: 11), with room to spare.
        assert len(floor) >= 60, f"room {self.name}: only {len(floor)} free floor cells"


OBSTACLE_SIZE = {"World/Obstacles/Crate": (1, 1), "World/Obstacles/Boulder": (2, 2)}
SOLID_PROPS = {"World/NpcGrandpa", "World/HomeChest", "World/Portal", "World/ShopStand"}


def sprinkle_decor(room, rng, share):
    floor = sorted(room.floor())
    for c in floor:
        if rng.below(1000) < share:
            room.decor.add(c)


def centre(room):
    cx, cy = room.w // 2, (room.h - TOP) // 2
    room.center = (cx, cy)


def layout(kind, name, w, h, seed):
    """The room shapes: pillars, a cross of walls, a cut corner, rows of crates, a ring."""
    rng = Rng(seed)
    r = Room(name, w, h)
    top = h - TOP - 1  # highest interior row
    if kind == "pillars":
        for px in (w // 4, 3 * w // 4 - 1):
            for py in (top // 3 + 1, 2 * top // 3):
                r.wall_box(px, py, px + 1, py + 1)
    elif kind == "cross":
        cx, cy = w // 2, (h - TOP) // 2
        r.wall_box(cx - 5, cy + 2, cx - 3, cy + 2)
        r.wall_box(cx + 3, cy + 2, cx + 5, cy + 2)
        r.wall_box(cx - 5, cy - 2, cx - 3, cy - 2)
        r.wall_box(cx + 3, cy - 2, cx + 5, cy - 2)
    elif kind == "corner":
        r.cut(w - 8, h - 7, w - 1, h - 1)
        r.cut(0, 0, 5, 4)
        r.close_outline()
    elif kind == "crates":
        for i in range(4):
            x = 4 + i * (w - 8) // 3
            r.colliders.append(("World/Obstacles/Crate", x + 0.5, 3.5))
            r.colliders.append(("World/Obstacles/Crate", x + 0.5, top - 1.5))
        r.colliders.append(("World/Obstacles/Boulder", w // 2 - 4.0, (h - TOP) // 2 + 1.0))
        r.colliders.append(("World/Obstacles/Boulder", w // 2 + 5.0, (h - TOP) // 2 + 1.0))
    elif kind == "ring":
        cx, cy = w // 2, (h - TOP) // 2
        r.wall_box(cx - 3, cy - 2, cx + 3, cy - 2)
        r.wall_box(cx - 3, cy + 2, cx + 3, cy + 2)
        r.wall_box(cx - 3, cy - 1, cx - 3, cy + 1)
        r.colliders.append(("World/Obstacles/Boulder", cx + 6.0, cy + 4.0))
        r.colliders.append(("World/Obstacles/Crate", cx - 7.5, cy - 3.5))
    elif kind == "open":
        pass
    r.open_doors()
    centre(r)
    if kind == "ring":
        r.center = (w // 2, (h - TOP) // 2 - 4)
    sprinkle_decor(r, rng, 40)
    return r


def spawn_room():
    r = Room("Spawn", 24, 16)
    r.open_doors()
    centre(r)
    r.props.append(("NpcGrandpa", "World/NpcGrandpa", 5.5, 9.5))
    # The shop stocks its five stands, which stand under it so that a closed shop hides them too.
    r.props.append(("Shop", "World/Shop", 13.5, 11.5))
    for i in range(5):
        r.props.append((f"pos{i + 1}", "World/ShopStand", 13.5 + 2 * i, 11.5))
        r.parents[f"pos{i + 1}"] = "Shop"
    r.props.append(("HomeChest", "World/HomeChest", 5.5, 4.5))
    sprinkle_decor(r, Rng(7), 30)
    return r


def portal_room(name, w, h, seed, kind):
    r = layout(kind, name, w, h, seed)
    cx, cy = w // 2, (h - TOP) // 2
    r.props.append(("Portal", "World/Portal", cx + 0.5, cy + 3.5))
    return r


ROOMS = {
    1: [layout("pillars", "Normal_Pillars", 22, 14, 11), layout("cross", "Normal_Cross", 26, 16, 12),
        layout("corner", "Normal_Corner", 26, 18, 13), layout("crates", "Normal_Crates", 28, 16, 14)],
    2: [layout("ring", "Normal_Ring", 26, 18, 21), layout("pillars", "Normal_Pillars", 26, 16, 22),
        layout("crates", "Normal_Crates", 24, 18, 23), layout("corner", "Normal_Corner", 28, 18, 24)],
    3: [layout("cross", "Normal_Cross", 28, 18, 31), layout("ring", "Normal_Ring", 28, 16, 32),
        layout("corner", "Normal_Corner", 24, 18, 33), layout("pillars", "Normal_Pillars", 30, 18, 34),
        layout("crates", "Normal_Crates", 26, 16, 35)],
}
PORTALS = {1: portal_room("Portal", 24, 16, 15, "open"), 2: portal_room("Portal", 26, 16, 25, "pillars"),
           3: portal_room("Portal", 26, 18, 36, "pillars"), 4: portal_room("Arena", 30, 20, 41, "pillars")}


def tmx(room, biome):
    w, h = room.w, room.h
    edges = room.edges()

    def csv(cells, gid):
        rows = []
        for row in range(h):
            y = h - 1 - row
            rows.append(",".join(str(gid if (x, y) in cells else 0) for x in range(w)))
        return ",\n".join(rows)

    edge = HAS_EDGE[biome]
    # Without an edge tile the shadow layer holds the wall again (the room builder raises it).
    layers = [
        ("Ground", room.ground, "Ground", 0, False),
        ("GroundDecoration", room.decor, "Ground", 1, False),
        ("Walls", room.walls & room.ground, "Ground", 2, True),
        ("Shadow", edges, "Ground", 3, False),
        ("WallsToGround", edges if edge else set(), "Ground", 4, False),
    ]
    gid_of = {"Ground": GID["Ground"], "GroundDecoration": GID["GroundDecoration"], "Walls": GID["Walls"],
              "Shadow": GID["WallsToGround"] if edge else GID["Walls"], "WallsToGround": GID["WallsToGround"]}
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           f'<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" '
           f'width="{w}" height="{h}" tilewidth="{TILE_PX}" tileheight="{TILE_PX}" infinite="0">',
           f' <tileset firstgid="1" source="../Room_{biome}.tsx"/>']
    lid = 1
    for name, cells, sorting, order, solid in layers:
        out.append(f' <layer id="{lid}" name="{name}" width="{w}" height="{h}">')
        out.append('  <properties>')
        out.append(f'   <property name="sortingLayer" value="{sorting}"/>')
        out.append(f'   <property name="sortingOrder" type="int" value="{order}"/>')
        if solid:
            out.append('   <property name="solid" type="bool" value="true"/>')
        out.append('  </properties>')
        out.append('  <data encoding="csv">')
        out.append(csv(cells, gid_of[name]))
        out.append('  </data>')
        out.append(' </layer>')
        lid += 1

    oid = [1]

    def obj(name, x, y, template=None, parent=None):
        px, py = x * TILE_PX, (h - y) * TILE_PX
        i = oid[0]
        oid[0] += 1
        s = f'  <object id="{i}" name="{name}" x="{px:g}" y="{py:g}">'
        props = []
        if template:
            props.append(f'    <property name="template" value="{template}"/>')
        if parent:
            props.append(f'    <property name="parent" type="object" value="{parent}"/>')
        body = [s]
        if props:
            body += ['   <properties>'] + props + ['   </properties>']
        body += ['   <point/>', '  </object>']
        return i, body

    out.append(f' <objectgroup id="{lid}" name="*PlayerPosition">')
    lid += 1
    for side in ("Up", "Down", "Left", "Right"):
        cells, (mx, my), (sx, sy), orient = room.doors[side]
        mid, body = obj("*" + side, mx, my, "World/Exit" + side)
        out += body
        for n, (kind, x, y) in enumerate(cells):
            _, b = obj(f"{kind}{n}", x + 0.5, y + 0.5, None, mid)
            out += b
        # Children named with "Collider" are not walled up with the doorway: the stop beyond the
        # edge, and the cells inside that only keep the floor clear.
        _, b = obj("Collider", sx, sy, "World/DoorStop" + orient, mid)
        out += b
        for n, (x, y) in enumerate(room.approach[side]):
            _, b = obj(f"ClearCollider{n}", x + 0.5, y + 0.5, None, mid)
            out += b
    cx, cy = room.center
    _, body = obj("*Center", cx + 0.5, cy + 0.5, "World/SpawnPoint" if room.name == "Spawn" else None)
    out += body
    out.append(' </objectgroup>')

    # Everything that takes up floor goes under "Colliders", so nothing is placed on it.
    out.append(f' <objectgroup id="{lid}" name="Colliders">')
    for n, (t, x, y) in enumerate(room.colliders):
        _, body = obj(t.split("/")[-1] + str(n), x, y, t)
        out += body
    ids = {}
    for name, t, x, y in room.props:
        ids[name], body = obj(name, x, y, t, ids.get(room.parents.get(name)))
        out += body
    out.append(' </objectgroup>')
    out.append('</map>')
    return "\n".join(out) + "\n"


def room_template(level, room):
    folder = f"Rooms/Level{level}"
    biome = LEVEL_BIOME[level]
    walls = room.walls & room.ground
    xs = [x for x, _ in walls] + [0]
    ys = [y for _, y in walls] + [0]
    return {
        "name": room.name,
        "components": [
            {"type": "TiledMap", "map": f"{folder}/{room.name}.tmx"},
            {"type": "RoomTilesManager",
             "groundTile": f"Tiles/{biome}/Ground", "wallsTile": f"Tiles/{biome}/Walls",
             "wallsToGroundTile": f"Tiles/{biome}/WallsToGround" if HAS_EDGE[biome] else None,
             "groundDecorationTile": f"Tiles/{biome}/GroundDecoration",
             "leftUpPos": [min(xs), max(ys)], "rightDownPos": [max(xs), min(ys)]},
        ],
    }


def write_tilesets():
    for biome, edge in HAS_EDGE.items():
        names = [n for n in TILE_NAMES if edge or n != "WallsToGround"]
        lines = ['<?xml version="1.0" encoding="UTF-8"?>',
                 f'<tileset version="1.10" tiledversion="1.10.2" name="Room_{biome}" tilewidth="{TILE_PX}" '
                 f'tileheight="{TILE_PX}" tilecount="{len(TILE_NAMES)}" columns="0">']
        for name in names:
            lines += [f' <tile id="{GID[name] - 1}" type="{name}">', '  <properties>',
                      f'   <property name="tile" value="Tiles/{biome}/{name}"/>', '  </properties>', ' </tile>']
        lines.append('</tileset>')
        write_text(os.path.join(ASSETS, "Rooms", f"Room_{biome}.tsx"), "\n".join(lines) + "\n")


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def write_json(path, value):
    write_text(path, json.dumps(value, ensure_ascii=False, indent=2) + "\n")


def write_rooms():
    write_tilesets()
    stale = os.path.join(ASSETS, "Rooms", "Room.tsx")
    if os.path.exists(stale):
        os.remove(stale)
    rooms = {1: [spawn_room()] + ROOMS[1] + [PORTALS[1]], 2: ROOMS[2] + [PORTALS[2]], 3: ROOMS[3] + [PORTALS[3]],
             4: [PORTALS[4]]}
    for level, list_ in rooms.items():
        for room in list_:
            room.validate()
            base = os.path.join(ASSETS, "Rooms", f"Level{level}", room.name)
            write_text(base + ".tmx", tmx(room, LEVEL_BIOME[level]))
            write_json(base + ".json", room_template(level, room))
    return rooms


# ---------------------------------------------------------------------------------------------
# World templates.

def sprite(name, order=0, layer="Default", **extra):
    c = {"type": "SpriteRenderer", "sprite": f"Sprites/World/{name}", "sortingLayerName": layer,
         "sortingOrder": order}
    c.update(extra)
    return c


def animator(controller, speed=None):
    a = {"type": "Animator", "controller": f"Sprites/WorldControllers/{controller}"}
    if speed is not None:
        a["speed"] = speed
    return a


def scenery_animation(controller, speed=None):
    """A looping animator that runs only while the player is within 20 units."""
    return [animator(controller, speed), {"type": "AnimationAutoToggle", "distanceToPlayer": 20}]


def variants(name, controllers=None):
    """Shows one of the sheet's picture variants, drawn from the room's random source; animated
    scenery names the controller of each variant."""
    c = {"type": "SpriteRandom", "sprites": [f"Sprites/World/{name}" + (f":{v}" if v else "")
                                             for v in VARIANTS[name]]}
    if controllers:
        c["controllers"] = [f"Sprites/WorldControllers/{k}" for k in controllers]
    return c


# The frames of a sheet that are variants of its picture (the others animate or show it broken).
VARIANTS = {"Rock": ["", "v1", "v2"], "Pot": ["", "glazed"], "ShortTree": ["", "blossom"],
            "Grass": ["", "flower"], "Bones": ["", "ribs"]}
# The trees: template -> (frame of the Tree sheet, controller, animation speed).
TREES = {"Tree": ("", "Tree", None), "Pine": (":pine", "Pine", 0.85), "Birch": (":birch", "Birch", 1.15)}


# What the shop of the spawn room may sell: every weapon but the three starting ones and the
# bosses' own, and the three armour items.
SHOP_WEAPONS = ["M_1_4_W", "M_1_5_W", "M_2_1_W", "M_2_2_W", "M_2_3_W", "M_2_4_W", "M_2_5_W", "M_3_1_W",
                "M_3_2_W", "M_3_3_W", "M_3_4_W", "M_3_5_W", "M_4_1_W", "M_4_2_W", "M_4_3_W"]
SHOP_ARMOUR = ["Shoe01", "Shield01", "TimeNecklace"]


def hint(key, y):
    return {"name": "Hint", "active": False, "position": [0, y],
            "components": [{"type": "WorldText", "text": key, "fontSize": 0.45, "outline": 0.06,
                            "sortingLayerName": "Foreground"},
                           {"type": "LanguageWorldText"}]}


def keep(size):
    """Floor kept free of decorations, chests and enemies without stopping anyone: a trigger on
    "Obstacles", which the walkability grid sees and the player's sweep does not."""
    return {"name": "Keep", "layer": "Obstacles",
            "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": size}]}


def write_world_templates():
    w = lambda rel, value: write_json(os.path.join(ASSETS, "World", rel + ".json"), value)  # noqa: E731
    exits = {"Up": ([2, 0.5], [0, 0.25]), "Down": ([2, 0.5], [0, -0.25]),
             "Left": ([0.5, 2], [-0.25, 0]), "Right": ([0.5, 2], [0.25, 0])}
    for side, (size, offset) in exits.items():
        w("Exit" + side, {"name": "*" + side, "layer": "Trigger", "components": [
            {"type": "RoomExit"},
            {"type": "BoxCollider2D", "isTrigger": True, "size": size, "offset": offset}]})
    w("DoorStopH", {"name": "Collider", "layer": "Obstacles",
                    "components": [{"type": "BoxCollider2D", "size": [2, 0.5]}]})
    w("DoorStopV", {"name": "Collider", "layer": "Obstacles",
                    "components": [{"type": "BoxCollider2D", "size": [0.5, 2]}]})
    # The bar faces an exit on the left at 0 degrees; the tile manager turns it for the others.
    w("Bar", {"name": "Bar", "layer": "Obstacles", "components": [
        sprite("Bar", 5), {"type": "BoxCollider2D", "size": [0.5, 2]}]})
    w("SpawnPoint", {"name": "*Center", "components": [{"type": "CheckPoint"}]})

    # A chest opens with the action button once its room is clear and throws its contents out:
    # the first item to PickerSpawn in front of it, the others behind it. The home chest of the
    # level-1 spawn room drops by the row Chest_0 on every level.
    def chest(name, home=False):
        return {"name": name, "layer": "Trigger", "components": [
            {"type": "MyRoomChest", "clearHint": "Hint", "openSprite": "Sprites/World/ChestOpen",
             "unlimitedActivations": False, "maxNumberOfActivations": 1},
            {"type": "MyInventoryEngineChest", "pickerSpawn": "PickerSpawn", "出生地": home},
            {"type": "CircleCollider2D", "isTrigger": True, "radius": 1.2}],
            "children": [
                {"name": "Body", "layer": "Obstacles",
                 "components": [sprite("ChestClosed"), animator("Chest"), {"type": "BoxCollider2D", "size": [1, 0.8]}]},
                {"name": "PickerSpawn", "position": [0, -1.1]},
                hint("请先消灭房间里的敌人", 1.2)]}
    w("Chest", chest("Chest"))
    w("HomeChest", chest("HomeChest", home=True))

    w("Portal", {"name": "Portal", "layer": "Trigger", "components": [
        {"type": "MyPortal", "open": "Sprites/World/PortalOpen", "hintCanvas": "Hint", "teleporter": "Teleporter"},
        sprite("PortalClosed", 5, "Ground"), {"type": "CircleCollider2D", "isTrigger": True, "radius": 1.2}],
        "children": [
            keep([2, 2]),
            hint("消灭敌人后开启", 1.6),
            # Shown when the portal opens: the teleporter, and the swirl over the open portal's
            # picture (the same place and sorting, drawn after it).
            {"name": "Teleporter", "active": False, "layer": "Trigger", "components": [
                {"type": "MyTeleporter"}, sprite("Teleporter", 6, "Ground"), animator("Teleporter"),
                {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.6}],
             "children": [{"name": "Swirl", "layer": "Trigger", "components": [sprite("PortalOpen", 5, "Ground"),
                                                           animator("PortalOpen")]}]}]})

    w("NpcGrandpa", {"name": "NpcGrandpa", "layer": "Trigger", "components": [
        {"type": "NpcGrandpa"}, {"type": "CircleCollider2D", "isTrigger": True, "radius": 1.3}],
        "children": [{"name": "Body", "layer": "Obstacles",
                      "components": [sprite("OldMan"), animator("OldMan"),
                                     {"type": "BoxCollider2D", "size": [0.8, 0.8]}]}]})
    # The shop shows a stand's price tag (a coin and the amount) while a ware is on it.
    w("ShopStand", {"name": "ShopStand", "components": [sprite("ShopStand", 5, "Ground")], "children": [
        keep([1, 1]),
        {"name": "Price", "active": False, "position": [0, -0.78], "children": [
            {"name": "Coin", "position": [-0.34, 0], "scale": [0.6, 0.6],
             "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Items:coin_0",
                             "sortingLayerName": "Foreground", "sortingOrder": 1}]},
            {"name": "Amount", "position": [-0.12, 0],
             "components": [{"type": "WorldText", "text": "", "fontSize": 0.36, "outline": 0.05,
                             "anchor": "MiddleLeft", "sortingLayerName": "Foreground", "sortingOrder": 2}]}]}]})
    # The stands follow one another 2 units apart from the shop's place. An open shop switches on
    # its keep, which holds the floor before the stands clear, so no tree grows over the wares or
    # their tags; a closed one leaves the room as it would be without a shop.
    w("Shop", {"name": "Shop", "components": [
        {"type": "Shop", "weapons": [f"Pickables/{id}" for id in SHOP_WEAPONS],
         "props": [f"Pickables/{id}" for id in SHOP_ARMOUR]}],
        "children": [{"name": "Keep", "layer": "Obstacles", "active": False,
                      "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": [10, 5],
                                      "offset": [4, -1]}]}]})

    w("Obstacles/Crate", {"name": "Crate", "layer": "Obstacles", "components": [
        sprite("Crate"), {"type": "BoxCollider2D", "size": [1, 1]}]})
    w("Obstacles/Boulder", {"name": "Boulder", "layer": "Obstacles", "components": [
        sprite("Boulder"), {"type": "BoxCollider2D", "size": [2, 2]}]})

    # Decorations. Solid ones stand on "Obstacles" so nothing walks or spawns through them. Looping
    # scenery animates only while the player is near; pictures with variants show one of them.
    solid = lambda name, r, order=0, extra=(): {"name": name, "layer": "Obstacles", "components": [  # noqa: E731
        sprite(name, order), {"type": "CircleCollider2D", "radius": r}] + list(extra)}
    # Each kind of tree sways with its own controller, a little out of step with the others.
    for template, (frame, controller, speed) in TREES.items():
        w("Decorations/" + template, {"name": template, "layer": "Obstacles", "components": [
            sprite("Tree" + frame), {"type": "CircleCollider2D", "radius": 0.35, "offset": [0, -0.3]},
            {"type": "AutoTransparency", "distanceToTransparent": 1.6, "renderers": ["."]}]
            + scenery_animation(controller, speed)})
    # Pots and short trees break when shot (one hit) and drop by their rows of the drop table.
    def breakable(row):
        return [{"type": "Health", "initialHealth": 1, "maximumHealth": 1},
                {"type": "TreePickerDrop", "pickerDataID": row}, {"type": "TreeAction"}]
    w("Decorations/ShortTree", solid("ShortTree", 0.35, extra=[animator("ShortTree"), variants("ShortTree", ["ShortTree", "BlossomTree"])]
                                     + breakable("Tree_Short")))
    w("Decorations/Pot", solid("Pot", 0.3, extra=[animator("Pot"), variants("Pot", ["Pot", "GlazedPot"])] + breakable("Pot")))
    w("Decorations/Rock", solid("Rock", 0.4, extra=[variants("Rock")]))
    w("Decorations/Crystal", solid("Crystal", 0.35, extra=scenery_animation("Crystal")))
    w("Decorations/Grass", {"name": "Grass", "components": [sprite("Grass", 5, "Ground"), variants("Grass")]})
    w("Decorations/Bones", {"name": "Bones", "components": [sprite("Bones", 5, "Ground"), variants("Bones")]})
    w("Decorations/Mushroom", {"name": "Mushroom", "components": [sprite("Mushroom", 5, "Ground")]
                               + scenery_animation("Mushroom")})
    w("Decorations/Torch", {"name": "Torch", "components": [sprite("Torch", 7, "Ground")]
                            + scenery_animation("Torch")})

    # The signpost's guide text shows in a speech bubble over it.
    write_json(os.path.join(ASSETS, "指路标示.json"), {"name": "指路标示", "components": [
        sprite("Signpost", 0)], "children": [
        {"name": "Bubble", "template": "UI/DialogCanvas", "position": [0, 0.9]}]})


def check_world_templates():
    """Every picture, variant and controller the world's templates name exists; an animator and a
    variant picker each have a sprite renderer beside them, and never both (the animator would
    paint over the variant)."""
    sheets = {}
    with open(os.path.join(ASSETS, "Sprites", "WorldAnimations.json"), encoding="utf-8") as f:
        clips = json.load(f)["clips"]

    def check_sprite(where, ref):
        atlas, _, frame = ref.partition(":")
        if atlas not in sheets:
            path = os.path.join(ASSETS, atlas + ".json")
            assert os.path.exists(path), f"{where}: no sheet {atlas}"
            sheets[atlas] = json.load(open(path, encoding="utf-8"))["frames"]
        assert frame in sheets[atlas], f"{where}: the sheet {atlas} has no frame \"{frame}\""

    def check_controller(where, path):
        file = os.path.join(ASSETS, path + ".json")
        assert os.path.exists(file), f"{where}: no controller {path}"
        for state in json.load(open(file, encoding="utf-8"))["states"].values():
            sheet, _, clip = state["clip"].partition(":")
            assert sheet == "Sprites/WorldAnimations" and clip in clips, f"{where}: {path} plays a missing clip"
            for f in clips[clip]["frames"]:
                check_sprite(f"{where} ({clip})", f)

    def walk(where, e):
        types = {c["type"]: c for c in e.get("components", [])}
        for c in e.get("components", []):
            for key in ("sprite", "openSprite", "open"):
                if isinstance(c.get(key), str) and c[key].startswith("Sprites/"):
                    check_sprite(where, c[key])
            for ref in c.get("sprites", []):
                check_sprite(where, ref)
            if c["type"] == "Animator":
                check_controller(where, c["controller"])
        for t in ("Animator", "SpriteRandom", "AutoTransparency"):
            if t in types:
                assert "SpriteRenderer" in types, f"{where}: {t} without a sprite renderer on \"{e['name']}\""
        if "Animator" in types and "SpriteRandom" in types:
            random = next(c for c in e["components"] if c["type"] == "SpriteRandom")
            assert len(random.get("controllers", [])) == len(random["sprites"]), \
                f"{where}: an animator paints over the variants unless each variant names its controller"
            for ref in random["controllers"]:
                check_controller(where, ref)
        if "AnimationAutoToggle" in types:
            assert "Animator" in types, f"{where}: AnimationAutoToggle without an animator"
        for child in e.get("children", []):
            walk(where, child)

    files = [os.path.join(ASSETS, "指路标示.json")]
    for folder, _, names in os.walk(os.path.join(ASSETS, "World")):
        files += [os.path.join(folder, n) for n in names if n.endswith(".json")]
    for f in sorted(files):
        walk(os.path.relpath(f, ASSETS), json.load(open(f, encoding="utf-8")))


# ---------------------------------------------------------------------------------------------
# The world's part of the game scene: the managers with their lists.

BIOMES = [
    ("Forest", True, [(list(TREES), 4, False), ("ShortTree", 5, False), ("Rock", 6, False), ("Pot", 6, False),
                      ("Grass", 3, False)]),
    ("DungeonBlue", True, [("Crystal", 6, False), ("Rock", 6, False), ("Pot", 5, False), ("Mushroom", 4, False),
                           ("Torch", 3, True)]),
    ("DungeonGray", False, [("Rock", 6, False), ("Pot", 5, False), ("Bones", 5, False), ("Torch", 3, True)]),
]


def write_managers(rooms):
    lists = {}
    for level, list_ in rooms.items():
        for room in list_:
            path = f"Rooms/Level{level}/{room.name}"
            kind = "Spawn" if room.name == "Spawn" else ("Portal" if room in PORTALS.values() else "Normal")
            lists.setdefault((level, kind), []).append(path)
    biomes = []
    for name, edge, decos in BIOMES:
        b = {"BiomeType": name, "groundTile": f"Tiles/{name}/Ground", "wallsTile": f"Tiles/{name}/Walls",
             "wallsToGroundTile": f"Tiles/{name}/WallsToGround" if edge else None,
             "groundDecorationTile": f"Tiles/{name}/GroundDecoration",
             "decorations": [{"entities": [f"World/Decorations/{e}" for e in ([d] if isinstance(d, str) else d)],
                              "upDownLeftRightDistance": [c, c, c, c], "wallsOrGround": on_walls}
                             for d, c, on_walls in decos],
             "lockPlayerInEntity": "World/Bar"}
        biomes.append(b)
    maps = {f"mapSpritesLevel{level}": [f"Maps/Level{level}_{n}" for n in sorted(LEVEL_MAPS[level])]
            for level in LEVEL_MAPS}
    write_json(os.path.join(ASSETS, "World", "World.json"), {
        "name": "World",
        "components": [
            dict({"type": "WorldManager"}, **maps),
            {"type": "RoomManager",
             "roomSpawnTemplates": lists[(1, "Spawn")], "roomTemplates": lists[(1, "Normal")],
             "roomPortalTemplates": lists[(1, "Portal")],
             "level2RoomTemplates": lists[(2, "Normal")], "level2RoomPortalTemplates": lists[(2, "Portal")],
             "level3RoomTemplates": lists[(3, "Normal")], "level3RoomPortalTemplates": lists[(3, "Portal")],
             "level4RoomPortalTemplates": lists[(4, "Portal")],
             "biomes": biomes, "chestBlueprint": "World/Chest"},
            {"type": "EnemyManager", "enemyFolder": "Enemy/"},
        ]})


def main():
    write_maps()
    rooms = write_rooms()
    write_world_templates()
    write_managers(rooms)
    check_world_templates()
    print("world content written under", ASSETS)


if __name__ == "__main__":
    sys.exit(main())
