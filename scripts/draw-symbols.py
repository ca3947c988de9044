#!/usr/bin/env python3
"""Draws the map program's symbols into resources/demo/Vx32.tok.

    python3 scripts/draw-symbols.py

The symbol file is the text that the map program's symbol table loads (docs/demo-map.md): for
each symbol a line "+--- CODE NAME", a line "CODE 0 0", then points "x y" with x to the right
and y down the screen, about -20 to 20; "-64 0" lifts the pen, "-66 C" ... "-66 0" encloses a
shape filled in the symbol's colour C (1, 2 or 3), "-64 -64" ends the symbol. The program
scales each symbol so that its larger side spans 40 units about the middle of its box (the box
always holds 0, 0), turns it by the style's angle and draws its strokes in colour 1; a shape
filled in colour 2 or 3 gets its outline drawn over it in colour 1.

Codes run from 0 without a gap: a code is drawn only below the number of symbols loaded, so
the file holds every code up to the highest that the default styles name (51). The ones the
default styles use are drawn for what they stand for; the others are plain shapes.

The file is committed; this script is the one place to change it. Only the standard library is
used.
"""

import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "resources", "demo", "Vx32.tok")
# The symbol table's memory: the loader stops before a line that could pass 8000 bytes.
MEMORY = 8000


class Symbol:
    """One symbol: its strokes and filled shapes, in the order they are drawn."""

    def __init__(self, code, name):
        self.code = code
        self.name = name
        self.parts = []  # ("stroke", points) or ("fill", colour, points)

    def stroke(self, *points):
        self.parts.append(("stroke", [(round(x), round(y)) for x, y in points]))
        return self

    def fill(self, colour, points, outline=True):
        """A closed shape filled in `colour`; with `outline` its edge is drawn again on top
        (the program draws a filled shape's edge itself only when colour 2 or 3 is set)."""
        pts = [(round(x), round(y)) for x, y in points]
        if pts[0] != pts[-1]:
            pts.append(pts[0])
        self.parts.append(("fill", colour, pts))
        if outline:
            self.parts.append(("stroke", pts))
        return self

    def lines(self):
        out = [f"+--- {self.code} {self.name}", f"{self.code} 0 0"]
        for i, part in enumerate(self.parts):
            if i:
                out.append("-64 0")
            if part[0] == "fill":
                out.append(f"-66 {part[1]}")
                out += [f"{x} {y}" for x, y in part[2]]
                out.append("-66 0")
            else:
                out += [f"{x} {y}" for x, y in part[1]]
        out.append("-64 -64")
        return out

    def size(self):
        """Bytes in the symbol table: code, a, b and two bytes a point."""
        return 3 + 2 * (len(self.lines()) - 2)


def circle(cx, cy, r, n=12, start=-90):
    return [(cx + r * math.cos(math.radians(start + 360 * k / n)),
             cy + r * math.sin(math.radians(start + 360 * k / n))) for k in range(n + 1)]


def regular(n, r=20, start=-90):
    return circle(0, 0, r, n, start)


def star(n, r0=20, r1=8, start=-90):
    pts = []
    for k in range(2 * n):
        r = r0 if k % 2 == 0 else r1
        a = math.radians(start + 180 * k / n)
        pts.append((r * math.cos(a), r * math.sin(a)))
    return pts + [pts[0]]


def symbols():
    s = []
    add = lambda code, name: s.append(Symbol(code, name)) or s[-1]  # noqa: E731

    add(0, "dot").fill(1, circle(0, 0, 6, 8), outline=False)
    add(1, "circle").stroke(*circle(0, 0, 20))
    add(2, "square").fill(1, [(-16, 16), (16, 16), (16, -16), (-16, -16)], outline=False)
    add(3, "triangle").stroke((0, -20), (18, 12), (-18, 12), (0, -20))
    # The one-way arrow points west at angle 0: the streets pass turns it by the line's angle
    # less 180 degrees for a line that may be travelled from its first end to its second (code
    # 1), and by the line's angle for the other way (code 2), so it points the way of travel.
    add(4, "one-way arrow").stroke((20, 0), (-12, 0)).fill(1, [(-20, 0), (-8, -7), (-8, 7)],
                                                           outline=False)
    add(5, "plus").stroke((-20, 0), (20, 0)).stroke((0, 20), (0, -20))
    add(6, "county road shield").fill(2, [(-18, -16), (18, -16), (18, 4), (0, 20), (-18, 4)])
    add(7, "state route shield").fill(2, circle(0, 0, 20, 16))
    add(8, "US highway shield").fill(2, [(-18, -18), (-8, -14), (0, -18), (8, -14), (18, -18),
                                         (16, 2), (8, 14), (0, 20), (-8, 14), (-16, 2)])
    interstate = [(-18, -18), (0, -14), (18, -18), (18, 0), (10, 14), (0, 20), (-10, 14),
                  (-18, 0)]
    (add(9, "interstate shield").fill(3, interstate, outline=False)
     .fill(2, [(-18, -18), (0, -14), (18, -18), (18, -8), (-18, -8)], outline=False)
     .stroke(*interstate, interstate[0]))
    add(10, "diamond").fill(1, [(0, -20), (20, 0), (0, 20), (-20, 0)], outline=False)
    add(11, "cross").stroke((-18, 18), (18, -18)).stroke((-18, -18), (18, 18))
    add(12, "star").fill(1, star(5), outline=False)
    add(13, "house").fill(2, [(-14, 18), (14, 18), (14, -4), (0, -18), (-14, -4)])
    add(14, "flag").stroke((-14, 20), (-14, -20)).fill(1, [(-14, -20), (16, -12), (-14, -4)],
                                                       outline=False)
    add(15, "filled circle").fill(1, circle(0, 0, 20), outline=False)
    add(16, "filled triangle").fill(1, [(0, -20), (18, 12), (-18, 12)], outline=False)
    add(17, "ring with dot").stroke(*circle(0, 0, 20)).fill(1, circle(0, 0, 5, 8),
                                                            outline=False)
    add(18, "bar").fill(1, [(-20, 5), (20, 5), (20, -5), (-20, -5)], outline=False)
    add(19, "hexagon").fill(2, regular(6))
    pin = [(0, -2), (-5, -4), (-9, -8), (-9, -14), (-5, -18), (0, -20), (5, -18), (9, -14),
           (9, -8), (5, -4)]
    add(20, "label marker and route stop").stroke((0, 20), (0, -2)).fill(1, pin)
    add(21, "label at a position").stroke((-20, 0), (-6, 0)).stroke((6, 0), (20, 0)) \
        .stroke((0, 20), (0, 6)).stroke((0, -6), (0, -20)).fill(1, circle(0, 0, 3, 8),
                                                                 outline=False)
    # 22, a point the user placed: a square marker with a dot in its middle.
    add(22, "user point").fill(2, [(-14, -14), (14, -14), (14, 14), (-14, 14)]) \
        .fill(1, circle(0, 0, 5, 8), outline=False)
    add(23, "pentagon").fill(2, regular(5))
    add(24, "octagon").fill(2, regular(8, start=-67.5))
    add(25, "triangle pointing down").fill(2, [(0, 20), (18, -12), (-18, -12)])
    # 26, water: a drop.
    drop = [(0, -20)] + [(9 * math.cos(math.radians(a)), 8 + 9 * math.sin(math.radians(a)))
                         for a in range(-30, 211, 30)]
    add(26, "water").fill(1, drop)
    add(27, "half disc").fill(2, [(-20, 6)] + circle(0, 6, 20, 8, 180)[1:-4] + [(20, 6)])
    add(28, "hourglass").fill(2, [(-14, -18), (14, -18), (0, 0), (14, 18), (-14, 18), (0, 0)])
    # 29, an oil field: a derrick over its base.
    add(29, "oilfield").stroke((-12, 18), (0, -20), (12, 18)).stroke((-16, 18), (16, 18)) \
        .stroke((-8, 6), (8, 6)).stroke((-5, -4), (5, -4)).stroke((-8, 6), (5, -4)) \
        .stroke((8, 6), (-5, -4))
    add(30, "open square").stroke((-16, -16), (16, -16), (16, 16), (-16, 16), (-16, -16))
    add(31, "arrow up").stroke((0, 20), (0, -8)).fill(1, [(0, -20), (-9, -6), (9, -6)],
                                                      outline=False)
    add(32, "double ring").stroke(*circle(0, 0, 20)).stroke(*circle(0, 0, 12))
    add(33, "open diamond").stroke((0, -20), (20, 0), (0, 20), (-20, 0), (0, -20))
    add(34, "six-pointed star").fill(2, star(6, 20, 11))
    add(35, "open hexagon").stroke(*regular(6))
    add(36, "square with cross").stroke((-16, -16), (16, -16), (16, 16), (-16, 16), (-16, -16)) \
        .stroke((-16, -16), (16, 16)).stroke((16, -16), (-16, 16))
    # 37, a park: a tree, its crown filled.
    add(37, "park").stroke((0, 20), (0, 4)).fill(1, circle(0, -6, 13, 10))
    add(38, "circle with bar").stroke(*circle(0, 0, 20)).stroke((-20, 0), (20, 0))
    add(39, "heptagon").fill(2, regular(7))
    add(40, "triangle with dot").stroke((0, -20), (18, 12), (-18, 12), (0, -20)) \
        .fill(1, circle(0, 2, 4, 8), outline=False)
    add(41, "eight-pointed star").fill(2, star(8, 20, 9))
    add(42, "open triangle pointing down").stroke((0, 20), (18, -12), (-18, -12), (0, 20))
    add(43, "ring").stroke(*circle(0, 0, 20)).stroke(*circle(0, 0, 16))
    add(44, "four-pointed star").fill(2, star(4, 20, 7))
    # 45, an airport: an aeroplane seen from above, nose up.
    plane = [(0, -20), (3, -16), (3, -5), (18, 3), (18, 7), (3, 2), (3, 12), (8, 17), (8, 20),
             (0, 17), (-8, 20), (-8, 17), (-3, 12), (-3, 2), (-18, 7), (-18, 3), (-3, -5),
             (-3, -16)]
    add(45, "airport").fill(2, plane)
    add(46, "open pentagon").stroke(*regular(5))
    add(47, "bow tie").fill(2, [(-18, -14), (0, 0), (-18, 14)]).fill(2, [(18, -14), (0, 0),
                                                                        (18, 14)])
    # 48, a school: a schoolhouse with its bell tower and flag.
    add(48, "school").fill(2, [(-16, 18), (16, 18), (16, -2), (0, -12), (-16, -2)]) \
        .stroke((0, -12), (0, -20), (8, -17), (0, -14)).stroke((-4, 18), (-4, 8), (4, 8), (4, 18))
    # 49, a church: a cross.
    add(49, "church").fill(2, [(-3, -20), (3, -20), (3, -10), (12, -10), (12, -4), (3, -4),
                               (3, 20), (-3, 20), (-3, -4), (-12, -4), (-12, -10), (-3, -10)])
    # 50, a cemetery: a headstone with a cross on it.
    top = [(12 * math.cos(math.radians(-a)), -8 + 12 * math.sin(math.radians(-a)))
           for a in range(0, 181, 30)]
    stone = [(-12, 20), (12, 20)] + top
    add(50, "cemetery").fill(2, stone).stroke((0, -12), (0, 10)).stroke((-6, -4), (6, -4))
    # 51, a building: a block with its windows.
    add(51, "building").fill(2, [(-14, -20), (14, -20), (14, 20), (-14, 20)]) \
        .stroke((-8, -12), (-3, -12)).stroke((3, -12), (8, -12)) \
        .stroke((-8, -2), (-3, -2)).stroke((3, -2), (8, -2)) \
        .stroke((-8, 8), (-3, 8)).stroke((3, 8), (8, 8))
    return s


def main():
    syms = symbols()
    for i, sym in enumerate(syms):
        assert sym.code == i, f"symbol {sym.code} out of order"
    used = sum(sym.size() for sym in syms)
    assert used + 8 <= MEMORY, f"{used} bytes: more than the symbol table holds"
    text = "\n".join(line for sym in syms for line in sym.lines()) + "\n"
    with open(OUT, "w", newline="\n") as out:
        out.write(text)
    print("wrote", os.path.relpath(OUT, ROOT), f"{len(syms)} symbols, {used} bytes")


if __name__ == "__main__":
    main()
