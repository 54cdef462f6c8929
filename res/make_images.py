#!/usr/bin/env python3
"""Writes the command bitmaps (16x16 and 24x24, 4 bits per pixel) and the
plug-in icon (16x16 and 32x32, and 48x48 and 64x64 for 144 and 192 DPI;
256 colours) into this folder.

The picture is our own: a bramble leaf with a hook-shaped stem, drawn from a
few geometric rules so that every size is the same picture.
"""
import struct
from pathlib import Path

HERE = Path(__file__).resolve().parent

# 16-colour palette (the classic VGA order), as (r, g, b).
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BACKGROUND, DARK_GREEN, GREEN, BERRY, STEM = 7, 2, 10, 5, 0  # 7 is the toolbar grey


def picture(size):
    """Palette indices (VGA16) of the picture, rows top to bottom; None = transparent."""
    rows = []
    s = float(size)
    for y in range(size):
        row = []
        for x in range(size):
            u, v = (x + 0.5) / s, (y + 0.5) / s
            colour = None
            # Leaf: an ellipse leaning to the upper right.
            du, dv = u - 0.58, v - 0.38
            a, b = du * 0.8 + dv * 0.6, -du * 0.6 + dv * 0.8
            if (a / 0.36) ** 2 + (b / 0.2) ** 2 <= 1.0:
                colour = DARK_GREEN if abs(b) < 0.035 or (a / 0.36) ** 2 + (b / 0.2) ** 2 > 0.7 else GREEN
            # Hook: a quarter ring below the leaf, and its straight stem.
            r = ((u - 0.36) ** 2 + (v - 0.7) ** 2) ** 0.5
            if 0.13 <= r <= 0.13 + max(1.6 / s, 0.07) and v >= 0.7 and u <= 0.5:
                colour = STEM
            if 0.47 <= u <= 0.47 + max(1.6 / s, 0.07) and 0.5 <= v <= 0.72:
                colour = STEM
            # Berry at the tip of the hook.
            if ((u - 0.24) ** 2 + (v - 0.66) ** 2) ** 0.5 <= 0.09:
                colour = BERRY
            row.append(colour)
        rows.append(row)
    return rows


def bitmap_4bpp(size):
    rows = picture(size)
    stride = ((size * 4 + 31) // 32) * 4
    pixels = bytearray()
    for row in reversed(rows):  # bottom-up
        line = bytearray(stride)
        for x, c in enumerate(row):
            index = BACKGROUND if c is None else c
            line[x // 2] |= index << (4 if x % 2 == 0 else 0)
        pixels += line
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in VGA16)
    info = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 4, 0, len(pixels), 2835, 2835, 16, 16)
    offset = 14 + len(info) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + palette + pixels


def icon_image_8bpp(size):
    rows = picture(size)
    stride = ((size * 8 + 31) // 32) * 4
    mask_stride = ((size + 31) // 32) * 4
    xor, mask = bytearray(), bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        mline = bytearray(mask_stride)
        for x, c in enumerate(row):
            if c is None:
                mline[x // 8] |= 0x80 >> (x % 8)
            else:
                line[x] = c
        xor += line
        mask += mline
    palette = VGA16 + [(0, 0, 0)] * (256 - len(VGA16))
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 8, 0, len(xor) + len(mask), 0, 0, 256, 0)
    return info + pal + xor + mask


def icon(sizes):
    images = [icon_image_8bpp(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 8, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


if __name__ == "__main__":
    (HERE / "Command16.bmp").write_bytes(bitmap_4bpp(16))
    (HERE / "Command24.bmp").write_bytes(bitmap_4bpp(24))
    (HERE / "Bramblehook.ico").write_bytes(icon([16, 32, 48, 64]))
