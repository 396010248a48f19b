#!/usr/bin/env python3
"""Draws the program icon for the Linux desktop from its character-per-pixel sources.

Run by the build:
  icongen.py --source resources/icon/mensuratrix-16.txt --source ...-24.txt --source ...-32.txt
             --name APP_ID --out-dir DIR
writes DIR/hicolor/NxN/apps/APP_ID.png for N in 16, 24, 32, 48, 64, 128 and 256, and
DIR/hicolor/scalable/apps/APP_ID.svg. Each size is one of the drawn pictures with every pixel
made an s x s block (s a whole number), never interpolated: the pixel art stays sharp. The SVG
is the 32x32 picture as squares, drawn with crisp edges.
"""

import argparse
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from rcgen import ICON_PALETTE, RcError, read_icon_source, write_if_changed  # noqa: E402

# Each desktop size and the drawn picture it is made of.
SIZES = {16: 16, 24: 24, 32: 32, 48: 24, 64: 32, 128: 32, 256: 32}


def rgba(img, x, y):
    at = y * img["width"] + x
    if img["mask"][at]:
        return (0, 0, 0, 0)
    c = ICON_PALETTE[img["pixels"][at]]
    return (c >> 16, (c >> 8) & 0xFF, c & 0xFF, 255)


def png_bytes(img, size):
    """An RGBA PNG of img with each pixel repeated size // width times in both directions."""
    scale = size // img["width"]
    raw = bytearray()
    for y in range(size):
        raw.append(0)  # filter: none
        for x in range(size):
            raw += bytes(rgba(img, x // scale, y // scale))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def svg_bytes(img):
    """The picture as one rectangle per run of same-coloured pixels in a row."""
    w = img["width"]
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{w}" '
           f'viewBox="0 0 {w} {w}" shape-rendering="crispEdges">']
    for y in range(w):
        x = 0
        while x < w:
            colour = rgba(img, x, y)
            end = x
            while end < w and rgba(img, end, y) == colour:
                end += 1
            if colour[3]:
                out.append(f'<rect x="{x}" y="{y}" width="{end - x}" height="1" '
                           f'fill="#{colour[0]:02x}{colour[1]:02x}{colour[2]:02x}"/>')
            x = end
    out.append("</svg>")
    return ("\n".join(out) + "\n").encode("ascii")


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--source", action="append", required=True, metavar="FILE")
    ap.add_argument("--name", required=True)
    ap.add_argument("--out-dir", required=True)
    args = ap.parse_args(argv)
    try:
        pictures = {}
        for path in args.source:
            img = read_icon_source(path, sizes=(16, 24, 32))
            pictures[img["width"]] = img
        missing = sorted(set(SIZES.values()) - set(pictures))
        if missing:
            raise RcError(f"no picture of {', '.join(f'{n}x{n}' for n in missing)}")
        for size, drawn in SIZES.items():
            path = os.path.join(args.out_dir, "hicolor", f"{size}x{size}", "apps",
                                args.name + ".png")
            os.makedirs(os.path.dirname(path), exist_ok=True)
            write_if_changed(path, png_bytes(pictures[drawn], size))
        path = os.path.join(args.out_dir, "hicolor", "scalable", "apps", args.name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_if_changed(path, svg_bytes(pictures[32]))
    except (RcError, OSError) as e:
        print(f"icongen: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
