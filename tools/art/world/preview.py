"""Pictures to judge the art by, not shipped: atlases enlarged and mock rooms of each biome,
painted the way the game layers them (floor, floor decoration, shadow, wall foot, walls, props
sorted by height), so that tiles and props can be looked at together.
"""
import os

from kit import Canvas, enlarge, paste_alpha, tinted
from tiles import RULE_ORDER, mask_code, mask_of_grid

# A room as rows, top row first: '#' wall, '.' floor, ',' floor with a floor decoration,
# letters: a prop from the legend on a floor cell.
ROOM = [
    "########################",
    "########################",
    "##..,.........T.......##",
    "##.......R........,...##",
    "##..T.....#...........##",
    "##........#...####....##",
    "##.,..S...#...####..P.##",
    "##..................,.##",
    "##......####..........##",
    "#.......####...B....T..#",
    "#..G.........O.........#",
    "##..,.....C.........,..##",
    "##....T............R...##",
    "########################",
]


def load_tmx(path):
    """A room of the world's content as the rows above ('#' wall, '.' floor, ',' floor
    decoration, ' ' nothing), and its objects as (name, template, x, y) in texels."""
    import xml.etree.ElementTree as ET
    root = ET.parse(path).getroot()
    w, h = int(root.get("width")), int(root.get("height"))
    layers = {}
    for layer in root.findall("layer"):
        data = [int(v) for v in layer.find("data").text.replace("\n", "").split(",") if v.strip()]
        layers[layer.get("name")] = [data[r * w:(r + 1) * w] for r in range(h)]
    rows = []
    for r in range(h):
        line = ""
        for c in range(w):
            if layers["Walls"][r][c] and layers["Ground"][r][c]:
                line += "#"
            elif layers["Ground"][r][c]:
                line += "," if layers["GroundDecoration"][r][c] else "."
            else:
                line += " "
        rows.append(line)
    objects = []
    for group in root.findall("objectgroup"):
        for o in group.findall("object"):
            tpl = ""
            props = o.find("properties")
            if props is not None:
                for pr in props.findall("property"):
                    if pr.get("name") == "template":
                        tpl = pr.get("value")
            objects.append((o.get("name"), tpl, float(o.get("x")), float(o.get("y"))))
    return rows, objects


def cell_hash(x, y):
    """The tilemap's stable per-cell number (for the random pick of a rule's sprites)."""
    m = 0xFFFFFFFF
    h = ((x * 0x8DA6B343) & m) ^ ((y * 0xD8163841) & m)
    h ^= h >> 15
    h = (h * 0x2C1B3C6D) & m
    h ^= h >> 12
    return h


def pick(sprites, x, y):
    return sprites[cell_hash(x & 0xFFFFFFFF, y & 0xFFFFFFFF) % len(sprites)]


def paint_room(biome, frames, wall_rules, ground_list, deco_list, edge_rules, props, room=ROOM, extra=None):
    """`frames`: name -> canvas; `wall_rules`: mask code -> sprite names; `props`: legend letter
    -> (canvas, pivot) of a prop standing on the cell centre."""
    h, w = len(room), len(room[0])
    edge_list = {key: names for key, names in edge_rules}
    pad = 8
    img = Canvas(w * 16 + 2 * pad, h * 16 + 2 * pad, (12, 10, 14, 255))

    def at(row, col):  # picture position of a cell's top-left texel
        return pad + col * 16, pad + row * 16

    for row in range(h):
        for col in range(w):
            if room[row][col] == " ":
                continue
            x, y = at(row, col)
            cy = h - 1 - row
            paste_alpha(img, frames[pick(ground_list, col, cy)], x, y)
    for row in range(h):
        for col in range(w):
            if room[row][col] == ",":
                x, y = at(row, col)
                paste_alpha(img, frames[pick(deco_list, col, h - 1 - row)], x, y)

    def edge_cells():
        # wall cells with a non-wall neighbour inside the room's bounds (as the rooms are made)
        for row in range(h):
            for col in range(w):
                if room[row][col] != "#":
                    continue
                nb = [(row + dy, col + dx) for dy in (-1, 0, 1) for dx in (-1, 0, 1) if dx or dy]
                if any(0 <= r < h and 0 <= c < w and room[r][c] != "#" for r, c in nb):
                    yield row, col

    def foot(row, col, cells):
        def has(r, c):
            return (r, c) in cells
        key = (not has(row, col - 1), not has(row, col + 1), not has(row + 1, col))
        return frames[pick(edge_list[key], col, h - 1 - row)]

    for row in range(h):
        for col in range(w):
            if room[row][col] == "#":
                x, y = at(row, col)
                code = mask_code(mask_of_grid(room, col, row))
                paste_alpha(img, frames[pick(wall_rules[code], col, h - 1 - row)], x, y)
    if biome.has_edge:  # shadow layer, then the foot layer: the same tile twice, over the walls
        cells = set(edge_cells())
        for _ in range(2):
            for row, col in cells:
                x, y = at(row, col)
                paste_alpha(img, foot(row, col, cells), x - 4, y)
    if not biome.has_edge:  # the raised copy of the edge walls
        shadow = [r for r in edge_cells()]
        only = [["." for _ in range(w)] for _ in range(h)]
        for row, col in shadow:
            only[row][col] = "#"
        for row, col in shadow:
            x, y = at(row, col)
            code = mask_code(mask_of_grid(only, col, row))
            paste_alpha(img, frames[pick(wall_rules[code], col, h - 1 - row)], x, y - 6)  # 0.4 units

    placed = []
    for row in range(h):
        for col in range(w):
            ch = room[row][col]
            if ch in props:
                placed.append((props[ch][0], props[ch][1], col * 16 + 8, row * 16 + 8, 1))
    placed += extra or []
    # flat things (the floor's sorting layer) first, then the rest, higher up first
    placed.sort(key=lambda p: (p[4], p[3]))
    for canvas, pivot, ex, ey, _ in placed:
        px = int(round(pad + ex - pivot[0] * canvas.w))
        py = int(round(pad + ey - (1 - pivot[1]) * canvas.h))
        paste_alpha(img, canvas, px, py)
    return img


def contact_sheet(items, columns=8, k=4, gap=4, bg=(34, 30, 40, 255)):
    """Frames side by side (each enlarged k times over a checker), wrapped in rows."""
    cells = [enlarge(c, k) for c in items]
    rows = [cells[i:i + columns] for i in range(0, len(cells), columns)]
    wid = max(sum(c.w for c in r) + gap * (len(r) + 1) for r in rows)
    hei = sum(max(c.h for c in r) + gap for r in rows) + gap
    out = Canvas(wid, hei, bg)
    y = gap
    for r in rows:
        x = gap
        for c in r:
            out.copy_in(c, x, y)
            x += c.w + gap
        y += max(c.h for c in r) + gap
    return out


def save(canvas, directory, name):
    os.makedirs(directory, exist_ok=True)
    path = os.path.join(directory, name)
    canvas.write_png(path)
    return path


def scatter(room, kinds, seed, taken):
    """Decorations as the room builder places them, roughly: random free floor cells, each kind
    keeping its clearance. `kinds`: [(frames [(canvas, pivot)], clearance, flat)]."""
    from kit import Rng
    rng = Rng(seed)
    h = len(room)
    free = [(c, r) for r in range(h) for c in range(len(room[r])) if room[r][c] in ".," and (c, r) not in taken
            and r + 1 < h and room[r - 1][c] != "#"]
    out = []
    for frames, clearance, flat in kinds:
        cand = list(free)
        while cand:
            cell = cand[rng.range(0, len(cand))]
            canvas, pivot = frames[rng.range(0, len(frames))]
            out.append((canvas, pivot, cell[0] * 16 + 8, cell[1] * 16 + 8, 0 if flat else 1))
            if cell in free:
                free.remove(cell)
            cand = [c for c in cand if abs(c[0] - cell[0]) > clearance or abs(c[1] - cell[1]) > clearance]
    return out
