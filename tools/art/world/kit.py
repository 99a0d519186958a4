"""Drawing helpers for the world's pixel art, on top of tools/art/pixelart.py (its Canvas, PNG
writer, Rng and Atlas are used as they are): colour ramps, alpha painting, shaded ellipses lit
from the top left, ink outlines, seamless noise and small shape tools. Deterministic.
"""
import math
import os
import sys

sys.path.insert(0, os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")))

from pixelart import Atlas, Canvas, Rng, mix, shade  # noqa: E402,F401  (re-exported)

# The ink of every outline, shared with the hero and the dungeon starter art.
INK = (42, 30, 38)
CLEAR = (0, 0, 0, 0)

# One light for the whole world: from the upper left, a little in front.
LIGHT = (-0.55, -0.62, 0.56)
_ln = math.sqrt(sum(v * v for v in LIGHT))
LIGHT = tuple(v / _ln for v in LIGHT)


def rgba(c, a=255):
    return (c[0], c[1], c[2], a if len(c) < 4 else c[3])


def blend(canvas, x, y, col, alpha=None):
    """Paints `col` over the texel with `alpha` (0..1, default: the colour's own alpha)."""
    if not (0 <= x < canvas.w and 0 <= y < canvas.h):
        return
    a = (col[3] / 255.0 if len(col) > 3 else 1.0) if alpha is None else alpha
    if a <= 0:
        return
    under = canvas.get(x, y)
    ua = under[3] / 255.0
    oa = a + ua * (1 - a)
    if oa <= 0:
        return
    out = []
    for i in range(3):
        out.append(int(round((col[i] * a + under[i] * ua * (1 - a)) / oa)))
    canvas.set(x, y, (out[0], out[1], out[2], int(round(oa * 255))))


def opaque(canvas, x, y):
    return 0 <= x < canvas.w and 0 <= y < canvas.h and canvas.get(x, y)[3] > 0


def outline(canvas, col=INK, diagonal=False):
    """Ink around every opaque shape: each clear texel touching an opaque one (4-neighbours;
    8 with `diagonal`) becomes `col`."""
    marks = []
    nb = [(1, 0), (-1, 0), (0, 1), (0, -1)]
    if diagonal:
        nb += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
    for y in range(canvas.h):
        for x in range(canvas.w):
            if canvas.get(x, y)[3] == 0 and any(opaque(canvas, x + dx, y + dy) and canvas.get(x + dx, y + dy)[:3] != col
                                                for dx, dy in nb):
                marks.append((x, y))
    for x, y in marks:
        canvas.set(x, y, col)
    return canvas


def inner_outline(canvas, col=INK):
    """Ink on the opaque texels at the rim of each shape (for shapes that fill their canvas)."""
    marks = []
    for y in range(canvas.h):
        for x in range(canvas.w):
            if canvas.get(x, y)[3] == 0:
                continue
            if any(not opaque(canvas, x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                marks.append((x, y))
    for x, y in marks:
        canvas.set(x, y, col)
    return canvas


def ramp_pick(ramp, t):
    """The ramp colour for a light value t in 0..1 (banded, as pixel art wants)."""
    t = min(0.999, max(0.0, t))
    return ramp[int(t * len(ramp))]


def sphere_light(nx, ny):
    """Lambert light of a sphere's normal at (nx, ny) (image space, y down), 0..1."""
    d = nx * nx + ny * ny
    nz = math.sqrt(max(0.0, 1.0 - d))
    v = nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2]
    return max(0.0, v)


def shaded_ellipse(canvas, cx, cy, rx, ry, ramp, bias=0.0, only_inside=None, dither=None):
    """A filled ellipse shaded as a ball lit from the top left. `bias` brightens (+) or darkens."""
    x0, x1 = int(math.floor(cx - rx)), int(math.ceil(cx + rx))
    y0, y1 = int(math.floor(cy - ry)), int(math.ceil(cy + ry))
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            nx = (x + 0.5 - cx) / rx
            ny = (y + 0.5 - cy) / ry
            if nx * nx + ny * ny > 1.0:
                continue
            if only_inside and not only_inside(x, y):
                continue
            t = sphere_light(nx, ny) * 0.95 + bias
            if dither is not None and ((x + y) & 1) and dither(t):
                t += 0.08
            canvas.set(x, y, ramp_pick(ramp, t))


def ellipse(canvas, cx, cy, rx, ry, col):
    for y in range(int(math.floor(cy - ry)), int(math.ceil(cy + ry)) + 1):
        for x in range(int(math.floor(cx - rx)), int(math.ceil(cx + rx)) + 1):
            nx = (x + 0.5 - cx) / rx
            ny = (y + 0.5 - cy) / ry
            if nx * nx + ny * ny <= 1.0:
                canvas.set(x, y, col)


def soft_shadow(w, h, alpha=110, col=(20, 12, 18)):
    """An ellipse of shadow for the foot of a prop, darker in the middle."""
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            dx, dy = (x + 0.5 - w / 2) / (w / 2), (y + 0.5 - h / 2) / (h / 2)
            d = dx * dx + dy * dy
            if d <= 1.0:
                c.set(x, y, col + (int(alpha * (1.0 - 0.45 * d)),))
    return c


def line(canvas, x0, y0, x1, y1, col):
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    while True:
        canvas.set(x0, y0, col)
        if x0 == x1 and y0 == y1:
            break
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


class WrapNoise:
    """Value noise on a torus of `period` texels, so a tile made from it repeats seamlessly."""

    def __init__(self, seed, period=16, cells=4):
        rng = Rng(seed)
        self.period, self.cells = period, cells
        self.v = [[rng.uniform() for _ in range(cells)] for _ in range(cells)]

    def at(self, x, y):
        f = self.cells / self.period
        gx, gy = (x % self.period) * f, (y % self.period) * f
        ix, iy = int(gx), int(gy)
        tx, ty = gx - ix, gy - iy
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        c = self.cells
        a = self.v[iy % c][ix % c]
        b = self.v[iy % c][(ix + 1) % c]
        d = self.v[(iy + 1) % c][ix % c]
        e = self.v[(iy + 1) % c][(ix + 1) % c]
        return (a * (1 - tx) + b * tx) * (1 - ty) + (d * (1 - tx) + e * tx) * ty


def crop(src, x, y, w, h):
    out = Canvas(w, h)
    for yy in range(h):
        for xx in range(w):
            if 0 <= x + xx < src.w and 0 <= y + yy < src.h:
                out.set(xx, yy, src.get(x + xx, y + yy))
    return out


def copy(src):
    out = Canvas(src.w, src.h)
    out.px = [list(p) for p in src.px]
    return out


def recolor(src, mapping):
    """A copy with every colour found in `mapping` replaced (alpha kept)."""
    out = copy(src)
    for i, p in enumerate(out.px):
        key = tuple(p[:3])
        if p[3] and key in mapping:
            n = mapping[key]
            out.px[i] = [n[0], n[1], n[2], p[3]]
    return out


def tinted(src, col, amount):
    out = copy(src)
    for i, p in enumerate(out.px):
        if p[3]:
            m = mix(tuple(p[:3]), col, amount)
            out.px[i] = [m[0], m[1], m[2], p[3]]
    return out


def rotated90(src):
    """A quarter turn clockwise."""
    out = Canvas(src.h, src.w)
    for y in range(src.h):
        for x in range(src.w):
            out.set(src.h - 1 - y, x, src.get(x, y))
    return out


def enlarge(src, k, checker=True):
    """The canvas k times larger; clear texels over a grey checker."""
    out = Canvas(src.w * k, src.h * k)
    for y in range(src.h):
        for x in range(src.w):
            col = src.get(x, y)
            if col[3] < 255 and checker:
                bg = (60, 60, 70, 255) if ((x // 2) + (y // 2)) % 2 else (76, 76, 86, 255)
                a = col[3] / 255.0
                col = tuple(int(round(col[i] * a + bg[i] * (1 - a))) for i in range(3)) + (255,)
            out.rect(x * k, y * k, k, k, col)
    return out


def paste_alpha(dst, src, dx, dy, alpha=1.0):
    """Composes `src` over `dst` with its alpha (and an extra factor)."""
    for y in range(src.h):
        for x in range(src.w):
            c = src.get(x, y)
            if c[3]:
                blend(dst, dx + x, dy + y, c, c[3] / 255.0 * alpha)


def read_png(path):
    """Reads back a PNG as this toolkit writes it (8-bit RGBA, no interlace), any filter."""
    import struct
    import zlib
    data = open(path, "rb").read()
    pos, idat, w, h = 8, b"", 0, 0
    while pos < len(data):
        n = struct.unpack(">I", data[pos:pos + 4])[0]
        tag = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + n]
        if tag == b"IHDR":
            w, h = struct.unpack(">II", body[:8])
        elif tag == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = 4 * w
    out = Canvas(w, h)
    prev = bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line_ = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line_[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if f == 1:
                line_[i] = (line_[i] + a) & 255
            elif f == 2:
                line_[i] = (line_[i] + b) & 255
            elif f == 3:
                line_[i] = (line_[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line_[i] = (line_[i] + (a if pa <= pb and pa <= pc else (b if pb <= pc else c))) & 255
        for x in range(w):
            out.px[y * w + x] = list(line_[4 * x:4 * x + 4])
        prev = line_
    return out


def flipped_y(src):
    out = Canvas(src.w, src.h)
    for y in range(src.h):
        for x in range(src.w):
            out.set(x, src.h - 1 - y, src.get(x, y))
    return out
