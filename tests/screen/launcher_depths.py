#!/usr/bin/env python3
"""The autorun menu on a 16-bit or a 256-colour screen, checked by pixels.

Starts an X server of its own at the given depth and the Wine server of a
prefix of its own on it, so that the display the other tests run on keeps its
depth. There it runs the launcher's picture tests that hold at any depth
(win32_tests, Launcher/LauncherKeyColour.*), then shows the demo menu that
scripts/launcher-demo makes: once with its white key colour and once with a
key colour that such a screen cannot hold exactly.

Each menu is shown three times, the screen read as the platform's programs
read it (a block copy from the screen, screen_picture; on a palette screen
the X server's colour map does not show every entry of Wine's palette as
it is, so a screenshot through the X server is not what Wine holds):
  - without items (an item kind the menu does not know): the background as
    this screen shows it;
  - with transparency off: the item pictures with their key colour, as this
    screen shows it (the screen's key colour is the colour of the first pixel
    that differs from the background: the top row of the first picture);
  - as it is.
The menu as it is must show the background wherever the opaque menu shows
the key colour, and the opaque menu everywhere else.

    launcher_depths.py BUILD_TREE WIDTH DEPTH SHOT_FOLDER
"""
import os
import re
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WINE_RUN = os.path.join(ROOT, "scripts", "wine-run")
# White, and a pink that 5-6-5 pixels hold as (255, 101, 206) and a palette
# screen as a near entry of its palette.
KEYS = {"white": "#ffffff", "pink": "#fa64c8"}
# Each demo picture is 48 x 48 with a circle of radius 21 in the middle: about
# 850 key pixels; with four items at least this many are expected.
LEAST_KEY_PIXELS = 4 * 600
# The mask tests of win32_tests that hold at any depth.
KEY_COLOUR_TESTS = "Launcher/LauncherKeyColour.*"


class Shot:
    def __init__(self, ppm):
        fields, at = [], 0
        while len(fields) < 4:
            while ppm[at:at + 1].isspace():
                at += 1
            start = at
            while not ppm[at:at + 1].isspace():
                at += 1
            fields.append(ppm[start:at])
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError("not an 8-bit PPM screenshot")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = ppm[at + 1:]
        self.ppm = ppm

    def pixels(self):
        d = self.data
        return [bytes(d[i:i + 3]) for i in range(0, 3 * self.width * self.height, 3)]

    def where(self, index):
        return index % self.width, index // self.width


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def take_shot(tree, width, env, work):
    """The screen as Wine's graphics read it back (screen_picture)."""
    path = os.path.join(work, "shot.ppm")
    if os.path.exists(path):
        os.remove(path)
    subprocess.run([WINE_RUN, width, os.path.join(tree, "tests", "programs", "screen_picture.exe"),
                    windows_path(path)], env=env, check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    with open(path, "rb") as f:
        return Shot(f.read())


def save_png(shot, path):
    subprocess.run(["convert", "ppm:-", path], input=shot.ppm, check=True)


def start_display(depth):
    """Xvfb on a display number it picks itself; returns the process and
    the display name."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x%d" % depth,
                               "-nolisten", "tcp"], pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as pipe:
        while not number.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip():
        server.kill()
        raise RuntimeError("Xvfb did not start at depth %d" % depth)
    return server, ":" + number.decode().strip()


def stop_wine(env):
    subprocess.run(["wineserver", "-k"], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def make_medium(medium, width, key, env):
    script = 'source "$1/scripts/launcher-demo" && make_launcher_medium "$2" "$3"'
    subprocess.run(["bash", "-c", script, "medium", ROOT, medium, key], env=dict(env, QUORVEX_WIDTH=width),
                   check=True, stdin=subprocess.DEVNULL)


def set_keys(medium, changes):
    """The demo's setup.inf with some keys of [ItemsParameter.all] changed."""
    path = os.path.join(medium, "setup.inf")
    with open(path + ".demo", "rb") as f:
        lines = f.read().decode("ascii").split("\r\n")
    for i, line in enumerate(lines):
        name = line.split("=", 1)[0]
        if name in changes:
            lines[i] = "%s=%s" % (name, changes[name])
    with open(path, "wb") as f:
        f.write("\r\n".join(lines).encode("ascii"))


def launcher_window(env):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "setup.exe"], env=env,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout.split()
    return found[0] if found else None


def show_menu(tree, medium, width, env, settled):
    """Runs the menu and reads the screen until `settled(shot)` says done
    (or 60 s have passed), closes the menu; returns (done, text, last shot)."""
    subprocess.run(["xdotool", "mousemove", "1023", "767"], env=env, stderr=subprocess.DEVNULL)
    launcher = subprocess.Popen([WINE_RUN, str(width), "setup.exe"], cwd=medium, env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.time() + 60
        window = None
        while window is None and time.time() < deadline and launcher.poll() is None:
            time.sleep(0.2)
            window = launcher_window(env)
        if window is None:
            return False, "the menu's window did not appear (exit code %s)" % launcher.poll(), None
        done, text, shot = False, "no screenshot", None
        while not done and time.time() < deadline:
            time.sleep(0.3)
            shot = take_shot(tree, width, env, medium)
            done, text = settled(shot)
        subprocess.run(["xdotool", "key", "--window", window, "Escape"], env=env, stderr=subprocess.DEVNULL)
        try:
            launcher.wait(timeout=20)
        except subprocess.TimeoutExpired:
            pass
        return done, text, shot
    finally:
        if launcher.poll() is None:
            launcher.kill()
            launcher.wait()


def stable():
    """Done once two shots in a row are the same and not an empty screen."""
    previous = [None]

    def settled(shot):
        same = shot.data == previous[0] and any(shot.data)
        previous[0] = shot.data
        return same, "the screen still changes"
    return settled


def transparency_check(background, opaque, palette_screen):
    """Compares a shot of the menu with the two references; (passed, text).

    On a palette screen Wine shows the key and some of the blended colours
    at the edge of the pictures' circles in the same few colours of the X
    server, so there a key-coloured pixel beside a pixel of the picture's own
    may rightly stay: it shows either the background or the opaque picture.
    A box shows in the key pixels away from the picture's own, which must
    show the background on every screen."""
    plain, keyed = background.pixels(), opaque.pixels()
    differing = [i for i in range(len(plain)) if plain[i] != keyed[i]]
    if not differing:
        return lambda shot: (False, "the opaque menu shows nothing over the background")
    key = keyed[differing[0]]
    key_pixels = [i for i in differing if keyed[i] == key]
    if len(key_pixels) < LEAST_KEY_PIXELS:
        return lambda shot: (False, "the opaque menu shows only %d pixels of its key colour %s"
                             % (len(key_pixels), tuple(key)))
    is_key = bytearray(len(plain))
    for i in key_pixels:
        is_key[i] = 1
    is_picture = bytearray(len(plain))
    for i in differing:
        is_picture[i] = not is_key[i]
    columns = opaque.width

    def beside_picture(i):
        return any(is_picture[j] for dy in (-columns, 0, columns) for j in (i + dy - 1, i + dy, i + dy + 1)
                   if 0 <= j < len(plain))

    loose = set(i for i in key_pixels if beside_picture(i)) if palette_screen else set()

    def check(shot):
        shown = shot.pixels()
        boxed = [i for i in key_pixels if shown[i] != plain[i] and (i not in loose or shown[i] != keyed[i])]
        changed = [i for i in range(len(shown)) if not is_key[i] and shown[i] != keyed[i]]
        if not boxed and not changed:
            return True, "%d key pixels show the background" % len(key_pixels)
        text = []
        if boxed:
            i = boxed[0]
            text.append("%d of %d key pixels (screen colour %s) do not show the background, first at %s: %s, "
                        "not %s" % (len(boxed), len(key_pixels), tuple(key), shot.where(i), tuple(shown[i]),
                                    tuple(plain[i])))
        if changed:
            i = changed[0]
            text.append("%d other pixels differ from the opaque menu, first at %s: %s, not %s"
                        % (len(changed), shot.where(i), tuple(shown[i]), tuple(keyed[i])))
        return False, "; ".join(text)
    return check


def run_key_case(name, key, tree, width, depth, env, work, shots):
    medium = os.path.join(work, name)
    make_medium(medium, width, key, env)
    shutil.copy(os.path.join(medium, "setup.inf"), os.path.join(medium, "setup.inf.demo"))
    references = {}
    for reference, changes in (("background", {"ItemType": "7"}), ("opaque", {"TransparentPicture": "0"})):
        set_keys(medium, changes)
        done, text, shot = show_menu(tree, medium, width, env, stable())
        if not done:
            return "the %s menu: %s" % (reference, text)
        save_png(shot, os.path.join(work, "%s-%s.png" % (name, reference)))
        references[reference] = shot
    set_keys(medium, {})
    done, text, shot = show_menu(tree, medium, width, env,
                                 transparency_check(references["background"], references["opaque"], depth <= 8))
    if shot is not None:
        save_png(shot, os.path.join(work, name + ".png"))
        save_png(shot, os.path.join(shots, "launcher-depth%d-%s.png" % (depth, name)))
    return None if done else text


def run_key_colour_tests(tree, width, env):
    """The in-process mask tests of win32_tests on this screen."""
    tests = os.path.join(tree, "tests", "win32_tests.exe")
    run = subprocess.run([WINE_RUN, width, tests, "--gtest_filter=" + KEY_COLOUR_TESTS], env=env,
                         stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    sys.stdout.write("".join(line + "\n" for line in run.stdout.splitlines()
                             if line.startswith(("[  FAILED", "[       OK", "[==========]")) or "Failure" in line))
    ran = re.search(r"^\[==========\] (\d+) tests? from .* ran", run.stdout, re.MULTILINE)
    if run.returncode != 0:
        return "win32_tests ended with %d" % run.returncode
    if ran is None or int(ran.group(1)) == 0:
        return "win32_tests ran none of %s" % KEY_COLOUR_TESTS
    return None


def main():
    tree, width, depth, shots = os.path.abspath(sys.argv[1]), sys.argv[2], int(sys.argv[3]), sys.argv[4]
    work = os.path.join(tree, "launcher-depth%d" % depth)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    os.makedirs(shots, exist_ok=True)
    env = dict(os.environ)
    env["WINEPREFIX"] = os.path.join(ROOT, "build", "wineprefix-depths%s" % width)
    # A server of the prefix left from an earlier run would still draw on
    # that run's display.
    stop_wine(env)
    server, display = start_display(depth)
    env["DISPLAY"] = display
    failures = passed = 0
    try:
        # On a palette screen Wine otherwise gets only a few colours of the X
        # server's shared colour map and draws every palette entry in one of
        # them; with a colour map of its own each entry keeps a pixel value
        # of its own, which Wine reads back as that entry.
        subprocess.run([WINE_RUN, width, "reg", "add", "HKCU\\Software\\Wine\\X11 Driver", "/v", "PrivateColorMap",
                        "/d", "Y", "/f"], env=env, check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        # Without a window manager Wine waits for window states; the helper
        # keeps them and ends with the display.
        subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "window-states")], env=env,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        failure = run_key_colour_tests(tree, width, env)
        print("%-12s %s" % ("key colours", "ok" if failure is None else "FAILED: " + failure))
        failures += failure is not None
        passed += failure is None
        for name, key in KEYS.items():
            failure = run_key_case(name, key, tree, width, depth, env, work, shots)
            print("%-12s %s" % (name, "ok" if failure is None else "FAILED: " + failure))
            failures += failure is not None
            passed += failure is None
    finally:
        stop_wine(env)
        server.kill()
        server.wait()
    if failures:
        print("screenshots of every menu are in %s" % work)
    print("%d passed, %d failed" % (passed, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
