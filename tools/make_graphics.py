#!/usr/bin/python3
"""Draws every picture Orrelwick reads from its graphics folder.

    /usr/bin/python3 tools/make_graphics.py [--out DIR] [--sheet PNG]

Writes the four terrain sets (24-bit BMP tiles) and the shared GIF pictures
into DIR (default: the graphics folder of this repository). With --sheet it
also writes a contact sheet, every picture scaled up three times, for
looking the set over. The output is the same on every run.

Needs Debian's python3-pil; the lettering of the name picture uses
DejaVu Serif from fonts-dejavu-core when it is installed.
"""

import argparse
import colorsys
import os
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SMALL = 16      # atlas cell of the sector view
LARGE = 32      # picture of a brush button

TERRAINS = [
    (1, "unknown"), (2, "water"), (3, "open"), (4, "field"), (5, "rough"),
    (6, "forest"), (7, "hforest"), (8, "jungle"), (9, "barren"),
    (10, "desert"), (11, "mountain"), (12, "hill"), (13, "marsh"),
    (14, "swamp"), (15, "road"), (16, "village"), (17, "town"), (18, "city"),
]

SETS = ["vrx_set1", "vrx_set2", "vorneor_set", "pelko_set"]

# The road tile's hub is centred on the point the program's joins start from.
ROAD_HUB = 7


# ---------------------------------------------------------------- drawing

class Pen:
    """Draws on a tile in 16-unit coordinates; one unit is s by s pixels."""

    def __init__(self, img, s, detail_img=None):
        self.img = img
        self.s = s
        self.d = ImageDraw.Draw(img)
        # Small marks (tufts, pebbles, waves) go to a layer of their own, which
        # the outlined styles leave without outline.
        self.detail = Pen(detail_img, s) if detail_img is not None else self

    def px(self, x, y, c):
        s = self.s
        self.d.rectangle([x * s, y * s, x * s + s - 1, y * s + s - 1], fill=c)

    def rect(self, x0, y0, x1, y1, c):
        s = self.s
        self.d.rectangle([x0 * s, y0 * s, (x1 + 1) * s - 1, (y1 + 1) * s - 1], fill=c)

    def ellipse(self, x0, y0, x1, y1, c):
        s = self.s
        self.d.ellipse([x0 * s, y0 * s, (x1 + 1) * s - 1, (y1 + 1) * s - 1], fill=c)

    def poly(self, pts, c):
        s = self.s
        self.d.polygon([(x * s + (s - 1) / 2, y * s + (s - 1) / 2) for x, y in pts], fill=c)

    def line(self, pts, c):
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            for x, y in bresenham(x0, y0, x1, y1):
                self.px(x, y, c)

    def glyph(self, x, y, rows, colours):
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch in colours:
                    self.px(x + i, y + j, colours[ch])


def bresenham(x0, y0, x1, y1):
    pts = []
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    while True:
        pts.append((x0, y0))
        if (x0, y0) == (x1, y1):
            return pts
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def art(rows, colours):
    """An RGBA picture from rows of characters; unmapped characters are transparent."""
    img = Image.new("RGBA", (len(rows[0]), len(rows)), (0, 0, 0, 0))
    for y, row in enumerate(rows):
        assert len(row) == len(rows[0]), rows
        for x, ch in enumerate(row):
            if ch in colours:
                img.putpixel((x, y), colours[ch] + (255,))
    return img


def shade(c, f):
    """Lighter for f > 1, darker for f < 1."""
    if f >= 1:
        return tuple(min(255, int(v + (255 - v) * (f - 1))) for v in c)
    return tuple(int(v * f) for v in c)


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def saturate(c, f, v=1.0):
    h, l, s = colorsys.rgb_to_hls(*(x / 255 for x in c))
    r, g, b = colorsys.hls_to_rgb(h, min(1, l * v), min(1, s * f))
    return (int(r * 255), int(g * 255), int(b * 255))


# ---------------------------------------------------------------- terrain

# Natural colours of each terrain; every set derives its own from these.
BASE = {
    "unknown": (34, 34, 38), "water": (40, 96, 200), "open": (132, 196, 92),
    "field": (214, 190, 84), "rough": (164, 150, 96), "forest": (70, 150, 60),
    "hforest": (18, 58, 28), "jungle": (30, 140, 100), "barren": (150, 132, 112),
    "desert": (236, 210, 120), "mountain": (140, 128, 116), "hill": (150, 170, 84),
    "marsh": (100, 160, 110), "swamp": (84, 92, 56), "road": (200, 180, 140),
    "village": (132, 196, 92), "town": (128, 180, 90), "city": (150, 150, 140),
}

INK = (40, 28, 20)

QUESTION = [
    ".####.",
    "##..##",
    "....##",
    "...##.",
    "..##..",
    "..##..",
    "......",
    "..##..",
]

WAVE = [".##...", "#..#.#", "....#."]
TUFT = ["#.#", ".#."]


def sym_unknown(p, pal):
    p.glyph(5, 4, QUESTION, {"#": pal["mark"]})


def sym_water(p, pal):
    for x, y in [(1, 2), (9, 4), (3, 8), (10, 10), (1, 13)]:
        p.detail.glyph(x, y, WAVE, {"#": pal["foam"]})


def sym_open(p, pal):
    for x, y in [(2, 2), (10, 3), (6, 7), (1, 11), (11, 12)]:
        p.detail.glyph(x, y, TUFT, {"#": pal["grass"]})
    p.detail.px(13, 8, pal["flower"])
    p.detail.px(4, 14, pal["flower"])


def sym_field(p, pal):
    # Four patches of crop with furrows, split by a hedge.
    p.rect(0, 0, 7, 7, pal["crop1"])
    p.rect(8, 8, 15, 15, pal["crop1"])
    p.rect(8, 0, 15, 7, pal["crop2"])
    p.rect(0, 8, 7, 15, pal["crop2"])
    for y in (1, 4):
        p.rect(0, y, 6, y, pal["furrow"])
        p.rect(9, y + 8, 15, y + 8, pal["furrow"])
    for x in (10, 13):
        p.rect(x, 0, x, 6, pal["furrow"])
        p.rect(x - 9, 9, x - 9, 15, pal["furrow"])
    p.rect(7, 0, 8, 15, pal["hedge"])
    p.rect(0, 7, 15, 8, pal["hedge"])


def rock(p, x, y, pal):
    """A low boulder four units wide, lit from the top left."""
    p.rect(x + 1, y, x + 2, y, pal["rock"])
    p.rect(x, y + 1, x + 3, y + 1, pal["rock"])
    p.rect(x, y + 2, x + 3, y + 2, pal["rockdark"])
    p.px(x + 1, y, pal["rocklight"])


def sym_rough(p, pal):
    for x, y in [(2, 3), (10, 2), (6, 8), (12, 10), (1, 12)]:
        rock(p, x, y, pal)
    for x, y in [(7, 3), (3, 8), (9, 13)]:
        p.detail.glyph(x, y, TUFT, {"#": pal["grass"]})


def round_tree(p, x, y, pal):
    p.rect(x + 2, y + 4, x + 2, y + 6, pal["trunk"])
    p.ellipse(x, y, x + 4, y + 4, pal["leaf"])
    p.px(x + 1, y + 1, pal["leaflight"])
    p.rect(x + 3, y + 3, x + 4, y + 3, pal["leafdark"])


def sym_forest(p, pal):
    for x, y in [(0, 0), (9, 1), (4, 6), (11, 8), (0, 9)]:
        round_tree(p, x, y, pal)


def fir(p, x, y, pal):
    # A fir five units wide and seven high with its top at (x + 2, y).
    p.poly([(x + 2, y), (x + 4, y + 5), (x, y + 5)], pal["leaf"])
    p.line([(x + 2, y), (x + 4, y + 5)], pal["leafdark"])
    p.line([(x + 2, y + 1), (x + 1, y + 3)], pal["leaflight"])
    p.px(x + 2, y + 6, pal["trunk"])


def sym_hforest(p, pal):
    for x, y in [(-1, -1), (4, 0), (9, 0), (13, 1), (1, 4), (7, 4),
                 (11, 5), (-1, 8), (4, 8), (9, 9), (13, 9), (1, 12), (6, 12), (11, 13)]:
        fir(p, x, y, pal)


def palm(p, x, y, pal):
    p.line([(x + 2, y + 2), (x + 3, y + 5), (x + 3, y + 7)], pal["trunk"])
    fronds = [(x, y + 2), (x + 4, y + 2), (x + 1, y), (x + 3, y), (x + 2, y + 1)]
    for fx, fy in fronds:
        p.line([(x + 2, y + 2), (fx, fy)], pal["leaf"])
    p.px(x - 1, y + 3, pal["leaf"])
    p.px(x + 5, y + 3, pal["leaf"])
    p.px(x + 2, y + 2, pal["leafdark"])


def sym_jungle(p, pal):
    for x, y in [(1, 1), (9, 0), (5, 6), (11, 8), (0, 9)]:
        palm(p, x, y, pal)
    for x, y in [(7, 2), (14, 5), (3, 14), (10, 15), (15, 13)]:
        p.detail.px(x, y, pal["leafdark"])


def sym_barren(p, pal):
    d = p.detail
    d.line([(0, 5), (3, 4), (5, 6), (8, 5)], pal["crack"])
    d.line([(5, 6), (6, 9)], pal["crack"])
    d.line([(9, 11), (12, 10), (15, 12)], pal["crack"])
    d.line([(1, 13), (4, 12), (5, 14)], pal["crack"])
    d.line([(11, 1), (12, 3), (15, 3)], pal["crack"])
    for x, y in [(10, 6), (2, 9), (13, 15), (7, 13)]:
        d.px(x, y, pal["pebble"])


def sym_desert(p, pal):
    d = p.detail
    for x0, y in [(0, 4), (7, 9), (1, 13)]:
        d.line([(x0, y + 1), (x0 + 2, y), (x0 + 5, y), (x0 + 7, y + 1)], pal["dune"])
        d.line([(x0 + 3, y + 1), (x0 + 5, y + 1)], pal["dunelight"])
    for x, y in [(12, 2), (3, 8), (14, 14), (9, 15)]:
        d.px(x, y, pal["dune"])


def sym_mountain(p, pal):
    # A small peak behind, a big one in front; lit from the left.
    p.poly([(11, 3), (16, 11), (6, 11)], pal["rockdark"])
    p.poly([(11, 3), (16, 11), (11, 11)], shade(pal["rockdark"], 0.8))
    p.poly([(6, 2), (13, 14), (-1, 14)], pal["rock"])
    p.poly([(6, 2), (13, 14), (6, 14)], pal["rockdark"])
    p.poly([(6, 2), (8, 5), (6, 6), (4, 5)], pal["snow"])
    p.poly([(11, 3), (12, 5), (10, 5)], pal["snow"])


def sym_hill(p, pal):
    for x0, y0, x1, y1 in [(7, 3, 16, 11), (-1, 7, 10, 16)]:
        p.ellipse(x0, y0, x1, y1 + 4, pal["hilldark"])
        p.ellipse(x0, y0, x1 - 1, y1 + 3, pal["hill"])
        p.ellipse(x0 + 2, y0 + 1, x0 + 4, y0 + 2, pal["hilllight"])
    p.rect(0, 15, 15, 15, pal["hilldark"])


def reeds(p, x, y, pal):
    """A clump of three reeds with cattails, its foot at row y + 4."""
    for dx, top in [(0, 1), (1, 0), (2, 1)]:
        p.rect(x + dx, y + top, x + dx, y + 4, pal["reed"])
    p.rect(x + 1, y, x + 1, y + 1, pal["cattail"])
    p.px(x, y + 1, pal["cattail"])


def sym_marsh(p, pal):
    for x0, y0, x1, y1 in [(0, 4, 6, 6), (8, 9, 15, 11), (2, 13, 7, 15)]:
        p.ellipse(x0, y0, x1, y1, pal["pool"])
        p.detail.rect(x0 + 2, y0 + 1, x0 + 3, y0 + 1, pal["poollight"])
    for x, y in [(9, 1), (12, 3), (3, 7), (11, 12)]:
        reeds(p, x, y, pal)


def sym_swamp(p, pal):
    p.ellipse(0, 9, 8, 14, pal["pool"])
    p.ellipse(9, 2, 15, 6, pal["pool"])
    p.rect(2, 11, 4, 11, pal["poollight"])
    p.rect(11, 4, 12, 4, pal["poollight"])
    # Two dead trees.
    for x, y in [(3, 1), (11, 8)]:
        p.rect(x, y + 1, x, y + 6, pal["deadwood"])
        p.line([(x, y + 3), (x - 2, y + 1)], pal["deadwood"])
        p.line([(x, y + 2), (x + 2, y)], pal["deadwood"])
    for x, y in [(13, 14), (6, 6), (14, 10)]:
        p.detail.glyph(x - 1, y, TUFT, {"#": pal["grass"]})


def sym_road(p, pal):
    # A cobbled hub at the centre; the program draws the joins out of it.
    # No outline round it: it must stay as slim as the joins.
    c, d = ROAD_HUB, p.detail
    if p.s > 1:
        # The brush button has no neighbours to join, so it shows a crossroads.
        for end in [(0, 8), (15, 8), (8, 0), (8, 15)]:
            d.line([(c, c), end], pal["kerb"])
    d.rect(c - 1, c - 1, c + 1, c + 1, pal["kerb"])
    d.px(c - 1, c - 1, pal["stone"])
    for dx, dy in [(-2, 0), (2, 0), (0, -2), (0, 2)]:
        d.px(c + dx, c + dy, pal["kerb"])
    for x, y in [(1, 2), (13, 3), (2, 13), (12, 12)]:
        p.detail.glyph(x, y, TUFT, {"#": pal["grass"]})


def house(p, x, y, pal, roof, w=5):
    """A house w units wide (odd), its roof's ridge at row y."""
    h = w // 2
    p.poly([(x + h, y), (x + w - 1 + 1, y + h + 1), (x - 1, y + h + 1)], roof)
    p.rect(x, y + h + 1, x + w - 1, y + h + 3, pal["wall"])
    p.px(x + h, y + h + 3, pal["door"])
    p.px(x + h, y + h + 2, pal["door"])


def sym_village(p, pal):
    # Two thatched cottages on a green.
    house(p, 1, 2, pal, pal["thatch"])
    house(p, 9, 7, pal, pal["thatch"])
    p.line([(6, 8), (9, 12)], pal["path"])
    p.line([(3, 8), (2, 14)], pal["path"])
    p.detail.glyph(11, 2, TUFT, {"#": pal["grass"]})
    p.detail.glyph(3, 12, TUFT, {"#": pal["grass"]})


def sym_town(p, pal):
    # Tiled houses round a church with a spire.
    p.rect(0, 14, 15, 15, pal["path"])
    p.rect(6, 4, 9, 13, pal["stonewall"])
    p.poly([(7.5, -1), (10, 4), (5, 4)], pal["spire"])
    p.px(7, 7, pal["door"])
    p.px(8, 7, pal["door"])
    p.rect(7, 11, 8, 13, pal["door"])
    house(p, 0, 2, pal, pal["roof"])
    house(p, 11, 1, pal, pal["roof"])
    house(p, 0, 9, pal, pal["roof"])
    house(p, 11, 8, pal, pal["roof"])


def sym_city(p, pal):
    # A walled city: four towers, battlements, roofs and a keep inside.
    wall, dark = pal["stonewall"], pal["walldark"]
    p.rect(1, 3, 14, 14, wall)
    p.rect(3, 5, 12, 12, pal["inner"])
    for x in range(2, 14, 2):
        p.px(x, 2, wall)
    p.rect(1, 14, 14, 14, dark)
    for x, y in [(0, 1), (12, 1), (0, 11), (12, 11)]:
        p.rect(x, y, x + 3, y + 4, wall)
        p.px(x, y - 1, wall)
        p.px(x + 3, y - 1, wall)
        p.rect(x + 3, y + 1, x + 3, y + 4, dark)
        p.px(x + 1, y + 2, dark)
    house(p, 3, 5, pal, pal["roof"], 3)
    house(p, 9, 5, pal, pal["roof"], 3)
    p.rect(6, 4, 9, 12, wall)
    p.rect(9, 5, 9, 12, dark)
    p.poly([(7.5, 1), (10, 4), (5, 4)], pal["roof"])
    p.rect(7, 10, 8, 14, pal["door"])
    p.px(7, 6, pal["door"])
    p.px(8, 6, pal["door"])
    p.px(7, 0, pal["banner"])
    p.px(8, 0, pal["banner"])


SYMBOLS = {
    "unknown": sym_unknown, "water": sym_water, "open": sym_open, "field": sym_field,
    "rough": sym_rough, "forest": sym_forest, "hforest": sym_hforest, "jungle": sym_jungle,
    "barren": sym_barren, "desert": sym_desert, "mountain": sym_mountain, "hill": sym_hill,
    "marsh": sym_marsh, "swamp": sym_swamp, "road": sym_road, "village": sym_village,
    "town": sym_town, "city": sym_city,
}


def symbol_colours(name, bg):
    """The colours a terrain's symbols are drawn in, before a set restyles them."""
    leaf = {"forest": (40, 120, 36), "hforest": (34, 110, 48), "jungle": (60, 190, 70)}
    pal = {
        "mark": (96, 96, 104), "foam": (200, 230, 255), "grass": shade(bg, 0.7),
        "flower": (250, 240, 120), "crop1": (226, 200, 90), "crop2": (170, 190, 70),
        "furrow": (160, 130, 50), "hedge": (70, 120, 40), "rock": (150, 146, 140),
        "rockdark": (90, 84, 80), "rocklight": (210, 206, 200), "trunk": (110, 70, 30),
        "leaf": leaf.get(name, (40, 120, 36)), "crack": shade(bg, 0.55),
        "pebble": shade(bg, 1.4), "dune": (196, 150, 60), "dunelight": (250, 236, 170),
        "snow": (250, 250, 255), "hill": shade(bg, 1.25), "hilldark": shade(bg, 0.65),
        "hilllight": shade(bg, 1.6), "pool": (60, 110, 170), "poollight": (150, 190, 230),
        "reed": (60, 110, 40), "cattail": (120, 72, 30), "deadwood": (70, 52, 30),
        "kerb": (90, 80, 70), "stone": (170, 164, 150), "stonelight": (230, 226, 216),
        "wall": (236, 222, 190), "door": (70, 44, 24), "thatch": (196, 150, 60),
        "roof": (196, 56, 40), "path": (196, 170, 120), "stonewall": (176, 172, 164),
        "walldark": (100, 96, 92), "spire": (80, 90, 140), "inner": (120, 110, 100),
        "banner": (230, 30, 30),
    }
    if name == "mountain":
        pal["rock"], pal["rockdark"] = (176, 168, 160), (116, 106, 98)
    if name == "swamp":
        pal["pool"], pal["poollight"] = (44, 70, 60), (90, 120, 100)
    if name == "marsh":
        pal["reed"] = (40, 90, 30)
    if name == "jungle":
        pal["trunk"] = (120, 80, 30)
    pal["leafdark"] = shade(pal["leaf"], 0.6)
    pal["leaflight"] = shade(pal["leaf"], 1.4)
    return pal


# ---------------------------------------------------------------- set styles

def noise(img, seed, amount, dither=None):
    """Per-pixel brightness noise, and an ordered dither towards another colour."""
    rnd = random.Random(seed)
    px = img.load()
    bayer = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]
    for y in range(img.height):
        for x in range(img.width):
            r, g, b = px[x, y][:3]
            f = 1 + rnd.uniform(-amount, amount)
            c = (r, g, b)
            if dither is not None and bayer[y % 4][x % 4] < dither[1]:
                c = mix(c, dither[0], 0.5)
            px[x, y] = tuple(max(0, min(255, int(v * f))) for v in c)


def outline(layer, width, colour):
    """A picture of the layer's shapes grown by width pixels, in one colour."""
    alpha = layer.getchannel("A").point(lambda a: 255 if a else 0)
    grown = alpha.filter(ImageFilter.MaxFilter(2 * width + 1))
    out = Image.new("RGBA", layer.size, colour + (255,))
    out.putalpha(grown)
    return out


def emboss(layer, s):
    """Lights the layer's shapes from the top left: a bright rim there, a dark one opposite."""
    alpha = layer.getchannel("A").point(lambda a: 255 if a else 0)
    lit = ImageChops.subtract(alpha, ImageChops.offset(alpha, s, s))
    dark = ImageChops.subtract(alpha, ImageChops.offset(alpha, -s, -s))
    px, lp, dp = layer.load(), lit.load(), dark.load()
    for y in range(layer.height):
        for x in range(layer.width):
            r, g, b, a = px[x, y]
            if not a:
                continue
            if lp[x, y] and y >= s and x >= s:
                px[x, y] = shade((r, g, b), 1.35) + (a,)
            elif dp[x, y] and y < layer.height - s and x < layer.width - s:
                px[x, y] = shade((r, g, b), 0.7) + (a,)


PARCHMENT = (226, 208, 164)


def sepia(c, t=0.6):
    """A colour faded towards the ink-and-parchment range of an old map."""
    grey = (c[0] * 30 + c[1] * 59 + c[2] * 11) // 100
    toned = (min(255, grey + 24), min(255, grey + 8), max(0, grey - 22))
    return mix(c, toned, t)


def style_colours(set_name, name, bg, pal):
    if set_name == "vrx_set1":
        return saturate(bg, 1.35), {k: saturate(v, 1.3) for k, v in pal.items()}
    if set_name == "vrx_set2":
        # Earthier than the first set; the texture comes later.
        return saturate(bg, 0.85, 0.94), {k: saturate(v, 0.9) for k, v in pal.items()}
    if set_name == "vorneor_set":
        back = mix(PARCHMENT, sepia(bg, 0.3), 0.42)
        if name == "water":
            # Old maps keep their seas blue, only paler.
            back = mix(PARCHMENT, (80, 140, 200), 0.7)
            return back, {k: mix(v, (40, 70, 120), 0.5) for k, v in pal.items()}
        return back, {k: sepia(v, 0.5) for k, v in pal.items()}
    # pelko_set: strong, clean colours under black outlines.
    return saturate(bg, 1.5, 1.05), {k: saturate(v, 1.5) for k, v in pal.items()}


def terrain_tile(set_name, name, size):
    s = size // SMALL
    seed = "%s/%s/%d" % (set_name, name, size)
    bg, pal = style_colours(set_name, name, BASE[name], symbol_colours(name, BASE[name]))
    if name == "unknown":
        # A new map is all Unknown: the map cell only hints, the brush says it plainly.
        bg = {"vrx_set1": (30, 30, 34), "vrx_set2": (36, 36, 40),
              "vorneor_set": (96, 86, 70), "pelko_set": (24, 24, 28)}[set_name]
        pal["mark"] = mix(bg, (255, 255, 255), 0.07 if size == SMALL else 0.45)

    tile = Image.new("RGBA", (size, size), bg + (255,))
    if set_name == "vrx_set2":
        noise(tile, seed, 0.09, (shade(bg, 0.74), 6))
    elif set_name == "vorneor_set":
        noise(tile, seed, 0.05)
        if name == "unknown":
            # Unexplored: crossed hatching in faded ink.
            d = ImageDraw.Draw(tile)
            for k in range(-size, size, 4 * s):
                d.line([(k, 0), (k + size, size)], fill=shade(bg, 0.85))

    layer = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    detail = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    SYMBOLS[name](Pen(layer, s, detail), pal)

    if set_name == "vrx_set2" and name != "unknown":
        emboss(layer, 1)
    elif set_name == "vorneor_set" and name != "unknown":
        # Ink drawing: the shapes keep a thin ink line, the small marks are ink.
        tile.alpha_composite(outline(layer, 1, INK))
        detail = ink_only(detail)
    elif set_name == "pelko_set":
        tile.alpha_composite(outline(layer, s, (0, 0, 0)))
    tile.alpha_composite(layer)
    tile.alpha_composite(detail)

    d = ImageDraw.Draw(tile)
    if set_name == "pelko_set":
        # A dark rim round every cell gives the bold tiled look.
        d.rectangle([0, 0, size - 1, size - 1], outline=shade(bg, 0.5))
    return tile.convert("RGB")


def ink_only(layer):
    """The layer's marks redrawn in faded ink, keeping only a hint of their colour."""
    px = layer.load()
    for y in range(layer.height):
        for x in range(layer.width):
            r, g, b, a = px[x, y]
            if a:
                px[x, y] = mix((r, g, b), INK, 0.55) + (a,)
    return layer


# ---------------------------------------------------------------- shared pictures

K, W = (0, 0, 0), (255, 255, 255)

NOTE_ROWS = [
    "................",
    ".........KKKKK..",
    ".........KPPPKK.",
    ".........KPPPKPK",
    ".........KPPPKKK",
    ".........KPPPPPK",
    ".........KPLLLPK",
    ".........KPPPPPK",
    ".........KPLLLPK",
    ".........KPPPPPK",
    ".........KPLLPPK",
    ".........KPPPPPK",
    ".........KKKKKKK",
    "................",
    "................",
    "................",
]
NOTE_COLOURS = {"K": (0, 0, 0), "P": (255, 232, 96), "L": (40, 60, 170)}


def note_pictures():
    """The note sprite (black where the tile shows) and its mask (white there)."""
    sprite = Image.new("RGB", (SMALL, SMALL), K)
    mask = Image.new("RGB", (SMALL, SMALL), W)
    for y, row in enumerate(NOTE_ROWS):
        for x, ch in enumerate(row):
            if ch != ".":
                sprite.putpixel((x, y), NOTE_COLOURS[ch])
                mask.putpixel((x, y), K)
    return sprite, mask


DUNGEON_ROWS = [
    "RRRRRRRRRRRRRRRR",
    "RDDDDDDDDDDDDDDR",
    "RDDDDGGGGGGDDDDR",
    "RDDDGLLLLLLGDDDR",
    "RDDGLGKKKKGLGDDR",
    "RDGLGKKKKKKGLGDR",
    "RDGLKKKKKKKKLGDR",
    "RDGLKKSSSSKKLGDR",
    "RDGLKKKKKKKKLGDR",
    "RDGLKTTTTTTKLGDR",
    "RDGLKKKKKKKKLGDR",
    "RDGLUUUUUUUULGDR",
    "RDGLKKKKKKKKLGDR",
    "RGGGGGGGGGGGGGGR",
    "RLLLLLLLLLLLLLLR",
    "RRRRRRRRRRRRRRRR",
]
DUNGEON_COLOURS = {
    "R": (150, 20, 20), "D": (56, 44, 48), "G": (120, 112, 106), "L": (180, 172, 160),
    "K": (8, 6, 8), "S": (70, 64, 60), "T": (110, 102, 96), "U": (160, 152, 140),
}

SPECIAL_ROWS = [
    "BBBBBBBBBBBBBBBB",
    "BPPPPPPPPPPPPPPB",
    "BPPPPPPKPPPPPPPB",
    "BPPPPPKYKPPPPPPB",
    "BPPPPPKYKPPPPPPB",
    "BPPPPKYWYKPPPPPB",
    "BKKKKKYWYKKKKKKB",
    "BPKYYYWWWYYYKPPB",
    "BPPKYWWWWWYKPPPB",
    "BPPPKYWWWYKPPPPB",
    "BPPPKYYWYYKPPPPB",
    "BPPKYYKKKYYKPPPB",
    "BPPKYKPPPKYKPPPB",
    "BPKYKPPPPPKYKPPB",
    "BPKKPPPPPPPKKPPB",
    "BBBBBBBBBBBBBBBB",
]
SPECIAL_COLOURS = {
    "B": (230, 200, 40), "P": (90, 30, 130), "K": (20, 6, 30), "Y": (255, 210, 40),
    "W": (255, 250, 210),
}

# Footprints: one boot print for a sector walked once, a pair for twice or more;
# white on the walk, orange at its start. Transparent round the prints.
FOOT_SINGLE = [
    "...KKK..",
    "..KFFFK.",
    ".KFFFFK.",
    ".KFFFFK.",
    ".KFFFFK.",
    "..KFFK..",
    "..KFFK..",
    "..KFFFK.",
    "..KFFFK.",
    "...KKK..",
]
FOOT_PAIR = [
    ".KK.....",
    "KFFK....",
    "KFFK....",
    ".KFK....",
    "KFFK.KK.",
    ".KK.KFFK",
    "....KFFK",
    ".....KFK",
    "....KFFK",
    ".....KK.",
]
FOOT_WALK, FOOT_START = (255, 255, 255), (255, 96, 40)


TOOLBAR = {
    "new": ([
        "..KKKKKKKK......",
        "..KWWWWWWKK.....",
        "..KWWWWWWKWK....",
        "..KWWWWWWKKKK...",
        "..KWWWWWWWWWK...",
        "..KWWWWWWWWWK..Y",
        "..KWWWWWWWWWK.Y.",
        "..KWWWWWWWWWKY.Y",
        "..KWWWWWWWWWK...",
        "..KWWWWWWWWWK...",
        "..KWWWWWWWWWK...",
        "..KWWWWWWWWWK...",
        "..KWWWWWWWWWK...",
        "..KWWWWWWWWWK...",
        "..KKKKKKKKKKK...",
        "................",
    ], {"K": (0, 0, 0), "W": (255, 255, 255), "Y": (230, 170, 0)}),
    "load": ([
        "................",
        "..........KKK...",
        ".........K...K.K",
        "..............KK",
        ".KKKK........KKK",
        "KYYYYK..........",
        "KYWYWYKKKKKKK...",
        "KYWYWYWYWYWYK...",
        "KYWYWYKKKKKKKKKK",
        "KYWYWKOOOOOOOOOK",
        "KYWYKOOOOOOOOOK.",
        "KYWKOOOOOOOOOK..",
        "KYKOOOOOOOOOK...",
        "KKKKKKKKKKKK....",
        "................",
        "................",
    ], {"K": (0, 0, 0), "Y": (255, 240, 150), "W": (220, 190, 80), "O": (230, 190, 60)}),
    "save": ([
        "................",
        ".KKKKKKKKKKKKKK.",
        ".KBKWWWWWWWWKBK.",
        ".KBKWWWWWWWWKBK.",
        ".KBKWWWWWWWWKBK.",
        ".KBKWWWWWWWWKBK.",
        ".KBBKKKKKKKKBBK.",
        ".KBBBBBBBBBBBBK.",
        ".KBBKKKKKKKKBBK.",
        ".KBBKGGKSSSKBBK.",
        ".KBBKGGKSSSKBBK.",
        ".KBBKGGKSSSKBBK.",
        ".KBBKGGKSSSKBBK.",
        "..KKKKKKKKKKKKK.",
        "................",
        "................",
    ], {"K": (0, 0, 0), "B": (40, 80, 180), "W": (255, 255, 255), "G": (60, 60, 60),
        "S": (200, 200, 210)}),
    "lock": ([
        "................",
        ".....KKKKKK.....",
        "....KSSSSSSK....",
        "...KSK....KSK...",
        "...KSK....KSK...",
        "...KSK....KSK...",
        "..KKKKKKKKKKKK..",
        "..KYYYYYYYYYOK..",
        "..KYWWYYYYYYOK..",
        "..KYYYYKKYYYOK..",
        "..KYYYYKKYYYOK..",
        "..KYYYYYKYYYOK..",
        "..KYYYYYKYYYOK..",
        "..KOOOOOOOOOOK..",
        "..KKKKKKKKKKKK..",
        "................",
    ], {"K": (0, 0, 0), "S": (170, 170, 180), "Y": (240, 200, 40), "W": (255, 250, 200),
        "O": (180, 130, 20)}),
    "movement": ([
        "..........KKK...",
        ".........KBBBK..",
        ".........KBBBK..",
        ".........KBBBK..",
        "..KKK.....KBK...",
        ".KBBBK....KKK...",
        ".KBBBK...KBBK...",
        ".KBBBK....KK....",
        "..KBK...........",
        "..KKK.....KKK...",
        ".KBBK....KBBBK..",
        "..KK.....KBBBK..",
        ".........KBBBK..",
        "..........KBK...",
        "..........KKK...",
        ".........KBBK...",
    ], {"K": (0, 0, 0), "B": (150, 90, 40)}),
    "horses": ([
        "................",
        "......KK.K......",
        ".....KBBKBK.....",
        "....KBBBBBBK....",
        "...KBBWKBBBBK...",
        "..KBBBBBBBMBBK..",
        ".KBBBBBBBBMMBK..",
        ".KBBBBKBBBBMMBK.",
        ".KBBBK.KBBBBMBK.",
        "..KKK..KBBBBBMBK",
        ".......KBBBBBBBK",
        "......KBBBBBBBBK",
        "......KBBBBBBBBK",
        ".....KBBBBBBBBBK",
        ".....KKKKKKKKKKK",
        "................",
    ], {"K": (0, 0, 0), "B": (160, 100, 50), "W": (255, 255, 255), "M": (70, 40, 20)}),
    "mpclipboard": ([
        ".....KKKKKK.....",
        "..KKKKSSSSKKKK..",
        ".KOOOKKKKKKOOOK.",
        ".KOWWWWWWWWWWOK.",
        ".KOWWWWWWWWWWOK.",
        ".KOWRWWWWWRWWOK.",
        ".KOWRRWWWRRWWOK.",
        ".KOWRWRWRWRWWOK.",
        ".KOWRWWRWWRWWOK.",
        ".KOWRWWWWWRWWOK.",
        ".KOWRWWWWWRWWOK.",
        ".KOWWWWWWWWWWOK.",
        ".KOWLLLLLLLWWOK.",
        ".KOWWWWWWWWWWOK.",
        ".KOOOOOOOOOOOOK.",
        ".KKKKKKKKKKKKKK.",
    ], {"K": (0, 0, 0), "O": (170, 110, 50), "W": (255, 255, 255), "S": (190, 190, 200),
        "R": (200, 30, 30), "L": (90, 90, 200)}),
    "gotoxy": ([
        "................",
        ".......KK.......",
        ".....KKRRKK.....",
        "....KR.KK.RK....",
        "...KR..KK..RK...",
        "...KR..KK..RK...",
        "..KR...KK...RK..",
        "..KKKKKKKKKKKK..",
        "..KKKKKKKKKKKK..",
        "..KR...KK...RK..",
        "...KR..KK..RK...",
        "...KR..KK..RK...",
        "....KR.KK.RK....",
        ".....KKRRKK.....",
        ".......KK.......",
        "................",
    ], {"K": (0, 0, 0), "R": (220, 40, 40)}),
    "gotonote": ([
        "................",
        ".......KKKKKK...",
        ".......KPPPPKK..",
        ".......KPLLPKPK.",
        ".......KPPPPKKK.",
        ".......KPLLLLPK.",
        ".......KPPPPPPK.",
        ".......KPLLLLPK.",
        "...K...KPPPPPPK.",
        "...KK..KPLLLLPK.",
        "KKKKGK.KPPPPPPK.",
        "KGGGGGKKPLLLPPK.",
        "KKKKGK.KPPPPPPK.",
        "...KK..KPPPPPPK.",
        "...K...KKKKKKKK.",
        "................",
    ], {"K": (0, 0, 0), "P": (255, 232, 96), "L": (40, 60, 170), "G": (40, 200, 50)}),
    "gotosettlement": ([
        "................",
        "..........KK....",
        ".........KRRK...",
        "........KRRRRK..",
        ".......KRRRRRRK.",
        "......KRRRRRRRRK",
        "......KKKKKKKKKK",
        ".......KWWWWWWK.",
        "...K...KWBBWWWK.",
        "...KK..KWBBWWWK.",
        "KKKKGK.KWWWKKWK.",
        "KGGGGGKKWWWKDWK.",
        "KKKKGK.KWWWKDWK.",
        "...KK..KWWWKDWK.",
        "...K...KKKKKKKK.",
        "................",
    ], {"K": (0, 0, 0), "R": (200, 50, 40), "W": (240, 225, 190), "B": (120, 180, 230),
        "D": (110, 70, 30), "G": (40, 200, 50)}),
}


def name_picture():
    """The program's name picture for the about window: lettering on a map sheet."""
    w, h = 300, 80
    img = Image.new("RGB", (w, h), PARCHMENT)
    noise(img, "orrelwick", 0.04)
    d = ImageDraw.Draw(img)
    for x in range(0, w, 20):
        d.line([(x, 0), (x, h)], fill=(206, 186, 140))
    for y in range(0, h, 20):
        d.line([(0, y), (w, y)], fill=(206, 186, 140))
    # A compass rose on the left.
    cx, cy = 38, 40
    d.ellipse([cx - 24, cy - 24, cx + 24, cy + 24], outline=(120, 90, 50), width=2)
    for dx, dy in [(0, -1), (1, 0), (0, 1), (-1, 0)]:
        tip = (cx + 30 * dx, cy + 30 * dy)
        l = (cx - 6 * dy, cy + 6 * dx)
        r = (cx + 6 * dy, cy - 6 * dx)
        d.polygon([tip, l, (cx, cy)], fill=(140, 40, 30))
        d.polygon([tip, r, (cx, cy)], fill=(60, 40, 30))
    for dx, dy in [(1, 1), (1, -1), (-1, 1), (-1, -1)]:
        d.line([(cx, cy), (cx + 16 * dx, cy + 16 * dy)], fill=(120, 90, 50), width=2)
    d.ellipse([cx - 3, cy - 3, cx + 3, cy + 3], fill=(230, 190, 60), outline=(60, 40, 30))
    text = "Orrelwick"
    size = 46
    while True:
        font = load_font(size)
        box = d.textbbox((0, 0), text, font=font)
        if box[2] - box[0] <= w - 78 - 12 or size <= 12:
            break
        size -= 1
    tx = 78 + (w - 78 - (box[2] - box[0])) // 2 - box[0]
    ty = (h - (box[3] - box[1])) // 2 - box[1]
    d.text((tx + 2, ty + 2), text, font=font, fill=(170, 146, 100))
    d.text((tx, ty), text, font=font, fill=(70, 36, 20))
    d.rectangle([0, 0, w - 1, h - 1], outline=(90, 60, 30), width=2)
    return img


def load_font(size):
    for path in ["/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
                 "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"]:
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    return ImageFont.load_default()


# ---------------------------------------------------------------- file writers

KEY = (255, 0, 255)   # stands for transparent pixels while the palette is built


def save_gif(img, path):
    """Saves a single-frame, non-interlaced GIF; transparent pixels get a palette entry of their own."""
    rgba = img.convert("RGBA")
    has_clear = any(a < 128 for a in rgba.getchannel("A").getdata())
    flat = Image.new("RGB", rgba.size, KEY)
    flat.paste(rgba.convert("RGB"), mask=rgba.getchannel("A").point(lambda a: 255 if a >= 128 else 0))
    colours = sorted(set(flat.getdata()))
    if len(colours) <= 256:
        pal_img = Image.new("P", flat.size)
        index = {c: i for i, c in enumerate(colours)}
        pal_img.putpalette([v for c in colours for v in c] + [0] * (768 - 3 * len(colours)))
        pal_img.putdata([index[c] for c in flat.getdata()])
    else:
        assert not has_clear
        pal_img = flat.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    options = {"interlace": False, "optimize": False}
    if has_clear:
        options["transparency"] = colours.index(KEY)
    pal_img.save(path, "GIF", **options)


def save_bmp(img, path):
    img.convert("RGB").save(path, "BMP")


# ---------------------------------------------------------------- contact sheet

def road_joins(tile, dirs):
    """The program's road joins out of a Road tile, as the sector view draws them."""
    ends = {"w": ((0, 8), (7, 7)), "e": ((7, 7), (16, 8)), "n": ((8, 0), (7, 7)),
            "s": ((7, 7), (8, 16)), "nw": ((7, 7), (1, 0)), "ne": ((7, 7), (16, 0)),
            "sw": ((7, 7), (0, 16)), "se": ((7, 7), (16, 15))}
    t = tile.copy()
    d = ImageDraw.Draw(t)
    d.point((7, 7), fill=K)
    for k in dirs:
        d.line(ends[k], fill=K)
    return t


def contact_sheet(out_dir, path):
    """Every picture scaled up, with the markers drawn over the tiles as the view draws them."""
    scale, pad = 3, 6
    rows = []
    font = load_font(14)

    def row_of(images, label=None):
        wdt = sum(i.width for i in images) + pad * (len(images) - 1)
        hgt = max(i.height for i in images) + (18 if label else 0)
        r = Image.new("RGB", (wdt, hgt), (236, 236, 236))
        if label:
            ImageDraw.Draw(r).text((0, 0), label, font=font, fill=(0, 0, 0))
        x = 0
        for i in images:
            r.paste(flatten(i) if i.mode == "RGBA" else i.convert("RGB"), (x, 18 if label else 0))
            x += i.width + pad
        return r

    def big(i):
        return i.resize((i.width * scale, i.height * scale), Image.NEAREST)

    def picture(name):
        return Image.open(os.path.join(out_dir, name))

    sprite, mask = note_pictures()
    feet = [picture(f).convert("RGBA") for f in ("foot.gif", "foot2.gif", "foot3.gif", "foot4.gif")]
    dungeon = picture("dungeon.gif").convert("RGB")
    special = picture("special.gif").convert("RGB")
    maps = []
    for set_name in SETS:
        small = [picture("%s/s_%s.bmp" % (set_name, n)).convert("RGB") for _, n in TERRAINS]
        large = [picture("%s/l_%s.bmp" % (set_name, n)).convert("RGB") for _, n in TERRAINS]
        rows.append(row_of([big(i) for i in small], set_name + ": small tiles, brush tiles, markers"))
        rows.append(row_of([big(i) for i in large]))
        marked = []
        for k, t in enumerate(small):
            m = ImageChops.add(ImageChops.multiply(t, mask), sprite).convert("RGBA")
            if k % 2:
                m.alpha_composite(feet[k // 2 % 4], (4, 3))
            marked.append(big(m))
        rows.append(row_of(marked))
        maps.append(big(mock_map(small, feet, dungeon, special)))
    rows.append(row_of(maps, "a piece of map in each set"))
    tools = [picture(n + ".gif").convert("RGBA") for n in TOOLBAR]
    rows.append(row_of([big(i) for i in tools] + [big(sprite), big(mask), big(dungeon), big(special)]
                       + [big(f) for f in feet], "toolbar, note sprite and mask, icons, footprints"))
    rows.append(row_of([picture("orrelwick.gif").convert("RGB")], "name picture (own size)"))
    wdt = max(r.width for r in rows) + 2 * pad
    hgt = sum(r.height for r in rows) + pad * (len(rows) + 1)
    sheet = Image.new("RGB", (wdt, hgt), (236, 236, 236))
    y = pad
    for r in rows:
        sheet.paste(r, (pad, y))
        y += r.height + pad
    sheet.save(path)


def flatten(img):
    back = Image.new("RGBA", img.size, (200, 200, 200, 255))
    back.alpha_composite(img)
    return back.convert("RGB")


MOCK = [
    "wwwwoooffhmm",
    "wwoorrooffhm",
    "woorVrroooHx",
    "wooorooTrrrr",
    "wwooorooFFor",
    "wmwdoorooooC",
    "mmmDddrrrrro",
    "mmSddoooJJos",
    "uuuuoooJJjss",
]
MOCK_CODES = {"u": 1, "w": 2, "o": 3, "f": 4, "x": 5, "F": 6, "H": 7, "J": 8, "j": 8,
              "b": 9, "d": 10, "m": 11, "h": 12, "s": 13, "S": 14, "D": 10, "r": 15,
              "V": 16, "T": 17, "C": 18}


def mock_map(small, feet, dungeon, special):
    """A small piece of map: roads joining settlements, notes, icons and a walk."""
    sprite, mask = note_pictures()
    rows, cols = len(MOCK), len(MOCK[0])
    img = Image.new("RGBA", (16 * cols, 16 * rows))
    code = [[MOCK_CODES[ch] for ch in row] for row in MOCK]
    dirs = {"w": (-1, 0), "e": (1, 0), "n": (0, -1), "s": (0, 1),
            "nw": (-1, -1), "ne": (1, -1), "sw": (-1, 1), "se": (1, 1)}
    walk = {(2, 4): 2, (3, 4): 1, (4, 5): 1, (5, 5): 1, (6, 4): 2}
    start = (2, 4)
    for y in range(rows):
        for x in range(cols):
            t = small[code[y][x] - 1].convert("RGB")
            if code[y][x] == 15:
                join = [k for k, (dx, dy) in dirs.items()
                        if 0 <= x + dx < cols and 0 <= y + dy < rows and code[y + dy][x + dx] >= 15]
                t = road_joins(t, join)
            if MOCK[y][x] in "Dj" or (x, y) in [(10, 0), (1, 5)]:
                t = ImageChops.add(ImageChops.multiply(t, mask), sprite)
            if MOCK[y][x] == "D":
                t = dungeon
            if MOCK[y][x] == "j":
                t = special
            cell = t.convert("RGBA")
            if (x, y) in walk:
                twice = walk[(x, y)] > 1
                cell.alpha_composite(feet[(2 if twice else 0) + ((x, y) == start)], (4, 3))
            img.paste(cell, (16 * x, 16 * y))
    return img.convert("RGB")


# ---------------------------------------------------------------- main

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "graphics"))
    ap.add_argument("--sheet", help="also write a contact sheet PNG here")
    args = ap.parse_args()
    out = os.path.normpath(args.out)

    for set_name in SETS:
        folder = os.path.join(out, set_name)
        os.makedirs(folder, exist_ok=True)
        for _, name in TERRAINS:
            save_bmp(terrain_tile(set_name, name, SMALL), os.path.join(folder, "s_%s.bmp" % name))
            save_bmp(terrain_tile(set_name, name, LARGE), os.path.join(folder, "l_%s.bmp" % name))

    for name, (rows, colours) in TOOLBAR.items():
        save_gif(art(rows, colours), os.path.join(out, name + ".gif"))
    sprite, mask = note_pictures()
    save_gif(sprite, os.path.join(out, "note.gif"))
    save_gif(mask, os.path.join(out, "note_m.gif"))
    save_gif(art(DUNGEON_ROWS, DUNGEON_COLOURS), os.path.join(out, "dungeon.gif"))
    save_gif(art(SPECIAL_ROWS, SPECIAL_COLOURS), os.path.join(out, "special.gif"))
    for fname, rows, fill in [("foot.gif", FOOT_SINGLE, FOOT_WALK),
                              ("foot2.gif", FOOT_SINGLE, FOOT_START),
                              ("foot3.gif", FOOT_PAIR, FOOT_WALK),
                              ("foot4.gif", FOOT_PAIR, FOOT_START)]:
        save_gif(art(rows, {"K": (0, 0, 0), "F": fill}), os.path.join(out, fname))
    save_gif(name_picture(), os.path.join(out, "orrelwick.gif"))

    if args.sheet:
        contact_sheet(out, args.sheet)


if __name__ == "__main__":
    main()
