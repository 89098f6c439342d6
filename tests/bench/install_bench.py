#!/usr/bin/env python3
"""Whole silent runs of the real Quorvex.exe under Wine (see scripts/bench-install,
which sets up Wine and makes the copy medium; not part of the test run).

  install_bench.py <program> <journal-off program> <copy loop program> <desktop program> <copy medium> <scratch> <work> <rounds>

<program> is Quorvex.exe, <journal-off program> the same program built to
keep no change journal (QuorvexJournalOff.exe; "-" for none, when <program>
is another build), <copy loop program> copy_loop.exe, <desktop program>
desktop_session.exe (it keeps Wine's desktop running during the measurements,
as a Windows desktop always is: else every start of the installer, a windowed
program, would start Wine's desktop process too, and the console copy loop
would not); <copy medium> holds
the 2,000 files ("file*") and receives the program and its script; <scratch>
(on disk) receives the generated script media, <work> (on disk as well) the
installations. Wine's environment comes from the
caller. Prints:
  1. the script-size series: scripts of 200, 2,000 and 20,000 items, each item
     not selected by default and holding ten file entries, installed silently;
     the per-item cost of the whole run and the 20k/2k ratio;
  2. the silent installation of the 2,000 files against the plain copy loop over
     the same list and against the program without its journal, all as whole
     processes, alternating, best of the rounds;
  3. the same files installed again over the installed ones (a re-installation,
     the way of a repair or an upgrade) against the copy loop over its own
     copies (an overwrite loop), alternating, best of the rounds;
  4. where the time of one run goes, phase by phase, from the installation log
     ("/LOG:"), where the program writes one.
"""

import datetime
import os
import re
import shutil
import subprocess
import sys
import time

SERIES = (200, 2_000, 20_000)
ITEM_GOAL = 1.3
COPY_GOAL = 1.15
JOURNAL_GOAL = 1.03
REINSTALL_GOAL = 2.0
# The installation waits this long after it makes the uninstall shortcut
# (the shell may bring a folder window up meanwhile; the foreground window is
# given back afterwards): a fixed part of every run that no loop has.
SHORTCUT_WAIT = 1.0
FILE_ITEMS = 20  # the 2,000 files are spread over this many items
PHASE_LINE = re.compile(r"^(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3})  (.*)$")
WINE = os.environ["WINE"]


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def run(args, **kwargs):
    """Runs a Windows program; its exit code and the seconds it took."""
    code, seconds, _ = run_timed(args, **kwargs)
    return code, seconds


def run_timed(args, **kwargs):
    """Runs a Windows program; its exit code, the seconds it took and the
    processor seconds of its own process (without the Wine server's)."""
    start = time.perf_counter()
    process = subprocess.Popen([WINE] + args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, **kwargs)
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    return process.returncode, seconds, usage.ru_utime + usage.ru_stime


def forget_product(product):
    """Deletes the product's uninstall key, so that every run registers anew."""
    subprocess.run([WINE, "reg", "delete", "HKCR\\SetupExt\\" + product, "/f"], stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def write_script(folder, product, items, files_of_item, selected):
    """The setup script for 64-bit systems (the variant a 64-bit prefix picks
    last) with `items` items; files_of_item(i) gives the (source, destination)
    names of item i."""
    lines = ["[App]", 'AppName="Bench",10', "ProduceName=" + product, "DefDir=C:\\Bench",
             "[Disks]", "1=Bench disk", "[SrcDirs]", "1=.", "[DstDirs]", "1=.", "[SetupApps]"]
    lines += ["Item %d=%d,Item%d,Files%d,,,,,," % (i, i, i, i) for i in range(items)]
    for i in range(items):
        lines += ["[Item%d]" % i, "DefInstall=" + ("Y" if selected else "N"), "SpaceNeeded=10",
                  "[Files%d]" % i]
        lines += ["%s,1-1:%s,1:%s,N,Y,0" % (destination, source, destination)
                  for source, destination in files_of_item(i)]
    lines += ["[End]", ""]
    with open(os.path.join(folder, "SetupX64.INF"), "w", newline="") as script:
        script.write("\r\n".join(lines))


def install(medium, destination, product, log=None, over_installed=False):
    """One silent installation from `medium` into `destination`, made empty
    first unless it goes over the installed product; as run_timed."""
    if not over_installed:
        shutil.rmtree(destination, ignore_errors=True)
        forget_product(product)
    args = [os.path.join(medium, "Quorvex.exe"), "/S", "/DEFDIR:" + windows_path(destination)]
    # After the folder: a program that does not know the switch reads it as
    # part of the folder's name and fails quietly instead of asking.
    if log is not None:
        args.append("/LOG:" + windows_path(log))
    return run_timed(args, cwd=medium)


def phase_profile(log):
    """The phases of the log's run with their seconds, in order."""
    stamps = []
    try:
        with open(log, encoding="latin-1") as text:
            for line in text:
                match = PHASE_LINE.match(line.rstrip("\r\n"))
                if match:
                    stamps.append((datetime.datetime.strptime(match.group(1), "%Y-%m-%d %H:%M:%S.%f"),
                                   match.group(2)))
    except OSError:
        return None
    phases = []
    for index, (stamp, event) in enumerate(stamps):
        if event.startswith("phase "):
            following = [s for s, e in stamps[index + 1:] if e.startswith("phase ")]
            end = following[0] if following else stamps[-1][0]
            phases.append((event[len("phase "):], (end - stamp).total_seconds()))
    return phases or None


def print_phases(title, medium, destination, product, work):
    log = os.path.join(work, product + ".log")
    if os.path.exists(log):
        os.remove(log)
    code, seconds, _ = install(medium, destination, product, log)
    phases = phase_profile(log)
    if phases is None:
        print("phases of %s: this build writes no installation log (/LOG:), no breakdown (exit code %d)"
              % (title, code))
        return
    print("phases of %s (exit code %d, %.3f s as a whole process):" % (title, code, seconds))
    for name, length in phases:
        print("  %-24s %8.3f s" % (name, length))


def files_in(folder):
    return sum(1 for name in os.listdir(folder) if os.path.isfile(os.path.join(folder, name)))


def installed_whole(folder, pairs):
    """Whether the folder holds every destination file of the list, and no
    backup ("name.qvN~") that a run should have deleted at its end."""
    names = set(os.listdir(folder))
    return all(destination in names for _, destination in pairs) and not any(name.endswith("~") for name in names)


def script_series(program, scratch, work, rounds):
    print("== script size: items not selected, ten file entries each; best of %d" % rounds)
    per_item = {}
    per_item_processor = {}
    for items in SERIES:
        medium = os.path.join(scratch, "items-%d" % items)
        os.makedirs(medium, exist_ok=True)
        shutil.copy(program, os.path.join(medium, "Quorvex.exe"))
        write_script(medium, "BenchItems%d" % items, items,
                     lambda i: [("f%d_%d.dat" % (i, f), "f%d_%d.dat" % (i, f)) for f in range(10)], False)
        destination = os.path.join(work, "items-%d" % items)
        best = best_processor = None
        for _ in range(rounds):
            code, seconds, processor = install(medium, destination, "BenchItems%d" % items)
            if code != 0:
                sys.exit("the installation of %d items ended with %d" % (items, code))
            best = seconds if best is None else min(best, seconds)
            best_processor = processor if best_processor is None else min(best_processor, processor)
        per_item[items] = best / items
        per_item_processor[items] = best_processor / items
        print("%6d items: %7.3f s, %.4f ms per item (processor %.3f s, %.4f ms per item)"
              % (items, best, 1000 * best / items, best_processor, 1000 * best_processor / items))
    ratio = per_item[SERIES[2]] / per_item[SERIES[1]]
    print("per-item cost 20k/2k: %.2f (goal: at most %.2f) %s; of the processor time: %.2f"
          % (ratio, ITEM_GOAL, "met" if ratio <= ITEM_GOAL else "NOT MET",
             per_item_processor[SERIES[2]] / per_item_processor[SERIES[1]]))
    return ratio


def copy_medium(program, medium, scratch):
    """Puts the program and a script of the medium's files into it; the
    (source, destination) names and the copy loop's list of them."""
    names = sorted(name for name in os.listdir(medium) if name.startswith("file"))
    shutil.copy(program, os.path.join(medium, "Quorvex.exe"))
    pairs = [(name, name[:-1] if name.endswith("_") else name) for name in names]
    per_item = (len(pairs) + FILE_ITEMS - 1) // FILE_ITEMS
    write_script(medium, "BenchFiles", FILE_ITEMS, lambda i: pairs[i * per_item:(i + 1) * per_item], True)
    listing = os.path.join(scratch, "files.list")
    with open(listing, "w", newline="") as out:
        out.write("".join("%s\t%s\r\n" % pair for pair in pairs))
    return pairs, listing


def best_of(rounds, sides):
    """Runs each side once per round, in an order that turns every round, so
    that no side always meets the warmer cache; each side returns (seconds,
    processor seconds). The best of each side's rounds."""
    names = list(sides)
    times = {name: [] for name in names}
    for round_number in range(rounds):
        order = names[round_number % len(names):] + names[:round_number % len(names)]
        results = {name: sides[name]() for name in order}
        for name in names:
            times[name].append(results[name])
        print("round %d: %s" % (round_number + 1, ", ".join(
            "%s %.3f s (processor %.3f s)" % (name, results[name][0], results[name][1]) for name in names)))
    return ({name: min(seconds for seconds, _ in runs) for name, runs in times.items()},
            {name: min(cpu for _, cpu in runs) for name, runs in times.items()})


def ratio_line(what, ratio, goal):
    return "%s: %.3f (goal: at most %.2f) %s" % (what, ratio, goal, "met" if ratio <= goal else "NOT MET")


def copy_comparison(program, journal_off, loop, medium, scratch, work, rounds):
    pairs, listing = copy_medium(program, medium, scratch)
    print("== %d files against a plain CopyFileA/LZCopy loop%s, whole processes, alternating, best of %d"
          % (len(pairs), " and against the program without its journal" if journal_off else "", rounds))
    installed = os.path.join(work, "installed")
    copied = os.path.join(work, "copied")

    def installer_of(which):
        def run_it():
            shutil.copy(which, os.path.join(medium, "Quorvex.exe"))
            code, seconds, cpu = install(medium, installed, "BenchFiles")
            # The copies and the uninstall record.
            if code != 0 or files_in(installed) != len(pairs) + 1:
                sys.exit("the installation of the files ended with %d" % code)
            return seconds, cpu
        return run_it

    def copy_loop():
        shutil.rmtree(copied, ignore_errors=True)
        code, seconds, cpu = run_timed([loop, windows_path(medium), windows_path(copied), windows_path(listing)])
        if code != 0 or files_in(copied) != len(pairs):
            sys.exit("the copy loop ended with %d" % code)
        return seconds, cpu

    sides = {"installer": installer_of(program), "copy loop": copy_loop}
    if journal_off:
        sides["without journal"] = installer_of(journal_off)
    best, processor = best_of(rounds, sides)
    shutil.copy(program, os.path.join(medium, "Quorvex.exe"))
    print("best: " + ", ".join("%s %.3f s" % (name, seconds) for name, seconds in best.items()))
    # The goal is the engine's: the fixed wait, which the run must hold, is
    # left out of it and shown beside it.
    print(ratio_line("fresh installation / copy loop, without the %.1f s wait after the uninstall shortcut"
                     % SHORTCUT_WAIT, (best["installer"] - SHORTCUT_WAIT) / best["copy loop"], COPY_GOAL))
    print("  the whole run with the wait: %.3f" % (best["installer"] / best["copy loop"]))
    if journal_off:
        print(ratio_line("fresh installation / the same without its journal",
                         best["installer"] / best["without journal"], JOURNAL_GOAL))
    print("processor time of the process itself (without the Wine server's), best: " +
          ", ".join("%s %.3f s" % (name, seconds) for name, seconds in processor.items()))
    shutil.rmtree(installed, ignore_errors=True)
    shutil.rmtree(copied, ignore_errors=True)


def reinstallation(program, loop, medium, scratch, work, rounds):
    """Installs the copy medium's files once, then again over them, against
    the copy loop over its own copies (every file there, written over). The
    installed files are the medium's, byte for byte: the installer leaves
    them as they are, and keeps a backup only of a file it replaces."""
    pairs, listing = copy_medium(program, medium, scratch)
    print("== re-installation over the %d installed files against the copy loop over its copies "
          "(an overwrite loop), alternating, best of %d" % (len(pairs), rounds))
    installed = os.path.join(work, "reinstalled")
    copied = os.path.join(work, "overwritten")
    code, first, _ = install(medium, installed, "BenchFiles")
    if code != 0:
        sys.exit("the first installation of the files ended with %d" % code)
    shutil.rmtree(copied, ignore_errors=True)
    if run([loop, windows_path(medium), windows_path(copied), windows_path(listing)])[0] != 0:
        sys.exit("the first copy loop failed")

    def installer():
        code, seconds, cpu = install(medium, installed, "BenchFiles", over_installed=True)
        # The copies and the uninstall record, and no backup left.
        if code != 0 or files_in(installed) != len(pairs) + 1 or not installed_whole(installed, pairs):
            sys.exit("the re-installation of the files ended with %d" % code)
        return seconds, cpu

    def overwrite_loop():
        code, seconds, cpu = run_timed([loop, windows_path(medium), windows_path(copied), windows_path(listing)])
        if code != 0 or files_in(copied) != len(pairs):
            sys.exit("the overwrite loop ended with %d" % code)
        return seconds, cpu

    best, _ = best_of(rounds, {"re-installation": installer, "overwrite loop": overwrite_loop})
    print("first installation %.3f s; best: re-installation %.3f s (%.3f ms per file), overwrite loop %.3f s"
          % (first, best["re-installation"], 1000 * best["re-installation"] / len(pairs), best["overwrite loop"]))
    print(ratio_line("re-installation / overwrite loop (the whole run, with the wait)",
                     best["re-installation"] / best["overwrite loop"], REINSTALL_GOAL))
    print("  without the %.1f s wait after the uninstall shortcut: %.3f" %
          (SHORTCUT_WAIT, (best["re-installation"] - SHORTCUT_WAIT) / best["overwrite loop"]))
    shutil.rmtree(installed, ignore_errors=True)
    shutil.rmtree(copied, ignore_errors=True)


def main():
    program, journal_off, loop, desktop, files, scratch, work, rounds = sys.argv[1:9]
    journal_off = None if journal_off == "-" else journal_off
    rounds = max(1, int(rounds))
    os.makedirs(scratch, exist_ok=True)
    os.makedirs(work, exist_ok=True)
    session = subprocess.Popen([WINE, desktop], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        # Once, so that the desktop is up before anything is measured: a
        # command line naming no installation ends the installer at once.
        run([program, "/@SetupExt\\BenchNoSuchProduct"])
        script_series(program, scratch, work, rounds)
        copy_comparison(program, journal_off, loop, files, scratch, work, rounds)
        reinstallation(program, loop, files, scratch, work, rounds)
        print("== where the time goes")
        print_phases("the 20,000 items", os.path.join(scratch, "items-20000"), os.path.join(work, "items-20000"),
                     "BenchItems20000", work)
        print_phases("the 2,000 files", files, os.path.join(work, "installed"), "BenchFiles", work)
        for items in SERIES:
            forget_product("BenchItems%d" % items)
        forget_product("BenchFiles")
    finally:
        session.stdin.close()
        session.wait()


if __name__ == "__main__":
    main()
