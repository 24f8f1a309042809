#!/usr/bin/env python3
"""Draws the download row's icon: two meshing blue-grey gear wheels.

Writes a 32x32 8-bit RGBA PNG with only the IHDR, IDAT and IEND chunks (no
resolution or colour-space record), so that GDI+ draws it at exactly 32x32
pixels. Standard library only; the output is the same bytes on every run.

Each shape is described by its signed distance to the pixel centre, which
gives the anti-aliased coverage of the edge (half a pixel either side) and
the dark rim along every edge, teeth and hole alike.

Usage: make_row_icon.py [output.png]   (default: resources/row_icon.png)
"""
import math
import os
import struct
import sys
import zlib

SIZE = 32

RIM_WIDTH = 1.0                 # dark line along every edge, in pixels
RIM_COLOUR = (0x3E, 0x57, 0x70)
FACE_TOP = (0x8F, 0xAA, 0xC4)   # the face is lit from above: lighter at the top
FACE_BOTTOM = (0x5B, 0x7A, 0x99)
GROOVE_COLOUR = (0x56, 0x73, 0x90)


class Gear:
    def __init__(self, cx, cy, outer, root, teeth, hole, groove, angle):
        self.cx, self.cy = cx, cy
        self.hole = hole
        self.groove = groove        # radius of the thin ring around the hub
        self.outline = tooth_outline(cx, cy, outer, root, teeth, angle)

    def distance(self, x, y):
        """Signed distance to the gear's edge: negative inside the metal."""
        outer = polygon_distance(self.outline, x, y)
        inner = self.hole - math.hypot(x - self.cx, y - self.cy)
        return max(outer, inner)

    def groove_distance(self, x, y):
        """Distance to the ring that sets the hub off from the face."""
        return abs(math.hypot(x - self.cx, y - self.cy) - self.groove)


def tooth_outline(cx, cy, outer, root, teeth, angle):
    """Polygon of a gear: per tooth a root arc, a flank, a tip arc and a flank.

    `angle` is the direction (radians) of the middle of the first tooth.
    Fractions of one tooth's angular period: the tip spans 0.38 of it, the
    tooth's base 0.60, which gives slightly tapering flanks.
    """
    period = 2.0 * math.pi / teeth
    half_tip, half_base = 0.19, 0.30
    points = []

    def arc(radius, start, end, steps):
        for i in range(steps):
            a = angle + period * (start + (end - start) * i / steps)
            points.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))

    for k in range(teeth):
        arc(outer, k - half_tip, k + half_tip, 4)
        points.append(point_at(cx, cy, outer, angle + period * (k + half_tip)))
        arc(root, k + half_base, k + 1 - half_base, 4)
        points.append(point_at(cx, cy, root, angle + period * (k + 1 - half_base)))
    return points


def point_at(cx, cy, radius, a):
    return (cx + radius * math.cos(a), cy + radius * math.sin(a))


def polygon_distance(points, x, y):
    """Signed distance from (x, y) to a closed polygon, negative inside."""
    nearest = float("inf")
    inside = False
    count = len(points)
    for i in range(count):
        ax, ay = points[i]
        bx, by = points[(i + 1) % count]
        ex, ey = bx - ax, by - ay
        t = ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)
        t = min(1.0, max(0.0, t))
        nearest = min(nearest, math.hypot(x - ax - t * ex, y - ay - t * ey))
        if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
            inside = not inside
    return -nearest if inside else nearest


def coverage(distance):
    """Share of a pixel covered by a shape whose edge is `distance` away."""
    return min(1.0, max(0.0, 0.5 - distance))


def mix(a, b, t):
    return tuple(p + (q - p) * t for p, q in zip(a, b))


def over(dst, colour, alpha):
    """Paints `colour` with `alpha` over a premultiplied RGBA pixel."""
    r, g, b, a = dst
    keep = 1.0 - alpha
    return (colour[0] * alpha + r * keep, colour[1] * alpha + g * keep,
            colour[2] * alpha + b * keep, alpha + a * keep)


def paint_gear(pixel, gear, x, y):
    edge = gear.distance(x, y)
    if edge > 1.0:
        return pixel
    face = mix(FACE_TOP, FACE_BOTTOM, y / SIZE)
    pixel = over(pixel, RIM_COLOUR, coverage(edge))
    pixel = over(pixel, face, coverage(edge + RIM_WIDTH))
    groove = coverage(gear.groove_distance(x, y) - 0.35) * coverage(edge + RIM_WIDTH)
    return over(pixel, GROOVE_COLOUR, groove)


def render():
    # The small gear's gap faces the big gear's tooth on the line between
    # their centres (45 degrees), so the wheels look meshed.
    big = Gear(12.0, 12.0, outer=11.0, root=8.4, teeth=10, hole=2.9,
               groove=5.4, angle=math.radians(45.0))
    small_teeth = 8
    small = Gear(24.0, 24.0, outer=7.0, root=5.0, teeth=small_teeth, hole=1.9,
                 groove=3.4, angle=math.radians(225.0) + math.pi / small_teeth)
    rows = []
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            x, y = px + 0.5, py + 0.5
            pixel = (0.0, 0.0, 0.0, 0.0)
            pixel = paint_gear(pixel, big, x, y)
            pixel = paint_gear(pixel, small, x, y)
            row += to_straight_rgba(pixel)
        rows.append(bytes(row))
    return rows


def to_straight_rgba(pixel):
    r, g, b, a = pixel
    alpha = round(a * 255)
    if alpha == 0:
        return bytes(4)
    return bytes([round(min(255.0, c / a)) for c in (r, g, b)] + [alpha])


def png_bytes(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in rows)  # filter type 0 on every row
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    default = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                           "..", "resources", "row_icon.png")
    path = sys.argv[1] if len(sys.argv) > 1 else default
    with open(path, "wb") as out:
        out.write(png_bytes(render()))


if __name__ == "__main__":
    main()
