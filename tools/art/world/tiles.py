"""The tiles of the three biomes: floor variants, the 3/4 wall rule tile (a picture for every
arrangement of its eight neighbours that looks different), the wall foot ("walls to ground")
and the floor decorations. Every picture is 16 x 16 texels = one cell, lit from the top left.

How a wall cell is drawn (y down in the picture, north on top):
  - a cell whose southern neighbour is no wall shows the wall's front face: a strip of the wall's
    top (the lip, LIP texels) over the face; the face ends in a dark foot;
  - any other wall cell shows the wall's top, with an ink rim on every side that borders no
    wall, a notch where only a diagonal neighbour is open, and a long rim beside the face of a
    western or eastern neighbour (the inner corner of a 3/4 wall).
The wall foot ("walls to ground") is painted on every wall cell beside floor, on a layer drawn
over the walls (and again on the shadow layer, under it). It is a rule tile of its own layer: a
foot cell whose southern neighbour is no foot cell stands above floor (or beyond the room), so it
shows the wall's foot there: a shadow falling on the floor below (light from the top left) and a
fringe of grass or grit in front of the face; western and eastern sides without a foot neighbour
get a narrower shadow on the floor beside them. Its pictures are 24 x 20: the cell, 4 texels each
side and 4 below; nothing is drawn over the wall's top.
"""
from kit import INK, Canvas, Rng, WrapNoise, blend, ellipse, line, mix, rgba, shade, shaded_ellipse

N, S, E, W, NE, NW, SE, SW = "N", "S", "E", "W", "NE", "NW", "SE", "SW"
# The rule tile's neighbour order (y up): upper left, up, upper right, left, right, lower left,
# down, lower right.
RULE_ORDER = [NW, N, NE, W, E, SW, S, SE]


# ------------------------------------------------------------------------------------------
# Neighbour arrangements


def reduce_mask(m):
    """Only what changes the picture: a diagonal counts when both orthogonals beside it are
    walls; None means 'any'."""
    r = dict(m)
    for c, (a, b) in {NW: (N, W), NE: (N, E), SW: (S, W), SE: (S, E)}.items():
        if not (m[a] and m[b]):
            r[c] = None
    return r


def all_masks():
    """The distinct arrangements (47), in a fixed order."""
    seen, out = set(), []
    for bits in range(256):
        m = {k: bool(bits >> i & 1) for i, k in enumerate(RULE_ORDER)}
        r = reduce_mask(m)
        key = tuple(r[k] for k in RULE_ORDER)
        if key not in seen:
            seen.add(key)
            out.append(r)
    return out


def mask_code(r):
    """'w' wall, 'o' open, 'x' any, in the rule order: NW N NE W E SW S SE."""
    return "".join("x" if r[k] is None else ("w" if r[k] else "o") for k in RULE_ORDER)


def rule_neighbours(r):
    return [0 if r[k] is None else (1 if r[k] else 2) for k in RULE_ORDER]


def mask_of_grid(grid, x, y):
    """The reduced mask of wall cell (x, y) of a grid of rows (row 0 on top, '#' wall)."""
    def wall(xx, yy):
        return 0 <= yy < len(grid) and 0 <= xx < len(grid[yy]) and grid[yy][xx] == "#"
    m = {N: wall(x, y - 1), S: wall(x, y + 1), E: wall(x + 1, y), W: wall(x - 1, y),
         NE: wall(x + 1, y - 1), NW: wall(x - 1, y - 1), SE: wall(x + 1, y + 1), SW: wall(x - 1, y + 1)}
    return reduce_mask(m)


# ------------------------------------------------------------------------------------------
# Biomes


class Biome:
    name = ""
    lip = 5
    has_edge = True

    def __init__(self):
        self.frames = []  # (frame name, canvas, pivot)

    # --- to be given by each biome
    def ground(self, v):
        raise NotImplementedError

    def cap(self, v):
        raise NotImplementedError

    def face(self, v):
        """The 16 x 16 front: rows below `lip` are the face; rows above are replaced by the cap."""
        raise NotImplementedError

    def ground_decorations(self):
        raise NotImplementedError

    # the wall foot: shadow strength per texel away from the wall, for each of the two layers
    # that draw it (so the floor sees about twice this)
    foot_shadow = (0.24, 0.15, 0.08, 0.03)
    side_shadow_east = (0.2, 0.1, 0.04)
    side_shadow_west = (0.1, 0.04)
    shadow_col = (10, 12, 24)

    def edge(self, w_open, e_open, s_open, v):
        """The wall foot for a cell with the given open sides (no foot cell there)."""
        c = Canvas(24, 20)
        x0 = 0 if w_open else 4
        x1 = 24 if e_open else 20
        if s_open:
            for d, a in enumerate(self.foot_shadow):
                for x in range(x0, x1):
                    fade = 1.0
                    if x < 4:
                        fade = 0.5
                    blend(c, x, 16 + d, self.shadow_col, a * fade)
        if e_open:
            for d, a in enumerate(self.side_shadow_east):
                for y in range(16):
                    blend(c, 20 + d, y, self.shadow_col, a)
        if w_open:
            for d, a in enumerate(self.side_shadow_west):
                for y in range(16):
                    blend(c, 3 - d, y, self.shadow_col, a)
        self.foot_details(c, w_open, e_open, s_open, v)
        return c

    def foot_details(self, c, w_open, e_open, s_open, v):
        pass

    # rims: colours just inside the ink
    rim_light = (255, 255, 255)
    rim_dark = (0, 0, 0)
    lip_light = (255, 255, 255)

    def profile(self, t, side):
        """How far (texels) the wall's outline stands back from an open side at position t."""
        return 0

    def lip_overhang(self, x):
        """Texels by which the top hangs down over the face at column x (below `lip`)."""
        return 0

    # --- the rule tile's pictures
    def wall(self, r, v=0):
        lip = self.lip
        face = not r[S]
        base = self.cap(v)
        c = Canvas(16, 16)
        if face:
            front = self.face(v)
            for y in range(16):
                for x in range(16):
                    hang = y < lip + self.lip_overhang(x)
                    c.set(x, y, base.get(x, y) if hang else front.get(x, y))
        else:
            c.copy_in(base, 0, 0)

        # Which texels belong to the wall's top (cap), for outlining.
        def top_inside(x, y):
            if not (0 <= x < 16 and 0 <= y < 16):
                # beyond the cell: inside if that side is a wall
                if y < 0:
                    if not r[N]:
                        return False
                    if x < 0:
                        return bool(r[W]) and bool(r[NW])
                    if x >= 16:
                        return bool(r[E]) and bool(r[NE])
                    return True
                if y >= 16:
                    if face:
                        return False
                    if x < 0:
                        return bool(r[W]) and bool(r[SW])
                    if x >= 16:
                        return bool(r[E]) and bool(r[SE])
                    return True
                if x < 0:
                    if not r[W]:
                        return False
                    return not (not face and y >= lip and not r[SW])
                if x >= 16:
                    if not r[E]:
                        return False
                    return not (not face and y >= lip and not r[SE])
            if face and y >= lip + self.lip_overhang(x):
                return False
            if not r[N] and y < self.profile(x, N):
                return False
            if not r[W] and x < self.profile(y, W):
                return False
            if not r[E] and x > 15 - self.profile(y, E):
                return False
            if r[N] and r[W] and not r[NW] and x + y < 1 + 2 * self.profile(0, NW):
                return False
            if r[N] and r[E] and not r[NE] and (15 - x) + y < 1 + 2 * self.profile(0, NE):
                return False
            if not face and r[W] and not r[SW] and y >= lip and x < self.profile(y, W):
                return False
            if not face and r[E] and not r[SE] and y >= lip and x > 15 - self.profile(y, E):
                return False
            return True

        def face_inside(x, y):
            if not face or y < lip + self.lip_overhang(x) or not (0 <= y < 16):
                return False
            if not (0 <= x < 16):
                return bool(r[W]) if x < 0 else bool(r[E])
            return True

        def solid_for_top(x, y):
            # the face of this very cell counts as wall (its ink goes on the face's top row)
            if top_inside(x, y):
                return True
            return face and 0 <= x < 16 and 0 <= y < 16 and face_inside(x, y)

        out = Canvas(16, 16)
        for y in range(16):
            for x in range(16):
                if top_inside(x, y):
                    col = c.get(x, y)
                    if not all(solid_for_top(x + dx, y + dy) for dx, dy in ((0, -1), (-1, 0), (1, 0), (0, 1))):
                        col = INK
                    elif face and not top_inside(x, y + 1):
                        col = mix(col, self.lip_light, 0.55)  # the front edge of the top
                    elif not top_inside(x, y - 2) or not top_inside(x - 2, y):
                        col = mix(col, self.rim_light, 0.45)
                    elif not top_inside(x + 2, y):
                        col = mix(col, self.rim_dark, 0.4)
                    out.set(x, y, col)
                elif face_inside(x, y):
                    col = c.get(x, y)
                    top = lip + self.lip_overhang(x)
                    if y == top or not face_inside(x - 1, y) or not face_inside(x + 1, y):
                        col = INK
                    elif y == top + 1:
                        col = mix(col, INK, 0.45)  # in the top's shadow
                    elif not face_inside(x - 2, y):
                        col = mix(col, self.rim_light, 0.25)
                    elif not face_inside(x + 2, y):
                        col = mix(col, INK, 0.3)
                    if y == 15:
                        col = mix(col, INK, 0.7)
                    elif y == 14:
                        col = mix(col, INK, 0.35)
                    out.set(x, y, col)
        return out


# ------------------------------------------------------------------------------------------
# Forest: grass, a wall of tree crowns over dark trunks, grass at its foot.

GRASS = [(58, 104, 56), (70, 120, 60), (82, 134, 64), (98, 150, 70)]
LEAF = [(22, 50, 46), (32, 72, 52), (46, 96, 56), (70, 126, 60), (110, 160, 70), (168, 198, 92)]
BARK = [(40, 26, 30), (66, 42, 38), (98, 64, 46), (134, 92, 58)]
FOREST_DARK = (26, 34, 34)


class Forest(Biome):
    name = "Forest"
    lip = 6
    rim_light = (150, 188, 84)
    rim_dark = (20, 44, 42)
    lip_light = (150, 190, 84)

    def ground(self, v):
        noise = WrapNoise(100 + v, 16, 4)
        fine = WrapNoise(200 + v, 16, 8)
        rng = Rng(300 + v)
        c = Canvas(16, 16)
        for y in range(16):
            for x in range(16):
                t = 0.65 * noise.at(x, y) + 0.35 * fine.at(x, y)
                c.set(x, y, GRASS[1] if t < 0.42 else (GRASS[2] if t < 0.68 else GRASS[2]))
                if t > 0.74:
                    c.set(x, y, mix(GRASS[2], GRASS[3], 0.5))
        # grass blades: a light tip over a dark root, wrapped round the tile
        for _ in range(11 + (v % 3)):
            x, y = rng.range(0, 16), rng.range(0, 16)
            c.set(x % 16, y % 16, GRASS[3])
            c.set(x % 16, (y + 1) % 16, GRASS[0])
        for _ in range(4):
            x, y = rng.range(0, 16), rng.range(0, 16)
            c.set(x, y, GRASS[0])
            c.set((x + 1) % 16, y, GRASS[0])
        if v == 4:  # a few tiny flowers
            for (x, y, col) in ((3, 4, (244, 230, 160)), (11, 9, (240, 200, 220)), (6, 12, (244, 230, 160))):
                c.set(x, y, col)
                c.set(x, y + 1, GRASS[0])
        if v == 5:  # a clover patch
            for (x, y) in ((9, 3), (10, 4), (8, 4), (9, 5), (4, 10), (5, 11), (3, 11)):
                c.set(x, y, mix(GRASS[2], (120, 170, 80), 0.6))
                c.set(x, y + 1, GRASS[0])
        return c

    def cap(self, v):
        """Tree crowns seen from above: leaf balls lit from the top left, seamless. The variants
        keep the border texels and grow other crowns inside, so any two join up."""
        rng = Rng(500)
        big = Canvas(48, 48, rgba(LEAF[1]))
        balls = []
        for i in range(7):
            balls.append((rng.range(0, 16) + 0.5, rng.range(0, 16) + 0.5, 3.2 + rng.uniform() * 2.0))
        balls.sort(key=lambda b: b[1])
        for (bx, by, br) in balls:
            for ox in (0, 16, 32):
                for oy in (0, 16, 32):
                    shaded_ellipse(big, bx + ox, by + oy, br, br * 0.9, LEAF[1:5], bias=-0.05)
        c = Canvas(16, 16)
        for y in range(16):
            for x in range(16):
                c.set(x, y, big.get(16 + x, 16 + y))
        for _ in range(3):  # gaps between crowns: deep shade
            x, y = rng.range(0, 16), rng.range(0, 16)
            if c.get(x, y)[:3] == LEAF[1]:
                c.set(x, y, LEAF[0])
        inner = {1: [(6.5, 7.0, 4.2), (10.5, 10.5, 3.0)], 2: [(9.0, 6.0, 3.6), (5.5, 10.5, 3.4)],
                 3: [(8.0, 8.5, 4.6)], 4: [(5.0, 6.0, 3.0), (10.0, 9.0, 3.8)]}.get(v, [])
        for (bx, by, br) in inner:
            # a darker ring first, so the new crown stands out from the ones behind it
            ellipse(c, bx + 0.6, by + 0.8, br + 0.6, br * 0.9 + 0.6, rgba(LEAF[0]))
            shaded_ellipse(c, bx, by, br, br * 0.9, LEAF[1:5], bias=0.02)
        if v == 3:  # a few berries
            for (x, y) in ((6, 6), (9, 9)):
                c.set(x, y, (206, 64, 60))
                c.set(x + 1, y + 1, (120, 30, 40))
        if v == 4:  # sunlit leaves
            for (x, y) in ((5, 4), (6, 4), (9, 7)):
                c.set(x, y, LEAF[5])
        return c

    def face(self, v):
        """The dark under the crowns: trunks and roots. Seamless left to right."""
        rng = Rng(600 + v)
        c = Canvas(16, 16, rgba(FOREST_DARK))
        for y in range(16):
            for x in range(16):
                if (x * 7 + y * 3 + v) % 11 == 0:
                    c.set(x, y, mix(FOREST_DARK, LEAF[0], 0.6))
        spots = [[(2, 3), (9, 3)], [(1, 3), (7, 2), (12, 3)], [(3, 3), (10, 3)], [(5, 3), (12, 2)]][v % 4]
        for (tx, tw) in spots:
            for y in range(self.lip, 16):
                for x in range(tx, tx + tw):
                    if x >= 16:
                        continue
                    k = (x - tx) / max(1, tw - 1)
                    col = BARK[2] if k < 0.34 else (BARK[1] if k < 0.8 else BARK[0])
                    if x == tx:
                        col = BARK[3] if y > self.lip + 3 else BARK[2]
                    if (y + x * 3) % 5 == 0 and 0 < x - tx < tw - 1:
                        col = BARK[0]
                    c.set(x, y, col)
            # roots spreading at the foot
            for dx in (-1, tw):
                c.set(tx + dx, 13, BARK[1])
                c.set(tx + dx, 14, BARK[1])
            c.set(tx - 2, 14, BARK[1])
            c.set(tx + tw + 1, 14, BARK[0])
        # a little light on the ground between the trunks
        for x in range(16):
            if c.get(x, 13)[:3] == FOREST_DARK:
                c.set(x, 13, mix(FOREST_DARK, GRASS[0], 0.55))
        if v == 2:  # a pair of eyes in the dark, for the curious
            c.set(5, 10, (230, 220, 120))
            c.set(7, 10, (230, 220, 120))
        return c

    def profile(self, t, side):
        # crowns: the rim stands back 0..2 texels in bumps of eight
        return (1, 0, 0, 0, 0, 0, 1, 1)[int(t) % 8] if side != NW and side != NE else 1

    def lip_overhang(self, x):
        return (1, 2, 2, 2, 1, 0, 1, 1, 2, 2, 1, 1, 2, 2, 1, 0)[x % 16]

    shadow_col = (14, 34, 34)

    def foot_details(self, c, w_open, e_open, s_open, v):
        """Grass tufts at the foot: in front of the face's last rows and on the floor below."""
        rng = Rng(700 + v * 17 + (w_open << 1) + (e_open << 2) + (s_open << 3))
        if s_open:
            x = 4 + rng.range(0, 3)
            while x < 19:
                h = 2 + rng.range(0, 3)
                base = 16 + rng.range(0, 2)
                tip = LEAF[4] if rng.chance(0.5) else GRASS[3]
                for k in range(h):
                    y = base - k
                    col = GRASS[1] if k == 0 else (tip if k == h - 1 else GRASS[2])
                    c.set(x, y, col)
                if rng.chance(0.6):
                    c.set(x + 1, base - 1, GRASS[2])
                    c.set(x + 1, base - 2, tip)
                c.set(x, base + 1, GRASS[0])
                x += 2 + rng.range(0, 3)
            if v == 1:  # a flower among them
                fx = 6 + rng.range(0, 8)
                c.set(fx, 14, (250, 236, 170))
                c.set(fx, 15, GRASS[1])
        for side, xs in ((w_open, (2, 3)), (e_open, (20, 21))):
            if not side:
                continue
            y = 2 + rng.range(0, 4)
            while y < 15:
                x = xs[rng.range(0, 2)]
                c.set(x, y, GRASS[3])
                c.set(x, y + 1, GRASS[1])
                y += 4 + rng.range(0, 3)

    def ground_decorations(self):
        out = []
        # flowers
        for i, (petal, centre) in enumerate((((250, 236, 170), (236, 150, 60)), ((246, 200, 226), (250, 240, 170)),
                                              ((190, 210, 255), (250, 240, 170)))):
            c = Canvas(16, 16)
            rng = Rng(800 + i)
            for _ in range(3):
                x, y = rng.range(2, 13), rng.range(3, 13)
                line(c, x, y + 1, x, y + 3, GRASS[0])
                c.set(x - 1, y + 2, LEAF[3])
                for dx, dy in ((0, -1), (-1, 0), (1, 0), (0, 1)):
                    c.set(x + dx, y + dy, petal)
                c.set(x, y, centre)
            out.append(("flowers_%d" % i, c))
        # fallen leaves
        c = Canvas(16, 16)
        for (x, y, col) in ((3, 5, (206, 150, 60)), (10, 3, (186, 110, 50)), (7, 10, (220, 170, 70)), (12, 12, (186, 110, 50))):
            c.set(x, y, col)
            c.set(x + 1, y, shade(col, 0.8))
            c.set(x, y + 1, shade(col, 0.7))
        out.append(("leaves", c))
        # mushrooms
        c = Canvas(16, 16)
        for (x, y) in ((5, 9), (9, 11), (7, 6)):
            c.set(x, y + 1, (236, 222, 196))
            c.set(x, y + 2, (180, 160, 140))
            for dx in (-1, 0, 1):
                c.set(x + dx, y, (206, 72, 58))
            c.set(x - 1, y, (236, 120, 90))
            c.set(x, y - 1, (206, 72, 58))
            c.set(x, y, (250, 236, 220))
        out.append(("mushrooms", c))
        # pebbles
        c = Canvas(16, 16)
        for (x, y) in ((4, 4), (11, 7), (6, 11)):
            c.set(x, y, (176, 170, 150))
            c.set(x + 1, y, (140, 136, 124))
            c.set(x, y + 1, (100, 96, 92))
            c.set(x + 1, y + 1, (80, 76, 76))
        out.append(("pebbles", c))
        return out


# ------------------------------------------------------------------------------------------
# The blue dungeon: slate floor, blue brick walls, grime at the foot.

SLATE = [(22, 24, 40), (40, 46, 74), (58, 70, 102), (70, 84, 118), (86, 102, 138), (110, 130, 164)]
BCAP = [(22, 24, 42), (32, 36, 58), (42, 47, 72)]
BBRICK = [(34, 38, 62), (76, 92, 130), (94, 112, 152), (112, 132, 172), (150, 168, 200)]
MOSS = [(44, 74, 70), (60, 104, 90), (90, 136, 104)]


class DungeonBlue(Biome):
    name = "DungeonBlue"
    lip = 4
    rim_light = (92, 108, 150)
    rim_dark = (10, 10, 22)
    lip_light = (150, 168, 204)

    LAYOUTS = [
        [(0, 0, 16, 16)],
        [(0, 0, 16, 8), (0, 8, 16, 8)],
        [(0, 0, 16, 16)],
        [(0, 0, 8, 16), (8, 0, 8, 16)],
        [(0, 0, 16, 16)],
        [(0, 0, 16, 8), (0, 8, 8, 8), (8, 8, 8, 8)],
    ]

    def ground(self, v):
        """Big slate slabs, bevelled towards the light; every slab ends at its cell's edge."""
        rng = Rng(1100 + v)
        noise = WrapNoise(1150 + v, 16, 8)
        c = Canvas(16, 16, rgba(SLATE[1]))
        for (sx, sy, sw, sh) in self.LAYOUTS[v % len(self.LAYOUTS)]:
            base = SLATE[3] if rng.uniform() < 0.6 else mix(SLATE[3], SLATE[2], 0.5)
            for y in range(sy, sy + sh - 1):
                for x in range(sx, sx + sw - 1):
                    col = base
                    n = noise.at(x, y)
                    if n < 0.2:
                        col = mix(base, SLATE[2], 0.3)
                    if y == sy or x == sx:
                        col = mix(base, SLATE[5], 0.35)
                    elif y == sy + sh - 2 or x == sx + sw - 2:
                        col = mix(base, SLATE[2], 0.6)
                    c.set(x, y, col)
        if v == 4:  # a hairline crack
            x, y = rng.range(4, 10), rng.range(3, 6)
            for _ in range(4):
                c.set(x, y, mix(SLATE[2], SLATE[3], 0.4))
                x += rng.range(0, 2)
                y += 1
        if v == 3:
            c.set(11, 12, SLATE[5])
            c.set(11, 13, SLATE[1])
        return c

    def cap(self, v):
        """The top of the walls: near black, with faint stones, so walls and floor never mix up."""
        c = Canvas(16, 16, rgba(BCAP[1]))
        rng = Rng(1180)
        for _ in range(14):
            x, y = rng.range(0, 16), rng.range(0, 16)
            c.set(x, y, BCAP[2] if rng.chance(0.5) else BCAP[0])
            if rng.chance(0.4):
                c.set((x + 1) % 16, y, BCAP[2])
        if v == 1:
            for (x, y) in ((5, 6), (6, 7), (7, 7), (8, 8)):
                c.set(x, y, BCAP[0])
        if v == 2:
            for (x, y) in ((9, 5), (10, 5), (4, 10)):
                c.set(x, y, BCAP[2])
        return c

    def face(self, v):
        """Blue bricks, four texels a course, every other course offset by four."""
        rng = Rng(1200 + v)
        c = Canvas(16, 16, rgba(BBRICK[0]))
        y0 = self.lip + 1
        course = 0
        while y0 < 16:
            offset = 0 if course % 2 == 0 else 4
            for bx in range(-1, 3):
                x0 = bx * 8 + offset
                k = rng.uniform()
                base = BBRICK[2] if k < 0.55 else (BBRICK[1] if k < 0.8 else BBRICK[3])
                mossy = v == 1 and course == 2 and bx == 1
                for y in range(y0, min(16, y0 + 3)):
                    for x in range(x0, x0 + 7):
                        if not (0 <= x < 16):
                            continue
                        col = base
                        if y == y0:
                            col = mix(base, BBRICK[4], 0.5)
                        elif y == y0 + 2:
                            col = mix(base, BBRICK[0], 0.3)
                        if x == x0 + 6:
                            col = mix(col, BBRICK[0], 0.3)
                        if mossy and (y == y0 + 2 or (x + y) % 3 == 0):
                            col = MOSS[1] if y == y0 + 2 else mix(col, MOSS[2], 0.5)
                        c.set(x, y, col)
            y0 += 4
            course += 1
        if v == 2:  # a crack running down two courses
            for (x, y) in ((9, 6), (9, 7), (10, 8), (10, 9), (11, 10), (11, 11)):
                c.set(x, y, BBRICK[0])
        return c

    def foot_details(self, c, w_open, e_open, s_open, v):
        """Grit and a little moss where the face meets the floor."""
        rng = Rng(1300 + v * 17 + (w_open << 1) + (e_open << 2) + (s_open << 3))
        if s_open:
            for _ in range(3 + v):
                x = 5 + rng.range(0, 14)
                y = 16 + rng.range(0, 2)
                if rng.chance(0.35):
                    c.set(x, y - 1, MOSS[1])
                    c.set(x + 1, y - 1, MOSS[2])
                    c.set(x, y - 2, MOSS[2])
                else:
                    c.set(x, y, SLATE[4])
                    c.set(x + 1, y, SLATE[3])
                    c.set(x, y + 1, SLATE[1])

    def ground_decorations(self):
        out = []
        c = Canvas(16, 16)  # crack
        for (x, y) in ((3, 4), (4, 5), (5, 5), (6, 6), (6, 7), (7, 8), (9, 8), (8, 8), (10, 9), (11, 11), (10, 10),
                       (6, 8), (5, 9), (5, 10)):
            c.set(x, y, SLATE[1])
        c.set(7, 7, SLATE[5])
        out.append(("crack", c))
        c = Canvas(16, 16)  # puddle
        ellipse(c, 8, 9, 6, 3.2, (46, 66, 110, 255))
        ellipse(c, 7.5, 8.6, 4.5, 2.2, (66, 96, 146, 255))
        for (x, y) in ((5, 8), (6, 8), (9, 9)):
            c.set(x, y, (160, 190, 228))
        out.append(("puddle", c))
        c = Canvas(16, 16)  # moss
        rng = Rng(1400)
        for _ in range(26):
            x, y = 8 + rng.range(0, 9) - 4, 8 + rng.range(0, 7) - 3
            c.set(x, y, MOSS[rng.range(0, 3)])
        out.append(("moss", c))
        out.append(("bones", bones_overlay((216, 210, 190), (150, 144, 132))))
        c = Canvas(16, 16)  # pebbles
        for (x, y) in ((4, 5), (10, 6), (7, 11), (12, 12)):
            c.set(x, y, SLATE[5])
            c.set(x + 1, y, SLATE[4])
            c.set(x, y + 1, SLATE[2])
            c.set(x + 1, y + 1, SLATE[1])
        out.append(("pebbles", c))
        return out


def bones_overlay(light, dark):
    c = Canvas(16, 16)
    # a long bone lying diagonally
    line(c, 4, 6, 10, 10, light)
    line(c, 5, 7, 10, 10, light)
    for (x, y) in ((3, 5), (4, 5), (3, 6), (10, 11), (11, 10), (11, 11)):
        c.set(x, y, light)
    for (x, y) in ((5, 8), (6, 9), (7, 9), (8, 10), (12, 11)):
        c.set(x, y, dark)
    # a little skull
    for (x, y) in ((11, 4), (12, 4), (13, 4), (10, 5), (11, 5), (12, 5), (13, 5), (14, 5), (11, 6), (12, 6), (13, 6)):
        c.set(x, y, light)
    c.set(11, 5, INK)
    c.set(13, 5, INK)
    c.set(12, 7, dark)
    c.set(14, 6, dark)
    return c


# ------------------------------------------------------------------------------------------
# The grey dungeon: cobbles and big ashlar walls, no foot (the raised copy of the wall does it).

STONE = [(26, 24, 28), (58, 53, 58), (82, 77, 80), (108, 102, 100), (130, 123, 116), (152, 145, 134), (184, 176, 162)]
GCAP = [(24, 22, 26), (36, 33, 38), (48, 44, 50)]
GBLOCK = [(58, 54, 60), (104, 100, 98), (126, 120, 114), (146, 140, 132), (184, 178, 166)]


def cobble_points():
    """Stone centres on a torus of 16 texels, at least five apart (a fixed Poisson-disc draw)."""
    rng = Rng(2050)
    pts = []
    tries = 0
    while len(pts) < 11 and tries < 4000:
        tries += 1
        p = (rng.range(0, 32) / 2.0, rng.range(0, 32) / 2.0)
        ok = True
        for q in pts:
            dx = min(abs(p[0] - q[0]), 16 - abs(p[0] - q[0]))
            dy = min(abs(p[1] - q[1]), 16 - abs(p[1] - q[1]))
            if dx * dx + dy * dy < 4.6 * 4.6:
                ok = False
                break
        if ok:
            pts.append(p)
    return pts


class DungeonGray(Biome):
    name = "DungeonGray"
    lip = 4
    has_edge = False
    rim_light = (120, 114, 110)
    rim_dark = (10, 9, 12)
    lip_light = (196, 190, 176)

    def ground(self, v):
        """Cobbles: rounded stones (a Voronoi pattern on a torus), bevelled towards the light.
        Stones that touch the tile's border keep their tone in every variant, so variants join."""
        pts = cobble_points()
        owner = {}
        c = Canvas(16, 16)
        for y in range(16):
            for x in range(16):
                best = []
                for i, (px, py) in enumerate(pts):
                    for ox in (-16, 0, 16):
                        for oy in (-16, 0, 16):
                            d = (x + 0.5 - px - ox) ** 2 + (y + 0.5 - py - oy) ** 2
                            best.append((d, i, px + ox, py + oy))
                best.sort()
                owner[(x, y)] = (best[0], best[1])
        border = {owner[(x, y)][0][1] for x in range(16) for y in range(16) if x in (0, 15) or y in (0, 15)}
        tones = [STONE[4], mix(STONE[3], STONE[4], 0.5), mix(STONE[4], (140, 122, 104), 0.45), STONE[4],
                 mix(STONE[4], STONE[5], 0.3)]
        rng = Rng(2100 + v)
        tone = {}
        for i in range(len(pts)):
            tone[i] = tones[(i * 3) % len(tones)] if i in border else tones[rng.range(0, len(tones))]
        gap = mix(STONE[1], STONE[2], 0.6)
        for y in range(16):
            for x in range(16):
                (d0, i0, px, py), (d1, _, _, _) = owner[(x, y)]
                edge = d1 ** 0.5 - d0 ** 0.5
                if edge < 1.0:
                    c.set(x, y, gap)
                    continue
                base = tone[i0]
                dx, dy = x + 0.5 - px, y + 0.5 - py
                col = base
                if edge < 2.0 and (dx + dy) < -0.8:
                    col = mix(base, STONE[6], 0.3)
                elif edge < 2.0 and (dx + dy) > 0.8:
                    col = mix(base, STONE[2], 0.45)
                c.set(x, y, col)
        if v == 3:  # a cracked stone
            for (x, y) in ((7, 6), (8, 7), (8, 8)):
                if c.get(x, y)[:3] != STONE[1]:
                    c.set(x, y, STONE[2])
        return c

    def cap(self, v):
        c = Canvas(16, 16, rgba(GCAP[1]))
        rng = Rng(2180)
        for _ in range(14):
            x, y = rng.range(0, 16), rng.range(0, 16)
            c.set(x, y, GCAP[2] if rng.chance(0.5) else GCAP[0])
            if rng.chance(0.4):
                c.set((x + 1) % 16, y, GCAP[2])
        if v == 1:
            for (x, y) in ((4, 9), (5, 9), (6, 10)):
                c.set(x, y, GCAP[0])
        if v == 2:
            for (x, y) in ((10, 4), (11, 4), (11, 5)):
                c.set(x, y, GCAP[2])
        return c

    def face(self, v):
        """Big ashlar blocks: two courses of four texels between one-texel joints."""
        rng = Rng(2200 + v)
        c = Canvas(16, 16, rgba(GBLOCK[0]))
        for course, y0 in enumerate((self.lip + 2, self.lip + 7)):
            offset = (0, 5, 2, 7)[(course + 2 * v) % 4]
            for bx in range(-1, 3):
                x0 = bx * 8 + offset
                k = rng.uniform()
                base = GBLOCK[2] if k < 0.5 else (GBLOCK[1] if k < 0.8 else GBLOCK[3])
                for y in range(y0, min(16, y0 + 4)):
                    for x in range(x0, x0 + 7):
                        col = base
                        if y == y0 or x == x0:
                            col = mix(base, GBLOCK[4], 0.4)
                        elif y == y0 + 3 or x == x0 + 6:
                            col = mix(base, GBLOCK[0], 0.35)
                        c.set(x % 16, y, col)
        if v == 1:  # a chipped block
            for (x, y) in ((4, 8), (5, 8), (4, 9)):
                c.set(x, y, GBLOCK[0])
        if v == 2:  # moss creeping up
            for x in range(16):
                if (x * 5) % 7 < 3:
                    c.set(x, 14, (76, 96, 74))
                    if x % 3 == 0:
                        c.set(x, 13, (96, 120, 86))
        return c

    def ground_decorations(self):
        out = []
        c = Canvas(16, 16)  # crack
        for (x, y) in ((9, 2), (9, 3), (8, 4), (8, 5), (7, 6), (7, 7), (6, 8), (7, 9), (5, 9), (4, 10), (8, 10),
                       (8, 11), (9, 12)):
            c.set(x, y, STONE[0])
        out.append(("crack", c))
        c = Canvas(16, 16)  # rubble
        for (x, y, s) in ((4, 9, 2), (7, 11, 1), (10, 8, 2), (12, 12, 1), (6, 5, 1)):
            for yy in range(s + 1):
                for xx in range(s + 1):
                    c.set(x + xx, y + yy, STONE[3] if yy == 0 else STONE[2])
            c.set(x + s + 1, y + s, STONE[0])
            c.set(x, y + s + 1, STONE[0])
        out.append(("rubble", c))
        out.append(("bones", bones_overlay((222, 214, 192), (150, 140, 126))))
        c = Canvas(16, 16)  # dust and a faded stain
        for y in range(16):
            for x in range(16):
                d = ((x - 8) / 6.0) ** 2 + ((y - 9) / 4.0) ** 2
                if d < 1 and (x * 3 + y * 7) % 4 == 0:
                    c.set(x, y, (110, 96, 86, 140))
        out.append(("stain", c))
        c = Canvas(16, 16)  # moss in the cracks
        for (x, y) in ((3, 6), (4, 6), (4, 7), (10, 10), (11, 10), (11, 11), (12, 11), (8, 3)):
            c.set(x, y, (84, 108, 78))
        out.append(("moss", c))
        return out


BIOMES = [Forest(), DungeonBlue(), DungeonGray()]
