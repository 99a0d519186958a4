"""Small pixel-art toolkit of our own: RGBA canvases, a PNG writer (zlib from the standard
library), a deterministic random source, ASCII sprites with a palette, and an atlas packer that
writes the PNG and the JSON sheet the game's SpriteLibrary reads.
"""
import json
import os
import struct
import zlib


class Rng:
    """A tiny LCG, so the same seed draws the same tiles on every machine and Python version."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 1) & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state >> 8

    def uniform(self):
        return (self.next() & 0xFFFF) / 65536.0

    def range(self, lo, hi):
        """An integer in [lo, hi)."""
        return lo + self.next() % max(1, hi - lo)

    def chance(self, p):
        return self.uniform() < p


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(fill) for _ in range(w * h)]

    def get(self, x, y):
        return tuple(self.px[y * self.w + x])

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            if len(c) == 3:
                c = (c[0], c[1], c[2], 255)
            self.px[y * self.w + x] = list(c)

    def rect(self, x, y, w, h, c):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.set(xx, yy, c)

    def blit(self, src, dx, dy):
        for y in range(src.h):
            for x in range(src.w):
                c = src.get(x, y)
                if c[3] > 0:
                    self.set(dx + x, dy + y, c)

    def copy_in(self, src, dx, dy):
        """Copies every texel, transparent ones included."""
        for y in range(src.h):
            for x in range(src.w):
                self.set(dx + x, dy + y, src.get(x, y))

    def flipped_x(self):
        out = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                out.set(self.w - 1 - x, y, self.get(x, y))
        return out

    def write_png(self, path):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)  # filter: none
            for x in range(self.w):
                raw.extend(bytes(self.px[y * self.w + x]))

        def chunk(tag, data):
            body = tag + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        png += chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def shade(c, f):
    """Lighter (f > 1) or darker (f < 1), keeping alpha."""
    return tuple(max(0, min(255, int(round(v * f)))) for v in c[:3]) + (c[3] if len(c) > 3 else 255,)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3)) + (255,)


def from_ascii(rows, palette):
    """A sprite from rows of palette letters; '.' is transparent."""
    h = len(rows)
    w = len(rows[0])
    for i, r in enumerate(rows):
        if len(r) != w:
            raise ValueError("row %d is %d wide, expected %d: %r" % (i, len(r), w, r))
    c = Canvas(w, h)
    for y, r in enumerate(rows):
        for x, ch in enumerate(r):
            if ch == ".":
                continue
            if ch not in palette:
                raise ValueError("unknown palette letter %r in row %d" % (ch, y))
            c.set(x, y, palette[ch])
    return c


class Atlas:
    """Packs frames into rows; each frame gets a one-texel border copied from its own edge, so
    nearest sampling at a scaled, fractional position never picks up a neighbour."""

    def __init__(self, width, pixels_per_unit=16):
        self.width = width
        self.ppu = pixels_per_unit
        self.frames = []  # (name, canvas, pivot)

    def add(self, name, canvas, pivot=(0.5, 0.5)):
        self.frames.append((name, canvas, pivot))

    def save(self, png_path, json_path):
        pad = 1
        x = y = 0
        row_h = 0
        places = []
        for name, c, pivot in self.frames:
            cw, ch = c.w + 2 * pad, c.h + 2 * pad
            if x + cw > self.width:
                x = 0
                y += row_h
                row_h = 0
            places.append((name, c, pivot, x + pad, y + pad))
            x += cw
            row_h = max(row_h, ch)
        height = y + row_h
        sheet = Canvas(self.width, height)
        frames = {}
        for name, c, pivot, fx, fy in places:
            sheet.copy_in(c, fx, fy)
            for i in range(-1, c.w + 1):  # extrude the border
                xi = min(max(i, 0), c.w - 1)
                sheet.set(fx + i, fy - 1, c.get(xi, 0))
                sheet.set(fx + i, fy + c.h, c.get(xi, c.h - 1))
            for j in range(-1, c.h + 1):
                yj = min(max(j, 0), c.h - 1)
                sheet.set(fx - 1, fy + j, c.get(0, yj))
                sheet.set(fx + c.w, fy + j, c.get(c.w - 1, yj))
            entry = {"rect": [fx, fy, c.w, c.h]}
            if tuple(pivot) != (0.5, 0.5):
                entry["pivot"] = [round(pivot[0], 4), round(pivot[1], 4)]
            frames[name] = entry
        os.makedirs(os.path.dirname(png_path), exist_ok=True)
        sheet.write_png(png_path)
        with open(json_path, "w", encoding="utf-8") as f:
            json.dump({"pixelsPerUnit": self.ppu, "frames": frames}, f, indent=1, ensure_ascii=False)
            f.write("\n")
