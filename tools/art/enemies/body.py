"""Drawing tools for the enemies, on top of the world's kit (canvas, ramps, ellipses lit from the
top left, ink outline): poses, lit boxes and polygons, glows, rotation for the falls of the
death clips, and the shared humanoid figure most enemies are built from.

A pose says what a frame shows; every maker draws the figure from it, facing right (+x), its
feet on the ground row `gy` (the ink outline comes one row below, as on the hero).
"""
import math
import os
import sys

sys.path.insert(0, os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "world")))

from kit import (INK, Canvas, blend, copy, ellipse, line, mix, outline, ramp_pick, rgba,  # noqa: E402,F401
                 shade, shaded_ellipse, soft_shadow, sphere_light)


class Pose:
    """One frame of a clip. idle: `breath` 0..; walk: `step` 0..3 (stride, pass, other stride,
    pass); windup: `wind` rising to 1; hurt: `hurt`; death: `dead` (the body a fall turns)."""

    def __init__(self, state, i, n):
        self.state, self.i, self.n = state, i, n
        self.breath = i if state == "idle" else 0
        self.step = i if state == "walk" else -1
        self.wind = (i + 1) / n if state == "windup" else 0.0
        self.hurt = state == "hurt"
        self.dead = False
        self.glows = []  # (x, y, radius, colour): drawn over the outline

    @property
    def bob(self):
        """Texels the whole figure is lifted: the passing steps of a walk."""
        return 1 if self.step in (1, 3) else 0

    @property
    def sink(self):
        """Texels the upper body sinks on the out-breath."""
        return 1 if self.state == "idle" and self.breath % 2 == 1 else 0

    @property
    def swing(self):
        """-1, 0, 1: how far the arms swing with the legs."""
        return {0: 1, 2: -1}.get(self.step, 0)

    @property
    def raised(self):
        """0..1: how far a weapon or the arms are raised for the attack."""
        return min(1.0, self.wind * 1.5) if self.state == "windup" else 0.0


def put(c, pts, col):
    for (x, y) in pts:
        c.set(int(x), int(y), col)


def box(c, x0, y0, w, h, ramp, bias=0.0, round_top=False):
    """A box lit like an upright cylinder from the left, its top row a little brighter."""
    for y in range(int(y0), int(y0 + h)):
        for x in range(int(x0), int(x0 + w)):
            if round_top and y == int(y0) and (x == int(x0) or x == int(x0 + w) - 1) and w > 2:
                continue
            nx = ((x + 0.5 - x0) / max(1, w)) * 2 - 1
            t = sphere_light(nx * 0.8, -0.45 if y == int(y0) else 0.0) + 0.12 + bias
            c.set(x, y, ramp_pick(ramp, t))


def ball(c, cx, cy, rx, ry, ramp, bias=0.0):
    shaded_ellipse(c, cx, cy, rx, ry, ramp, bias=bias + 0.1)


def poly(c, pts, ramp, bias=0.0, flat=None):
    """A filled polygon (texel corners), shaded as a ball over its bounding box (or one colour)."""
    ys = [p[1] for p in pts]
    xs = [p[0] for p in pts]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    n = len(pts)
    for y in range(int(math.floor(y0)), int(math.ceil(y1))):
        sy = y + 0.5
        hits = []
        for k in range(n):
            (ax, ay), (bx, by) = pts[k], pts[(k + 1) % n]
            if (ay <= sy < by) or (by <= sy < ay):
                hits.append(ax + (sy - ay) * (bx - ax) / (by - ay))
        hits.sort()
        for a, b in zip(hits[0::2], hits[1::2]):
            for x in range(int(math.floor(a + 0.5)), int(math.floor(b + 0.5))):
                if flat is not None:
                    c.set(x, y, flat)
                    continue
                nx = ((x + 0.5 - x0) / max(1e-6, x1 - x0)) * 2 - 1
                ny = ((sy - y0) / max(1e-6, y1 - y0)) * 2 - 1
                t = sphere_light(nx * 0.85, ny * 0.7) + 0.12 + bias
                c.set(x, y, ramp_pick(ramp, t))


def thick(c, x0, y0, x1, y1, col, width=1):
    line(c, int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1)), col)
    if width > 1:
        line(c, int(round(x0)) + 1, int(round(y0)), int(round(x1)) + 1, int(round(y1)), col)
    if width > 2:
        line(c, int(round(x0)), int(round(y0)) + 1, int(round(x1)), int(round(y1)) + 1, col)


def glow(c, x, y, r, col, strength=0.85):
    """A soft light around (x, y): translucent over clear texels, a bright heart."""
    for yy in range(int(y - r) - 1, int(y + r) + 2):
        for xx in range(int(x - r) - 1, int(x + r) + 2):
            d = math.hypot(xx + 0.5 - x, yy + 0.5 - y) / max(0.5, r)
            if d < 1.0:
                blend(c, xx, yy, rgba(col), strength * (1.0 - d) ** 1.3)
    hot = mix(col, (255, 255, 255), 0.7)
    c.set(int(x), int(y), hot)


def sparkle(c, x, y, col, big=False):
    x, y = int(x), int(y)
    c.set(x, y, (255, 255, 250))
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        blend(c, x + dx, y + dy, rgba(col), 0.9)
        if big:
            blend(c, x + 2 * dx, y + 2 * dy, rgba(col), 0.5)


def eyes(c, P, x, y, col=INK, gap=3, size=1, shine=None):
    """Two eyes looking right (the far one at x, the near one at x + gap); shut (a dash) when
    hurt or dead."""
    for ex in (x, x + gap):
        if P.hurt or P.dead:
            for k in range(size + 1):
                c.set(ex + k, y + size - 1, INK if P.dead else col)
        else:
            for dy in range(size + 1):
                for dx in range(size):
                    c.set(ex + dx, y + dy, col)
            if shine:
                c.set(ex + size - 1, y, shine)


def glow_eyes(c, P, x, y, col, gap=3, size=1):
    """Eyes that shine (undead, golems, shadows): bright dots, brighter as the attack winds up."""
    if P.dead:
        eyes(c, P, x, y, gap=gap, size=size)
        return
    hot = mix(col, (255, 255, 255), 0.3 + 0.5 * P.wind)
    for ex in (x, x + gap):
        for dx in range(size):
            for dy in range(size):
                c.set(ex + dx, y + dy, hot if not P.hurt else mix(col, INK, 0.4))
        if P.wind > 0:
            P.glows.append((ex + size / 2.0, y + size / 2.0, 1.5 + 1.5 * P.wind * size, col))


# ------------------------------------------------------------------------------------------
# Rotation, for the falls

def bbox(c):
    xs, ys = [], []
    for y in range(c.h):
        for x in range(c.w):
            if c.get(x, y)[3] > 0:
                xs.append(x)
                ys.append(y)
    if not xs:
        return (0, 0, 0, 0)
    return (min(xs), min(ys), max(xs), max(ys))


def rotated(src, deg, ox, oy):
    """`src` turned by `deg` (positive: the top falls to the left) about (ox, oy), nearest texel,
    on a canvas large enough for any turn."""
    size = int(math.ceil(math.hypot(src.w, src.h))) * 2 + 4
    out = Canvas(size, size)
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    cx, cy = size / 2.0, size / 2.0
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            sx = dx * ca - dy * sa + ox
            sy = dx * sa + dy * ca + oy
            ix, iy = int(math.floor(sx)), int(math.floor(sy))
            if 0 <= ix < src.w and 0 <= iy < src.h:
                p = src.get(ix, iy)
                if p[3]:
                    out.set(x, y, p)
    return out


def squashed(src, f):
    """`src` made f times as high, rows picked nearest, its lowest opaque row kept in place."""
    if f >= 1.0:
        return src
    x0, y0, x1, y1 = bbox(src)
    out = Canvas(src.w, src.h)
    rows = int(round((y1 - y0 + 1) * f))
    for j in range(rows):
        sy = y1 - int((j + 0.5) / f)
        for x in range(x0, x1 + 1):
            p = src.get(x, max(y0, sy))
            if p[3]:
                out.set(x, y1 - j, p)
    return out


def place(dst, src, cx, gy, lift=0):
    """Copies `src`'s opaque part onto `dst`, centred on column cx with its lowest row on gy."""
    x0, y0, x1, y1 = bbox(src)
    dx = int(round(cx - (x0 + x1 + 1) / 2.0))
    dy = gy - lift - y1
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            p = src.get(x, y)
            if p[3]:
                dst.set(x + dx, y + dy, p)


def tint(c, col, amount, keep_ink=True):
    for i, p in enumerate(c.px):
        if p[3] and not (keep_ink and tuple(p[:3]) == INK):
            m = mix(tuple(p[:3]), col, amount)
            c.px[i] = [m[0], m[1], m[2], p[3]]


def shifted(c, dx, dy):
    out = Canvas(c.w, c.h)
    for y in range(c.h):
        for x in range(c.w):
            p = c.get(x, y)
            if p[3]:
                out.set(x + dx, y + dy, p)
    return out


# ------------------------------------------------------------------------------------------
# The humanoid figure

class Geo:
    """Where a humanoid's parts are for one pose, scaled by k (1: an ordinary enemy of about 18
    texels without its hat; bosses about 2.6)."""

    def __init__(self, look, P, cx, gy):
        k = look.get("k", 1.0)
        self.k = k
        self.cx = cx
        lift = P.bob * max(1, int(round(k)))
        self.gy = gy - lift
        self.leg_h = int(round(look.get("leg_h", 4) * k))
        self.torso_h = int(round(look.get("torso_h", 6) * k))
        self.torso_w = int(round(look.get("torso_w", 8) * k))
        self.head_w = look.get("head_w", 9) * k
        self.head_h = look.get("head_h", 8) * k
        sink = P.sink * max(1, int(round(k * 0.7)))
        rear = int(round(P.raised * k)) if look.get("rears", True) else 0
        self.hip = self.gy - self.leg_h + 1  # top row of the legs
        self.torso_bot = self.hip - 1 + sink - rear
        self.torso_top = self.torso_bot - self.torso_h + 1
        self.tx0 = cx - self.torso_w // 2
        self.tx1 = self.tx0 + self.torso_w - 1
        self.head_cx = cx + look.get("head_dx", 0) * k
        self.head_cy = self.torso_top - self.head_h / 2.0 + look.get("neck", 1) * k
        self.head_top = self.head_cy - self.head_h / 2.0
        self.face_y = int(round(self.head_cy + look.get("eye_dy", 0) * k))
        sw = P.swing
        arm_len = int(round(look.get("arm_h", 5) * k))
        self.arm_w = max(2, int(round(2 * k)))
        self.back_hand = (self.tx0 - self.arm_w + 1 - sw, self.torso_top + arm_len)
        self.front_hand = (self.tx1 + 1 + sw, self.torso_top + arm_len)
        self.arm_len = arm_len


def legs(c, g, P, ramp, boots, back_dark=0.8, apart=None):
    """Two legs; a stride spreads them, a pass draws them together."""
    k = g.k
    lw = max(2, int(round(2 * k)))
    apart = int(round((apart if apart is not None else 1) * k))
    boot_h = max(1, int(round(1.5 * k)))
    if P.step in (1, 3):
        xs = [(g.cx - lw, 1.0), (g.cx, 1.0)]
    else:
        spread = int(round(k)) if P.step in (0, 2) else 0
        xs = [(g.cx - lw - apart + 1 - spread, back_dark), (g.cx + apart - 1 + spread, 1.0)]
        if P.step == 2:
            xs = [(xs[0][0], 1.0), (xs[1][0], back_dark)]
    for (x, f) in xs:
        r = [shade(col, f) for col in ramp]
        box(c, x, g.hip, lw, g.leg_h - boot_h, r)
        box(c, x - (1 if k > 1.5 else 0), g.gy - boot_h + 1, lw + (1 if k > 1.5 else 0), boot_h,
            [shade(col, f) for col in boots])


def arm(c, g, P, ramp, hand, front, hand_at=None, bias=0.0):
    """An arm from the shoulder to `hand_at` (default: hanging), the hand in skin colour."""
    k = g.k
    sx = g.tx1 - g.arm_w // 2 if front else g.tx0 - g.arm_w // 2
    sy = g.torso_top + max(1, int(round(k)))
    hx, hy = hand_at or (g.front_hand if front else g.back_hand)
    steps = max(abs(hx - sx), abs(hy - sy), 1)
    r = ramp if front else [shade(col, 0.82) for col in ramp]
    for s in range(steps + 1):
        t = s / steps
        x = int(round(sx + (hx - sx) * t))
        y = int(round(sy + (hy - sy) * t))
        box(c, x - g.arm_w // 2, y, g.arm_w, max(1, g.arm_w - 1), r, bias=bias)
    hs = max(2, int(round(2 * k)))
    if hand is not None:
        box(c, hx - hs // 2, hy, hs, hs, hand if front else [shade(col, 0.85) for col in hand])


def torso(c, g, ramp, belt=None, taper=0):
    box(c, g.tx0, g.torso_top, g.torso_w, g.torso_h, ramp, round_top=True)
    if taper:  # a robe or skirt flaring to the ground
        for y in range(g.torso_bot + 1, g.gy + 1):
            grow = int((y - g.torso_bot) * taper)
            box(c, g.tx0 - grow, y, g.torso_w + 2 * grow, 1, ramp)
    if belt:
        box(c, g.tx0, g.torso_bot - max(0, int(round(g.k)) - 1), g.torso_w, max(1, int(round(g.k))), belt)


def head(c, g, ramp, bias=0.0):
    ball(c, g.head_cx, g.head_cy, g.head_w / 2.0, g.head_h / 2.0, ramp, bias=bias)


def humanoid(c, P, look, cx, gy):
    """Back parts, legs, torso, head, headgear and front parts, in that order. `look` holds the
    ramps and sizes, and hooks for what differs ("back", "legs", "body", "headgear", "front")."""
    g = Geo(look, P, cx, gy)
    if "back" in look:
        look["back"](c, g, P)
    if look.get("back_arm", True):
        arm(c, g, P, look["sleeve"], look.get("hand", look["skin"]), False,
            hand_at=look["back_hand"](g, P) if "back_hand" in look else None)
    if "legs" in look:
        look["legs"](c, g, P)
    else:
        legs(c, g, P, look["trousers"], look["boots"])
    if "body" in look:
        look["body"](c, g, P)
    else:
        torso(c, g, look["cloth"], look.get("belt"), look.get("taper", 0))
    if look.get("draw_head", True):
        head(c, g, look["skin"])
    if "headgear" in look:
        look["headgear"](c, g, P)
    if "face" in look:
        look["face"](c, g, P)
    if "front" in look:
        look["front"](c, g, P)
    elif look.get("front_arm", True):
        arm(c, g, P, look["sleeve"], look.get("hand", look["skin"]), True)
    return g
