"""Low-poly meshes with vertex colours, written as glTF 2.0 (a .gltf with its buffer in a .bin beside it).

Meshes are built in the game's own axes (left-handed: +x right, +y up, +z forward) and written in
glTF's (right-handed) by mirroring x, which the game's loader mirrors back. Colours are given in sRGB,
as the style page lists them, and stored linear, as glTF wants.
"""
import json
import math
import struct


def srgb_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def hex_color(h):
    h = h.lstrip('#')
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def normalize(a):
    n = math.sqrt(dot(a, a))
    return (0.0, 1.0, 0.0) if n < 1e-12 else (a[0] / n, a[1] / n, a[2] / n)


def rotate_y(p, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return (p[0] * c + p[2] * s, p[1], -p[0] * s + p[2] * c)


def rotate_x(p, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return (p[0], p[1] * c - p[2] * s, p[1] * s + p[2] * c)


def rotate_z(p, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return (p[0] * c - p[1] * s, p[0] * s + p[1] * c, p[2])


class Mesh:
    """Triangles with per-vertex normal and colour. Faces are flat (own vertices, the face normal)
    unless a part asks for smooth normals. Every triangle is turned so that its front faces away from
    the centre of the part it belongs to, so parts can be written without minding the winding."""

    def __init__(self):
        self.positions = []
        self.normals = []
        self.colors = []
        self.indices = []
        self.occluders = []  # (centre, radius): spheres the ambient occlusion bake sees

    def triangle(self, a, b, c, color, inside, normals=None):
        n = cross(sub(b, a), sub(c, a))
        centroid = scale(add(add(a, b), c), 1.0 / 3.0)
        swapped = dot(n, sub(centroid, inside)) < 0
        if swapped:
            b, c = c, b
            if normals:
                normals = (normals[0], normals[2], normals[1])
            n = scale(n, -1)
        if dot(n, n) < 1e-14:
            return
        face = normalize(n)
        base = len(self.positions)
        # one colour for the face, or one per corner (three colours), which then blend across it
        corners = color if isinstance(color[0], tuple) else (color, color, color)
        if swapped:
            corners = (corners[0], corners[2], corners[1])
        for i, p in enumerate((a, b, c)):
            self.positions.append(p)
            self.normals.append(normals[i] if normals else face)
            self.colors.append(corners[i])
        self.indices += [base, base + 1, base + 2]

    def quad(self, a, b, c, d, color, inside, normals=None):
        per_corner = isinstance(color[0], tuple)
        self.triangle(a, b, c, (color[0], color[1], color[2]) if per_corner else color, inside,
                      normals and (normals[0], normals[1], normals[2]))
        self.triangle(a, c, d, (color[0], color[2], color[3]) if per_corner else color, inside,
                      normals and (normals[0], normals[2], normals[3]))

    def occluder(self, centre, radius):
        self.occluders.append((centre, radius))

    def bake_ambient_occlusion(self, ground=0.0, strength=0.55, samples=24, ground_contact=0.6):
        """Darkens each vertex by how much of its hemisphere the part spheres and the ground hide."""
        dirs = []
        golden = math.pi * (3 - math.sqrt(5))
        for i in range(samples * 2):
            y = 1 - (i + 0.5) / (samples * 2) * 2
            r = math.sqrt(max(0.0, 1 - y * y))
            dirs.append((math.cos(golden * i) * r, y, math.sin(golden * i) * r))
        for v, (p, n) in enumerate(zip(self.positions, self.normals)):
            hidden = total = 0.0
            origin = add(p, scale(n, 0.02))
            for d in dirs:
                w = dot(d, n)
                if w <= 0:
                    continue
                total += w
                if ground is not None and d[1] < 0 and origin[1] - ground < ground_contact:
                    # the ground near the vertex: close hits hide more
                    t = (origin[1] - ground) / -d[1]
                    if t < ground_contact:
                        hidden += w * (1 - t / ground_contact)
                        continue
                for centre, radius in self.occluders:
                    oc = sub(origin, centre)
                    if dot(oc, oc) < radius * radius:
                        continue  # a sphere the vertex lies in is its own part
                    b = dot(oc, d)
                    c = dot(oc, oc) - radius * radius
                    if b < 0 and b * b - c > 0:
                        t = -b - math.sqrt(b * b - c)
                        hidden += w * max(0.0, 1 - t / (radius * 4 + 0.5))
                        break
            ao = 1 - strength * (hidden / total if total else 0)
            r, g, b = self.colors[v][:3]
            self.colors[v] = (r * ao, g * ao, b * ao) + tuple(self.colors[v][3:])

    def extend(self, other, offset=(0, 0, 0)):
        base = len(self.positions)
        self.positions += [add(p, offset) for p in other.positions]
        self.normals += other.normals
        self.colors += other.colors
        self.indices += [i + base for i in other.indices]
        self.occluders += [(add(c, offset), r) for c, r in other.occluders]

    def bounds(self):
        lo = [min(p[i] for p in self.positions) for i in range(3)]
        hi = [max(p[i] for p in self.positions) for i in range(3)]
        return lo, hi


def write_gltf(mesh, path, name):
    """One mesh, one node, one primitive: positions and normals as floats, colours as normalised
    bytes (linear; an alpha given as a fourth component, else opaque), 16-bit indices when they fit."""
    count = len(mesh.positions)
    pos = bytearray()
    nor = bytearray()
    col = bytearray()
    for p, n, c in zip(mesh.positions, mesh.normals, mesh.colors):
        pos += struct.pack('<3f', -p[0], p[1], p[2])
        nor += struct.pack('<3f', -n[0], n[1], n[2])
        col += bytes(max(0, min(255, round(srgb_to_linear(max(0.0, min(1.0, x))) * 255))) for x in c[:3])
        # alpha is coverage, not light: stored as given
        col += bytes([max(0, min(255, round((c[3] if len(c) > 3 else 1.0) * 255)))])
    wide = count > 65535
    idx = bytearray()
    # mirroring x turns the winding over: swap two corners so glTF's counter-clockwise fronts stay fronts
    for i in range(0, len(mesh.indices), 3):
        a, b, c = mesh.indices[i:i + 3]
        idx += struct.pack('<3I' if wide else '<3H', a, c, b)
    while len(idx) % 4:
        idx += b'\0'
    blob = bytes(pos + nor + col + idx)
    lo, hi = mesh.bounds()
    lo[0], hi[0] = -hi[0], -lo[0]
    views = []
    offset = 0
    for data, target in ((pos, 34962), (nor, 34962), (col, 34962), (idx, 34963)):
        views.append({'buffer': 0, 'byteOffset': offset, 'byteLength': len(data), 'target': target})
        offset += len(data)
    import os
    bin_name = os.path.splitext(os.path.basename(path))[0] + '.bin'
    with open(os.path.join(os.path.dirname(path), bin_name), 'wb') as f:
        f.write(blob)
    doc = {
        'asset': {'version': '2.0', 'generator': 'tools/models/make_models.py'},
        'scene': 0,
        'scenes': [{'nodes': [0]}],
        'nodes': [{'mesh': 0, 'name': name}],
        'meshes': [{'name': name, 'primitives': [{
            'attributes': {'POSITION': 0, 'NORMAL': 1, 'COLOR_0': 2}, 'indices': 3, 'mode': 4}]}],
        'accessors': [
            {'bufferView': 0, 'componentType': 5126, 'count': count, 'type': 'VEC3', 'min': lo, 'max': hi},
            {'bufferView': 1, 'componentType': 5126, 'count': count, 'type': 'VEC3'},
            {'bufferView': 2, 'componentType': 5121, 'normalized': True, 'count': count, 'type': 'VEC4'},
            {'bufferView': 3, 'componentType': 5125 if wide else 5123, 'count': len(mesh.indices), 'type': 'SCALAR'},
        ],
        'bufferViews': views,
        'buffers': [{'byteLength': len(blob), 'uri': bin_name}],
    }
    with open(path, 'w') as f:
        json.dump(doc, f, indent=1)
        f.write('\n')
    return count, len(mesh.indices) // 3
