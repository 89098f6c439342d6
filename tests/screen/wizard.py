#!/usr/bin/env python3
"""The installer wizard driven as a user drives it, through the X server.

The real Quorvex.exe runs small media whose scripts set EnableNewUI. The test
presses Next, Back and Finish with the keyboard or clicks the controls with
the pointer (xdotool), and reads the pages with a small Windows program that
finds the sheet's controls by id (wizard_probe.exe, in the same prefix). A
screenshot of every page is kept in the shot folder (wizard-PAGE.png).

The runs whose restart choice is taken end every process of their prefix
(Wine's restart), so they run in a prefix of their own. On the small drive
that the wizard's space check is shown on, the classic installation's space
check runs too.

    wizard.py BUILD_TREE WIDTH SHOT_FOLDER [CASE...]

With case names, only those cases run (where programs start slowly). Where
32-bit programs run under CPU emulation, the 32-bit installer runs in a
64-bit prefix as on 64-bit Windows, and the pages are read by the 64-bit
build of the probe, as a 64-bit program reads another's windows there.
"""
import contextlib
import hashlib
import os
import re
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WINE_RUN = os.path.join(ROOT, "scripts", "wine-run")
PRODUCT = "Wizard Tablet"
PLAIN = "Plain Tablet"
RETURN_ONLY = "Return Tablet"
OUTCOME = "Outcome Tablet"
# Time-outs stretched where programs start slowly (see tests/win32/support/support.h).
WAIT_FACTOR = max(1, int(os.environ.get("QUORVEX_WAIT_FACTOR", "1")))


def unix_status(windows_code):
    """The exit status a Unix parent sees of a Windows program under Wine:
    the code modulo 256 (1603 arrives as 67)."""
    return windows_code & 0xFF


def thirty_two_bit_mode():
    """How this machine runs 32-bit programs, as the scripts find out:
    "native", "emulated" or "none"."""
    if "QUORVEX_32BIT_MODE" not in os.environ:
        found = subprocess.run(["bash", "-c", 'source "$0"; detect_32bit_mode; echo "$QUORVEX_32BIT_MODE"',
                                os.path.join(ROOT, "scripts", "lib.sh")],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        os.environ["QUORVEX_32BIT_MODE"] = found.stdout.strip()
    return os.environ["QUORVEX_32BIT_MODE"]


EMULATED_32BIT = thirty_two_bit_mode() == "emulated"
# A drive of a known size: a small memory file system mounted for the test.
SMALL_DRIVE_KB = 1024


class Failure(Exception):
    pass


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def check(condition, message):
    if not condition:
        raise Failure(message)


class Wine:
    """One prefix: its environment, its programs, its registry."""

    def __init__(self, tree, width, prefix):
        self.tree, self.width = tree, width
        self.probe_tree = tree
        self.env = dict(os.environ)
        if width == "32" and EMULATED_32BIT:
            self.env.update(WINE="/usr/lib/wine/wine64", WINELOADER="/usr/lib/wine/wine64")
            self.probe_tree = os.path.join(os.path.dirname(tree), "win64")
        elif width == "64":
            self.env.update(WINE="/usr/lib/wine/wine64", WINELOADER="/usr/lib/wine/wine64")
        else:
            self.env["WINE"] = "wine"
            self.env.pop("WINELOADER", None)
        self.env.update(WINEPREFIX=prefix, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d",
                        HOME=os.path.join(os.path.dirname(tree), "home"))
        self.prefix = prefix
        self.prober = None

    def start(self):
        """Starts the prefix's server (and makes the prefix the first time)."""
        subprocess.run([WINE_RUN, self.width, "cmd", "/c", "echo"], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=300)

    def stop(self):
        subprocess.run(["wineserver", "-k"], env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)

    def run(self, *arguments, timeout=60):
        return subprocess.run([self.env["WINE"]] + list(arguments), env=self.env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=timeout)

    def start_program(self, *arguments, folder=None):
        return subprocess.Popen([self.env["WINE"]] + list(arguments), env=self.env, cwd=folder,
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    @contextlib.contextmanager
    def running(self, *arguments, folder=None):
        """A program started for the block, killed at its end if it still
        runs (a case that failed half-way)."""
        program = self.start_program(*arguments, folder=folder)
        try:
            yield program
        finally:
            if program.poll() is None:
                program.kill()

    def probe(self, *arguments):
        """One answer of the probe, which keeps running between questions
        (a program start costs about a second under load)."""
        for _ in range(2):
            if self.prober is None or self.prober.poll() is not None:
                self.prober = subprocess.Popen(
                    [self.env["WINE"], os.path.join(self.probe_tree, "tests", "programs", "wizard_probe.exe"), "serve"],
                    env=self.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            try:
                self.prober.stdin.write(" ".join(map(str, arguments)) + "\n")
                self.prober.stdin.flush()
                lines = []
                while True:
                    line = self.prober.stdout.readline()
                    if not line:
                        raise BrokenPipeError("the probe ended")
                    line = line.rstrip("\r\n")
                    if line in (".", "!"):
                        return "\n".join(lines) if line == "." else None
                    lines.append(line)
            except OSError:
                # Wine's restart ends the probe too: start it again.
                self.prober = None
        return None

    def stop_probe(self):
        if self.prober is not None and self.prober.poll() is None:
            self.prober.stdin.close()
            try:
                self.prober.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.prober.kill()
        self.prober = None

    def page(self):
        out = self.probe("page")
        if out is None:
            return None
        values = {}
        for line in out.splitlines():
            name, _, value = line.partition("=")
            values[name] = value
        return values

    def point(self, *arguments):
        out = self.probe(*arguments)
        check(out is not None, "no screen point for %s" % (arguments,))
        x, y = out.split()
        return int(x), int(y)

    def registry_has(self, key):
        return self.run("reg", "query", key).returncode == 0

    def set_record_digest(self, product, content):
        """Gives the product's first record slot the digest of `content`, as
        an installation that wrote those bytes would have (the removal
        refuses a record whose bytes do not match it)."""
        slot = "HKLM\\Software\\Classes\\SetupExt\\%s\\INFNAME" % product
        digest = hashlib.sha256(content).hexdigest()
        check(self.run("reg", "add", slot, "/v", "RecordDigest", "/d", digest, "/f").returncode == 0,
              "the record's digest cannot be set")

    def desktop_folder(self):
        """The user's desktop folder in Windows form."""
        users = os.path.join(self.prefix, "drive_c", "users")
        user = [name for name in sorted(os.listdir(users)) if name != "Public"][0]
        return "C:\\users\\%s\\Desktop" % user

    def common_programs_folder(self):
        return os.path.join(self.prefix, "drive_c", "ProgramData", "Microsoft", "Windows", "Start Menu", "Programs")

    def user_programs_folder(self):
        users = os.path.join(self.prefix, "drive_c", "users")
        for user in sorted(os.listdir(users)):
            folder = os.path.join(users, user, "AppData", "Roaming", "Microsoft", "Windows", "Start Menu", "Programs")
            if user != "Public" and os.path.isdir(folder):
                return folder
        raise Failure("the prefix has no Start-menu programs folder")


# ---------------------------------------------------------------- input through the X server

def xdotool(*arguments):
    subprocess.run(["xdotool"] + [str(a) for a in arguments], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=30)


def click(point):
    xdotool("mousemove", point[0], point[1], "click", "1")


def focus_window(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout.split()
    check(found, "no window titled %r on the screen" % title)
    xdotool("windowactivate", "--sync", found[-1])
    xdotool("windowfocus", "--sync", found[-1])


def keys(title, *names):
    focus_window(title)
    for name in names:
        xdotool("key", name)


def type_into(wine, control, text):
    """Clicks into an edit control and replaces its text by typing."""
    click(wine.point("point", control))
    xdotool("key", "End", "shift+Home", "BackSpace")
    xdotool("type", "--delay", "20", text)


def take_shot(path):
    subprocess.run(["import", "-window", "root", path], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=30)


# ---------------------------------------------------------------- waiting

TRACE = os.environ.get("WIZARD_TRACE")
BEGUN = time.time()


def wait_for(what, probe, timeout=30):
    if TRACE:
        print("%7.1f waiting for %s" % (time.time() - BEGUN, what))
    deadline = time.time() + timeout * WAIT_FACTOR
    last = None
    while time.time() < deadline:
        last = probe()
        if last:
            return last
        time.sleep(0.1)
    raise Failure("timed out waiting for %s (last seen: %r)" % (what, last))


def wait_for_page(wine, header, program, **expected):
    """The sheet showing `header`, its values as `expected` (polled, since
    the buttons follow the page's notification)."""
    def probe():
        if program.poll() is not None:
            raise Failure("the installer ended (exit code %s) while waiting for %r" % (program.returncode, header))
        page = wine.page()
        if page is None or page.get("header") != header:
            return None
        return page if all(page.get(k) == v for k, v in expected.items()) else None
    try:
        return wait_for("page %r" % header, probe)
    except Failure:
        # An installer that ended says so with its exit code; only a wait
        # that ran out is told by what the sheet shows instead.
        if program.poll() is not None:
            raise
        raise Failure("page %r with %s not seen; the sheet shows %s" % (header, expected, wine.page()))


def wait_for_box(wine, program):
    def probe():
        if program.poll() is not None:
            raise Failure("the installer ended (exit code %s) while a message box was awaited" % program.returncode)
        out = wine.probe("box")
        if out is None:
            return None
        return dict(line.partition("=")[::2] for line in out.splitlines())
    return wait_for("a message box", probe)


def wait_for_dialog(wine, program, holding, text=None):
    """The shown dialog other than the sheet that holds control `holding`
    (with that control showing `text`, when given): its title and text."""
    def probe():
        if program.poll() is not None:
            raise Failure("the installer ended (exit code %s) while a dialog with control %d was awaited"
                          % (program.returncode, holding))
        out = wine.probe("dialog", holding)
        if out is None:
            return None
        found = dict(line.partition("=")[::2] for line in out.splitlines())
        return found if text is None or found.get("text") == text else None
    try:
        return wait_for("a dialog with control %d" % holding, probe)
    except Failure:
        if program.poll() is not None:
            raise
        raise Failure("no dialog with control %d%s; in front: %s"
                      % (holding, "" if text is None else " showing %r" % text, wine.probe("box")))


def next_to_finish(wine, caption, program):
    """From the welcome page to the finish page with Next (Alt+N) on every
    page, each page seen with Next enabled before it is left."""
    wait_for_page(wine, "Welcome to  %s Setup" % caption, program, next="enabled")
    for header in ("Select Install Items and Folder", "Select folder in Startup", "Start Installation."):
        keys(caption, "alt+n")
        wait_for_page(wine, header, program, next="enabled")
    keys(caption, "alt+n")


def remove_to_finish(wine, program):
    """The remove wizard from its welcome page to its finish page with Next
    (Alt+N), every item left checked for removal."""
    wait_for_page(wine, "Remove  Uninstall ", program, next="enabled")
    for header in ("Select the Items to remove", "Start Installation."):
        keys(UNINSTALL_TITLE, "alt+n")
        wait_for_page(wine, header, program, next="enabled")
    keys(UNINSTALL_TITLE, "alt+n")


def wait_for_exit(program, timeout=60):
    try:
        return program.wait(timeout=timeout * WAIT_FACTOR)
    except subprocess.TimeoutExpired:
        raise Failure("the installer did not end")


# ---------------------------------------------------------------- media

def script(caption, destination, items, restart=False, keep_record=True, copy_mode=0):
    lines = ["[App]", "AppName=\"%s\"" % caption, "Caption=%s" % caption, "DefDir=%s" % destination,
             "DefPMGroup=%s" % caption, "EnableNewUI=Y"]
    if not keep_record:
        lines.append("DontKeepUninstallInfo=Y")
    lines += ["[Disks]", "1=Disk 1", "[SrcDirs]", "1=.", "[DstDirs]", "1=.", "[SetupApps]"]
    sections = []
    for number, (name, selected, space, links) in enumerate(items, 1):
        lines.append("%s=%d,%sItem,%sFiles,%s,,,,,"
                     % (name, number, name, name, (name + "Links") if links else ""))
        sections += ["[%sItem]" % name, "DefInstall=%s" % ("Y" if selected else "N"), "SpaceNeeded=%d" % space]
        if restart and number == 1:
            sections += ["RestartWindows=Y", "URestartWindows=Y"]
        sections += ["[%sFiles]" % name,
                     "%s file,1-1:%s.txt,1:%s.txt,N,Y,%d" % (name, name.lower(), name.lower(), copy_mode)]
        if links:
            sections += ["[%sLinks]" % name, "%s.txt,%s help,0" % (name.lower(), name)]
    return ("\r\n".join(lines + sections) + "\r\n").encode("ascii")


ITEMS = [("Driver", True, 1000, False), ("Panel", True, 24, True), ("Extras", False, 1, False)]


def make_medium(tree, folder, caption, destination, items, restart=False, keep_record=True, copy_mode=0):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    shutil.copy(os.path.join(tree, "Quorvex.exe"), folder)
    for variant in ("SetupExt.WNT", "SetupX64.INF", "SetupI64.INF"):
        with open(os.path.join(folder, variant), "wb") as f:
            f.write(script(caption, destination, items, restart, keep_record, copy_mode))
    for name, _, _, _ in items:
        with open(os.path.join(folder, name.lower() + ".txt"), "w") as f:
            f.write(name + " content")


# ---------------------------------------------------------------- the cases

def cancel_on_welcome(wine, tree, work, shots):
    """Cancel on the welcome page installs nothing and ends with 0."""
    destination = os.path.join(work, "plain-installed")
    medium = os.path.join(work, "plain-medium")
    make_medium(tree, medium, PLAIN, windows_path(destination), [("Tool", True, 1, False)], keep_record=False)
    with wine.running(os.path.join(medium, "Quorvex.exe"), "/NODRV", folder=medium) as program:
        page = wait_for_page(wine, "Welcome to  %s Setup" % PLAIN, program, next="enabled", back="disabled")
        check(page["owner"] == "ZVSETUPBKGNDWND", "the sheet's owner is %r, not the background window" % page["owner"])
        click(wine.point("point", 2))  # Cancel
        code = wait_for_exit(program)
    check(code == 0, "Cancel on the welcome page ended with %d" % code)
    check(not os.path.exists(destination), "Cancel on the welcome page made the installation folder")


def plain_installation(wine, tree, work, shots):
    """Next through every page with the keyboard; a product without restart
    items ends with string 6 and no restart choice."""
    destination = os.path.join(work, "plain-installed")
    medium = os.path.join(work, "plain-medium")
    make_medium(tree, medium, PLAIN, windows_path(destination), [("Tool", True, 1, False)], keep_record=False)
    with wine.running(os.path.join(medium, "Quorvex.exe"), "/NODRV", folder=medium) as program:
        wait_for_page(wine, "Welcome to  %s Setup" % PLAIN, program, next="enabled")
        # The shell asks the foreground window, the sheet, about AutoPlay.
        check(wine.probe("sheet-autoplay") == "1", "the sheet does not keep AutoPlay off")
        keys(PLAIN, "alt+n")
        wait_for_page(wine, "Select Install Items and Folder", program, next="enabled")
        keys(PLAIN, "alt+n")
        box = wait_for_box(wine, program)
        check(box.get("text") == "Path %s not existed!  Do you want to create it?" % windows_path(destination),
              "the new-folder question reads %r" % box.get("text"))
        keys(box["title"], "Return")  # Yes
        wait_for_page(wine, "Select folder in Startup", program, next="enabled")
        keys(PLAIN, "alt+n")
        wait_for_page(wine, "Start Installation.", program, next="enabled")
        keys(PLAIN, "alt+n")
        page = wait_for_page(wine, "Finish Setup", program, finish="enabled")
        check(page["text711"].startswith("Setup has installed the software successfully and added"),
              "the finish text is %r" % page["text711"])
        check(page["choice502"] == "hidden" and page["choice503"] == "hidden", "restart choices shown without a restart item")
        check(page["back"] == "hidden" and page["next"] == "hidden", "Back or Next still shown on the finish page")
        keys(PLAIN, "Return")
        code = wait_for_exit(program)
    check(code == 0, "the installation ended with %d" % code)
    check(open(os.path.join(destination, "tool.txt")).read() == "Tool content", "the file was not installed")


def cancel_after_new_folder(wine, tree, work, shots):
    """A new folder whose parent is new too: Yes on string 41 proves that the
    tree can be made and takes back every folder it made, the parent too;
    Cancel on the next page then leaves nothing behind and ends with 0."""
    parent = os.path.join(work, "new-parent")
    destination = os.path.join(parent, "child")
    medium = os.path.join(work, "new-folder-medium")
    make_medium(tree, medium, PLAIN, windows_path(destination), [("Tool", True, 1, False)], keep_record=False)
    shutil.rmtree(parent, ignore_errors=True)
    with wine.running(os.path.join(medium, "Quorvex.exe"), "/NODRV", folder=medium) as program:
        wait_for_page(wine, "Welcome to  %s Setup" % PLAIN, program, next="enabled")
        keys(PLAIN, "alt+n")
        wait_for_page(wine, "Select Install Items and Folder", program, next="enabled")
        keys(PLAIN, "alt+n")
        box = wait_for_box(wine, program)
        check(box.get("text") == "Path %s not existed!  Do you want to create it?" % windows_path(destination),
              "the new-folder question reads %r" % box.get("text"))
        keys(box["title"], "Return")  # Yes
        wait_for_page(wine, "Select folder in Startup", program, next="enabled")
        check(not os.path.exists(destination), "the proven folder stayed")
        check(not os.path.exists(parent), "the new parent folder of the proven folder stayed")
        click(wine.point("point", 2))  # Cancel
        code = wait_for_exit(program)
    check(code == 0, "Cancel after the new folder ended with %d" % code)
    check(not os.path.exists(parent), "the cancelled wizard left the new parent folder")


def pending_replacement(wine, tree, work, shots):
    """A file replaced at the next start of Windows (copy mode 5 over a file
    that is there) and no item that wants a restart: the finish page offers
    the restart all the same; "later" ends with 0."""
    destination = os.path.join(work, "pending-installed")
    medium = os.path.join(work, "pending-medium")
    make_medium(tree, medium, PLAIN, windows_path(destination), [("Tool", True, 1, False)], keep_record=False,
                copy_mode=5)
    shutil.rmtree(destination, ignore_errors=True)
    os.makedirs(destination)
    with open(os.path.join(destination, "tool.txt"), "w") as f:
        f.write("old tool")
    try:
        with wine.running(os.path.join(medium, "Quorvex.exe"), "/NODRV", folder=medium) as program:
            next_to_finish(wine, PLAIN, program)
            page = wait_for_page(wine, "Finish Setup", program, finish="enabled")
            check("Do you want to reboot the system?" in page["text711"], "the finish text is %r" % page["text711"])
            check(page["choice502"] == "checked" and page["choice503"] == "unchecked", "the restart choices: %s" % page)
            click(wine.point("point", 503))
            wait_for_page(wine, "Finish Setup", program, choice503="checked")
            click(wine.point("point", 0x3025))
            code = wait_for_exit(program)
    finally:
        # The replacement would happen at the prefix's next start.
        wine.run("reg", "delete", "HKLM\\System\\CurrentControlSet\\Control\\Session Manager", "/v",
                 "PendingFileRenameOperations", "/f")
    check(code == 0, "the installation with the restart declined ended with %d" % code)
    check(open(os.path.join(destination, "tool.txt")).read() == "old tool", "the file was replaced before the restart")


CONFIRM_CANCEL = "Setup has not completed installing the software. Are you sure you want to cancel?"


def failed_installation(wine, tree, work, shots):
    """A file missing from the medium, and the user gives up in the disk
    prompt: the installation takes back what it had copied, the finish page
    tells that it failed and that the changes were taken back, offers no
    restart, and the run ends with 3."""
    destination = os.path.join(work, "failed-installed")
    medium = os.path.join(work, "failed-medium")
    make_medium(tree, medium, PLAIN, windows_path(destination), [("Tool", True, 1, False), ("Gone", True, 1, False)],
                keep_record=False)
    os.remove(os.path.join(medium, "gone.txt"))
    shutil.rmtree(destination, ignore_errors=True)
    os.makedirs(destination)
    with wine.running(os.path.join(medium, "Quorvex.exe"), "/NODRV", folder=medium) as program:
        next_to_finish(wine, PLAIN, program)
        # The disk prompt (its source folder edit is control 105): Cancel,
        # then Yes to the question.
        wait_for_dialog(wine, program, 105)
        click(wine.point("dialog-point", 105, 2))
        wait_for_dialog(wine, program, 0xFFFF, CONFIRM_CANCEL)
        click(wine.point("dialog-point", 0xFFFF, 6))
        page = wait_for_page(wine, "Finish Setup", program, finish="enabled", back="hidden", next="hidden")
        check(page["text711"] == "The software has not been installed. Setup has taken back the changes it had "
                                 "made: the system is as it was before Setup ran.",
              "the finish text is %r" % page["text711"])
        check(page["choice502"] == "hidden" and page["choice503"] == "hidden",
              "restart choices shown after a failed installation")
        shoot(shots, "13500-failed")
        keys(PLAIN, "Return")
        code = wait_for_exit(program)
    check(code == unix_status(1603), "the failed installation ended with %d" % code)
    check(not os.path.exists(os.path.join(destination, "tool.txt")),
          "the file copied before the missing one was not taken back")
    check(not os.path.exists(os.path.join(destination, "gone.txt")), "the missing file is there")
    # The folder was there before the run: it stays.
    check(os.path.isdir(destination), "the rollback took away a folder the run had not made")


def record_file(folder):
    """The uninstall record an installation left in its folder."""
    records = [name for name in os.listdir(folder) if name.upper().startswith("ST~")]
    check(len(records) == 1, "records in %s: %s" % (folder, records))
    return os.path.join(folder, records[0])


def removal_outcomes(wine, tree, work, shots):
    """The remove wizard's finish page after a removal whose file phase
    failed (result 257: string 32, exit code 1603, the records stay) and after
    the next removal, which removes everything but cannot delete the folder
    that holds a file of the user's own (result 262: string 34, exit 0)."""
    destination = os.path.join(work, "outcome-installed")
    medium = os.path.join(work, "outcome-medium")
    make_medium(tree, medium, OUTCOME, windows_path(destination), [("Tool", True, 1, False)])
    shutil.rmtree(destination, ignore_errors=True)
    os.makedirs(destination)
    with wine.running(os.path.join(medium, "Quorvex.exe"), "/NODRV", folder=medium) as program:
        next_to_finish(wine, OUTCOME, program)
        wait_for_page(wine, "Finish Setup", program, finish="enabled")
        keys(OUTCOME, "Return")
        code = wait_for_exit(program)
    check(code == 0, "the installation ended with %d" % code)
    record = record_file(destination)
    with open(record, "rb") as f:
        content = f.read()
    # The record's folder table loses the tool's destination folder: its file
    # cannot be named, and the file phase fails.
    spoiled, found = re.subn(rb"(\[DstDirs[^\]\r\n]*\]\r\n)1=", rb"\g<1>7=", content, count=1)
    check(found == 1, "no folder 1 in the record's folder table")
    with open(record, "wb") as f:
        f.write(spoiled)
    wine.set_record_digest(OUTCOME, spoiled)
    with open(os.path.join(destination, "my notes.txt"), "w") as f:
        f.write("mine")

    def removal(expected_text, expected_code, shot):
        with wine.running(os.path.join(wine.tree, "Quorvex.exe"), "/@SetupExt\\" + OUTCOME) as program:
            remove_to_finish(wine, program)
            page = wait_for_page(wine, "Finish Remove", program, finish="enabled", back="hidden", next="hidden")
            check(page["text711"] == expected_text, "the finish text is %r" % page["text711"])
            check(page["choice502"] == "hidden" and page["choice503"] == "hidden",
                  "restart choices shown without an item that wants a restart")
            shoot(shots, shot)
            keys(UNINSTALL_TITLE, "Return")
            code = wait_for_exit(program)
        check(code == expected_code, "the removal ended with %d, not %d" % (code, expected_code))

    removal("The software has not been successfully removed. You must run Uninstall again to remove the software.",
            unix_status(1603), "32273-failed")
    check(os.path.exists(os.path.join(destination, "tool.txt")), "the file went although its folder was unknown")
    check(os.path.exists(record), "the record went after a failed removal")
    check(wine.registry_has("HKCR\\SetupExt\\" + OUTCOME), "the uninstall key went after a failed removal")

    with open(record, "wb") as f:
        f.write(content)
    wine.set_record_digest(OUTCOME, content)
    removal("The software has been successfully removed but could not delete the directories.", 0,
            "32273-folders-kept")
    check(not os.path.exists(os.path.join(destination, "tool.txt")), "the file was not removed")
    check(not os.path.exists(record), "the record stayed")
    check(open(os.path.join(destination, "my notes.txt")).read() == "mine", "the user's own file went")
    check(not wine.registry_has("HKCR\\SetupExt\\" + OUTCOME), "the uninstall key stayed")


def classic_space(wine, tree, work, small_drive):
    """The classic installation (silent) on the small drive: a need of
    exactly the drive's free space is refused before anything is made (exit
    code 1603), a kilobyte less installs."""
    medium = os.path.join(work, "space-medium")
    target = os.path.join(small_drive.folder, "Classic")
    try:
        for need, expected in ((SMALL_DRIVE_KB, unix_status(1603)), (SMALL_DRIVE_KB - 1, 0)):
            make_medium(tree, medium, PLAIN, "Q:\\Classic", [("Tool", True, need, False)], keep_record=False)
            code = wine.run(os.path.join(medium, "Quorvex.exe"), "/S", "/NODRV").returncode
            check(code == expected, "a need of %d KB on a drive with %d KB free ended with %d, not %d"
                  % (need, SMALL_DRIVE_KB, code, expected))
            installed = os.path.exists(os.path.join(target, "tool.txt"))
            check(installed == (expected == 0), "a need of %d KB: the file %s installed"
                  % (need, "was" if installed else "was not"))
    finally:
        # The room stays as the other cases expect it.
        shutil.rmtree(target, ignore_errors=True)


def shoot(shots, name):
    take_shot(os.path.join(shots, "wizard-%s.png" % name))


def full_installation(wine, tree, work, shots, small_drive):
    """Every page of the install wizard: the choices kept through Back and
    Next, the check marks, the space figures and buttons, the folder
    questions, the program folders, the summary, the installation, and the
    restart choice declined."""
    new_folder = os.path.join(work, "wizard-new")
    existing = os.path.join(work, "wizard-existing")
    os.makedirs(existing, exist_ok=True)
    blocker = os.path.join(work, "wizard-file")
    with open(blocker, "w") as f:
        f.write("a file where a folder is asked for")
    programs = wine.user_programs_folder()
    for name in ("Zeta Apps", "Alpha Tools"):
        os.makedirs(os.path.join(programs, name), exist_ok=True)
    medium = os.path.join(work, "wizard-medium")
    make_medium(tree, medium, PRODUCT, windows_path(new_folder), ITEMS, restart=True)

    with wine.running(os.path.join(medium, "Quorvex.exe"), "/NODRV", folder=medium) as program:
        page = wait_for_page(wine, "Welcome to  %s Setup" % PRODUCT, program, next="enabled", back="disabled")
        left, top, right, bottom = map(int, page["sheet"].split())
        check(abs((left + right) - 1024) <= 2 and abs((top + bottom) - 768) <= 2,
              "the sheet is not centred over the background window: %s" % page["sheet"])
        check(page["title"].startswith(PRODUCT), "the sheet's title is %r" % page["title"])
        shoot(shots, "13100")
        keys(PRODUCT, "alt+n")

        # Components: the preselection, then unchecking every row.
        page = wait_for_page(wine, "Select Install Items and Folder", program, rows="2,2,1", next="enabled")
        check(page["text101"] == windows_path(new_folder), "the folder edit shows %r" % page["text101"])
        check(page["text716"] == "1024", "space required is %r, not 1024" % page["text716"])
        check(page["text717"].isdigit() and int(page["text717"]) > 1024, "space available is %r" % page["text717"])
        shoot(shots, "13200")
        check(wine.probe("autoplay") == "1", "the page does not keep AutoPlay off")
        check(wine.probe("sheet-autoplay") == "1", "the sheet does not keep AutoPlay off")
        click(wine.point("row", 0))
        click(wine.point("row", 1))
        wait_for_page(wine, "Select Install Items and Folder", program, rows="1,1,1", text716="0", next="disabled",
                      back="enabled")
        click(wine.point("row", 2))
        wait_for_page(wine, "Select Install Items and Folder", program, rows="1,1,2", text716="1", next="enabled")
        click(wine.point("row", 2))
        click(wine.point("row", 0))
        click(wine.point("row", 1))
        wait_for_page(wine, "Select Install Items and Folder", program, rows="2,2,1", text716="1024")

        # The folder browser: its first folder (the desktop) replaces the
        # edit's text, and the available space is weighed anew.
        click(wine.point("point", 196))
        box = wait_for_box(wine, program)
        shoot(shots, "folder-browser")
        keys(box["title"], "Home", "Return")
        page = wait_for_page(wine, "Select Install Items and Folder", program, next="enabled",
                             text101=wine.desktop_folder())
        check(page["text717"].isdigit() and int(page["text717"]) > 0, "space available is %r" % page["text717"])

        # A folder on a drive with exactly the room needed: typing weighs it.
        type_into(wine, 101, "Q:\\Tablet")
        wait_for_page(wine, "Select Install Items and Folder", program, text717=str(SMALL_DRIVE_KB), next="disabled")
        # A click sets the buttons without the space test; Next weighs the
        # space as the classic installation does.
        click(wine.point("row", 1))
        click(wine.point("row", 1))
        wait_for_page(wine, "Select Install Items and Folder", program, rows="2,2,1", next="enabled")
        keys(PRODUCT, "alt+n")
        box = wait_for_box(wine, program)
        check(box.get("text", "").startswith("Drive Q: contains %dK of free disk space. Setup requires a minimum of 1024K"
                                             % SMALL_DRIVE_KB), "the space message reads %r" % box.get("text"))
        keys(box["title"], "Return")
        wait_for_page(wine, "Select Install Items and Folder", program)

        # A new folder: string 41, No keeps the page.
        type_into(wine, 101, windows_path(new_folder))
        wait_for_page(wine, "Select Install Items and Folder", program, text101=windows_path(new_folder), next="enabled")
        keys(PRODUCT, "alt+n")
        box = wait_for_box(wine, program)
        check(box.get("text") == "Path %s not existed!  Do you want to create it?" % windows_path(new_folder),
              "the new-folder question reads %r" % box.get("text"))
        shoot(shots, "question-41")
        keys(box["title"], "n")
        wait_for_page(wine, "Select Install Items and Folder", program)
        check(not os.path.exists(new_folder), "No made the folder")

        # A folder that cannot be made: string 8, the page stays.
        impossible = windows_path(os.path.join(blocker, "sub"))
        type_into(wine, 101, impossible)
        wait_for_page(wine, "Select Install Items and Folder", program, text101=impossible, next="enabled")
        keys(PRODUCT, "alt+n")
        box = wait_for_box(wine, program)
        keys(box["title"], "y")
        box = wait_for_box(wine, program)
        check(box.get("text", "").startswith("The %s directory cannot be created." % impossible),
              "the failure reads %r" % box.get("text"))
        keys(box["title"], "Return")
        wait_for_page(wine, "Select Install Items and Folder", program)

        # An existing other folder: no question.
        type_into(wine, 101, windows_path(existing))
        wait_for_page(wine, "Select Install Items and Folder", program, text101=windows_path(existing), next="enabled")
        keys(PRODUCT, "alt+n")

        # Program folder: the user's program folders, sorted; a click copies one.
        page = wait_for_page(wine, "Select folder in Startup", program, next="enabled", back="enabled")
        check(page["text301"] == PRODUCT, "the group edit shows %r" % page["text301"])
        groups = page["groups"].split("|")
        check("Alpha Tools" in groups and "Zeta Apps" in groups, "the program folders listed: %r" % groups)
        check(groups == sorted(groups, key=str.lower), "the program folders are not sorted: %r" % groups)
        shoot(shots, "13300")
        click(wine.point("group", groups.index("Alpha Tools")))
        wait_for_page(wine, "Select folder in Startup", program, text301="Alpha Tools")
        type_into(wine, 301, "Wizard Group")
        wait_for_page(wine, "Select folder in Startup", program, text301="Wizard Group")
        keys(PRODUCT, "alt+n")

        summary = ("Install Item :|    Driver|    Panel||Install Location :|    %s||Start Menu :|    Wizard Group||"
                   % windows_path(existing))
        page = wait_for_page(wine, "Start Installation.", program, next="enabled", back="enabled")
        check(page["text301"] == summary, "the summary reads %r" % page["text301"])
        shoot(shots, "13400")

        # Back keeps every choice.
        click(wine.point("point", 0x3023))
        wait_for_page(wine, "Select folder in Startup", program, text301="Wizard Group")
        keys(PRODUCT, "alt+b")
        wait_for_page(wine, "Select Install Items and Folder", program, rows="2,2,1", text101=windows_path(existing))
        keys(PRODUCT, "alt+n")
        wait_for_page(wine, "Select folder in Startup", program, text301="Wizard Group")
        keys(PRODUCT, "alt+n")
        wait_for_page(wine, "Start Installation.", program, text301=summary)
        keys(PRODUCT, "alt+n")

        page = wait_for_page(wine, "Finish Setup", program, finish="enabled", back="hidden", next="hidden")
        check(page["text711"].startswith("Setup has installed the software successfully and added")
              and "Do you want to reboot the system?" in page["text711"], "the finish text is %r" % page["text711"])
        check(page["choice502"] == "checked" and page["choice503"] == "unchecked", "the restart choices: %s" % page)
        shoot(shots, "13500")
        click(wine.point("point", 503))
        wait_for_page(wine, "Finish Setup", program, choice503="checked")
        click(wine.point("point", 0x3025))
        code = wait_for_exit(program)
    check(code == 0, "the installation with the restart declined ended with %d" % code)
    check(open(os.path.join(existing, "driver.txt")).read() == "Driver content", "the driver was not installed")
    check(os.path.exists(os.path.join(existing, "panel.txt")), "the panel was not installed")
    check(not os.path.exists(os.path.join(existing, "extras.txt")), "the unchecked extras were installed")
    check(not os.path.exists(new_folder), "the refused new folder exists")
    group = os.path.join(wine.common_programs_folder(), "Wizard Group")
    check(os.path.isdir(group) and "panel help.lnk" in [name.lower() for name in os.listdir(group)],
          "no shortcut in the program group typed on the program folder page (it holds %s)"
          % (os.listdir(group) if os.path.isdir(group) else "nothing"))
    check(wine.registry_has("HKCR\\SetupExt\\" + PRODUCT), "no uninstall record registered")
    return existing


UNINSTALL_TITLE = "Uninstall"


def full_removal(wine, work, shots, installed, take_restart):
    """The remove wizard: the items, unchecking every row, the summary, the
    removal, its own outcome and the restart choice."""
    # A record that asks for the wizard gets it even when the removal is
    # silent: the run with the restart taken is silent.
    arguments = (["/S"] if take_restart else []) + ["/@SetupExt\\" + PRODUCT]
    with wine.running(os.path.join(wine.tree, "Quorvex.exe"), *arguments) as program:
        # The record's caption is the uninstall word.
        page = wait_for_page(wine, "Remove  Uninstall ", program, next="enabled", back="disabled")
        check(page["owner"] == "ZVSETUPBKGNDWND", "the sheet's owner is %r, not the background window" % page["owner"])
        check(wine.probe("autoplay") == "1" and wine.probe("sheet-autoplay") == "1",
              "the remove wizard does not keep AutoPlay off")
        if not take_restart:
            shoot(shots, "32274")
        keys(UNINSTALL_TITLE, "alt+n")
        wait_for_page(wine, "Select the Items to remove", program, rows="2,2", next="enabled")
        if not take_restart:
            shoot(shots, "14000")
            click(wine.point("row", 0))
            click(wine.point("row", 1))
            wait_for_page(wine, "Select the Items to remove", program, rows="1,1", next="disabled", back="enabled")
            click(wine.point("row", 1))
            click(wine.point("row", 0))
            wait_for_page(wine, "Select the Items to remove", program, rows="2,2", next="enabled")
        keys(UNINSTALL_TITLE, "alt+n")
        page = wait_for_page(wine, "Start Installation.", program, next="enabled")
        check(page["text301"] == "Remove Item :|    Driver|    Panel||", "the removal summary reads %r" % page["text301"])
        if not take_restart:
            shoot(shots, "13400-remove")
        keys(UNINSTALL_TITLE, "alt+n")
        page = wait_for_page(wine, "Finish Remove", program, finish="enabled", back="hidden", next="hidden")
        check(page["text711"].startswith("The software has been successfully removed and deleted..")
              and "you just removed could be released" in page["text711"], "the finish text is %r" % page["text711"])
        check(page["choice502"] == "checked" and page["choice503"] == "unchecked", "the restart choices: %s" % page)
        if not take_restart:
            shoot(shots, "32273")
            click(wine.point("point", 503))
            wait_for_page(wine, "Finish Remove", program, choice503="checked")
        keys(UNINSTALL_TITLE, "Return")
        code = wait_for_exit(program)
    check(code == (1 if take_restart else 0), "the removal ended with %d (restart %s)"
          % (code, "taken" if take_restart else "declined"))
    check(not os.path.exists(os.path.join(installed, "driver.txt")), "the driver file was not removed")


def return_only(wine, tree, work):
    """Both wizards walked with the Return key alone: on every page it
    presses the default button (Next, then Finish), the start pages, whose
    summary box would keep Return for itself, among them."""
    destination = os.path.join(work, "return-installed")
    medium = os.path.join(work, "return-medium")
    make_medium(tree, medium, RETURN_ONLY, windows_path(destination), [("Tool", True, 1, False)])

    def walk(program, title, headers):
        for header in headers:
            wait_for_page(wine, header, program)
            keys(title, "Return")
            if header == "Select Install Items and Folder":
                # The new folder's question: Return answers Yes.
                box = wait_for_box(wine, program)
                check(box.get("text", "").startswith("Path %s not existed!" % windows_path(destination)),
                      "the new-folder question reads %r" % box.get("text"))
                keys(box["title"], "Return")
        return wait_for_exit(program)

    with wine.running(os.path.join(medium, "Quorvex.exe"), "/NODRV", folder=medium) as program:
        code = walk(program, RETURN_ONLY, ("Welcome to  %s Setup" % RETURN_ONLY, "Select Install Items and Folder",
                                           "Select folder in Startup", "Start Installation.", "Finish Setup"))
    check(code == 0, "the installation by Return ended with %d" % code)
    check(open(os.path.join(destination, "tool.txt")).read() == "Tool content", "the file was not installed")

    with wine.running(os.path.join(wine.tree, "Quorvex.exe"), "/@SetupExt\\" + RETURN_ONLY) as program:
        code = walk(program, UNINSTALL_TITLE, ("Remove  Uninstall ", "Select the Items to remove",
                                               "Start Installation.", "Finish Remove"))
    check(code == 0, "the removal by Return ended with %d" % code)
    check(not os.path.exists(os.path.join(destination, "tool.txt")), "the file was not removed")
    check(not wine.registry_has("HKCR\\SetupExt\\" + RETURN_ONLY), "the uninstall record is still registered")


def restart_installation(wine, tree, work):
    """The install wizard with the restart taken: exit code 1."""
    destination = os.path.join(work, "restart-installed")
    medium = os.path.join(work, "restart-medium")
    os.makedirs(destination, exist_ok=True)
    make_medium(tree, medium, PRODUCT, windows_path(destination), ITEMS, restart=True)
    with wine.running(os.path.join(medium, "Quorvex.exe"), "/NODRV", folder=medium) as program:
        next_to_finish(wine, PRODUCT, program)
        wait_for_page(wine, "Finish Setup", program, choice502="checked")
        keys(PRODUCT, "Return")
        code = wait_for_exit(program)
    check(code == 1, "the installation with the restart taken ended with %d" % code)
    check(os.path.exists(os.path.join(destination, "driver.txt")), "the driver was not installed")
    return destination


# ---------------------------------------------------------------- the small drive

class SmallDrive:
    """Drive Q: of the prefix on a memory file system of a known size."""

    def __init__(self, wine, folder):
        self.folder = folder
        self.link = os.path.join(wine.prefix, "dosdevices", "q:")
        os.makedirs(folder, exist_ok=True)
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%dk" % SMALL_DRIVE_KB, "tmpfs", folder], check=True)
        if os.path.lexists(self.link):
            os.remove(self.link)
        os.symlink(folder, self.link)

    def close(self):
        if os.path.lexists(self.link):
            os.remove(self.link)
        subprocess.run(["umount", self.folder], stderr=subprocess.DEVNULL)


def remove_leftovers(wine):
    for key in ("HKCR\\SetupExt\\" + PRODUCT, "HKCR\\SetupExt\\" + PLAIN, "HKCR\\SetupExt\\" + RETURN_ONLY,
                "HKCR\\SetupExt\\" + OUTCOME):
        wine.run("reg", "delete", key, "/f")
    try:
        programs = wine.user_programs_folder()
    except Failure:
        return
    for name in ("Zeta Apps", "Alpha Tools", "Wizard Group", PRODUCT, PLAIN, RETURN_ONLY, OUTCOME):
        shutil.rmtree(os.path.join(programs, name), ignore_errors=True)
        shutil.rmtree(os.path.join(wine.common_programs_folder(), name), ignore_errors=True)


def main():
    tree, width, shots = os.path.abspath(sys.argv[1]), sys.argv[2], os.path.abspath(sys.argv[3])
    chosen = set(sys.argv[4:])
    work = os.path.join(tree, "wizard-run")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    os.makedirs(shots, exist_ok=True)
    suite_prefix = os.path.join(os.path.dirname(tree), "wineprefix64" if width == "64" else "wineprefix")
    restart_prefix = os.path.join(os.path.dirname(tree), "wineprefix%s-restart" % ("64" if width == "64" else ""))
    failures = []

    def case(name, action, *arguments):
        if chosen and name not in chosen:
            return None
        started = time.time()
        try:
            result = action(*arguments)
            print("%-22s ok (%.1f s)" % (name, time.time() - started))
            return result
        except Failure as failure:
            print("%-22s FAILED after %.1f s: %s" % (name, time.time() - started, failure))
            take_shot(os.path.join(work, name + "-failed.png"))
            failures.append(name)
            return None

    wine = Wine(tree, width, suite_prefix)
    wine.start()
    remove_leftovers(wine)
    drive = SmallDrive(wine, os.path.join(work, "small-drive"))
    try:
        case("cancel-on-welcome", cancel_on_welcome, wine, tree, work, shots)
        case("plain-installation", plain_installation, wine, tree, work, shots)
        case("cancel-after-new-folder", cancel_after_new_folder, wine, tree, work, shots)
        case("pending-replacement", pending_replacement, wine, tree, work, shots)
        case("failed-installation", failed_installation, wine, tree, work, shots)
        installed = case("full-installation", full_installation, wine, tree, work, shots, drive)
        if installed:
            case("full-removal", full_removal, wine, work, shots, installed, False)
        case("removal-outcomes", removal_outcomes, wine, tree, work, shots)
        case("classic-space", classic_space, wine, tree, work, drive)
        case("return-only", return_only, wine, tree, work)
    finally:
        wine.stop_probe()
        drive.close()
        remove_leftovers(wine)

    if chosen and not chosen & {"restart-installation", "restart-removal"}:
        return 1 if failures else 0
    # Wine's restart ends every process of the prefix: a prefix of its own.
    restart = Wine(tree, width, restart_prefix)
    try:
        restart.start()
        remove_leftovers(restart)
        installed = case("restart-installation", restart_installation, restart, tree, work)
        if installed:
            restart.start()
            case("restart-removal", full_removal, restart, work, shots, installed, True)
    finally:
        restart.stop_probe()
        remove_leftovers(restart)
        restart.stop()

    if failures:
        print("screenshots of the failures are in %s" % work)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
