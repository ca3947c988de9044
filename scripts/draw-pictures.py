#!/usr/bin/env python3
"""Draws the programs' own pictures into resources/ as PNG files.

    python3 scripts/draw-pictures.py [toolbar] [arrows] [icons] [splash]

The pictures are written here as source, and this script is the one place to change them
(docs/pictures.md):

- the toolbar buttons of the map program (17 x 18 pixels each) and the Scroll tool's four arrows
  are pixel art: one text grid per picture, one character per pixel, colours from PALETTE;
- the program and document icons (at the sizes a Linux desktop asks for: 16 to 256 pixels) and
  the splash picture are drawn from shapes given in units of the picture's size, with 4 x 4
  samples per pixel so that the edges are smooth at every size.

The PNG files that it writes are committed and built into the programs as Qt resources, so a
build needs no Python. Only the standard library is used.
"""

import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# ----------------------------------------------------------------------------------------------
# PNG output: 8-bit RGBA, no interlace.


def write_png(path, width, height, pixels):
    """`pixels` is a list of rows, each a list of (r, g, b, a) tuples."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # filter type 0 (none) for every row
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    data += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)
    print("wrote", os.path.relpath(path, ROOT), f"{width}x{height}")


# ----------------------------------------------------------------------------------------------
# Pixel art. One character per pixel; "." is transparent.

PALETTE = {
    ".": (0, 0, 0, 0),
    "k": (0, 0, 0, 255),  # outline
    "d": (96, 96, 96, 255),  # dark grey
    "g": (160, 160, 160, 255),  # grey
    "l": (212, 212, 212, 255),  # light grey
    "w": (255, 255, 255, 255),  # white
    "b": (0, 0, 128, 255),  # navy
    "B": (40, 100, 220, 255),  # blue: water, title bars
    "c": (170, 215, 255, 255),  # pale blue: glass
    "n": (0, 110, 0, 255),  # dark green
    "G": (50, 170, 50, 255),  # green: parks, arrows
    "L": (150, 230, 120, 255),  # light green: the arrows' lit edge
    "y": (255, 220, 60, 255),  # yellow
    "o": (200, 150, 20, 255),  # ochre: folders, roads
    "r": (215, 30, 30, 255),  # red: main roads, markers
    "t": (242, 230, 196, 255),  # tan: land on a map
}

BUTTON_WIDTH = 17
BUTTON_HEIGHT = 18

OPEN_MAP_FILES = [
    ".................",
    "......kkkkkkkk...",
    "......kttottBk...",
    "......koooooBk...",
    "......kttotBtk...",
    ".kkk..kttoBtGk...",
    "kyyyk.kttoBGGk...",
    "kyyyykkkkkkkkkk..",
    "kyyyyyyyyyyyyyk..",
    "kyykkkkkkkkkkkkkk",
    "kyykooooooooooook",
    "kykoooooooooooook",
    "kykooooooooooook.",
    "kkoooooooooooook.",
    "kkooooooooooook..",
    "kkkkkkkkkkkkkkk..",
    ".................",
    ".................",
]

NEW_WINDOW = [
    "..............y..",
    ".............yyy.",
    "kkkkkkkkkkk.yyyyy",
    "kBBBBBBBBBk..yyy.",
    "kBwBBBBBBBk...y..",
    "kkkkkkkkkkk......",
    "kttotttBtGk......",
    "koooooooBok......",
    "kttottBttGk......",
    "kttotBtttGk......",
    "kttotBttGGk......",
    "koooBoooook......",
    "kttBtottttk......",
    "kkkkkkkkkkk......",
    ".................",
    ".................",
    ".................",
    ".................",
]

COPY = [
    ".................",
    ".kkkkkkkkk.......",
    ".kwwwwwwwk.......",
    ".kwrrrrrwk.......",
    ".kwwwwwwwk.......",
    ".kwBBBwwwk.......",
    ".kwwwwwkkkkkkkk..",
    ".kwrrrrkwwwwwwk..",
    ".kwwwwwkwrrrrwk..",
    ".kwGGwwkwwwwwwk..",
    ".kwwwwwkwBBBwwk..",
    ".kkkkkkkwwwwwwk..",
    ".......kwrrrrwk..",
    ".......kwwwwwwk..",
    ".......kwGGGwwk..",
    ".......kwwwwwwk..",
    ".......kkkkkkkk..",
    ".................",
]

PRINT = [
    ".................",
    "....kkkkkkkk.....",
    "....kwwwwwwk.....",
    "....kwrrrrwk.....",
    "....kwwwwwwk.....",
    "..kkkkkkkkkkkk...",
    ".kllllllllllllk..",
    "kllllllllllllllk.",
    "klllllllllllGGlk.",
    "kggggggggggggggk.",
    "kggkkkkkkkkkkggk.",
    "kddkwwwwwwwwkddk.",
    ".kkkwrrrrrrwkkk..",
    "....kwwwwwwk.....",
    "....kwrrrrwk.....",
    "....kkkkkkkk.....",
    ".................",
    ".................",
]

ABOUT = [
    ".................",
    "......kkkkk......",
    "....kkBBBBBkk....",
    "...kBBBBBBBBBk...",
    "..kBBBBwwwBBBBk..",
    "..kBBBBwwwBBBBk..",
    ".kBBBBBBBBBBBBBk.",
    ".kBBBBwwwwBBBBBk.",
    ".kBBBBBwwwBBBBBk.",
    ".kBBBBBwwwBBBBBk.",
    ".kBBBBBwwwBBBBBk.",
    "..kBBBBwwwBBBBk..",
    "..kBBBwwwwwBBBk..",
    "...kBBBBBBBBBk...",
    "....kkBBBBBkk....",
    "......kkkkk......",
    ".................",
    ".................",
]

ZOOM = [
    "...kkkkk.........",
    ".kkwwccckk.......",
    ".kwwccccck.......",
    "kwwccccccck......",
    "kwcccccccck......",
    "kccccccccck......",
    "kccccccccck......",
    "kccccccccck......",
    ".kccccccck.......",
    ".kkccccckkk......",
    "...kkkkk.kddk....",
    "..........kddk...",
    "...........kddk..",
    "............kddk.",
    ".............kddk",
    "..............kk.",
    ".................",
    ".................",
]

# The up arrow; the other three are turned from it.
SCROLL_UP = [
    ".................",
    "........k........",
    ".......kLk.......",
    "......kLGGk......",
    ".....kLGGGGk.....",
    "....kLGGGGGGk....",
    "...kLGGGGGGGGk...",
    "..kLGGGGGGGGGGk..",
    ".kkkkkLGGGGkkkkk.",
    ".....kLGGGGk.....",
    ".....kLGGGGk.....",
    ".....kLGGGGk.....",
    ".....kLGGGGk.....",
    ".....kLGGGGk.....",
    ".....kLGGGGk.....",
    ".....kkkkkkk.....",
    ".................",
    ".................",
]

DRAW_OVERALL_MAP = [
    ".................",
    "rrrr.........rrrr",
    "r...............r",
    "r.kkkkkkkkkkkkk.r",
    "..kttottttBtGGk..",
    "..koooooooBoook..",
    "..kttotttBttGGk..",
    "..kttottBttttGk..",
    "..kttotBttttttk..",
    "..kooooBooooook..",
    "..kttoBtttotttk..",
    "..ktGoBtttotttk..",
    "..kGGBttttotttk..",
    "..kGBtttttotttk..",
    "r.kkkkkkkkkkkkk.r",
    "r...............r",
    "rrrr.........rrrr",
    ".................",
]

UPDATE_SCREEN = [
    ".................",
    "kkkkkkkkkkkkkkkk.",
    "kllllllllllllllk.",
    "klkkkkkkkkkkkklk.",
    "klkttottBttGGklk.",
    "klkooooooBoooklk.",
    "klkttottBttttklk.",
    "klkttotBtttttklk.",
    "klkttoBtttrrtklk.",
    "klkoooBooorroklk.",
    "klktBotttttttklk.",
    "klkBtotttttttklk.",
    "klkkkkkkkkkkkklk.",
    "kllllllllllllGlk.",
    "kkkkkkkkkkkkkkkk.",
    "......kllk.......",
    "....kkkkkkkk.....",
    ".................",
]

UPDATE_SCREEN_LABELS = [
    ".................",
    "kkkkkkkkkkkkkkkk.",
    "kyyyyyyyyyyyyyyk.",
    "kyyykkkyykyyyyyk.",
    "kyykyyykykyyyyyk.",
    "kyykyyykykkkkyyk.",
    "kyykkkkkykyyykyk.",
    "kyykyyykykyyykyk.",
    "kyykyyykykyyykyk.",
    "kyykyyykykkkkyyk.",
    "kyyyyyyyyyyyyyyk.",
    "kkkkkkyyykkkkkkk.",
    "......kyk........",
    ".......k.........",
    ".................",
    "......rrr........",
    ".....rrwrr.......",
    "......rrr........",
]


def turn_left(grid):
    """The picture turned a quarter to the left (counter-clockwise) in its square top part."""
    size = BUTTON_WIDTH
    square = [row for row in grid[:size]]
    turned = ["".join(square[c][size - 1 - r] for c in range(size)) for r in range(size)]
    return turned + grid[size:]


def flip_vertical(grid):
    size = BUTTON_WIDTH
    return list(reversed(grid[:size])) + grid[size:]


def mirror(grid):
    return [row[::-1] for row in grid]


SCROLL_LEFT = turn_left(SCROLL_UP)
SCROLL_DOWN = flip_vertical(SCROLL_UP)
SCROLL_RIGHT = mirror(SCROLL_LEFT)

# The toolbar's strip: its pictures side by side in the order of the buttons that show them
# (the gaps have none).
TOOLBAR = [
    ("Open Map Files", OPEN_MAP_FILES),
    ("New Window", NEW_WINDOW),
    ("Copy", COPY),
    ("Print", PRINT),
    ("About", ABOUT),
    ("Zoom", ZOOM),
    ("Scroll Up", SCROLL_UP),
    ("Scroll Down", SCROLL_DOWN),
    ("Scroll Left", SCROLL_LEFT),
    ("Scroll Right", SCROLL_RIGHT),
    ("Draw Overall Map", DRAW_OVERALL_MAP),
    ("Update Screen", UPDATE_SCREEN),
    ("Update Screen Labels", UPDATE_SCREEN_LABELS),
]


def check_grid(name, grid, width, height):
    if len(grid) != height:
        raise SystemExit(f"{name}: {len(grid)} rows, not {height}")
    for number, row in enumerate(grid):
        if len(row) != width:
            raise SystemExit(f"{name}: row {number} has {len(row)} pixels, not {width}")
        for ch in row:
            if ch not in PALETTE:
                raise SystemExit(f"{name}: row {number}: colour {ch!r} is not in the palette")


def grid_pixels(grid):
    return [[PALETTE[ch] for ch in row] for row in grid]


def draw_toolbar():
    rows = [[] for _ in range(BUTTON_HEIGHT)]
    for name, grid in TOOLBAR:
        check_grid(name, grid, BUTTON_WIDTH, BUTTON_HEIGHT)
        for y, row in enumerate(grid_pixels(grid)):
            rows[y] += row
    write_png(os.path.join(ROOT, "resources/vx32/pictures/toolbar.png"),
              BUTTON_WIDTH * len(TOOLBAR), BUTTON_HEIGHT, rows)


def draw_scroll_arrows():
    # The Scroll tool's buttons show the toolbar's arrows on their square part.
    for name, grid in (("up", SCROLL_UP), ("down", SCROLL_DOWN), ("left", SCROLL_LEFT),
                       ("right", SCROLL_RIGHT)):
        square = grid[:BUTTON_WIDTH]
        write_png(os.path.join(ROOT, f"resources/vx32/pictures/scroll-{name}.png"), BUTTON_WIDTH,
                  BUTTON_WIDTH, grid_pixels(square))


# ----------------------------------------------------------------------------------------------
# Shapes for the icons and the splash. Coordinates are in units of the picture's width (x) and
# height (y), from its top-left corner; each shape knows whether a point lies inside it.


class Shape:
    def __init__(self, colour, inside, clip=None):
        self.colour = colour
        self.inside = inside
        self.clip = clip

    def covers(self, x, y):
        return self.inside(x, y) and (self.clip is None or self.clip(x, y))


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def rounded_rect(x0, y0, x1, y1, radius):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return inside


def circle(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def ring(cx, cy, r0, r1, a0, a1):
    """The part of the ring between radii r0 and r1 from angle a0 to a1 (degrees, 0 to the
    right, counting towards the top)."""
    def inside(x, y):
        dx, dy = x - cx, cy - y
        d = math.hypot(dx, dy)
        if not (r0 <= d <= r1):
            return False
        angle = math.degrees(math.atan2(dy, dx)) % 360
        return a0 <= angle <= a1
    return inside


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def polyline(points, width):
    half = width / 2

    def inside(x, y):
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            dx, dy = bx - ax, by - ay
            t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)
            t = min(max(t, 0.0), 1.0)
            if (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= half * half:
                return True
        return False
    return inside


def road(points, width, casing, fill, clip=None, edge=0.22):
    """A road: a casing line with a narrower fill line on it."""
    return [Shape(casing, polyline(points, width), clip),
            Shape(fill, polyline(points, width * (1 - edge)), clip)]


def render(width, height, shapes, samples=4):
    """Each pixel takes the average colour of samples x samples points; a point takes the colour
    of the last shape that covers it, or none."""
    rows = []
    step = 1.0 / samples
    for py in range(height):
        row = []
        for px in range(width):
            r = g = b = a = 0.0
            for sy in range(samples):
                y = (py + (sy + 0.5) * step) / height
                for sx in range(samples):
                    x = (px + (sx + 0.5) * step) / width
                    # The topmost opaque shape and the see-through ones above it.
                    covering = []
                    for shape in reversed(shapes):
                        if shape.covers(x, y):
                            covering.append(shape.colour)
                            if len(shape.colour) == 3 or shape.colour[3] == 255:
                                break
                    sr = sg = sb = sa = 0.0
                    for colour in reversed(covering):
                        alpha = colour[3] / 255 if len(colour) > 3 else 1.0
                        sr = colour[0] * alpha + sr * (1 - alpha)
                        sg = colour[1] * alpha + sg * (1 - alpha)
                        sb = colour[2] * alpha + sb * (1 - alpha)
                        sa = alpha + sa * (1 - alpha)
                    r += sr
                    g += sg
                    b += sb
                    a += sa
            n = samples * samples
            if a > 0:
                row.append((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)

LAND = (242, 230, 196)
WATER = (70, 140, 220)
PARK = (120, 190, 100)
ROAD = (255, 255, 255)
CASING = (150, 130, 100)
MAIN_ROAD = (250, 190, 60)
MAIN_CASING = (170, 110, 20)
MARKER = (215, 30, 30)
OUTLINE = (80, 60, 35)


def pin(cx, top, size, aspect=1.0):
    """A map marker: a red drop standing on its point, white in its middle. `aspect` is the
    picture's height over its width, so that the drop stays round on a wide picture."""
    r = size * 0.42
    cy = top + r
    tip = top + size * 1.25

    def drop(radius, x, y):
        return lambda px, py: ((px - x) / aspect) ** 2 + (py - y) ** 2 <= radius * radius

    def point(spread, y0, y1):
        return polygon([(cx - spread * aspect, y0), (cx + spread * aspect, y0), (cx, y1)])

    return [
        Shape((120, 0, 0), drop(r * 1.18, cx, cy)),
        Shape((120, 0, 0), point(r * 0.95, cy + r * 0.5, tip + size * 0.06)),
        Shape(MARKER, drop(r, cx, cy)),
        Shape(MARKER, point(r * 0.8, cy + r * 0.45, tip)),
        Shape((255, 255, 255), drop(r * 0.42, cx, cy)),
    ]


def map_program_icon():
    """VX32: a street map on a rounded tile with a marker on it."""
    outer = rounded_rect(0.03, 0.03, 0.97, 0.97, 0.17)
    inner = rounded_rect(0.07, 0.07, 0.93, 0.93, 0.14)
    shapes = [Shape(OUTLINE, outer), Shape(LAND, inner),
              Shape(PARK, rect(0.60, 0.0, 1.0, 0.30), inner),
              Shape(WATER, polyline([(0.0, 0.80), (0.30, 0.66), (0.55, 0.78), (1.0, 0.62)], 0.13),
                    inner)]
    shapes += road([(0.0, 0.42), (1.0, 0.42)], 0.11, CASING, ROAD, inner)
    shapes += road([(0.34, 0.0), (0.34, 1.0)], 0.11, CASING, ROAD, inner)
    shapes += road([(0.0, 0.10), (0.95, 1.0)], 0.14, MAIN_CASING, MAIN_ROAD, inner)
    shapes += pin(0.68, 0.20, 0.36)
    return shapes


def document_icon():
    """A map window's document: a page with a folded corner and a street map on it."""
    fold = 0.22
    page = polygon([(0.14, 0.04), (0.86 - fold, 0.04), (0.86, 0.04 + fold), (0.86, 0.96),
                    (0.14, 0.96)])
    inside = polygon([(0.19, 0.09), (0.86 - fold - 0.02, 0.09), (0.81, 0.04 + fold + 0.02),
                      (0.81, 0.91), (0.19, 0.91)])
    shapes = [Shape((90, 90, 90), page), Shape((255, 255, 255), inside),
              Shape(LAND, rect(0.23, 0.30, 0.77, 0.87)),
              Shape(PARK, rect(0.23, 0.30, 0.42, 0.48)),
              Shape(WATER, polyline([(0.23, 0.80), (0.45, 0.70), (0.77, 0.76)], 0.09),
                    rect(0.23, 0.30, 0.77, 0.87))]
    map_area = rect(0.23, 0.30, 0.77, 0.87)
    shapes += road([(0.23, 0.56), (0.77, 0.56)], 0.08, CASING, ROAD, map_area)
    shapes += road([(0.55, 0.30), (0.55, 0.87)], 0.08, CASING, ROAD, map_area)
    shapes += [Shape((120, 120, 120), rect(0.23, 0.15, 0.56, 0.20)),
               Shape((120, 120, 120), rect(0.23, 0.22, 0.48, 0.25)),
               Shape((200, 200, 200), polygon([(0.86 - fold, 0.04), (0.86, 0.04 + fold),
                                               (0.86 - fold, 0.04 + fold)])),
               Shape((90, 90, 90), polyline([(0.86 - fold, 0.04), (0.86 - fold, 0.04 + fold),
                                             (0.86, 0.04 + fold)], 0.04))]
    shapes += pin(0.55, 0.38, 0.22)
    return shapes


def signal_waves(cx, cy, colour, a0, a1, first=0.10, gap=0.11, width=0.05, count=3, clip=None):
    return [Shape(colour, ring(cx, cy, first + i * gap, first + i * gap + width, a0, a1), clip)
            for i in range(count)]


def fleetor_icon():
    """Fleetor: a truck sending its position over the air, on a blue tile."""
    tile = rounded_rect(0.03, 0.03, 0.97, 0.97, 0.17)
    inner = rounded_rect(0.07, 0.07, 0.93, 0.93, 0.14)
    shapes = [Shape((20, 40, 100), tile), Shape((40, 80, 170), inner)]
    shapes += signal_waves(0.66, 0.36, (255, 255, 255), 10, 80, first=0.08, gap=0.11,
                           width=0.055, clip=inner)
    shapes += [Shape((255, 255, 255), circle(0.70, 0.34, 0.05)),
               # Body, cab and window.
               Shape((30, 30, 30), rect(0.10, 0.42, 0.60, 0.76)),
               Shape((255, 215, 60), rect(0.13, 0.45, 0.57, 0.73)),
               Shape((30, 30, 30), polygon([(0.60, 0.52), (0.80, 0.52), (0.90, 0.64),
                                            (0.90, 0.76), (0.60, 0.76)])),
               Shape((230, 60, 40), polygon([(0.63, 0.55), (0.78, 0.55), (0.87, 0.65),
                                             (0.87, 0.73), (0.63, 0.73)])),
               Shape((200, 230, 255), polygon([(0.67, 0.58), (0.77, 0.58), (0.83, 0.65),
                                               (0.67, 0.65)])),
               Shape((30, 30, 30), circle(0.27, 0.79, 0.085)),
               Shape((30, 30, 30), circle(0.73, 0.79, 0.085)),
               Shape((190, 190, 190), circle(0.27, 0.79, 0.035)),
               Shape((190, 190, 190), circle(0.73, 0.79, 0.035))]
    return shapes


def rotated(points, cx, cy, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)
            for x, y in points]


def box(cx, cy, w, h):
    return [(cx - w / 2, cy - h / 2), (cx + w / 2, cy - h / 2), (cx + w / 2, cy + h / 2),
            (cx - w / 2, cy + h / 2)]


def kvthost_icon():
    """kvthost: a satellite over a GPS receiver, on a green tile."""
    tile = rounded_rect(0.03, 0.03, 0.97, 0.97, 0.17)
    sx, sy, turn = 0.64, 0.32, -40
    inner = rounded_rect(0.07, 0.07, 0.93, 0.93, 0.14)
    shapes = [Shape((10, 70, 45), tile), Shape((30, 130, 90), inner)]
    for part, colour in ((box(sx - 0.16, sy, 0.16, 0.12), (20, 40, 110)),
                         (box(sx + 0.16, sy, 0.16, 0.12), (20, 40, 110)),
                         (box(sx - 0.16, sy, 0.12, 0.08), (80, 140, 240)),
                         (box(sx + 0.16, sy, 0.12, 0.08), (80, 140, 240)),
                         (box(sx, sy, 0.24, 0.03), (220, 220, 220)),
                         (box(sx, sy, 0.14, 0.14), (60, 60, 60)),
                         (box(sx, sy, 0.10, 0.10), (235, 235, 235))):
        shapes.append(Shape(colour, polygon(rotated(part, sx, sy, turn)), inner))
    shapes += signal_waves(0.30, 0.66, (255, 255, 255), 15, 75, first=0.12, gap=0.09,
                           width=0.045, clip=inner)
    shapes += [Shape((30, 30, 30), rounded_rect(0.10, 0.56, 0.40, 0.92, 0.05)),
               Shape((200, 200, 200), rounded_rect(0.12, 0.58, 0.38, 0.90, 0.04)),
               Shape((40, 70, 40), rect(0.15, 0.62, 0.35, 0.75)),
               Shape((120, 230, 120), rect(0.17, 0.68, 0.33, 0.70)),
               Shape((30, 30, 30), rect(0.28, 0.46, 0.31, 0.57)),
               Shape((215, 30, 30), circle(0.295, 0.45, 0.03)),
               Shape((80, 80, 80), rect(0.15, 0.79, 0.21, 0.85)),
               Shape((80, 80, 80), rect(0.24, 0.79, 0.30, 0.85))]
    return shapes


def draw_icons():
    for folder, name, shapes in (("vx32", "vx32", map_program_icon()),
                                 ("vx32", "document", document_icon()),
                                 ("fleetor", "fleetor", fleetor_icon()),
                                 ("kvthost", "kvthost", kvthost_icon())):
        for size in ICON_SIZES:
            write_png(os.path.join(ROOT, f"resources/{folder}/pictures/{name}-{size}.png"), size,
                      size, render(size, size, shapes, 4 if size < 128 else 3))


# ----------------------------------------------------------------------------------------------
# The splash picture: a street map under the program's name. The program draws its version and
# the maker's lines over the dark band at the bottom.

SPLASH_WIDTH = 360
SPLASH_HEIGHT = 200

# 5 x 7 letters of the name, "#" set.
LETTERS = {
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".####"],
    "x": [".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"],
    "m": [".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "r": [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
}
NAME = "Vexmoor"
NAME_SCALE = 6  # splash pixels per letter pixel
NAME_TOP = 22  # splash pixels


def name_shapes():
    cell = NAME_SCALE / SPLASH_WIDTH
    row = NAME_SCALE / SPLASH_HEIGHT
    width = (len(NAME) * 6 - 1) * NAME_SCALE
    left = (SPLASH_WIDTH - width) // 2
    shadow = []
    face = []
    for index, letter in enumerate(NAME):
        for gy, line in enumerate(LETTERS[letter]):
            for gx, ch in enumerate(line):
                if ch != "#":
                    continue
                x = (left + (index * 6 + gx) * NAME_SCALE) / SPLASH_WIDTH
                y = (NAME_TOP + gy * NAME_SCALE) / SPLASH_HEIGHT
                face.append(Shape((255, 255, 255), rect(x, y, x + cell, y + row)))
                sx, sy = 2 / SPLASH_WIDTH, 2 / SPLASH_HEIGHT
                shadow.append(Shape((10, 20, 60), rect(x + sx, y + sy, x + cell + sx,
                                                       y + row + sy)))
    return shadow + face


def splash():
    shapes = [Shape(LAND, rect(0, 0, 1, 1)),
              Shape(PARK, rect(0.05, 0.05, 0.22, 0.30)),
              Shape(PARK, rect(0.70, 0.48, 0.86, 0.70)),
              Shape(WATER, ellipse(0.86, 0.20, 0.12, 0.16)),
              Shape(WATER, polyline([(0.0, 0.68), (0.18, 0.62), (0.38, 0.70), (0.56, 0.64),
                                     (0.74, 0.46), (0.86, 0.22)], 0.045))]
    for x in (0.12, 0.30, 0.48, 0.64, 0.92):
        shapes += road([(x, 0.0), (x, 1.0)], 0.022, CASING, ROAD)
    for y in (0.14, 0.52, 0.84):
        shapes += road([(0.0, y), (1.0, y)], 0.04, CASING, ROAD)
    shapes += road([(0.0, 0.95), (0.40, 0.48), (1.0, 0.30)], 0.05, MAIN_CASING, MAIN_ROAD)
    # A route along the streets to a vehicle.
    shapes.append(Shape((200, 0, 120), polyline([(0.12, 0.84), (0.30, 0.84), (0.30, 0.52),
                                                 (0.64, 0.52)], 0.016)))
    shapes += pin(0.64, 0.35, 0.14, SPLASH_HEIGHT / SPLASH_WIDTH)
    # Dark bands for the name and for the texts drawn over the picture.
    shapes.append(Shape((0, 0, 80, 200), rect(0.0, 0.07, 1.0, 0.40)))
    shapes.append(Shape((0, 0, 80, 220), rect(0.0, 0.72, 1.0, 1.0)))
    shapes += name_shapes()
    write_png(os.path.join(ROOT, "resources/vx32/pictures/splash.png"), SPLASH_WIDTH,
              SPLASH_HEIGHT, render(SPLASH_WIDTH, SPLASH_HEIGHT, shapes, 2))


if __name__ == "__main__":
    import sys
    # Names of the parts to draw ("toolbar", "arrows", "icons", "splash"); all without any.
    parts = sys.argv[1:] or ["toolbar", "arrows", "icons", "splash"]
    for part in parts:
        {"toolbar": draw_toolbar, "arrows": draw_scroll_arrows, "icons": draw_icons,
         "splash": splash}[part]()
