#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The scalable icon is the PNG icon's picture, square for square.

Usage: svg_icon_test.py ICON.svg ICON.png

Nothing is rendered: the SVG's squares are read as a grid of colours, each a 1 x 1 square on a
whole pixel, and compared with the pixels of the PNG as ImageMagick decodes it; a pixel the PNG
leaves transparent has no square. Exits 77 (skipped) without ImageMagick's convert.
"""
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

SVG = "{http://www.w3.org/2000/svg}"


def fail(message):
    print(f"FAILED: {message}", file=sys.stderr)
    sys.exit(1)


def svg_squares(path):
    """{(x, y): "#rrggbb"} of the squares, and the width and height the picture declares."""
    root = ElementTree.parse(path).getroot()
    if root.tag != f"{SVG}svg":
        fail(f"{path} is no SVG document: its root is {root.tag}")
    if root.get("shape-rendering") != "crispEdges":
        fail(f"{path} is not drawn with crisp edges")
    x0, y0, width, height = (int(v) for v in root.get("viewBox", "").split())
    if (x0, y0) != (0, 0) or (root.get("width"), root.get("height")) != (str(width), str(height)):
        fail(f"{path}: the view box {root.get('viewBox')} is not its size in pixels")
    squares = {}

    def walk(element, inherited_fill):
        fill = element.get("fill", inherited_fill)
        if element.tag == f"{SVG}rect":
            place = (int(element.get("x")), int(element.get("y")))
            if (element.get("width"), element.get("height")) != ("1", "1"):
                fail(f"the square at {place} is not one pixel")
            if place in squares:
                fail(f"the pixel {place} has two squares")
            if not (0 <= place[0] < width and 0 <= place[1] < height):
                fail(f"the square at {place} lies outside the picture")
            squares[place] = fill.lower()
        elif element.tag not in (f"{SVG}svg", f"{SVG}g", f"{SVG}title"):
            fail(f"{path} draws with {element.tag}, not squares alone")
        for child in element:
            walk(child, fill)

    walk(root, None)
    return squares, width, height


def png_pixels(path, width, height):
    """{(x, y): "#rrggbb"} of the PNG's opaque pixels; fails on a pixel neither opaque nor clear."""
    rgba = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True,
                          capture_output=True).stdout
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                          capture_output=True, text=True).stdout.split()
    if [int(v) for v in size] != [width, height]:
        fail(f"{path} is {' x '.join(size)} pixels, the SVG {width} x {height}")
    pixels = {}
    for i in range(width * height):
        r, g, b, a = rgba[4 * i:4 * i + 4]
        if a not in (0, 255):
            fail(f"{path} has a half-transparent pixel at {(i % width, i // width)}")
        if a == 255:
            pixels[(i % width, i // width)] = f"#{r:02x}{g:02x}{b:02x}"
    return pixels


def main():
    svg_path, png_path = sys.argv[1:3]
    if not shutil.which("convert") or not shutil.which("identify"):
        print("SKIPPED: ImageMagick's convert is not installed (scripts/deps.sh installs it)")
        sys.exit(77)
    squares, width, height = svg_squares(svg_path)
    pixels = png_pixels(png_path, width, height)
    differing = [(x, y) for y in range(height) for x in range(width)
                 if squares.get((x, y)) != pixels.get((x, y))]
    if differing:
        shown = ", ".join(f"{p}: SVG {squares.get(p, 'none')}, PNG {pixels.get(p, 'clear')}"
                          for p in differing[:8])
        fail(f"{len(differing)} pixels differ, among them {shown}")
    print(f"{svg_path}: {len(squares)} squares, each the colour of its pixel in {png_path}")


if __name__ == "__main__":
    main()
