#!/usr/bin/env python3
"""Draws the UI's icons (ice, coin, pickaxe, fridge, the drag ring) into content/textures/icons.png with its atlas
content/textures/icons.atlas.json. Python 3's standard library only; the output is committed.

    python3 tools/models/make_icons.py

Each icon is a few flat shapes in the style page's palette, anti-aliased by 4 x 4 samples a pixel,
over a soft shadow so it reads on light and dark panels alike.
"""
import json
import math
import os
import struct
import zlib

from gltf_writer import hex_color

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'textures')
SIZE = 64
SAMPLES = 4


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def thick_line(ax, ay, bx, by, w):
    dx, dy = bx - ax, by - ay
    n = math.hypot(dx, dy)
    ox, oy = -dy / n * w / 2, dx / n * w / 2
    return polygon([(ax + ox, ay + oy), (bx + ox, by + oy), (bx - ox, by - oy), (ax - ox, ay - oy)])


ICE, ICE_DEEP, ICE_LIGHT = hex_color('#7FDBFF'), hex_color('#3FA7E6'), hex_color('#D8F7FF')
GOLD, GOLD_DARK, GOLD_LIGHT = hex_color('#FFC23D'), hex_color('#D9921F'), hex_color('#FFE48A')
WOOD, STEEL, STEEL_DARK = hex_color('#B8763C'), hex_color('#B7C2D9'), hex_color('#5A6580')
FRIDGE, FROST, INK = hex_color('#EAF4FF'), hex_color('#A6EEFF'), hex_color('#1E2540')
WHITE = (1.0, 1.0, 1.0)

# Icons in pixel coordinates, y down, as (shape, colour) layers painted in order.
ICONS = {
    'ice': [
        (polygon([(32, 8), (56, 20), (32, 32), (8, 20)]), ICE_LIGHT),
        (polygon([(8, 20), (32, 32), (32, 58), (8, 46)]), ICE),
        (polygon([(56, 20), (32, 32), (32, 58), (56, 46)]), ICE_DEEP),
        (thick_line(14, 26, 24, 31, 3), WHITE),
        (thick_line(26, 14, 40, 20, 3), WHITE),
    ],
    'coin': [
        (circle(32, 33, 25), GOLD_DARK),
        (circle(32, 31, 24), GOLD),
        (ring(32, 31, 16, 19), GOLD_DARK),
        (polygon([(32, 20), (35, 28), (43, 28), (37, 33), (39, 41), (32, 36), (25, 41), (27, 33), (21, 28), (29, 28)]),
         GOLD_LIGHT),
        (ring(32, 31, 21, 23.5), GOLD_LIGHT),
    ],
    'pickaxe': [
        (thick_line(16, 54, 42, 18, 7), WOOD),
        (polygon([(18, 14), (34, 8), (50, 10), (60, 22), (50, 18), (38, 16), (26, 20)]), STEEL),
        (polygon([(50, 10), (60, 22), (52, 19)]), ICE),
        (thick_line(37, 12, 45, 22, 6), STEEL_DARK),
    ],
    'fridge': [
        (rounded(14, 6, 50, 58, 7), FRIDGE),
        (rounded(14, 6, 50, 14, 4), FROST),
        (thick_line(15, 27, 49, 27, 2.5), STEEL_DARK),
        (rounded(40, 16, 44, 24, 2), STEEL_DARK),
        (rounded(40, 31, 44, 45, 2), STEEL_DARK),
        (thick_line(20, 50, 30, 50, 2), FROST),
    ],
    # under the finger while it steers; white, so the UI tints it
    'ring': [
        (ring(32, 32, 22, 28), WHITE),
    ],
}


def render(layers):
    """RGBA rows, top first."""
    pixels = []
    step = 1.0 / SAMPLES
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    px, py = x + (sx + 0.5) * step, y + (sy + 0.5) * step
                    colour, alpha = None, 0.0
                    for shape, c in layers:
                        if shape(px, py):
                            colour, alpha = c, 1.0
                    if colour is None:
                        # the shadow: the icon's own shapes, two pixels lower and to the right
                        if any(shape(px - 2, py - 2.5) for shape, _ in layers):
                            colour, alpha = INK, 0.35
                        else:
                            continue
                    r += colour[0] * alpha
                    g += colour[1] * alpha
                    b += colour[2] * alpha
                    a += alpha
            n = SAMPLES * SAMPLES
            if a > 0:
                row.append((r / a, g / a, b / a, a / n))
            else:
                row.append((0.0, 0.0, 0.0, 0.0))
        pixels.append(row)
    return pixels


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes(max(0, min(255, round(v * 255))) for v in (r, g, b, a))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


def main():
    names = list(ICONS)
    sheet = [[(0.0, 0.0, 0.0, 0.0)] * (SIZE * len(names)) for _ in range(SIZE)]
    sprites = {}
    for i, name in enumerate(names):
        icon = render(ICONS[name])
        for y in range(SIZE):
            sheet[y][i * SIZE:(i + 1) * SIZE] = icon[y]
        sprites[name] = {'x': i * SIZE, 'y': 0, 'width': SIZE, 'height': SIZE}
    write_png(os.path.join(OUT, 'icons.png'), sheet)
    with open(os.path.join(OUT, 'icons.atlas.json'), 'w') as f:
        json.dump({'texture': 'icons', 'sprites': sprites}, f, indent=2)
        f.write('\n')
    print('icons:', ', '.join(names))


if __name__ == '__main__':
    main()
