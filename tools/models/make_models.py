#!/usr/bin/env python3
"""Writes the game's models into content/models/ (glTF 2.0, vertex colours with baked ambient
occlusion). Python 3 standard library only; the output is committed, so neither building nor
playing needs this script. Run it again after changing a model here:

    python3 tools/models/make_models.py            # every model
    python3 tools/models/make_models.py ice_block  # the ones named

Colours come from docs/style.md's palette; the game's axes are +x right, +y up, +z forward (the
avatar faces +z), one unit is one metre.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gltf_writer import Mesh, hex_color, write_gltf  # noqa: E402
from shapes import blob, box, cone, crystal, ground_grid, prism  # noqa: E402
from sites import site  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'models')

# The palette (sRGB). Keep in step with docs/style.md.
SNOW = hex_color('#F2F7FF')
SNOW_SHADE = hex_color('#CFDDF2')
ICE = hex_color('#7FDBFF')
ICE_DEEP = hex_color('#3FA7E6')
ICE_LIGHT = hex_color('#D8F7FF')
PARKA = hex_color('#FF6A3D')
PARKA_DARK = hex_color('#D9482A')
PANTS = hex_color('#2F3E73')
BOOTS = hex_color('#5B3A2C')
SKIN = hex_color('#FFD0AE')
CHEEK = hex_color('#FF9E8F')
INK = hex_color('#1E2540')
HAT = hex_color('#FFC23D')
SCARF = hex_color('#22B8A7')
WOOD = hex_color('#B8763C')
WOOD_DARK = hex_color('#7A4A28')
STEEL = hex_color('#8E9AB3')
STEEL_DARK = hex_color('#5A6580')
PINE = hex_color('#2E8C69')
PINE_DARK = hex_color('#1D654F')
ROCK = hex_color('#8B94AB')
ROCK_DARK = hex_color('#687290')
MOUNTAIN = hex_color('#8FA3CC')
MOUNTAIN_DARK = hex_color('#7489B8')
GOLD = hex_color('#FFC23D')
AWNING_RED = hex_color('#FF5A63')
AWNING_WHITE = hex_color('#FFF4EA')
SLATE = hex_color('#4B5678')
STONE = hex_color('#A3ACC2')
FORGE = hex_color('#FF8A3D')
FRIDGE = hex_color('#EAF4FF')
FROST = hex_color('#A6EEFF')


def tint(c, k):
    return tuple(max(0.0, min(1.0, x * k)) for x in c)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


# --- ice ---
def ice_block():
    """One block of ice, a unit cube centred on its origin with cut edges (rucksack, pickups, sites)."""
    m = Mesh()
    box(m, (0, 0, 0), (1, 1, 1), ICE, bevel=0.12, top=ICE_LIGHT)
    # a frosted streak across the front and the top: the glint players read as "ice"
    box(m, (0.18, 0.5, -0.05), (0.12, 0.02, 0.7), tint(ICE_LIGHT, 1.05), yaw=30, occlude=False)
    m.bake_ambient_occlusion(ground=None, strength=0.3)
    return m


def ice_crystal():
    """A cluster of faceted spikes filling the unit cube around its origin (an ice source's block)."""
    m = Mesh()
    crystal(m, (0, -0.5, 0), 0.36, 1.0, 6, ICE, ICE_LIGHT, yaw=10)
    crystal(m, (0.3, -0.5, 0.14), 0.22, 0.7, 5, ICE_DEEP, ICE_LIGHT, yaw=40, lean=(12, -20))
    crystal(m, (-0.28, -0.5, -0.16), 0.2, 0.6, 5, tint(ICE, 0.92), ICE_LIGHT, yaw=-20, lean=(-14, 18))
    crystal(m, (-0.08, -0.5, 0.32), 0.16, 0.42, 5, ICE_DEEP, ICE_LIGHT, yaw=5, lean=(26, 4))
    crystal(m, (0.1, -0.5, -0.34), 0.14, 0.36, 5, tint(ICE, 1.05), ICE_LIGHT, yaw=30, lean=(-24, -6))
    m.bake_ambient_occlusion(ground=-0.5, strength=0.4, ground_contact=0.4)
    return m


def coin():
    m = Mesh()
    prism(m, (0, -0.08, 0), 0.5, 0.16, 12, GOLD, top_color=tint(GOLD, 1.1))
    box(m, (0, 0.09, 0), (0.4, 0.02, 0.12), tint(GOLD, 0.8), occlude=False)
    m.bake_ambient_occlusion(ground=None, strength=0.2)
    return m


# --- the avatar: a round body, arms and legs apart so the animator can swing them ---
def avatar_body():
    """Torso, head, face, hat and scarf; the origin is at the feet, the avatar faces +z."""
    m = Mesh()
    blob(m, (0, 0.78, 0), (0.36, 0.4, 0.33), PARKA, rings=6, segments=10)
    blob(m, (0, 0.72, 0.16), (0.24, 0.26, 0.2), tint(PARKA, 1.1), rings=4, segments=8, occlude=False)  # belly
    prism(m, (0, 1.04, 0), 0.27, 0.14, 10, SCARF, top_radius=0.24)
    box(m, (0.16, 0.9, 0.27), (0.1, 0.26, 0.05), SCARF, roll=-8, bevel=0.02)  # scarf tail
    blob(m, (0, 1.42, 0), (0.3, 0.29, 0.29), SKIN, rings=6, segments=10)
    # face: eyes with a glint, cheeks, a small nose
    for x in (-0.1, 0.1):
        blob(m, (x, 1.46, 0.262), (0.045, 0.06, 0.03), INK, rings=3, segments=6, occlude=False)
        blob(m, (x + 0.015, 1.48, 0.288), (0.014, 0.014, 0.008), (1, 1, 1), rings=2, segments=4, occlude=False)
        blob(m, (x * 1.6, 1.36, 0.235), (0.05, 0.03, 0.02), CHEEK, rings=2, segments=6, occlude=False)
    blob(m, (0, 1.4, 0.29), (0.04, 0.035, 0.04), tint(SKIN, 0.92), rings=3, segments=6, occlude=False)
    box(m, (0, 1.31, 0.268), (0.08, 0.018, 0.02), INK, occlude=False)  # smile
    # beanie with a fold and a pompom
    blob(m, (0, 1.56, 0), (0.31, 0.2, 0.3), HAT, rings=4, segments=10,
         color_at=lambda p, n: HAT if p[1] > 1.52 else tint(HAT, 0.85))
    prism(m, (0, 1.5, 0), 0.31, 0.08, 10, tint(HAT, 0.8), top_radius=0.3)
    blob(m, (0, 1.8, 0), (0.085, 0.085, 0.085), SNOW, rings=3, segments=6)
    # the rucksack's frame on the back (-z), which the stack of blocks sits on
    box(m, (0, 0.78, -0.36), (0.44, 0.56, 0.14), WOOD_DARK, bevel=0.04, top=WOOD)
    box(m, (0, 0.5, -0.5), (0.5, 0.06, 0.3), WOOD, bevel=0.02)
    for x in (-0.14, 0.14):
        box(m, (x, 0.95, 0.05), (0.06, 0.36, 0.62), hex_color('#6B4A32'), pitch=8, occlude=False)  # straps
    m.bake_ambient_occlusion(ground=0.0, strength=0.5)
    return m


def avatar_limb():
    """An arm or a leg hanging from its joint at the origin: a sleeve and a round end (boot or mitten)
    pointing +z. Light grey, so each limb's material colour gives it its colour (trousers, sleeves);
    one mesh for all four keeps the avatar to few draws."""
    m = Mesh()
    prism(m, (0, -0.36, 0), 0.095, 0.36, 8, hex_color('#F4F4F8'), top_radius=0.105)
    blob(m, (0, -0.42, 0.04), (0.12, 0.09, 0.15), hex_color('#9A9AA6'), rings=4, segments=8,
         color_at=lambda p, n: hex_color('#9A9AA6') if p[1] > -0.46 else hex_color('#6E6E7A'))
    m.bake_ambient_occlusion(ground=-0.5, strength=0.45, ground_contact=0.3)
    return m


def pickaxe():
    """Held at the origin: the handle runs along +z, the head crosses it near the far end."""
    m = Mesh()
    prism(m, (0, 0, -0.1), 0.035, 0.98, 6, WOOD, pitch=90, top_color=WOOD_DARK)
    box(m, (0, 0, 0.02), (0.085, 0.085, 0.16), WOOD_DARK, bevel=0.02)  # grip
    box(m, (0, 0, 0.8), (0.09, 0.16, 0.14), STEEL_DARK, bevel=0.02)
    # two curved points, each a tapering pair of boxes, the upper one tipped with ice
    box(m, (0, 0.19, 0.82), (0.07, 0.24, 0.1), STEEL, pitch=12, bevel=0.015)
    box(m, (0, 0.36, 0.87), (0.05, 0.14, 0.07), ICE, pitch=26, bevel=0.01)
    box(m, (0, -0.19, 0.82), (0.07, 0.24, 0.1), STEEL, pitch=-12, bevel=0.015)
    box(m, (0, -0.34, 0.86), (0.045, 0.12, 0.06), STEEL_DARK, pitch=-26, bevel=0.01)
    m.bake_ambient_occlusion(ground=None, strength=0.3)
    return m


# --- buildings: what each shows when complete (its blocks are ice blocks) ---
def fridge_top():
    """The fridge's finish, over a 2 x 3 x 2 stack of blocks centred at x = z = 0 (front at -z): a
    rounded lid, a door with a handle, a frost rim and a vent."""
    m = Mesh()
    box(m, (0, 3.12, 0), (2.3, 0.26, 2.3), FRIDGE, bevel=0.1)
    box(m, (0, 3.32, 0), (1.9, 0.16, 1.9), tint(FRIDGE, 0.95), bevel=0.07)
    box(m, (0, 1.45, -1.03), (1.5, 2.5, 0.08), FRIDGE, bevel=0.04)
    box(m, (0.55, 1.6, -1.1), (0.1, 0.7, 0.08), STEEL_DARK, bevel=0.03)
    for y in (0.45, 2.55):
        box(m, (0, y, -1.09), (1.3, 0.06, 0.04), FROST, occlude=False)  # frost seals
    prism(m, (0.6, 3.35, 0.45), 0.16, 0.4, 8, STEEL, top_color=STEEL_DARK)
    for i in range(7):  # icicles along the lid's front edge
        cone_x = -0.95 + i * 0.32
        m_height = 0.18 + 0.1 * ((i * 7) % 3)
        cone_mesh_tip(m, (cone_x, 2.99, -1.12), 0.05, m_height)
    m.bake_ambient_occlusion(ground=0.0, strength=0.45)
    return m


def cone_mesh_tip(m, top, radius, length):
    """An icicle hanging from `top`."""
    tip = (top[0], top[1] - length, top[2])
    inside = (top[0], top[1] - length * 0.3, top[2])
    for i in range(5):
        a = 2 * math.pi * i / 5
        b = 2 * math.pi * (i + 1) / 5
        p0 = (top[0] + radius * math.cos(a), top[1], top[2] + radius * math.sin(a))
        p1 = (top[0] + radius * math.cos(b), top[1], top[2] + radius * math.sin(b))
        m.triangle(p0, p1, tip, ICE_LIGHT, inside)


def market_top():
    """The market's finish over a 3 x 2 x 3 stack (front at -z): a striped awning on posts, a counter
    with crates of ice and gold, a roof with a coin sign."""
    m = Mesh()
    box(m, (0, 2.12, 0), (3.3, 0.22, 3.3), WOOD_DARK, bevel=0.06)
    # awning: stripes sloping down toward the front
    for i in range(7):
        x = -1.5 + i * 0.5
        box(m, (x, 2.05, -1.95), (0.5, 0.07, 1.3), AWNING_RED if i % 2 == 0 else AWNING_WHITE, pitch=-14)
        blob(m, (x, 1.86, -2.58), (0.25, 0.1, 0.06), AWNING_RED if i % 2 == 0 else AWNING_WHITE,
             rings=2, segments=6, occlude=False)
    for x in (-1.6, 1.6):
        prism(m, (x, 0, -2.5), 0.06, 1.95, 6, WOOD)
    box(m, (0, 0.55, -1.75), (2.6, 0.12, 0.6), WOOD, bevel=0.03)  # counter
    box(m, (0, 0.27, -1.75), (2.4, 0.5, 0.5), WOOD_DARK, bevel=0.03)
    for x, filling in ((-1.9, ICE), (1.9, GOLD), (-0.7, ICE_LIGHT)):
        y = 0.3 if abs(x) > 1 else 0.82
        size = 0.6 if abs(x) > 1 else 0.4
        box(m, (x, y, -1.3 if abs(x) > 1 else -1.75), (size, size, size), WOOD, bevel=0.04)
        blob(m, (x, y + size / 2, -1.3 if abs(x) > 1 else -1.75), (size * 0.4, size * 0.18, size * 0.4), filling,
             rings=2, segments=6, smooth=False, occlude=False)
    # the sign: a coin on a post
    prism(m, (0, 2.2, 0), 0.05, 0.5, 6, WOOD_DARK)
    prism(m, (0, 2.95, -0.08), 0.38, 0.12, 12, GOLD, pitch=90, top_color=tint(GOLD, 1.08))
    m.bake_ambient_occlusion(ground=0.0, strength=0.45)
    return m


def smithy_top():
    """The smithy's finish over a 3 x 2 x 3 stack (front at -z): a slate roof, a stone chimney, a
    glowing forge mouth and an anvil on a stump."""
    m = Mesh()
    # gabled roof: two sloping slabs
    for side in (-1, 1):
        box(m, (0, 3.35, side * 0.62), (3.5, 0.16, 1.5), SLATE, pitch=side * 24, bevel=0.04)
    box(m, (0, 3.66, 0), (3.6, 0.14, 0.22), tint(SLATE, 0.8), bevel=0.04)
    box(m, (1.0, 3.9, 0.45), (0.55, 1.3, 0.55), STONE, bevel=0.05, top=ROCK_DARK)
    box(m, (1.0, 4.6, 0.45), (0.68, 0.16, 0.68), ROCK_DARK, bevel=0.04)
    # forge mouth: a dark arch with fire inside
    box(m, (0, 0.75, -1.04), (1.1, 0.95, 0.08), ROCK_DARK, bevel=0.03)
    box(m, (0, 0.7, -1.08), (0.8, 0.65, 0.06), FORGE, occlude=False)
    box(m, (0, 0.55, -1.1), (0.55, 0.3, 0.05), hex_color('#FFD15C'), occlude=False)
    # anvil on a stump beside the door
    prism(m, (-1.9, 0, -0.6), 0.26, 0.45, 8, WOOD, top_color=WOOD_DARK)
    box(m, (-1.9, 0.55, -0.6), (0.28, 0.18, 0.22), STEEL_DARK, bevel=0.02)
    box(m, (-1.9, 0.7, -0.6), (0.62, 0.14, 0.26), STEEL, bevel=0.03)
    box(m, (-1.56, 0.72, -0.6), (0.18, 0.08, 0.14), STEEL, bevel=0.02)
    m.bake_ambient_occlusion(ground=0.0, strength=0.45)
    return m


# --- the world around the field ---


FENCE_SECTION = 12.0  # metres one fence section spans: FenceRails.sectionLength in content/prefabs/Fence.json
FENCE_POSTS = 6  # posts a section stands on; the next section's first post closes it


def fence_section():
    """One section of a field's fence along +x from its origin: round-topped posts every 2 m with a cap
    of snow, two rails between them, snow lying along the upper rail. Sections stand end to end, so the
    first post is at the origin and the last one is the next section's."""
    m = Mesh()
    step = FENCE_SECTION / FENCE_POSTS
    for i in range(FENCE_POSTS):
        x = i * step
        lean = (-3, 2, -1)[i % 3]  # posts are set by hand, not by a machine
        box(m, (x, 0.5, 0), (0.16, 1.0, 0.16), WOOD_DARK, bevel=0.03, top=WOOD, roll=lean)
        blob(m, (x, 1.02, 0), (0.11, 0.06, 0.11), SNOW, rings=2, segments=6, occlude=False)
    for y, h in ((0.38, 0.1), (0.78, 0.11)):
        # each rail a slightly different height at its far end: a hand-built fence, not a railing
        for i in range(FENCE_POSTS):
            x0, x1 = i * step, (i + 1) * step
            sag = 0.03 if i % 2 else -0.02
            box(m, ((x0 + x1) / 2, y + sag / 2, 0.1), (step + 0.08, h, 0.06), WOOD, bevel=0.02,
                top=tint(WOOD, 1.1), roll=math.degrees(math.atan2(sag, step)))
    for i in range(FENCE_POSTS):
        x0 = i * step
        box(m, (x0 + step / 2, 0.86, 0.1), (step * 0.8, 0.05, 0.08), SNOW, bevel=0.02, occlude=False)
    m.bake_ambient_occlusion(ground=0.0, strength=0.45)
    return m




def _noise(x, z, seed=0):
    return (math.sin(x * 0.21 + seed) * math.cos(z * 0.17 - seed * 0.7) +
            0.5 * math.sin(x * 0.53 + z * 0.41 + seed * 2.1))


def field_ground():
    """A play field's snow, 10 x 10 at y = 0 like the plane it stands in for (each level scales it to its
    field): flat for play, coloured in gentle drifts."""
    m = Mesh()
    ground_grid(m, 5.0, 16, lambda x, z: 0.0,
                lambda x, z: mix(SNOW, SNOW_SHADE, 0.25 + 0.2 * _noise(x * 4, z * 4, 3)))
    return m


RING = 19.5  # where the land around every level's field begins (past the widest field's fence)


def scenery():
    """Everything around the fields, as one mesh shared by the levels: flat snow under and around every
    field, snowbanks where the land begins at RING, rolling snow, pines and rocks beyond, a ring of
    mountains."""
    rnd = random.Random(7)
    m = Mesh()

    def height(x, z):
        edge = max(abs(x), abs(z)) - RING
        if edge <= 0:
            return -0.06
        return -0.06 + min(1.0, edge / 10.0) * (1.1 + 1.0 * _noise(x, z)) + max(0.0, edge - 28) * 0.08

    def snow(x, z):
        return mix(SNOW, SNOW_SHADE, max(0.0, min(1.0, 0.3 + 0.35 * _noise(x * 0.6, z * 0.6, 5))))

    # flat a little below every level's field inside the ring, so it is the ground between the fence and
    # the rising land too
    ground_grid(m, 96.0, 24, height, snow, hole=lambda x, z: max(abs(x), abs(z)) < 8)
    # snowbanks where the land begins, all round
    for i in range(44):
        a = 2 * math.pi * (i + rnd.uniform(-0.3, 0.3)) / 44
        d = RING + rnd.uniform(0.3, 1.4)
        x, z = math.cos(a) * d, math.sin(a) * d
        k = d / max(abs(math.cos(a)), abs(math.sin(a)))  # onto the square the land's edge follows
        x, z = math.cos(a) * min(k, d * 1.3), math.sin(a) * min(k, d * 1.3)
        r = rnd.uniform(1.6, 2.6)
        blob(m, (x, -0.25, z), (r, rnd.uniform(0.8, 1.3), r * 0.8), SNOW, rings=3, segments=6, jitter=0.08,
             seed=300 + i, yaw=math.degrees(-a), color_at=lambda p, n: SNOW if n[1] > 0.3 else SNOW_SHADE)
    placed = []
    while len(placed) < 44:
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(RING + 2.5, 48)
        x, z = math.cos(a) * d * 1.1, math.sin(a) * d
        if max(abs(x), abs(z)) < RING + 2 or any((x - px) ** 2 + (z - pz) ** 2 < 9 for px, pz in placed):
            continue
        placed.append((x, z))
        pine_at(m, (x, height(x, z) - 0.1, z), rnd.uniform(0.9, 1.6), rnd.uniform(0, 72))
    for i in range(16):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(RING + 1, 42)
        x, z = math.cos(a) * d, math.sin(a) * d
        if max(abs(x), abs(z)) < RING + 1:
            continue
        rock_at(m, (x, height(x, z), z), rnd.uniform(0.6, 1.5), 100 + i, rnd.uniform(0, 180))
    # distant mountains: a ring of snow-capped peaks
    for i in range(22):
        a = 2 * math.pi * i / 22 + rnd.uniform(-0.08, 0.08)
        d = rnd.uniform(78, 92)
        x, z = math.cos(a) * d, math.sin(a) * d
        h = rnd.uniform(20, 34)
        r = rnd.uniform(16, 24)
        base_y = height(x, z) - 2
        cap = 0.58
        sides = 7
        yaw = rnd.uniform(0, 60)
        mid = (x, base_y + h * cap, z)
        inside = (x, base_y + h * 0.3, z)
        tip = (x + rnd.uniform(-2, 2), base_y + h, z + rnd.uniform(-2, 2))
        ring0 = [(x + r * math.cos(math.radians(yaw + 360 * k / sides)) * rnd.uniform(0.85, 1.1), base_y,
                  z + r * math.sin(math.radians(yaw + 360 * k / sides)) * rnd.uniform(0.85, 1.1)) for k in range(sides)]
        ring1 = [(mid[0] + (p[0] - x) * (1 - cap) + rnd.uniform(-1, 1), mid[1] + rnd.uniform(-2.5, 2.5),
                  mid[2] + (p[2] - z) * (1 - cap) + rnd.uniform(-1, 1)) for p in ring0]
        for k in range(sides):
            k1 = (k + 1) % sides
            m.quad(ring0[k], ring0[k1], ring1[k1], ring1[k], MOUNTAIN if k % 2 else MOUNTAIN_DARK, inside)
            m.triangle(ring1[k], ring1[k1], tip, SNOW if k % 2 else SNOW_SHADE, inside)
    m.bake_ambient_occlusion(ground=None, strength=0.5)
    return m


def pine_at(m, base, s, yaw):
    x, y, z = base
    prism(m, (x, y, z), 0.18 * s, 0.8 * s, 5, WOOD_DARK, cap=False, bottom=False)
    for tier, (r, h, lift) in enumerate(((1.3, 1.6, 0.6), (1.0, 1.4, 1.5), (0.65, 1.2, 2.35))):
        cone(m, (x, y + lift * s, z), r * s, h * s, 7, PINE if tier % 2 == 0 else PINE_DARK, yaw=yaw + tier * 20,
             tip_color=SNOW if tier == 2 else None, bottom=False)
        # a rim of snow on each tier
        cone(m, (x, y + (lift + h * 0.55) * s, z), r * s * 0.46, h * s * 0.46, 7, SNOW, yaw=yaw + tier * 20,
             bottom=False)
    m.occluder((x, y + 0.5 * s, z), 1.1 * s)


def rock_at(m, base, r, seed, yaw):
    blob(m, (base[0], base[1] + r * 0.2, base[2]), (r, r * 0.7, r * 0.9), ROCK, rings=3, segments=6, smooth=False,
         jitter=0.18, seed=seed, yaw=yaw,
         color_at=lambda p, n: SNOW if n[1] > 0.75 else (ROCK if n[1] > 0 else ROCK_DARK))


def pine():
    """One pine standing on its origin, about 3.6 m tall."""
    m = Mesh()
    pine_at(m, (0, 0, 0), 1.0, 10)
    m.bake_ambient_occlusion(ground=0.0, strength=0.5)
    return m


def rock():
    """A boulder about 1.6 m wide with snow on top, resting on its origin."""
    m = Mesh()
    rock_at(m, (0, -0.15, 0), 0.85, 4, 20)
    m.bake_ambient_occlusion(ground=0.0, strength=0.5)
    return m


MODELS = {
    'ice_block': ice_block,
    'ice_crystal': ice_crystal,
    'coin': coin,
    'avatar_body': avatar_body,
    'avatar_limb': avatar_limb,
    'pickaxe': pickaxe,
    'fridge_top': fridge_top,
    'market_top': market_top,
    'smithy_top': smithy_top,
    'fridge_site': lambda: site('Fridge', fridge_top()),
    'market_site': lambda: site('Market', market_top()),
    'smithy_site': lambda: site('Smithy', smithy_top()),
    'fence_section': fence_section,
    'field_ground': field_ground,
    'scenery': scenery,
    'pine': pine,
    'rock': rock,
}


def main(names):
    os.makedirs(OUT, exist_ok=True)
    for name in names or MODELS:
        if name not in MODELS:
            sys.exit('no model named ' + name + ' (have: ' + ', '.join(MODELS) + ')')
        vertices, triangles = write_gltf(MODELS[name](), os.path.join(OUT, name + '.gltf'), name)
        print('%-14s %6d vertices %6d triangles' % (name, vertices, triangles))


if __name__ == '__main__':
    main(sys.argv[1:])
