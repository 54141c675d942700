#!/usr/bin/python3
"""Draws the title logo into content/textures/logo.png: the game's name in the display font (Comfortaa
Bold) with a frosted fill, a deep outline and a soft shadow, and a cluster of faceted ice crystals
rising behind it. The output is committed, so building and playing never need this script.

    /usr/bin/python3 tools/logo/make_logo.py

Needs Debian's python3-fonttools (for the glyph outlines; the web build uses it too) and
fonts-comfortaa. Everything else is drawn here: outlines are flattened to polygons and filled with
exact horizontal coverage over 4 sub-rows a pixel.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'models'))

from fontTools.pens.basePen import BasePen  # noqa: E402
from fontTools.ttLib import TTFont  # noqa: E402

from gltf_writer import hex_color  # noqa: E402
from make_icons import write_png  # noqa: E402

FONT = '/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf'
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'textures', 'logo.png')
TEXT = 'FROSTPICK'
WIDTH, HEIGHT = 1024, 320
SUBROWS = 4

# The style page's palette.
INK = hex_color('#1E2540')
ICE = hex_color('#7FDBFF')
ICE_DEEP = hex_color('#3FA7E6')
ICE_LIGHT = hex_color('#D8F7FF')
SNOW = hex_color('#F2F7FF')
WHITE = (1.0, 1.0, 1.0)

OUTLINE = 13  # px, outer ink
RIM = 5  # px, the inner blue rim between ink and fill
SHADOW_DROP = 10  # px


class FlatPen(BasePen):
    """Collects a glyph's contours as polygons, curves cut into short lines."""

    def __init__(self, glyph_set, place):
        super().__init__(glyph_set)
        self.place = place
        self.polygons = []
        self.current = []

    def _moveTo(self, p):
        self.current = [self.place(p)]

    def _lineTo(self, p):
        self.current.append(self.place(p))

    def _curveToOne(self, a, b, c):
        p0 = self._getCurrentPoint()
        for i in range(1, 9):
            t = i / 8
            u = 1 - t
            self.current.append(self.place(tuple(u ** 3 * p0[k] + 3 * u * u * t * a[k] + 3 * u * t * t * b[k] + t ** 3 * c[k]
                                                 for k in (0, 1))))

    def _qCurveToOne(self, a, b):
        p0 = self._getCurrentPoint()
        for i in range(1, 7):
            t = i / 6
            u = 1 - t
            self.current.append(self.place(tuple(u * u * p0[k] + 2 * u * t * a[k] + t * t * b[k] for k in (0, 1))))

    def _closePath(self):
        if len(self.current) > 2:
            self.polygons.append(self.current)
        self.current = []

    _endPath = _closePath


def text_polygons(text, height_px, left, baseline, tracking):
    font = TTFont(FONT)
    glyphs = font.getGlyphSet()
    cmap = font.getBestCmap()
    scale = height_px / font['OS/2'].sCapHeight
    x = 0.0
    polygons = []
    for ch in text:
        name = cmap[ord(ch)]
        origin = x
        pen = FlatPen(glyphs, lambda p, o=origin: (left + (o + p[0]) * scale, baseline - p[1] * scale))
        glyphs[name].draw(pen)
        polygons += pen.polygons
        x += glyphs[name].width + tracking / scale
    return polygons, x * scale - tracking


def coverage(polygons, offset=(0.0, 0.0)):
    """Nonzero-winding coverage of the polygons, 0..1 a pixel, rows top to bottom."""
    dx, dy = offset
    edges = []
    for poly in polygons:
        for i in range(len(poly)):
            (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % len(poly)]
            if y0 != y1:
                edges.append((x0 + dx, y0 + dy, x1 + dx, y1 + dy))
    out = [[0.0] * WIDTH for _ in range(HEIGHT)]
    for sy in range(HEIGHT * SUBROWS):
        y = (sy + 0.5) / SUBROWS
        hits = []
        for x0, y0, x1, y1 in edges:
            if (y0 <= y < y1) or (y1 <= y < y0):
                hits.append((x0 + (y - y0) * (x1 - x0) / (y1 - y0), 1 if y1 > y0 else -1))
        if not hits:
            continue
        hits.sort()
        row = out[sy // SUBROWS]
        winding = 0
        for i, (x, d) in enumerate(hits):
            before = winding
            winding += d
            if before == 0 and winding != 0:
                start = x
            elif before != 0 and winding == 0:
                add_span(row, start, x)
    return out


def add_span(row, a, b):
    a, b = max(a, 0.0), min(b, float(WIDTH))
    if b <= a:
        return
    w = 1.0 / SUBROWS
    i, j = int(a), int(b)
    if i == j:
        row[i] += (b - a) * w
        return
    row[i] += (i + 1 - a) * w
    for k in range(i + 1, min(j, WIDTH)):
        row[k] += w
    if j < WIDTH:
        row[j] += (b - j) * w


def grown(polygons, radius, steps=32):
    """The shape grown by `radius`: the union of copies moved round a circle (and the shape itself)."""
    out = coverage(polygons)
    for s in range(steps):
        a = 2 * math.pi * s / steps
        c = coverage(polygons, (radius * math.cos(a), radius * math.sin(a)))
        for r0, r1 in zip(out, c):
            for i, v in enumerate(r1):
                if v > r0[i]:
                    r0[i] = v
    return out


def blurred(mask, radius):
    """A box blur, three passes each way: close enough to a soft shadow."""
    h, w = len(mask), len(mask[0])
    cur = [row[:] for row in mask]
    for _ in range(3):
        for row in cur:
            acc, src = 0.0, row[:]
            for x in range(w + radius):
                if x < w:
                    acc += src[x]
                if x - 2 * radius - 1 >= 0:
                    acc -= src[x - 2 * radius - 1]
                if x - radius >= 0:
                    row[x - radius] = acc / (2 * radius + 1)
        for x in range(w):
            col = [cur[y][x] for y in range(h)]
            acc = 0.0
            for y in range(h + radius):
                if y < h:
                    acc += col[y]
                if y - 2 * radius - 1 >= 0:
                    acc -= col[y - 2 * radius - 1]
                if y - radius >= 0:
                    cur[y - radius][x] = acc / (2 * radius + 1)
    return cur


def crystal(cx, base, half_width, height, lean):
    """A faceted spike standing on (cx, base), leaning by `lean` px at the tip: its lit and its shaded
    half, as polygons."""
    shoulder = height * 0.62
    tip = (cx + lean, base - height)
    left = [(cx - half_width, base), (cx - half_width + lean * 0.62, base - shoulder), tip, (cx + lean * 0.5, base)]
    right = [(cx + lean * 0.5, base), tip, (cx + half_width + lean * 0.62, base - shoulder), (cx + half_width, base)]
    return left, right


def over(dst, color, alpha):
    a = max(0.0, min(1.0, alpha))
    if a <= 0:
        return dst
    r, g, b, da = dst
    oa = a + da * (1 - a)
    mixc = [(color[k] * a + (r, g, b)[k] * da * (1 - a)) / oa for k in range(3)]
    return (mixc[0], mixc[1], mixc[2], oa)


def main():
    # the name as wide as the image leaves room for, its outline and shadow included
    cap = 150.0
    _, width = text_polygons(TEXT, cap, 0, 0, 10)
    cap *= min(1.0, (WIDTH - 2 * (OUTLINE + 10)) / width)
    _, width = text_polygons(TEXT, cap, 0, 0, 10)
    left = (WIDTH - width) / 2
    baseline = HEIGHT - OUTLINE - SHADOW_DROP - 8
    letters, _ = text_polygons(TEXT, cap, left, baseline, 10)
    mid = WIDTH / 2
    top = baseline - cap
    # the crystals rise from behind the middle of the word, the tallest in the middle
    spikes = [crystal(mid - 62, top + 34, 30, 120, -18), crystal(mid + 64, top + 34, 28, 106, 20),
              crystal(mid, top + 34, 40, 158, 0)]
    crystals = [half for spike in spikes for half in spike]
    everything = letters + crystals
    print('drawing', TEXT, '%d x %d' % (WIDTH, HEIGHT), file=sys.stderr)
    outer = grown(everything, OUTLINE)
    rim = grown(letters, RIM)
    crystal_rim = grown(crystals, RIM * 0.6)
    shadow = blurred([[0.0] * WIDTH for _ in range(SHADOW_DROP)] + outer[:HEIGHT - SHADOW_DROP], 6)
    fill = coverage(letters)
    lit_faces = coverage([h for s in spikes for h in s[:1]])
    dark_faces = coverage([h for s in spikes for h in s[1:]])
    rows = []
    for y in range(HEIGHT):
        # the fill: snow white at the top of the letters to ice toward the baseline, a frosted band
        t = max(0.0, min(1.0, (y - top) / cap))
        fill_color = tuple(SNOW[k] + (ICE[k] - SNOW[k]) * t ** 1.6 for k in range(3))
        if 0.18 < t < 0.3:
            fill_color = tuple(c + (1 - c) * 0.6 for c in fill_color)
        row = []
        for x in range(WIDTH):
            px = (0.0, 0.0, 0.0, 0.0)
            px = over(px, (0.02, 0.04, 0.12), shadow[y][x] * 0.45)
            px = over(px, INK, outer[y][x])
            px = over(px, ICE_DEEP, crystal_rim[y][x])
            px = over(px, ICE_LIGHT, lit_faces[y][x])
            px = over(px, ICE, dark_faces[y][x])
            px = over(px, ICE_DEEP, rim[y][x])
            px = over(px, fill_color, fill[y][x])
            row.append(px)
        rows.append(row)
    write_png(OUT, rows)
    print('wrote', os.path.relpath(OUT), file=sys.stderr)


if __name__ == '__main__':
    main()
