"""A construction site's look: the pad the avatar stands on to build and, behind it, a pale glassy
ghost of the finished building (its blocks and its finish) that the real blocks fill as they arrive.

One mesh per building, drawn by the site's marker, so a site costs one draw however much of the
building is missing. Ghost blocks are a little smaller than the real ones (which are solid), so a
block that has arrived hides its ghost and the building reads as filling in. The block layout is read
from the building's prefab, so moving a block there and running the script again keeps them in step.
"""
import json
import os

from gltf_writer import Mesh, hex_color
from shapes import box

PREFABS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'prefabs')

PAD = hex_color('#FFC23D')
PAD_EDGE = hex_color('#FFE29A')
GHOST = hex_color('#EAF6FF')

PAD_ALPHA = 0.55
PAD_EDGE_ALPHA = 0.8
GHOST_ALPHA = 0.4
# How much of a part's own colour the ghost keeps: enough to tell an awning from a roof.
GHOST_HUE = 0.45
# A ghost block's size against the real block's: inside it, so the real block covers it.
GHOST_BLOCK = 0.92


def _vec(d, default=0.0):
    d = d or {}
    return tuple(float(d.get(k, default)) for k in ('x', 'y', 'z'))


def _child(obj, name):
    for c in obj.get('children', []):
        if c.get('name') == name:
            return c
    raise SystemExit('%s: no child named %s' % (obj.get('name'), name))


def _mesh_name(obj):
    for c in obj.get('components', []):
        if c.get('type') == 'MeshFilter':
            return c.get('fields', {}).get('meshName')
    return None


def read_layout(prefab):
    """(site position, [(block centre, block size)]) in the building's own space."""
    path = os.path.join(PREFABS, prefab + '.json')
    with open(path) as f:
        root = json.load(f)
    site = _vec(_child(root, 'Site').get('transform', {}).get('position'))
    blocks_root = _child(root, 'Blocks')
    origin = _vec(blocks_root.get('transform', {}).get('position'))
    blocks = []
    for part in blocks_root.get('children', []):
        if _mesh_name(part) != 'models/ice_block':
            continue
        t = part.get('transform', {})
        p = _vec(t.get('position'))
        s = _vec(t.get('scale'), 1.0)
        blocks.append(((p[0] + origin[0], p[1] + origin[1], p[2] + origin[2]), s))
    if not blocks:
        raise SystemExit(path + ': no ice blocks under Blocks')
    return site, blocks


def _with_alpha(c, a):
    return (c[0], c[1], c[2], a)


def _ghostly(c):
    pale = tuple(x + (g - x) * (1 - GHOST_HUE) for x, g in zip(c[:3], GHOST))
    return _with_alpha(pale, GHOST_ALPHA)


def site(prefab, finish):
    """The site of `prefab` (content/prefabs/<prefab>.json) whose finished look adds `finish` (a Mesh in
    the building's space) to its blocks. The mesh is in the site's space: the pad at its origin."""
    site_at, blocks = read_layout(prefab)
    m = Mesh()
    # the pad: a rounded slab with a brighter rim, flush with the snow
    box(m, (0, 0.03, 0), (3.0, 0.04, 2.2), _with_alpha(PAD, PAD_ALPHA), bevel=0.02, occlude=False)
    for x, z, w, d in ((0, 1.05, 3.0, 0.1), (0, -1.05, 3.0, 0.1), (1.45, 0, 0.1, 2.0), (-1.45, 0, 0.1, 2.0)):
        box(m, (x, 0.055, z), (w, 0.02, d), _with_alpha(PAD_EDGE, PAD_EDGE_ALPHA), occlude=False)
    ghost = Mesh()
    for centre, size in blocks:
        box(ghost, centre, tuple(s * GHOST_BLOCK for s in size), GHOST, bevel=0.08, occlude=False)
    ghost.extend(finish)
    ghost.colors = [_ghostly(c) for c in ghost.colors]
    m.extend(ghost, offset=(-site_at[0], -site_at[1], -site_at[2]))
    return m
