#!/usr/bin/env python3
"""Draws the installer's built-in pictures: the logo (80 x 80, 256 colours),
its mask (80 x 80, 16 colours, white where the logo is), the program icon
(32 x 32 and 16 x 16), the wizard's side picture (118 x 238, 16 colours) and
the three check marks of the wizard's item lists (11 x 11, 16 colours:
unchecked, checked, checked and locked). The files are kept beside this script; run it again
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
                # An odd width leaves the last pair's second half empty.
                second = pixels[y * width + x + 1] if x + 1 < width else 0
                row.append((pixels[y * width + x] << 4) | second)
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


SIDE_W, SIDE_H = 118, 238


def side_pixel(x, y):
    """The wizard's side picture: a dusk gradient in eight bands with the
    logo's tablet and pen standing in its lower half."""
    logo = logo_pixel(x - 19, y - 130)
    if logo is not None:
        return logo
    band = y * 8 // SIDE_H
    return (20 + 12 * band, 40 + 14 * band, 120 + 15 * band)


def side_palette_pixels():
    # The logo's shades are many; keep sixteen by rounding each to the
    # nearest of the picture's own colours.
    bands = [(20 + 12 * b, 40 + 14 * b, 120 + 15 * b) for b in range(8)]
    logo_colours = [(40, 40, 48), (230, 60, 40), (235, 235, 245), (150, 160, 190), (96, 96, 110), (52, 52, 62),
                    (70, 80, 170), (100, 110, 200)]
    palette = bands + logo_colours

    def nearest(colour):
        return min(range(len(palette)), key=lambda i: sum((palette[i][c] - colour[c]) ** 2 for c in range(3)))
    pixels = [nearest(side_pixel(x, y)) for y in range(SIDE_H) for x in range(SIDE_W)]
    return palette, pixels


CHECK_SIZE = 11


def check_pixel(kind, x, y):
    """A check box: white (grey when locked) inside a dark frame, with a tick
    for the checked kinds."""
    frame = (64, 64, 64)
    inside = (255, 255, 255) if kind != "locked" else (200, 200, 200)
    tick = (0, 0, 0) if kind == "checked" else (128, 128, 128)
    if x in (0, CHECK_SIZE - 1) or y in (0, CHECK_SIZE - 1):
        return frame
    if kind != "unchecked":
        # The tick: down from (2, 4) to (4, 6), then up to (8, 2), three pixels high.
        column = {2: 4, 3: 5, 4: 6, 5: 5, 6: 4, 7: 3, 8: 2}
        if x in column and column[x] <= y <= column[x] + 2:
            return tick
    return inside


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

    palette, pixels = side_palette_pixels()
    write_bmp(os.path.join(HERE, "wizard_side.bmp"), SIDE_W, SIDE_H, 4, palette, pixels)

    for kind in ("unchecked", "checked", "locked"):
        palette, pixels = indexed(CHECK_SIZE, CHECK_SIZE, lambda x, y: check_pixel(kind, x, y), 16)
        write_bmp(os.path.join(HERE, "check_%s.bmp" % kind), CHECK_SIZE, CHECK_SIZE, 4, palette, pixels)


if __name__ == "__main__":
    main()
