"""Building blocks for the models: boxes with bevels, prisms, cones, rounded blobs, crystals.

Each adds its triangles to a Mesh in the game's axes and registers a sphere for the ambient
occlusion bake. Everything is low poly by design: few sides, flat faces, clear silhouettes.
"""
import math
import random

from gltf_writer import add, normalize, rotate_x, rotate_y, rotate_z, scale, sub


def _place(p, centre, yaw=0.0, pitch=0.0, roll=0.0):
    if roll:
        p = rotate_z(p, roll)
    if pitch:
        p = rotate_x(p, pitch)
    if yaw:
        p = rotate_y(p, yaw)
    return add(p, centre)


def box(mesh, centre, size, color, yaw=0.0, bevel=0.0, top=None, pitch=0.0, roll=0.0, occlude=True):
    """An axis box (turned by yaw/pitch/roll degrees), edges cut by `bevel` (absolute), `top` colours
    the upward faces."""
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    b = min(bevel, hx * 0.9, hy * 0.9, hz * 0.9)
    inside = centre
    P = lambda x, y, z: _place((x, y, z), centre, yaw, pitch, roll)
    top = top or color
    # the six faces, each shrunk by the bevel
    faces = [
        ((0, 1, 0), [(-hx + b, hy, -hz + b), (hx - b, hy, -hz + b), (hx - b, hy, hz - b), (-hx + b, hy, hz - b)], top),
        ((0, -1, 0), [(-hx + b, -hy, -hz + b), (hx - b, -hy, -hz + b), (hx - b, -hy, hz - b), (-hx + b, -hy, hz - b)], color),
        ((1, 0, 0), [(hx, -hy + b, -hz + b), (hx, hy - b, -hz + b), (hx, hy - b, hz - b), (hx, -hy + b, hz - b)], color),
        ((-1, 0, 0), [(-hx, -hy + b, -hz + b), (-hx, hy - b, -hz + b), (-hx, hy - b, hz - b), (-hx, -hy + b, hz - b)], color),
        ((0, 0, 1), [(-hx + b, -hy + b, hz), (hx - b, -hy + b, hz), (hx - b, hy - b, hz), (-hx + b, hy - b, hz)], color),
        ((0, 0, -1), [(-hx + b, -hy + b, -hz), (hx - b, -hy + b, -hz), (hx - b, hy - b, -hz), (-hx + b, hy - b, -hz)], color),
    ]
    for _, q, c in faces:
        mesh.quad(*[P(*v) for v in q], c, inside)
    if b > 0:
        # the twelve edge strips and eight corner triangles
        sx = (-1, 1)
        for x in sx:
            for y in sx:
                mesh.quad(P(x * hx, y * (hy - b), -hz + b), P(x * (hx - b), y * hy, -hz + b),
                          P(x * (hx - b), y * hy, hz - b), P(x * hx, y * (hy - b), hz - b),
                          top if y > 0 else color, inside)
            for z in sx:
                mesh.quad(P(x * hx, -hy + b, z * (hz - b)), P(x * (hx - b), -hy + b, z * hz),
                          P(x * (hx - b), hy - b, z * hz), P(x * hx, hy - b, z * (hz - b)), color, inside)
        for y in sx:
            for z in sx:
                mesh.quad(P(-hx + b, y * hy, z * (hz - b)), P(-hx + b, y * (hy - b), z * hz),
                          P(hx - b, y * (hy - b), z * hz), P(hx - b, y * hy, z * (hz - b)),
                          top if y > 0 else color, inside)
        for x in sx:
            for y in sx:
                for z in sx:
                    mesh.triangle(P(x * hx, y * (hy - b), z * (hz - b)), P(x * (hx - b), y * hy, z * (hz - b)),
                                  P(x * (hx - b), y * (hy - b), z * hz), top if y > 0 else color, inside)
    if occlude:
        mesh.occluder(centre, min(hx, hy, hz) * 1.1)


def prism(mesh, base, radius, height, sides, color, top_color=None, top_radius=None, yaw=0.0, cap=True,
          pitch=0.0, roll=0.0, bottom=True):
    """A prism or frustum standing on `base` (its bottom centre)."""
    top_radius = radius if top_radius is None else top_radius
    top_color = top_color or color
    inside = add(base, (0, height / 2, 0)) if not (pitch or roll) else _place((0, height / 2, 0), base, yaw, pitch, roll)
    ring = lambda r, y, i: _place((r * math.cos(2 * math.pi * i / sides), y, r * math.sin(2 * math.pi * i / sides)),
                                  base, yaw, pitch, roll)
    for i in range(sides):
        a0, a1 = ring(radius, 0, i), ring(radius, 0, i + 1)
        b0, b1 = ring(top_radius, height, i), ring(top_radius, height, i + 1)
        if top_radius > 1e-6:
            mesh.quad(a0, a1, b1, b0, color, inside)
        else:
            mesh.triangle(a0, a1, b0, color, inside)
        if cap and top_radius > 1e-6:
            mesh.triangle(_place((0, height, 0), base, yaw, pitch, roll), b0, b1, top_color, inside)
        if bottom:
            mesh.triangle(_place((0, 0, 0), base, yaw, pitch, roll), a0, a1, color, inside)
    mesh.occluder(inside, max(radius, top_radius) * 0.9)


def cone(mesh, base, radius, height, sides, color, yaw=0.0, tip_color=None, bottom=True):
    tip = add(base, (0, height, 0))
    inside = add(base, (0, height * 0.3, 0))
    for i in range(sides):
        a0 = add(base, rotate_y((radius, 0, 0), yaw + 360.0 * i / sides))
        a1 = add(base, rotate_y((radius, 0, 0), yaw + 360.0 * (i + 1) / sides))
        mesh.triangle(a0, a1, tip, tip_color or color, inside)
        if bottom:
            mesh.triangle(base, a0, a1, color, inside)
    mesh.occluder(inside, radius * 0.7)


def blob(mesh, centre, radii, color, rings=5, segments=8, smooth=True, color_at=None, jitter=0.0, seed=0,
         top_color=None, yaw=0.0, pitch=0.0, occlude=True):
    """A squashed sphere. `color_at(p, n)` may colour each vertex; `top_color` colours the upper half."""
    rnd = random.Random(seed)
    grid = []
    for r in range(rings + 1):
        phi = math.pi * r / rings
        row = []
        for s in range(segments):
            theta = 2 * math.pi * s / segments
            unit = (math.sin(phi) * math.cos(theta), math.cos(phi), math.sin(phi) * math.sin(theta))
            k = 1 + (rnd.uniform(-jitter, jitter) if 0 < r < rings else 0)
            local = (unit[0] * radii[0] * k, unit[1] * radii[1] * k, unit[2] * radii[2] * k)
            p = _place(local, centre, yaw, pitch)
            n = normalize(_place((unit[0] / radii[0], unit[1] / radii[1], unit[2] / radii[2]), (0, 0, 0), yaw, pitch))
            row.append((p, n))
        grid.append(row)

    def col(p, n):
        if color_at:
            return color_at(p, n)
        if top_color and n[1] > 0.35:
            return top_color
        return color

    for r in range(rings):
        for s in range(segments):
            s1 = (s + 1) % segments
            quad = [grid[r][s], grid[r][s1], grid[r + 1][s1], grid[r + 1][s]]
            pts = [q[0] for q in quad]
            ns = [q[1] for q in quad] if smooth else None
            centroid = scale(add(add(pts[0], pts[1]), add(pts[2], pts[3])), 0.25)
            cn = normalize(add(add(quad[0][1], quad[1][1]), add(quad[2][1], quad[3][1])))
            c = col(centroid, cn)
            if r == 0:
                mesh.triangle(pts[0], pts[2], pts[3], c, centre, ns and (ns[0], ns[2], ns[3]))
            elif r == rings - 1:
                mesh.triangle(pts[0], pts[1], pts[2], c, centre, ns and (ns[0], ns[1], ns[2]))
            else:
                mesh.quad(*pts, c, centre, ns)
    if occlude:
        mesh.occluder(centre, min(radii) * 0.95)


def crystal(mesh, base, radius, height, sides, color, tip_color, yaw=0.0, lean=(0.0, 0.0), tip=0.35):
    """A faceted ice spike: a prism with a pointed top, leaning by (pitch, roll) degrees."""
    inside = _place((0, height * 0.45, 0), base, yaw, lean[0], lean[1])
    ring = lambda r, y, i: _place((r * math.cos(2 * math.pi * i / sides), y, r * math.sin(2 * math.pi * i / sides)),
                                  base, yaw, lean[0], lean[1])
    shoulder = height * (1 - tip)
    apex = _place((0, height, 0), base, yaw, lean[0], lean[1])
    for i in range(sides):
        a0, a1 = ring(radius * 0.82, 0, i), ring(radius * 0.82, 0, i + 1)
        b0, b1 = ring(radius, shoulder, i), ring(radius, shoulder, i + 1)
        face = color if i % 2 else tuple(min(1.0, x * 1.08) for x in color)
        mesh.quad(a0, a1, b1, b0, face, inside)
        mesh.triangle(b0, b1, apex, tip_color if i % 2 else face, inside)
        mesh.triangle(_place((0, 0, 0), base, yaw, lean[0], lean[1]), a0, a1, color, inside)
    mesh.occluder(inside, radius * 0.8)


def ground_grid(mesh, half, cells, height_at, color_at, hole=None):
    """A smooth heightfield from -half to half on x and z, coloured per corner; cells whose centre lies
    in `hole` (a function of x, z) are left out."""
    step = 2 * half / cells
    pts = {}
    for i in range(cells + 1):
        for j in range(cells + 1):
            x, z = -half + i * step, -half + j * step
            pts[i, j] = (x, height_at(x, z), z)

    def normal(i, j):
        x0 = pts[max(i - 1, 0), j]
        x1 = pts[min(i + 1, cells), j]
        z0 = pts[i, max(j - 1, 0)]
        z1 = pts[i, min(j + 1, cells)]
        dx = sub(x1, x0)
        dz = sub(z1, z0)
        # dz x dx points up in these axes
        n = (dz[1] * dx[2] - dz[2] * dx[1], dz[2] * dx[0] - dz[0] * dx[2], dz[0] * dx[1] - dz[1] * dx[0])
        return normalize(n)

    for i in range(cells):
        for j in range(cells):
            cx, cz = -half + (i + 0.5) * step, -half + (j + 0.5) * step
            if hole and hole(cx, cz):
                continue
            corners = [(i, j), (i + 1, j), (i + 1, j + 1), (i, j + 1)]
            p = [pts[c] for c in corners]
            below = (cx, p[0][1] - 10, cz)
            ns = [normal(*c) for c in corners]
            mesh.quad(*p, tuple(color_at(q[0], q[2]) for q in p), below, ns)
