#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the TARVEX program icon, data/tarvex.png: 32 x 32 pixels, 16-colour palette.

A lattice radio mast sends waves over a yellow folder marked "7+", the sign of 7PLUS files.
The palette is the classic 16-colour VGA palette; light magenta is the transparent colour,
as in the icons of old. Needs only the Python standard library:

    python3 data/make-icon.py data/tarvex.png
    python3 data/make-icon.py data/icons/tarvex-64.png 64
    python3 data/make-icon.py data/icons/tarvex.svg
    python3 data/make-icon.py tarvex.ico

A name ending in .svg gives the scalable icon: the 32 x 32 picture with each pixel a square of
its colour, drawn with crisp edges, so that at any size it is the same picture as the PNGs.

A name ending in .ico gives the Windows icon: the sizes Explorer, the taskbar and Alt+Tab ask
for (16, 24, 32, 48 and 256 pixels) in one file, each a PNG image as Windows reads them since
Vista.

The other sizes a menu asks for are made from the 32 x 32 picture by whole-number scaling, so
that every pixel stays a sharp square of one palette colour: 64, 128 and 256 repeat each pixel
2, 4 and 8 times; 48 shows the picture unscaled, centred on a transparent 48 x 48 square; 16
takes each 2 x 2 block's most frequent colour, so lines one pixel wide survive the halving; 24
keeps three of every four rows and columns.
"""
import struct
import sys
import zlib

SIZE = 32
PALETTE = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
    (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
    (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF),
]
BLACK, NAVY, BROWN, DARK_GREY, BLUE, RED, CLEAR, YELLOW, WHITE = 0, 1, 6, 8, 9, 12, 13, 14, 15

pixels = [[CLEAR] * SIZE for _ in range(SIZE)]


def put(x, y, colour):
    if 0 <= x < SIZE and 0 <= y < SIZE:
        pixels[y][x] = colour


def line(x0, y0, x1, y1, colour):
    steps = max(abs(x1 - x0), abs(y1 - y0))
    for i in range(steps + 1):
        put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)


def box(x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            put(x, y, colour)


def draw_art(left, top, rows, colour):
    for dy, row in enumerate(rows):
        for dx, mark in enumerate(row):
            if mark == "#":
                put(left + dx, top + dy, colour)


# Folder: back wall with its tab, then the front face.
box(14, 11, 20, 13, BROWN)
box(14, 13, 30, 29, BROWN)
box(15, 12, 19, 13, YELLOW)
box(15, 14, 29, 16, YELLOW)
box(14, 17, 30, 29, BLACK)
box(15, 18, 29, 28, YELLOW)
line(15, 18, 29, 18, WHITE)

# "7+" on the folder's face.
draw_art(16, 20, [
    "######.......",
    "######...##..",
    "....##...##..",
    "...##..######",
    "...##..######",
    "..##.....##..",
    "..##.....##..",
], NAVY)

# Mast: two legs, cross bracing, the aerial rod with its red light.
MAST_X, MAST_TOP, FOOT, SPREAD = 7, 8, 30, 5


def half_width(y):
    return round((y - MAST_TOP) * SPREAD / (FOOT - MAST_TOP))


for y0, y1 in ((MAST_TOP, 13), (13, 20), (20, FOOT)):
    line(MAST_X - half_width(y0), y0, MAST_X + half_width(y1), y1, DARK_GREY)
    line(MAST_X + half_width(y0), y0, MAST_X - half_width(y1), y1, DARK_GREY)
    line(MAST_X - half_width(y1), y1, MAST_X + half_width(y1), y1, BLACK)
line(MAST_X, MAST_TOP, MAST_X - SPREAD, FOOT, BLACK)
line(MAST_X, MAST_TOP, MAST_X + SPREAD, FOOT, BLACK)
line(MAST_X, 3, MAST_X, MAST_TOP, BLACK)
put(MAST_X, 2, RED)

# Waves on both sides of the aerial, growing outwards.
for gap, height, colour in ((2, 2, RED), (4, 3, BLUE), (6, 4, NAVY)):
    for side in (-1, 1):
        x = MAST_X + side * gap
        line(x, 4 - height + 1, x, 4 + height - 1, colour)
        put(x - side, 4 - height, colour)
        put(x - side, 4 + height, colour)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def scaled(size):
    """The picture as a size x size grid of palette indices."""
    if size % SIZE == 0:
        factor = size // SIZE
        return [[pixels[y // factor][x // factor] for x in range(size)] for y in range(size)]
    if size > SIZE:
        border = (size - SIZE) // 2
        grid = [[CLEAR] * size for _ in range(size)]
        for y in range(SIZE):
            grid[border + y][border:border + SIZE] = pixels[y]
        return grid
    if SIZE % size == 0:
        factor = SIZE // size
        return [[most_frequent(x * factor, y * factor, factor) for x in range(size)]
                for y in range(size)]
    if size == 24:
        return [[pixels[y * SIZE // size][x * SIZE // size] for x in range(size)]
                for y in range(size)]
    sys.exit(f"make-icon.py: {size} pixels is no whole-number scale of {SIZE}")


def most_frequent(left, top, factor):
    """The commonest colour of a block; a drawn colour wins a tie against the transparent one."""
    block = [pixels[top + dy][left + dx] for dy in range(factor) for dx in range(factor)]
    return max(sorted(set(block)), key=lambda c: (block.count(c), c != CLEAR))


def png(size=SIZE):
    grid = scaled(size)
    rows = b""
    for row in grid:
        packed = bytes((row[x] << 4) | row[x + 1] for x in range(0, size, 2))
        rows += b"\0" + packed
    alpha = bytes(0 if i == CLEAR else 255 for i in range(len(PALETTE)))
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 4, 3, 0, 0, 0))
            + chunk(b"PLTE", bytes(c for rgb in PALETTE for c in rgb))
            + chunk(b"tRNS", alpha)
            + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


ICO_SIZES = (16, 24, 32, 48, 256)


def ico():
    """An icon directory of PNG images, smallest first."""
    images = [png(size) for size in ICO_SIZES]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    for size, image in zip(ICO_SIZES, images):
        # A width or height of 256 is written as 0; a PNG image gives no palette count.
        side = size % 256
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return directory + b"".join(images)


def svg():
    """The picture as one 1 x 1 square per drawn pixel, grouped by colour; the transparent
    colour is left out."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
             f'viewBox="0 0 {SIZE} {SIZE}" shape-rendering="crispEdges">',
             "  <!-- SPDX-License-Identifier: GPL-3.0-or-later -->",
             "  <!-- Drawn by make-icon.py from the picture of the PNG icons. -->",
             "  <title>TARVEX</title>"]
    for colour, rgb in enumerate(PALETTE):
        squares = [(x, y) for y in range(SIZE) for x in range(SIZE) if pixels[y][x] == colour]
        if colour == CLEAR or not squares:
            continue
        lines.append('  <g fill="#%02x%02x%02x">' % rgb)
        lines += [f'    <rect x="{x}" y="{y}" width="1" height="1"/>' for x, y in squares]
        lines.append("  </g>")
    lines.append("</svg>")
    return ("\n".join(lines) + "\n").encode("ascii")


if __name__ == "__main__":
    target = sys.argv[1] if len(sys.argv) > 1 else "tarvex.png"
    with open(target, "wb") as out:
        if target.endswith(".ico"):
            out.write(ico())
        elif target.endswith(".svg"):
            out.write(svg())
        else:
            out.write(png(int(sys.argv[2]) if len(sys.argv) > 2 else SIZE))
