#!/usr/bin/env python3
"""qvcheck on real media: the demo medium as scripts/lib.sh's make_demo_medium
builds it checks clean, so does demo/medium (the script sources, without the
product files) with --no-files, and each kind of fault seeded into a copy of
the built medium is found in the right file and line, with its severity and
the exit code that follows from it.

    qvcheck_media.py QVCHECK SOURCE_DIR SCRATCH_DIR [WINE_RUN WIDTH]

With WINE_RUN and WIDTH, QVCHECK is a Windows program started through
scripts/wine-run, and only the clean medium and a few faults are checked."""

import json
import os
import shutil
import subprocess
import sys

QVCHECK, SOURCE, SCRATCH = sys.argv[1:4]
WINE = sys.argv[4:6]
CRLF = b"\r\n"

failures = []


def run(target, *options):
    if WINE:
        target = "Z:" + target  # the Windows program reaches the medium through Wine's Z: drive
    command = ([WINE[0], WINE[1]] if WINE else []) + [QVCHECK, *options, target]
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    if WINE and not done.stdout:
        # Once, while the prefix's server was starting, a run came back
        # without any output; a second start shows whether the program
        # itself is at fault.
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    if done.stderr:
        sys.stderr.write(done.stderr.decode("latin-1"))
    return done.returncode, done.stdout.decode("latin-1")


def run_json(target, *options):
    code, out = run(target, "--json", *options)
    try:
        report = json.loads(out)
    except ValueError as error:
        raise AssertionError(f"no JSON from qvcheck ({error}), exit code {code}, {target}:\n{out}")
    if report["exitCode"] != code:
        failures.append(f"{target}: exit code {code}, JSON says {report['exitCode']}")
    return code, report


def build_medium():
    """The demo medium exactly as make_demo_medium builds it; the programs
    it copies are stand-in files here (the checker does not read them)."""
    medium = os.path.join(SCRATCH, "built")
    fake_build = os.path.join(SCRATCH, "fake-build")
    os.makedirs(os.path.join(fake_build, "win64"), exist_ok=True)
    for program in ("Quorvex.exe", "setup.exe"):
        open(os.path.join(fake_build, "win64", program), "wb").close()
    script = (f'source "{SOURCE}/scripts/lib.sh"; BUILD="{fake_build}"; '
              f'make_demo_medium "{medium}" "{SCRATCH}/product" 64')
    subprocess.run(["bash", "-c", script], check=True)
    return medium


def lines_of(path):
    with open(path, "rb") as f:
        return f.read().split(CRLF)


def write_lines(path, lines):
    with open(path, "wb") as f:
        f.write(CRLF.join(lines))


def line_index(lines, text):
    for i, line in enumerate(lines):
        if line == text:
            return i
    raise AssertionError(f"fixture line not found: {text!r}")


# Seeding helpers: each changes one file of a medium copy and returns the
# (editor) line number the finding must name.
def replace(name, old, new):
    def seed(medium):
        path = os.path.join(medium, name)
        lines = lines_of(path)
        i = line_index(lines, old.encode())
        lines[i] = new.encode()  # UTF-8: the way an editor may save a character beyond ASCII
        write_lines(path, lines)
        return i + 1
    return seed


def insert_after(name, anchor, *new):
    def seed(medium):
        path = os.path.join(medium, name)
        lines = lines_of(path)
        i = line_index(lines, anchor.encode())
        lines[i + 1:i + 1] = [n.encode() for n in new]
        write_lines(path, lines)
        return i + 2
    return seed


def line_feed_only(name, text):
    """The line `text` ends with a line feed alone: the line after it is
    read as part of it."""
    def seed(medium):
        path = os.path.join(medium, name)
        data = open(path, "rb").read()
        at = data.index(text.encode() + CRLF)
        line = data[:at].count(b"\n") + 1
        data = data[:at] + text.encode() + b"\n" + data[at + len(text) + 2:]
        open(path, "wb").write(data)
        return line + 1
    return seed


def prefix_bytes(name, prefix):
    def seed(medium):
        path = os.path.join(medium, name)
        data = open(path, "rb").read()
        open(path, "wb").write(prefix + data)
        return 1
    return seed


def truncate(name):
    def seed(medium):
        open(os.path.join(medium, name), "wb").close()
        return 0
    return seed


def compress(name):
    def seed(medium):
        path = os.path.join(medium, name)
        subprocess.run(["mscompress", path], check=True, stdout=subprocess.DEVNULL)
        # The tool writes "name_"; the variant keeps its own name.
        os.replace(path + "_", path)
        with open(path, "rb") as f:
            assert f.read(4) == b"SZDD", "the variant was not compressed"
        return 0
    return seed


def new_file(name, *lines, line_of=None):
    """A new file of the medium; the finding is expected at `line_of`."""
    def seed(medium):
        write_lines(os.path.join(medium, name), [l.encode() for l in lines] + [b""])
        return lines.index(line_of) + 1
    return seed


def copy(name, to):
    def seed(medium):
        shutil.copyfile(os.path.join(medium, name), os.path.join(medium, to))
        return 0
    return seed


def both(*seeds):
    def seed(medium):
        result = None
        for s in seeds:
            result = s(medium)
        return result
    return seed


W95_PLATFORM = r'_HLMSW_,REG_SZ,Korvane\Tablet\Driver,Platform,0:"Windows 95, 98 and Me"'

# name, seed, file of the finding, its code, severity, the exit code, a text
# the message must hold. A case with code None must find nothing.
CASES = [
    ("section named by SetupApps missing",
     replace("SetupExt.WXP", "Tablet driver=1,DriverItem,DriverFiles,,,,,DriverReg,",
             "Tablet driver=1,DriverItem,DriverFile,,,,,DriverReg,"),
     "SetupExt.WXP", "missing-section", "error", 2, "[DriverFile]"),
    ("item key unknown, closest key named",
     replace("shared.inf", "ConInsll=Y", "ConInstall=Y"),
     "shared.inf", "unknown-key", "warning", 1, "ConInsll?"),
    ("App key unknown, closest key named",
     replace("SetupExt.W7", 'Caption="Korvane Pen Tablet"', 'Captoin="Korvane Pen Tablet"'),
     "SetupExt.W7", "unknown-key", "warning", 1, "Caption?"),
    ("destination directory no table defines",
     replace("shared.inf", "User manual,1-1:Manual.tx_,2:Manual.txt,N,Y,0",
             "User manual,1-1:Manual.tx_,4:Manual.txt,N,Y,0"),
     "shared.inf", "undefined-directory", "error", 2, "destination directory 4"),
    ("source directory no table defines",
     replace("SetupExt.WXP", "Tablet driver,1-1:KvTabXP.sys,3:KvTabXP.sys,N,Y,0",
             "Tablet driver,1-4:KvTabXP.sys,3:KvTabXP.sys,N,Y,0"),
     "SetupExt.WXP", "undefined-directory", "error", 2, "source directory 4"),
    ("disk number no table defines",
     replace("SetupExt.W95", "Tablet driver,1-1:KvTab95.vxd,3:KvTab95.vxd,N,Y,0",
             "Tablet driver,2-1:KvTab95.vxd,3:KvTab95.vxd,N,Y,0"),
     "SetupExt.W95", "undefined-disk", "warning", 1, "disk 2"),
    ("source file named uncompressed, stored compressed",
     replace("shared.inf", "Pressure curve,1-1:Pressure.da_,1:Pressure.dat,N,Y,0",
             "Pressure curve,1-1:Pressure.dat,1:Pressure.dat,N,Y,0"),
     "shared.inf", "missing-file", "error", 2, '"Pressure.da_"'),
    ("source file missing from the medium",
     replace("SetupX64.W7", "Tablet driver,1-1:KvTab64.sys,3:KvTab64.sys,N,Y,0",
             "Tablet driver,1-1:KvTab7x64.sys,3:KvTab64.sys,N,Y,0"),
     "SetupX64.W7", "missing-file", "error", 2, "KvTab7x64.sys"),
    ("*include of a missing file",
     replace("SetupExt.W7", "*include=PanelItem,shared.inf", "*include=PanelItem,shared.ini"),
     "SetupExt.W7", "include-file-missing", "error", 2, "shared.ini"),
    ("*include of a missing section",
     replace("SetupExt.W7", "*include=HelpLinks,shared.inf", "*include=HelpLink,shared.inf"),
     "SetupExt.W7", "include-section-missing", "error", 2, "[HelpLink]"),
    ("recursive *include",
     insert_after("shared.inf", "[HelpItem]", "*include=HelpItem"),
     "shared.inf", "include-recursive", "error", 2, "[HelpItem]"),
    ("CopyFolder pattern that matches nothing",
     insert_after("shared.inf", "[HelpFiles]", "CopyFolder=1-1:*.pdf,2,N,Y,0"),
     "shared.inf", "copyfolder-empty", "error", 2, "*.pdf"),
    ("CopyFolder pattern that matches files",
     insert_after("shared.inf", "[HelpFiles]", "CopyFolder=1-1:*.TX_,2,N,Y,0"),
     None, None, None, 0, None),
    ("unknown registry root",
     replace("SetupExt.WXP", r"_HLMSW_,REG_SZ,Korvane\Tablet\Driver,File,3:KvTabXP.sys",
             r"_HLMSOFT_,REG_SZ,Korvane\Tablet\Driver,File,3:KvTabXP.sys"),
     "SetupExt.WXP", "unknown-registry-root", "error", 2, "_HLMSOFT_"),
    ("unknown registry kind",
     replace("shared.inf", r"_HLMSW_,REG_DWORD,Korvane\Tablet,PressureLevels,0:1024",
             r"_HLMSW_,REG_DWROD,Korvane\Tablet,PressureLevels,0:1024"),
     "shared.inf", "unknown-registry-kind", "error", 2, "REG_DWORD?"),
    ("malformed number",
     replace("shared.inf", "SpaceNeeded=400", "SpaceNeeded=400KB"),
     "shared.inf", "bad-number", "warning", 1, "reads as 400"),
    ("malformed flag",
     replace("shared.inf", "ConInsll=Y", "ConInsll=1"),
     "shared.inf", "bad-flag", "warning", 1, '"1"'),
    ("text after the last field (a comma in unquoted data)",
     replace("SetupExt.W95", W95_PLATFORM, W95_PLATFORM.replace('"', "")),
     "SetupExt.W95", "extra-text", "warning", 1, "98 and Me"),
    ("lines after [End]",
     insert_after("SetupExt.WXP", "[End]", "[HelpExtra]", "DefInstall=Y"),
     "SetupExt.WXP", "after-end", "warning", 1, "[End]"),
    ("section only after [End]",
     both(replace("SetupExt.WXP", "Tablet driver=1,DriverItem,DriverFiles,,,,,DriverReg,",
                  "Tablet driver=1,DriverItem,DriverFiles,,,,,DriverReg,LateFiles"),
          insert_after("SetupExt.WXP", "[End]", "[LateFiles]", "Late,1-1:Readme.txt,1:Late.txt")),
     "SetupExt.WXP", "missing-section", "error", 2, "after [End]"),
    ("line feed without carriage return",
     line_feed_only("SetupExt.W7", "SpaceNeeded=300"),
     "SetupExt.W7", "line-feed-only", "error", 2, "carriage return"),
    ("UTF-8 byte order mark",
     prefix_bytes("SetupExt.WXP", b"\xef\xbb\xbf"),
     "SetupExt.WXP", "byte-order-mark", "error", 2, "byte order mark"),
    ("header with text after the bracket",
     replace("shared.inf", "[PanelLinks]", "[PanelLinks] links"),
     "shared.inf", "not-a-header", "warning", 2, "no section header"),
    ("';' after a value",
     replace("SetupExt.WXP", r"DefDir=%Program Files%\Korvane\Tablet",
             r"DefDir=%Program Files%\Korvane\Tablet ; default folder"),
     "SetupExt.WXP", "inline-comment", "warning", 1, "; default folder"),
    ("unknown folder macro",
     replace("SetupExt.WXP", r"DefDir=%Program Files%\Korvane\Tablet", r"DefDir=%ProgramFiles%\Korvane\Tablet"),
     "SetupExt.WXP", "unknown-folder-macro", "warning", 1, "%Program Files%?"),
    ("duplicate directory number",
     insert_after("SetupExt.W95", "2=Help", "2=Manuals"),
     "SetupExt.W95", "duplicate-number", "warning", 1, "first one wins"),
    ("item that nothing can select",
     both(replace("shared.inf", "SpaceNeeded=100", "DefInstall=N"),
          insert_after("shared.inf", "DefInstall=N", "ConInsll=N")),
     "SetupExt.W95", "never-selected", "warning", 1, "User manual"),
    ("shortcut to a file the item does not install",
     replace("shared.inf", "Readme.txt,Read Me,0", "Readme.doc,Read Me,0"),
     "shared.inf", "shortcut-target", "warning", 1, "Readme.doc"),
    ("language form of SetupApps naming a missing section",
     insert_after("SetupExt.WXP", "User manual=3,HelpItem,HelpFiles,HelpLinks,,,,,",
                  "", "[SetupApps.deu]", "Handbuch=4,HelpItem,Handbuch,,,,,,"),
     "SetupExt.WXP", "missing-section", "error", 2, "[Handbuch]"),
    ("script that the App section includes",
     both(insert_after("SetupExt.WXP", 'Caption="Korvane Pen Tablet"', "*include=extra.inf"),
          new_file("extra.inf", "[SetupApps]", "Extra=9,,ExtraFiles,,,,,,", "[ExtraFiles]",
                   "Extra,1-1:Extra.dat,1:Extra.dat", line_of="Extra,1-1:Extra.dat,1:Extra.dat")),
     "extra.inf", "missing-file", "error", 2, "Extra.dat"),
    ("variant that every system passes over",
     copy("SetupX64.INF", "SetupX64.WXP"),
     "SetupX64.INF", "variant-never-chosen", "warning", 1, "no Windows version"),
    ("included file stored compressed",
     both(compress("shared.inf"),
          lambda medium: line_index(lines_of(os.path.join(medium, "SetupExt.WXP")),
                                    b"*include=PanelItem,shared.inf") + 1),
     "SetupExt.WXP", "include-compressed", "error", 2, "LZ-compressed"),
    ("CopyFolder pattern longer than the reader takes",
     insert_after("shared.inf", "[HelpFiles]", "CopyFolder=1-1:" + "M" * 29 + ".tx_,2,N,Y,0"),
     "shared.inf", "copyfolder-pattern", "error", 2, "longer than 31"),
    ("program to run that the item does not install",
     insert_after("shared.inf", "SpaceNeeded=400", "IExeAfter=KvSetup.exe,Y,N"),
     "shared.inf", "unknown-program", "warning", 1, "KvSetup.exe"),
    ("zero byte in the text",
     replace("shared.inf", "Readme.txt,Read Me,0", "Readme.txt,Read Me,0\0"),
     "shared.inf", "nul-byte", "error", 2, "zero byte"),
    ("UTF-8 characters",
     replace("shared.inf", "Readme.txt,Read Me,0", "Readme.txt,Lies mich \u00fcberall,0"),
     "shared.inf", "utf8", "warning", 1, "UTF-8"),
    ("empty variant",
     truncate("SetupExt.W7"),
     "SetupExt.W7", "empty-variant", "error", 2, "empty"),
    ("compressed variant is read expanded",
     compress("SetupExt.WXP"),
     None, None, None, 0, None),
    ("uninstall shortcut without an installed installer",
     replace("SetupExt.WXP", "*include=ProductFiles,shared.inf", "; the installer is not installed"),
     "SetupExt.WXP", "no-removal-program", "warning", 1, "only from the medium"),
]

# Seeded lines that the line-number rule puts elsewhere than the seed's own
# line: the declaration of the item (not the section that made it so).
DECLARATION_LINE = {"item that nothing can select": ("SetupExt.W95", b"User manual=3,HelpItem,HelpFiles,HelpLinks,,,,,")}
DECLARATION_LINE["language form of SetupApps naming a missing section"] = (
    "SetupExt.WXP", b"Handbuch=4,HelpItem,Handbuch,,,,,,")
DECLARATION_LINE["section only after [End]"] = (
    "SetupExt.WXP", b"Tablet driver=1,DriverItem,DriverFiles,,,,,DriverReg,LateFiles")
DECLARATION_LINE["lines after [End]"] = ("SetupExt.WXP", b"[HelpExtra]")
DECLARATION_LINE["uninstall shortcut without an installed installer"] = (
    "SetupExt.WXP", b'UnInstall="Uninstall Korvane Tablet"')

# Findings that only some readings meet: a language form is read only on
# systems of that language.
READINGS = {"language form of SetupApps naming a missing section": ["SetupExt.WXP .deu"],
            "source file missing from the medium": ["SetupX64.W7"],
            "uninstall shortcut without an installed installer": ["SetupExt.WXP"]}


def meaningful(findings):
    return [f for f in findings if f["severity"] != "note"]


def check_clean(label, target, *options):
    code, report = run_json(target, *options)
    found = meaningful(report["findings"])
    if code != 0 or found:
        failures.append(f"{label}: exit {code}, findings {json.dumps(found, indent=1)}")
    return report


def main():
    os.makedirs(SCRATCH, exist_ok=True)
    built = build_medium()
    report = check_clean("the built demo medium", built)
    variants = " ".join(report["variants"])
    for expected in ("SetupExt.W95: Windows 95", "SetupExt.WXP: Windows XP", "SetupX64.W7: x64 Windows 7"):
        if expected not in variants:
            failures.append(f"variant summary lacks {expected!r}: {variants}")
    if not WINE:
        check_clean("demo/medium without its product files", os.path.join(SOURCE, "demo", "medium"), "--no-files")
        # Without --no-files the sources lack the product files: every file
        # line of shared.inf is named, with its line.
        code, report = run_json(os.path.join(SOURCE, "demo", "medium"))
        missing = {(f["file"], f["line"]) for f in report["findings"] if f["code"] == "missing-file"}
        if code != 2 or ("shared.inf", 9) not in missing or ("shared.inf", 31) not in missing:
            failures.append(f"demo/medium without --no-files: exit {code}, missing files {sorted(missing)}")

    cases = CASES if not WINE else [c for c in CASES if c[0] in (
        "section named by SetupApps missing", "source file named uncompressed, stored compressed",
        "line feed without carriage return", "compressed variant is read expanded")]
    for name, seed, file, code_name, severity, exit_code, text in cases:
        medium = os.path.join(SCRATCH, "seeded")
        shutil.rmtree(medium, ignore_errors=True)
        shutil.copytree(built, medium)
        line = seed(medium)
        if name in DECLARATION_LINE:
            decl_file, decl = DECLARATION_LINE[name]
            line = line_index(lines_of(os.path.join(medium, decl_file)), decl) + 1
        code, report = run_json(medium)
        found = meaningful(report["findings"])
        if code != exit_code:
            failures.append(f"{name}: exit code {code}, expected {exit_code}: {json.dumps(found, indent=1)}")
        if code_name is None:
            if found:
                failures.append(f"{name}: expected no finding, got {json.dumps(found, indent=1)}")
            continue
        match = [f for f in found if f["code"] == code_name and f["file"] == file and f["line"] == line
                 and f["severity"] == severity and text in f["message"]]
        if match and name in READINGS and match[0]["readings"] != READINGS[name]:
            failures.append(f"{name}: met by {match[0]['readings']}, expected {READINGS[name]}")
        if not match:
            failures.append(f"{name}: no {severity} {code_name} at {file}:{line} with {text!r}; "
                            f"found {json.dumps(found, indent=1)}")

    # The text form names file, line and severity the way compilers do.
    medium = os.path.join(SCRATCH, "seeded")
    shutil.rmtree(medium, ignore_errors=True)
    shutil.copytree(built, medium)
    line = replace("shared.inf", "ConInsll=Y", "ConInstall=Y")(medium)
    code, out = run(medium)
    if code != 1 or f"shared.inf:{line}: warning: " not in out:
        failures.append(f"text form: exit {code}, output:\n{out}")

    if failures:
        print("\n".join(failures))
        return 1
    print("qvcheck media: all cases as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
