#!/usr/bin/env python3
"""qvpack on the demo scripts with small product files of the test's own:
what it puts on the medium (read back with tools the project did not write:
msexpand, isoinfo), a name too long for Joliet, and bad input, each case
refused with its message and nothing left where the medium or the image was
asked for.

    qvpack_media.py QVPACK SOURCE_DIR SCRATCH_DIR"""

import os
import shutil
import subprocess
import sys

QVPACK, SOURCE, SCRATCH = sys.argv[1:4]
failures = []

SCRIPTS = ["SetupExt.W7", "SetupExt.W95", "SetupExt.WXP", "SetupX64.INF", "SetupX64.W7", "shared.inf"]
PROGRAMS = ["Quorvex.exe", "setup.exe"]
DRIVERS = ["KvTab7.sys", "KvTabXP.sys", "KvTab95.vxd", "KvTab64.sys"]
# What the demo scripts name (docs/script-format.md, "The demo medium").
PRODUCT_ON_MEDIUM = ["Readme.txt", "KvPanel.ex_", "Pressure.da_", "Manual.tx_"] + DRIVERS


def fixture(name):
    """Scripts, product files, programs and two key pairs in a folder of
    their own; the medium and the image go into its "out" folder."""
    root = os.path.join(SCRATCH, name)
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(os.path.join(root, "out"))
    shutil.copytree(os.path.join(SOURCE, "demo", "medium"), os.path.join(root, "scripts"))
    files = os.path.join(root, "files")
    os.makedirs(files)
    for product in ("Readme.txt", "Manual.txt", "Pressure.dat"):
        shutil.copy(os.path.join(SOURCE, "demo", "product", product), files)
    # Random bytes: compressed they grow.
    with open(os.path.join(files, "KvPanel.exe"), "wb") as f:
        f.write(os.urandom(24576))
    for driver in DRIVERS:
        with open(os.path.join(files, driver), "wb") as f:
            f.write(os.urandom(512))
    programs = os.path.join(root, "programs")
    os.makedirs(programs)
    for program in PROGRAMS:
        with open(os.path.join(programs, program), "wb") as f:
            f.write(b"MZ stand-in for " + program.encode())
    return root


def make_key(root, name, subject):
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", subject,
                    "-keyout", os.path.join(root, name + ".key"), "-out", os.path.join(root, name + ".crt")],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def qvpack(root, *more):
    command = [QVPACK, "--scripts", os.path.join(root, "scripts"), "--files", os.path.join(root, "files"),
               "--programs", os.path.join(root, "programs"), "--out", os.path.join(root, "out", "medium"), *more]
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    return done.returncode, done.stdout.decode("latin-1"), done.stderr.decode("latin-1")


def files_under(folder):
    found = set()
    for top, _, names in os.walk(folder):
        for name in names:
            found.add(os.path.relpath(os.path.join(top, name), folder))
    return found


def read(path):
    with open(path, "rb") as f:
        return f.read()


def joliet_names(image):
    """The files of the image's Joliet tree, as isoinfo lists them."""
    done = subprocess.run(["isoinfo", "-J", "-f", "-i", image], stdout=subprocess.PIPE, check=True)
    names = [line.lstrip("/") for line in done.stdout.decode("utf-8").splitlines() if line.strip()]
    return set(names)


def check_medium():
    root = fixture("made")
    image = os.path.join(root, "out", "demo.iso")
    code, out, err = qvpack(root, "--iso", image, "--label", "KORVANE_TABLET")
    if code != 0:
        failures.append(f"the demo medium: exit code {code}\n{out}{err}")
        return
    medium = os.path.join(root, "out", "medium")
    expected = set(SCRIPTS + PROGRAMS + PRODUCT_ON_MEDIUM + ["autorun.inf"])
    if files_under(medium) != expected:
        failures.append(f"the medium holds {sorted(files_under(medium))}, not {sorted(expected)}")
        return
    for name in SCRIPTS:
        if read(os.path.join(medium, name)) != read(os.path.join(root, "scripts", name)):
            failures.append(f"{name} is not the script as written")
    for name in PROGRAMS:
        if read(os.path.join(medium, name)) != read(os.path.join(root, "programs", name)):
            failures.append(f"{name} is not the program of the programs folder")
    # Compressed files expand, with the tool of the format's own package, to
    # the product file.
    for packed, original in (("Manual.tx_", "Manual.txt"), ("Pressure.da_", "Pressure.dat")):
        data = read(os.path.join(medium, packed))
        if not data.startswith(b"SZDD"):
            failures.append(f"{packed} is not compressed")
            continue
        expanded = os.path.join(root, "expanded-" + original)
        with open(os.path.join(medium, packed), "rb") as source, open(expanded, "wb") as target:
            subprocess.run(["msexpand"], stdin=source, stdout=target, check=True)
        if read(expanded) != read(os.path.join(root, "files", original)):
            failures.append(f"{packed} does not expand to {original}")
    # Random bytes grow when compressed (the tool itself shows it): stored plain.
    probe = os.path.join(root, "probe")
    os.makedirs(probe)
    shutil.copy(os.path.join(root, "files", "KvPanel.exe"), probe)
    subprocess.run(["mscompress", os.path.join(probe, "KvPanel.exe")], check=True, stdout=subprocess.DEVNULL)
    if os.path.getsize(os.path.join(probe, "KvPanel.exe_")) <= os.path.getsize(os.path.join(probe, "KvPanel.exe")):
        failures.append("the fixture's random KvPanel.exe does not grow when compressed")
    if read(os.path.join(medium, "KvPanel.ex_")) != read(os.path.join(root, "files", "KvPanel.exe")):
        failures.append("KvPanel.ex_ is not KvPanel.exe stored plain")
    if "KvPanel.ex_" not in out:
        failures.append(f"qvpack did not tell that KvPanel.ex_ is stored plain:\n{out}")
    autorun = read(os.path.join(medium, "autorun.inf")).decode("latin-1").split("\r\n")
    for line in ("[autorun]", "open=setup.exe", "icon=Quorvex.exe", "label=KORVANE_TABLET"):
        if line not in autorun:
            failures.append(f"autorun.inf lacks {line!r}: {autorun}")
    if joliet_names(image) != expected:
        failures.append(f"the image's Joliet names are {sorted(joliet_names(image))}, not {sorted(expected)}")
    if sorted(os.listdir(os.path.join(root, "out"))) != ["demo.iso", "medium"]:
        failures.append(f"qvpack left {sorted(os.listdir(os.path.join(root, 'out')))} beside the medium")


def check_long_name():
    root = fixture("long-name")
    long_name = "Korvane Pen Tablet Pressure Curve Calibration For Every Model Ever Made.txt"  # 74 characters
    with open(os.path.join(root, "files", long_name), "wb") as f:
        f.write(b"calibration\r\n")
    shared = os.path.join(root, "scripts", "shared.inf")
    text = read(shared).replace(b"[PanelLinks]",
                                f"Calibration,1-1:{long_name},1:Calibration.txt,N,Y,0\r\n\r\n[PanelLinks]".encode())
    with open(shared, "wb") as f:
        f.write(text)
    image = os.path.join(root, "out", "demo.iso")
    code, out, err = qvpack(root, "--iso", image)
    if code != 0 or long_name not in err or "64" not in err:
        failures.append(f"a name of 74 characters: exit code {code}, no warning naming it:\n{err}")
        return
    if not os.path.isfile(os.path.join(root, "out", "medium", long_name)):
        failures.append("the long-named file is not on the medium")
    if long_name in joliet_names(image):
        failures.append("the image holds the 74 characters in Joliet: the warning is not needed")


def seed_missing_product(root):
    os.remove(os.path.join(root, "files", "Manual.txt"))


def seed_script_error(root):
    shared = os.path.join(root, "scripts", "shared.inf")
    text = read(shared).replace(b"User manual,1-1:Manual.tx_,2:Manual.txt,N,Y,0",
                                b"User manual,1-1:Manual.tx_,7:Manual.txt,N,Y,0")
    with open(shared, "wb") as f:
        f.write(text)


def seed_output_in_use(root):
    os.makedirs(os.path.join(root, "out", "medium"))
    with open(os.path.join(root, "out", "medium", "keep.txt"), "wb") as f:
        f.write(b"an earlier medium")


def seed_missing_program(root):
    os.remove(os.path.join(root, "programs", "setup.exe"))


def seed_image_exists(root):
    with open(os.path.join(root, "out", "demo.iso"), "wb") as f:
        f.write(b"an earlier image")


# name, seed, options ({root} is replaced), texts the message must hold.
BAD_INPUT = [
    ("a missing product file", seed_missing_product, [], ["Manual.tx_", "not made"]),
    ("a script with errors", seed_script_error, [], ["destination directory 7", "have errors"]),
    ("an existing non-empty output folder", seed_output_in_use, [], ["not empty"]),
    ("a key that does not match the certificate", None,
     ["--sign-key", "{root}/other.key", "--sign-cert", "{root}/signer.crt"], ["does not belong"]),
    ("a missing program", seed_missing_program, [], ["holds no setup.exe"]),
    ("an existing disc image", seed_image_exists, [], ["exists already"]),
]


def check_bad_input():
    for name, seed, options, texts in BAD_INPUT:
        root = fixture("bad")
        make_key(root, "signer", "/CN=Korvane Test Signer")
        make_key(root, "other", "/CN=Someone Else")
        if seed:
            seed(root)
        before = {entry: read(os.path.join(root, "out", entry)) if os.path.isfile(os.path.join(root, "out", entry))
                  else sorted(files_under(os.path.join(root, "out", entry))) for entry in os.listdir(os.path.join(root, "out"))}
        image = os.path.join(root, "out", "demo.iso")
        code, out, err = qvpack(root, "--iso", image, *[o.replace("{root}", root) for o in options])
        after = {entry: read(os.path.join(root, "out", entry)) if os.path.isfile(os.path.join(root, "out", entry))
                 else sorted(files_under(os.path.join(root, "out", entry))) for entry in os.listdir(os.path.join(root, "out"))}
        if code != 1:
            failures.append(f"{name}: exit code {code}, not 1\n{out}{err}")
        for text in texts:
            if text not in err:
                failures.append(f"{name}: the message lacks {text!r}:\n{err}")
        # Nothing made, nothing half-made beside it: the output folder's
        # parent is as it was.
        if after != before:
            failures.append(f"{name}: the output's folder held {sorted(before)} and holds {sorted(after)}")


def main():
    os.makedirs(SCRATCH, exist_ok=True)
    check_medium()
    check_long_name()
    check_bad_input()
    if failures:
        print("\n".join(failures))
        return 1
    print("qvpack media: all cases as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
