#!/usr/bin/env python3
"""Checks the committed row icon: its PNG structure, its decoded pixels, and
that tools/make_row_icon.py still draws exactly these bytes."""
import math
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

SOURCE_DIR = os.environ.get(
    "NOVEL_SOURCE_DIR",
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ICON = os.path.join(SOURCE_DIR, "resources", "row_icon.png")
GENERATOR = os.path.join(SOURCE_DIR, "tools", "make_row_icon.py")

BIG_CENTRE, SMALL_CENTRE = (12.0, 12.0), (24.0, 24.0)


def read_chunks(data):
    """(type, body) of every chunk; fails on a bad signature or CRC."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG signature"
    chunks, pos = [], 8
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        assert crc == zlib.crc32(kind + body), "bad CRC in %r" % kind
        chunks.append((kind, body))
        pos += 12 + length
    return chunks


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode_rgba(chunks, width, height):
    """Rows of (r, g, b, a) pixels of an 8-bit RGBA, non-interlaced image."""
    raw = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    stride = width * 4
    assert len(raw) == height * (stride + 1), "wrong amount of image data"
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - 4] if i >= 4 else 0
            up = previous[i]
            up_left = previous[i - 4] if i >= 4 else 0
            predictor = {0: 0, 1: left, 2: up, 3: (left + up) // 2,
                         4: paeth(left, up, up_left)}[kind]
            row[i] = (row[i] + predictor) & 0xFF
        rows.append([tuple(row[x * 4:x * 4 + 4]) for x in range(width)])
        previous = row
    return rows


def circle_pixels(centre, radius, steps=360):
    """The pixels under a circle, one per step, in angular order."""
    cx, cy = centre
    return [(int(cx + radius * math.cos(2 * math.pi * i / steps)),
             int(cy + radius * math.sin(2 * math.pi * i / steps)))
            for i in range(steps)]


def opaque_runs(flags, closed):
    """How many separate stretches of True a ring (or an arc) of flags holds."""
    starts = sum(1 for i in range(1, len(flags)) if flags[i] and not flags[i - 1])
    if flags[0] and not (closed and flags[-1]):
        starts += 1
    return starts


class RowIconTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(ICON, "rb") as f:
            cls.data = f.read()
        cls.chunks = read_chunks(cls.data)
        width, height = struct.unpack(">II", cls.chunks[0][1][:8])
        cls.pixels = decode_rgba(cls.chunks, width, height)

    def alpha(self, x, y):
        return self.pixels[y][x][3]

    def test_header_is_32x32_rgba_8_bit_with_no_other_records(self):
        kinds = [kind for kind, body in self.chunks]
        self.assertEqual(kinds, [b"IHDR", b"IDAT", b"IEND"])  # no pHYs, gAMA, sRGB, text
        width, height, depth, colour, compression, filtering, interlace = \
            struct.unpack(">IIBBBBB", self.chunks[0][1])
        self.assertEqual((width, height), (32, 32))
        self.assertEqual((depth, colour), (8, 6))
        self.assertEqual((compression, filtering, interlace), (0, 0, 0))

    def test_background_and_holes_are_transparent(self):
        for x, y in [(0, 0), (31, 0), (0, 31), (31, 31), (30, 2), (2, 29)]:
            self.assertEqual(self.alpha(x, y), 0, (x, y))
        for cx, cy in (BIG_CENTRE, SMALL_CENTRE):
            self.assertEqual(self.alpha(int(cx) - 1, int(cy) - 1), 0, "hole at %r" % ((cx, cy),))
            self.assertEqual(self.alpha(int(cx), int(cy)), 0, "hole at %r" % ((cx, cy),))

    def test_gear_bodies_are_opaque_blue_grey(self):
        for centre, radius in ((BIG_CENTRE, 6.5), (SMALL_CENTRE, 3.5)):
            for x, y in circle_pixels(centre, radius):
                r, g, b, a = self.pixels[y][x]
                self.assertEqual(a, 255, (x, y))
                self.assertTrue(r < g < b, "not blue-grey at %r: %r" % ((x, y), (r, g, b)))
                self.assertLess(b - r, 0x60, "too saturated at %r" % ((x, y),))

    def test_rims_are_toothed(self):
        # Just inside the tips the ring crosses each tooth once; the small
        # gear's ring is taken on its far side, away from the big gear's tooth
        # that sits in its gap.
        big = circle_pixels(BIG_CENTRE, 10.0)
        self.assertEqual(opaque_runs([self.alpha(x, y) >= 128 for x, y in big], closed=True), 10)
        small = circle_pixels(SMALL_CENTRE, 6.2)
        flags = [self.alpha(x, y) >= 128 for x, y in small]
        self.assertEqual(opaque_runs(flags[270:] + flags[:180], closed=False), 6)

    def test_edges_are_anti_aliased(self):
        partial = [a for row in self.pixels for (_, _, _, a) in row if 0 < a < 255]
        self.assertGreater(len(partial), 60)
        self.assertTrue(any(a < 128 for a in partial) and any(a >= 128 for a in partial))

    def test_generator_draws_exactly_the_committed_bytes(self):
        with tempfile.TemporaryDirectory() as folder:
            target = os.path.join(folder, "row_icon.png")
            subprocess.run([sys.executable, GENERATOR, target], check=True)
            with open(target, "rb") as f:
                self.assertEqual(f.read(), self.data)


if __name__ == "__main__":
    unittest.main()
