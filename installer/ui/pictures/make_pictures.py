#!/usr/bin/env python3
"""Draws the installer's built-in pictures: the logo (80 x 80, 256 colours),
its mask (80 x 80, 16 colours, white where the logo is) and the program icon
(32 x 32 and 16 x 16). The files are kept beside this script; run it again
after changing the drawing:  python3 make_pictures.py"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 80


def inside_rounded(x, y, left, top, right, bottom, radius):
    if not (left <= x < right and top <= y < bottom):
        return False
    cx = min(max(x, left + radius), right - 1 - radius)
    cy = min(max(y, top + radius), bottom - 1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def distance_to_segment(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / float(dx * dx + dy * dy)))
    px, py = ax + t * dx, ay + t * dy
    return ((x - px) ** 2 + (y - py) ** 2) ** 0.5, t


def logo_pixel(x, y, scale=1.0):
    """The logo's colour at (x, y) of an 80 x 80 square, or None outside it."""
    x, y = x / scale, y / scale
    # The pen lies across the tablet, its tip on the active area.
    distance, t = distance_to_segment(x, y, 70, 4, 34, 50)
    if distance <= 4.5:
        if t > 0.9:
            return (40, 40, 48)
        if t < 0.12:
            return (230, 60, 40)
        return (235, 235, 245) if distance < 2.5 else (150, 160, 190)
    if inside_rounded(x, y, 4, 24, 76, 76, 7):
        if inside_rounded(x, y, 13, 33, 67, 67, 3):
            shade = int(90 + 60 * (y - 33) / 34.0)
            return (shade // 2, shade // 2 + 10, shade + 40)
        if y < 29:
            return (96, 96, 110)
        return (52, 52, 62)
    return None


def write_bmp(path, width, height, bits, palette, pixels):
    """An uncompressed bottom-up bitmap file with a colour table."""
    row_bytes = (bits * width + 31) // 32 * 4
    image = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        if bits == 8:
            row.extend(pixels[y * width:(y + 1) * width])
        else:
            for x in range(0, width, 2):
                row.append((pixels[y * width + x] << 4) | pixels[y * width + x + 1])
        row.extend(b"\0" * (row_bytes - len(row)))
        image.extend(row)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(image), 2835, 2835, len(palette),
                       len(palette))
    with open(path, "wb") as f:
        f.write(header + info + table + image)


def indexed(width, height, colour_at, entries):
    palette = []
    pixels = []
    for y in range(height):
        for x in range(width):
            colour = colour_at(x, y)
            if colour not in palette:
                palette.append(colour)
            pixels.append(palette.index(colour))
    assert len(palette) <= entries
    palette += [(0, 0, 0)] * (entries - len(palette))
    return palette, pixels


def icon_image(size):
    scale = size / float(SIZE)
    palette, pixels = indexed(size, size, lambda x, y: logo_pixel(x, y, scale) or (0, 0, 0), 256)
    row_bytes = (8 * size + 31) // 32 * 4
    mask_row_bytes = (size + 31) // 32 * 4
    image = bytearray()
    for y in range(size - 1, -1, -1):
        image.extend(pixels[y * size:(y + 1) * size])
        image.extend(b"\0" * (row_bytes - size))
    mask = bytearray()
    for y in range(size - 1, -1, -1):
        row = bytearray(mask_row_bytes)
        for x in range(size):
            if logo_pixel(x, y, scale) is None:
                row[x // 8] |= 0x80 >> (x % 8)
        mask.extend(row)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    info = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 8, 0, len(image) + len(mask), 0, 0, 256, 0)
    return info + table + image + mask


def main():
    palette, pixels = indexed(SIZE, SIZE, lambda x, y: logo_pixel(x, y) or (0, 0, 0), 256)
    write_bmp(os.path.join(HERE, "logo.bmp"), SIZE, SIZE, 8, palette, pixels)

    mask_palette = [(0, 0, 0), (255, 255, 255)] + [(0, 0, 0)] * 14
    mask_pixels = [0 if logo_pixel(x, y) is None else 1 for y in range(SIZE) for x in range(SIZE)]
    write_bmp(os.path.join(HERE, "logo_mask.bmp"), SIZE, SIZE, 4, mask_palette, mask_pixels)

    images = [icon_image(32), icon_image(16)]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, image in zip((32, 16), images):
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 8, len(image), offset)
        offset += len(image)
    with open(os.path.join(HERE, "quorvex.ico"), "wb") as f:
        f.write(directory + entries + b"".join(images))


if __name__ == "__main__":
    main()
