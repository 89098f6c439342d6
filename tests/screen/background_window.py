#!/usr/bin/env python3
"""Screenshots of the real installer's background window, checked by pixels.

Each case writes a small medium (Quorvex.exe, a setup script, a product
file, pictures), starts an interactive installation under Wine and waits for
its outcome message box: the background window is then up behind it. The
screen is read through the X server (ImageMagick's import) until the checks
hold or time runs out, the box is closed with the keyboard through the X
server (xdotool), and the run must end with exit code 0.

    background_window.py BUILD_TREE WIDTH SHOT_FOLDER [CASE...]
"""
import os
import shutil
import struct
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WINE_RUN = os.path.join(ROOT, "scripts", "wine-run")
SCREEN_W, SCREEN_H = 1024, 768
X0, Y0 = int(0.05 * SCREEN_W), int(0.06 * SCREEN_H)   # name origin; logo margin
LINE = SCREEN_H - Y0                                   # the logo block stands on it
BOX_TITLE = "Setup"                                    # the outcome message box
# Columns and rows the centred message box never covers.
FREE_X = 1010


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


# ---------------------------------------------------------------- pictures

def write_bmp24(path, width, height, colour_at):
    row_bytes = (width * 3 + 3) & ~3
    image = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = colour_at(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (row_bytes - len(row))
        image += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(image), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(image), 0, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + image)


def write_bmp8(path, width, height, table, index_at):
    """An 8-bit picture with a colour table of its own (the picture palette)."""
    row_bytes = (width + 3) & ~3
    image = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray(index_at(x, y) for x in range(width))
        image += row + b"\0" * (row_bytes - width)
    colours = b"".join(bytes((b, g, r, 0)) for (r, g, b) in table)
    offset = 54 + len(colours)
    header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, 0, 0, 0, len(table), 0)
    with open(path, "wb") as f:
        f.write(header + info + colours + image)


STRIPES = [(250, 120, 0), (0, 90, 160), (120, 0, 120), (230, 230, 230)]


def tile_colour(x, y):
    """A 64 x 48 tile whose every pixel says where it is."""
    return (x * 4, y * 5, 200 if (x // 8 + y // 8) % 2 else 40)


QUADRANTS = {(0, 0): (220, 30, 30), (1, 0): (30, 200, 60), (0, 1): (40, 60, 230), (1, 1): (240, 220, 20)}


# ---------------------------------------------------------------- the screen

class Shot:
    def __init__(self, ppm):
        # P6 header: magic, width, height, maximum, then the bytes.
        fields = []
        at = 0
        while len(fields) < 4:
            while ppm[at:at + 1].isspace():
                at += 1
            start = at
            while not ppm[at:at + 1].isspace():
                at += 1
            fields.append(ppm[start:at])
        self.width, self.height = int(fields[1]), int(fields[2])
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError("not an 8-bit PPM screenshot")
        self.data = ppm[at + 1:]
        self.ppm = ppm

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def points(self, left, top, right, bottom, colour):
        return [(x, y) for y in range(top, bottom) for x in range(left, right) if self.at(x, y) == colour]


def take_shot():
    ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], check=True, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL).stdout
    return Shot(ppm)


def save_png(shot, path):
    subprocess.run(["convert", "ppm:-", path], input=shot.ppm, check=True)


# ---------------------------------------------------------------- the rules

def gradient(top, bottom, steps):
    """The palette entries: from the top colour, truncated towards it."""
    def channel(a, b, i):
        magnitude = abs(b - a) * i // steps
        return a + magnitude if b >= a else a - magnitude
    return [tuple(channel(top[c], bottom[c], i) for c in range(3)) for i in range(steps)]


def band_colour(y, palette, steps):
    return palette[(y - y % 4) * steps // SCREEN_H]


def shades(top, bottom):
    mid = tuple((top[c] + bottom[c]) // 2 for c in range(3))
    return mid, tuple(min(255, 2 * m) for m in mid), tuple(m // 2 for m in mid)


DEFAULT_TOP, DEFAULT_BOTTOM = (128, 128, 255), (0, 0, 55)
DEFAULT_PALETTE = gradient(DEFAULT_TOP, DEFAULT_BOTTOM, 128)


def check_gradient_column(shot, x, palette, steps, rows=range(SCREEN_H)):
    for y in rows:
        want = band_colour(y, palette, steps)
        if shot.at(x, y) != want:
            return "(%d, %d) is %s, not the band colour %s" % (x, y, shot.at(x, y), want)
    return None


def check_only_background(shot, palette, steps):
    """Every row left of the box and right of it is its band's colour."""
    for y in range(SCREEN_H):
        want = band_colour(y, palette, steps)
        for x in list(range(0, 300, 3)) + list(range(760, SCREEN_W, 3)):
            if shot.at(x, y) != want:
                return "(%d, %d) is %s, not the band colour %s" % (x, y, shot.at(x, y), want)
    return None


def bounds(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


# ---------------------------------------------------------------- the cases

def default_checks(shot):
    failure = check_gradient_column(shot, FREE_X, DEFAULT_PALETTE, 128)
    if failure:
        return failure
    if shot.at(FREE_X, 0) != (128, 128, 255) or shot.at(FREE_X, SCREEN_H - 1) != (1, 1, 57):
        return "the gradient does not run from (128, 128, 255) to one step short of (0, 0, 55)"
    # No name, but the mode word " Setup" in white with its black shadow.
    white = shot.points(X0, Y0, X0 + 400, Y0 + 100, (255, 255, 255))
    if len(white) < 100:
        return "no mode word in white at the name's place"
    if not shot.points(X0, Y0, X0 + 400, Y0 + 100, (0, 0, 0)):
        return "the mode word has no black shadow"
    left, top, _, _ = bounds(white)
    if not (X0 + 5 <= left <= X0 + 60 and Y0 <= top <= Y0 + 40):
        return "the mode word starts at (%d, %d), not after a blank from (%d, %d)" % (left, top, X0, Y0)
    # The built-in logo: its mask lets the gradient through in its corners.
    logo_top = LINE - 80
    for corner in ((X0 + 1, logo_top + 1), (X0 + 78, logo_top + 2), (X0 + 1, LINE - 2)):
        if shot.at(*corner) != band_colour(corner[1], DEFAULT_PALETTE, 128):
            return "logo corner %s is %s, not the gradient" % (corner, shot.at(*corner))
    tablet = (X0 + 40, logo_top + 60)
    if shot.at(*tablet) != (68, 78, 177):
        return "the logo's tablet at %s is %s" % (tablet, shot.at(*tablet))
    # The caption from the string table, in white after the logo.
    caption = shot.points(X0, LINE - 60, X0 + 600, LINE + 5, (255, 255, 255))
    if len(caption) < 100:
        return "no logo caption in white"
    left, _, _, bottom = bounds(caption)
    start = X0 + 80 + 20
    if not (start <= left <= start + 10):
        return "the caption starts at x = %d, not at %d" % (left, start)
    if bottom >= LINE:
        return "the caption reaches below the logo's line"
    return None


def name_checks(shot):
    red, blue = (255, 0, 0), (0, 0, 255)
    area = (0, 0, 700, SCREEN_H // 3)
    text = shot.points(*area, red)
    shadow = shot.points(*area, blue)
    if len(text) < 100 or len(shadow) < 50:
        return "no red name with a blue shadow"
    left, top, right, bottom = bounds(text)
    # The italic default face may lean a pixel or two left of its origin.
    if not (X0 - 4 <= left <= X0 + 8 and Y0 <= top <= Y0 + 30):
        return "the name starts at (%d, %d), not at (%d, %d)" % (left, top, X0, Y0)
    s_left, s_top, s_right, s_bottom = bounds(shadow)
    if (s_right - right, s_bottom - bottom) != (6, 3):
        return "the shadow is offset by (%d, %d), not (6, 3)" % (s_right - right, s_bottom - bottom)
    # No mode word: nothing red right of the trade-mark mark's end.
    if right > X0 + 600:
        return "the name line runs on to x = %d" % right
    return None


def status_off_checks(shot):
    return check_only_background(shot, DEFAULT_PALETTE, 128)


def no_steps_checks(shot):
    # No gradient palette: every band is palette index 0 of the default
    # palette, black.
    return check_only_background(shot, [(0, 0, 0)], 1)


def tiled_checks(shot):
    for y in range(0, SCREEN_H, 7):
        for x in list(range(0, 300, 5)) + list(range(760, SCREEN_W, 5)):
            if shot.at(x, y) != tile_colour(x % 64, y % 48):
                return "(%d, %d) is %s, not the tile's %s" % (x, y, shot.at(x, y), tile_colour(x % 64, y % 48))
    return None


def stretched_checks(shot):
    # Near each screen corner and near the middle, beside the message box.
    for (qx, qy), colour in QUADRANTS.items():
        for x, y in (((20, 1003)[qx], (20, 747)[qy]), ((490, 534)[qx], (300, 468)[qy])):
            if shot.at(x, y) != colour:
                return "(%d, %d) is %s, not %s" % (x, y, shot.at(x, y), colour)
    return None


def palette_checks(shot):
    # Four vertical stripes of 256 pixels from a 4 x 1 picture of 8 bits.
    for x in list(range(2, 300, 7)) + list(range(760, SCREEN_W, 7)):
        for y in (3, 200, 500, 765):
            if shot.at(x, y) != STRIPES[x // 256]:
                return "(%d, %d) is %s, not the stripe's %s" % (x, y, shot.at(x, y), STRIPES[x // 256])
    return None


STYLE_TOP, STYLE_BOTTOM = (40, 140, 120), (10, 20, 60)


def styled_checks(shot):
    palette = gradient(STYLE_TOP, STYLE_BOTTOM, 64)
    mid, light, dark = shades(STYLE_TOP, STYLE_BOTTOM)
    y = 300
    # The frame: raised 2, mid 6, sunken 1, then the gradient.
    want_left = [light, light] + [mid] * 6 + [dark, band_colour(y, palette, 64)]
    got_left = [shot.at(x, y) for x in range(10)]
    if got_left != want_left:
        return "frame at the left edge is %s, not %s" % (got_left, want_left)
    want_right = [dark, dark] + [mid] * 6 + [light]
    got_right = [shot.at(SCREEN_W - 1 - i, y) for i in range(9)]
    if got_right != want_right:
        return "frame at the right edge is %s, not %s" % (got_right, want_right)
    if shot.at(500, 0) != light or shot.at(500, SCREEN_H - 1) != dark:
        return "frame top or bottom has the wrong shade"
    # The bevelled box behind the name: dark, light, gap of mid, light, dark.
    box = (X0 - 10, Y0 - 10)
    diagonal = [shot.at(box[0] + i, box[1] + 30) for i in range(7)]
    if diagonal != [dark, light, mid, mid, light, dark, mid]:
        return "the name box's left side is %s" % diagonal
    # The name in yellow with the trade-mark mark, the mode word after it.
    yellow = shot.points(X0, Y0, SCREEN_W - 20, Y0 + 80, (255, 255, 0))
    if len(yellow) < 100:
        return "no yellow name"
    # The bevelled box behind the logo block stands 10 pixels out of it.
    if [shot.at(X0 - 10, LINE), shot.at(X0 - 9, LINE), shot.at(X0 - 8, LINE)] != [dark, light, mid]:
        return "no bevelled box behind the logo block"
    # The logo caption alone (a text and no picture file): it starts at x0.
    caption = shot.points(X0 - 5, LINE - 60, X0 + 500, LINE + 5, (255, 255, 255))
    if not caption or not (X0 <= bounds(caption)[0] <= X0 + 8):
        return "the caption does not start at x0"
    return check_gradient_column(shot, FREE_X - 30, palette, 64, rows=range(20, SCREEN_H - 20))


# name: (App keys, pictures, checks, kept screenshot)
CASES = {
    "default": ("", {}, default_checks, "background-default.png"),
    "name": ('AppName="Pen@ Tablet",12,255,0,0,0,0,255,N,6,3\nBkStatus=0,0,1,0\n', {}, name_checks, None),
    "status-off": ('AppName="Pen Tablet",12\nLogoName="Caption"\nBkStatus=0,0,0,0\n', {}, status_off_checks, None),
    "no-steps": ('BkColor=255,0,0,0,255,0,0\nBkStatus=0,0,0,0\n', {}, no_steps_checks, None),
    "tiled": ("BkBmpName=tile.bmp,0\nBkStatus=0,0,0,0\n", {"tile.bmp": (64, 48, tile_colour)}, tiled_checks, None),
    "stretched": ("BkBmpName=four.bmp,1\nBkStatus=0,0,0,0\n",
                  {"four.bmp": (2, 2, lambda x, y: QUADRANTS[(x, y)])}, stretched_checks, None),
    "palette": ("BkBmpName=stripes.bmp,2\nBkStatus=0,0,0,0\n",
                {"stripes.bmp": (4, 1, None)}, palette_checks, None),
    "styled": ('AppName="Korvane@ Pen Tablet",14,255,255,0,0,0,0,Y,3,3\n'
               'LogoName="Pen and touch software",24,255,255,255,0,0,0,1,2,2\n'
               'BkColor=%d,%d,%d,%d,%d,%d,64,Y\nCaption=Styled medium\n' % (STYLE_TOP + STYLE_BOTTOM),
               {}, styled_checks, "background-styled.png"),
}


def script(app_keys, destination):
    lines = ("[App]\n" + app_keys + "DefDir=" + destination + "\nDefPMGroup=Shot Tablet\n"
             "[Disks]\n1=Disk 1\n[SrcDirs]\n1=.\n[DstDirs]\n1=.\n"
             "[SetupApps]\nDriver=1,DriverItem,DriverFiles,,,,,,\n"
             "[DriverItem]\nDefInstall=Y\n"
             "[DriverFiles]\nDriver file,1-1:driver.txt,1:driver.txt,N,Y,0\n")
    return lines.replace("\n", "\r\n").encode("ascii")


def find_box():
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % BOX_TITLE],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout.split()
    return found[0] if found else None


def visible_windows(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout.split()
    return found


def window_width(window):
    shape = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    for line in shape.splitlines():
        if line.startswith("WIDTH="):
            return int(line[6:])
    return SCREEN_W


def accept_destination(caption, program, deadline):
    """Dialog 2 (titled with the Caption, smaller than the screen) comes first:
    Enter accepts the default folder and components."""
    while time.time() < deadline and program.poll() is None:
        for window in visible_windows(caption):
            if window_width(window) < SCREEN_W:
                subprocess.run(["xdotool", "windowfocus", "--sync", window], stderr=subprocess.DEVNULL)
                subprocess.run(["xdotool", "key", "Return"], stderr=subprocess.DEVNULL)
                return True
        time.sleep(0.2)
    return False


def caption_of(app_keys):
    for line in app_keys.splitlines():
        if line.startswith("Caption="):
            return line[len("Caption="):]
    return ""


def run_case(name, tree, width, shots, work):
    app_keys, pictures, checks, kept = CASES[name]
    medium = os.path.join(work, name)
    shutil.rmtree(medium, ignore_errors=True)
    os.makedirs(medium)
    shutil.copy(os.path.join(tree, "Quorvex.exe"), medium)
    destination = windows_path(os.path.join(work, name + "-installed"))
    for variant in ("SetupExt.WNT", "SetupX64.INF", "SetupI64.INF"):
        with open(os.path.join(medium, variant), "wb") as f:
            f.write(script(app_keys, destination))
    with open(os.path.join(medium, "driver.txt"), "w") as f:
        f.write("driver")
    for picture, (w, h, colour_at) in pictures.items():
        if colour_at is None:
            write_bmp8(os.path.join(medium, picture), w, h, STRIPES, lambda x, y: x)
        else:
            write_bmp24(os.path.join(medium, picture), w, h, colour_at)

    if find_box() is not None:
        return "a window titled %r is already on the screen" % BOX_TITLE
    program = subprocess.Popen([WINE_RUN, str(width), os.path.join(medium, "Quorvex.exe"), "/NODRV"], cwd=medium,
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        # Generous: beside the 32-bit leg under CPU emulation a start can
        # take a minute and more on a two-core machine.
        deadline = time.time() + 180
        if not accept_destination(caption_of(app_keys), program, deadline):
            return "no destination dialog appeared (exit code %s)" % program.poll()
        box = None
        while box is None and time.time() < deadline and program.poll() is None:
            time.sleep(0.2)
            box = find_box()
        if box is None:
            return "no outcome message box appeared (exit code %s)" % program.poll()
        # The window draws while the box comes up: look until the checks hold.
        failure = "no screenshot"
        shot = None
        deadline = time.time() + 15
        while time.time() < deadline:
            shot = take_shot()
            failure = checks(shot)
            if failure is None:
                break
            time.sleep(0.3)
        if shot is not None:
            save_png(shot, os.path.join(work, name + ".png"))
            if kept:
                save_png(shot, os.path.join(shots, kept))
        # Close the box as a user does: give it the focus, press Enter.
        for _ in range(50):
            if program.poll() is not None:
                break
            box = find_box()
            if box is not None:
                subprocess.run(["xdotool", "windowfocus", "--sync", box], stderr=subprocess.DEVNULL)
                subprocess.run(["xdotool", "key", "Return"], stderr=subprocess.DEVNULL)
            try:
                program.wait(timeout=1)
            except subprocess.TimeoutExpired:
                pass
        code = program.wait(timeout=30)
        if failure is None and code != 0:
            failure = "the installation ended with %d" % code
        return failure
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def main():
    tree, width, shots = os.path.abspath(sys.argv[1]), sys.argv[2], os.path.abspath(sys.argv[3])
    names = sys.argv[4:] or list(CASES)
    work = os.path.join(tree, "background-shots")
    os.makedirs(work, exist_ok=True)
    os.makedirs(shots, exist_ok=True)
    failures = 0
    for name in names:
        failure = run_case(name, tree, width, shots, work)
        print("%-12s %s" % (name, "ok" if failure is None else "FAILED: " + failure))
        failures += failure is not None
    if failures:
        print("screenshots of every case are in %s" % work)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
