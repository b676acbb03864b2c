#!/usr/bin/env python3
"""Writes the "UmbraSilk" window texture: a soft, dark, silk-like image of diagonal folds with a
faint sheen along their crests. Deterministic (no randomness beyond a fixed hash), standard
library only. Usage: make-umbra-silk.py [output.png] (default: src/UI/Umbra/images/UmbraSilk.png)
"""
import math
import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 1200, 800

# (direction in radians, wavelength in pixels, phase, weight) of the folds that make the cloth.
FOLDS = [
    (0.62, 520.0, 0.3, 1.00),
    (0.48, 300.0, 1.9, 0.55),
    (0.80, 190.0, 4.1, 0.30),
    (-0.35, 760.0, 2.6, 0.45),
]
# Low-frequency warps that bend the folds so that they flow instead of running straight.
WARPS = [
    (1.9, 900.0, 0.0, 70.0),
    (-1.1, 640.0, 2.2, 45.0),
]
BASE = (0.060, 0.062, 0.068)   # deep ink, a touch cool
SHEEN = (0.215, 0.218, 0.228)  # the light a crest catches


def wave(x, y, angle, wavelength, phase):
    return math.sin((x * math.cos(angle) + y * math.sin(angle)) * 2 * math.pi / wavelength + phase)


def grain(x, y):
    """A fixed pseudo-random value in [-0.5, 0.5) per pixel, to keep dark gradients from banding."""
    h = (x * 374761393 + y * 668265263) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65536.0 - 0.5


def pixel(x, y):
    warp = sum(amount * wave(x, y, a, w, p) for a, w, p, amount in WARPS)
    folds = 0.0
    for angle, wavelength, phase, weight in FOLDS:
        fold = 0.5 + 0.5 * wave(x + warp, y - warp * 0.6, angle, wavelength, phase)
        folds += weight * fold ** 3
    total = sum(f[3] for f in FOLDS)
    light = folds / total
    vignette = 1.0 - 0.35 * ((x / WIDTH - 0.45) ** 2 + (y / HEIGHT - 0.35) ** 2)
    level = max(0.0, min(1.0, light * vignette))
    out = []
    for base, sheen in zip(BASE, SHEEN):
        value = (base + (sheen - base) * level ** 1.8) * 255.0 + grain(x, y) * 0.9
        out.append(max(0, min(255, int(round(value)))))
    return bytes(out)


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "src/UI/Umbra/images/UmbraSilk.png")
    rows = bytearray()
    for y in range(HEIGHT):
        rows.append(0)  # filter: none; zlib does the rest
        for x in range(WIDTH):
            rows += pixel(x, y)
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)  # 8-bit RGB
    with open(output, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n")
        file.write(png_chunk(b"IHDR", header))
        file.write(png_chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        file.write(png_chunk(b"IEND", b""))


if __name__ == "__main__":
    main()
