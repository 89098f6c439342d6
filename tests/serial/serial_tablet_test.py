"""The serial tablet probe and the installer's tablet detection against
simulated serial devices on pseudo-terminals mapped to COM ports.

Run by tests/serial_tablet.sh, which gives it a Wine prefix of its own: the
port mapping is read when the prefix's wine server starts, so this test
rewrites it and restarts that server.

    serial_tablet_test.py BUILD_TREE           the test
    serial_tablet_test.py BUILD_TREE --one     one installation only, for
                                               programs that start slowly
                                               (under CPU emulation)
    serial_tablet_test.py BUILD_TREE --bench   times of DetectTabletKind
"""

import contextlib
import os
import shutil
import subprocess
import sys
import termios
import time

from tablet_simulator import SimulatedPorts

BUILD_TREE = os.path.abspath(sys.argv[1])
BENCH = "--bench" in sys.argv[2:]
ONE = "--one" in sys.argv[2:]
# Time-outs stretched where programs start slowly (see tests/win32/support/support.h).
WAIT_FACTOR = max(1, int(os.environ.get("QUORVEX_WAIT_FACTOR", "1")))
WINE = os.environ["WINE"]
PREFIX = os.environ["WINEPREFIX"]
WORK = os.path.join(BUILD_TREE, "serial-tablet")
# A device path that does not exist: the port is there, and opening it fails.
NO_DEVICE = "/dev/quorvex-no-serial-device"
ALL_PORTS = range(1, 17)

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAILED: " + message, file=sys.stderr)


def quiet_run(arguments, timeout=120, **options):
    return subprocess.run(arguments, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, timeout=timeout, **options).returncode


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def map_ports(mapping):
    """Maps COM numbers to devices and restarts the prefix's wine server,
    whose mount manager reads the mapping when it starts."""
    lines = ["REGEDIT4", "", "[HKEY_LOCAL_MACHINE\\Software\\Wine\\Ports]"]
    for number in ALL_PORTS:
        lines.append('"COM%d"="%s"' % (number, mapping.get(number, NO_DEVICE)))
    reg = os.path.join(WORK, "ports.reg")
    with open(reg, "w") as out:
        out.write("\r\n".join(lines) + "\r\n")
    quiet_run([WINE, "regedit", "/S", windows_path(reg)])
    quiet_run(["wineserver", "-k"])
    quiet_run(["wineserver", "-w"])
    quiet_run(["wineserver", "-p"])
    quiet_run([WINE, "wineboot"])
    for number, device in mapping.items():
        link = os.path.join(PREFIX, "dosdevices", "com%d" % number)
        actual = os.readlink(link) if os.path.islink(link) else None
        if actual != device:
            sys.exit("COM%d is mapped to %s, not to %s: the port mapping did not take" % (number, actual, device))


def copy(source, folder, name):
    shutil.copyfile(source, os.path.join(folder, name))


def standin(variant):
    return os.path.join(BUILD_TREE, "tests", "standins", variant + ".dll")


def library_folder():
    """The prefix's system folder of the programs' width, where the
    installer takes its libraries from: the 32-bit one for 32-bit programs
    in a 64-bit prefix."""
    windows = os.path.join(PREFIX, "drive_c", "windows")
    wow64 = os.path.join(windows, "syswow64")
    if os.path.basename(BUILD_TREE.rstrip("/")) == "win32" and os.path.isdir(wow64):
        return wow64
    return os.path.join(windows, "system32")


# The stand-in libraries of each folder's runs: (variant, name) pairs.
STANDINS = {}


@contextlib.contextmanager
def system_standins(pairs):
    """The stand-ins in the system folder for one run. The prefix's own
    files of those names are renamed aside and back (they are hard links
    shared with the template: never written into)."""
    placed = []
    try:
        for variant, name in pairs:
            path = os.path.join(library_folder(), name.lower())
            aside = path + ".serial-aside"
            if os.path.exists(path):
                os.rename(path, aside)
            placed.append((path, aside))
            shutil.copyfile(standin(variant), path)
        yield
    finally:
        for path, aside in reversed(placed):
            if os.path.exists(path):
                os.remove(path)
            if os.path.exists(aside):
                os.rename(aside, path)


def fresh_folder(name):
    folder = os.path.join(WORK, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


def write_lines(path, lines):
    with open(path, "w") as out:
        out.write("".join(line + "\n" for line in lines))


def run_windows(folder, program, arguments):
    """Runs a program of the folder with the folder's stand-ins in the
    system folder; they keep their text files in the folder."""
    env = dict(os.environ)
    overrides = env.get("WINEDLLOVERRIDES", "")
    env["WINEDLLOVERRIDES"] = (overrides + ";" if overrides else "") + "wintab32=n;cfgmgr32=n"
    env["QUORVEX_STANDIN_DATA"] = windows_path(folder)
    with system_standins(STANDINS.get(folder, [])):
        return quiet_run([WINE, os.path.join(folder, program)] + arguments, cwd=folder, env=env,
                         timeout=180 * WAIT_FACTOR)


TREE = ["HTREE\\ROOT\\0", "  PCI\\VEN_8086&DEV_7112\\3&1", "    USB\\ROOT_HUB\\4&1"]
USB_TABLET = ["      USB\\VID_7E2B&PID_0010\\5&2"]


def probe_folder(name, devices, wintab_variant=None, wintab_answers=()):
    folder = fresh_folder(name)
    copy(os.path.join(BUILD_TREE, "tests", "programs", "tablet_probe.exe"), folder, "tablet_probe.exe")
    STANDINS[folder] = [("cfgmgr32", "Cfgmgr32.dll")]
    write_lines(os.path.join(folder, "devices.txt"), devices)
    if wintab_variant:
        STANDINS[folder].append((wintab_variant, "WINTAB32.DLL"))
        write_lines(os.path.join(folder, "wintab.txt"), wintab_answers)
    return folder


def probe(folder, commands):
    output = os.path.join(folder, "probe.txt")
    if os.path.exists(output):
        os.remove(output)
    code = run_windows(folder, "tablet_probe.exe", commands)
    check(code == 0, "tablet_probe %s ended with %s" % (" ".join(commands), code))
    with open(output) as result:
        return result.read().split()


def set_ports(ports, behaviours):
    for number, port in ports.items():
        port.set(behaviours.get(number, "silent"))


GREETING = b"\x00\x44"
FULL_TALK = GREETING + b"\x77\x61\xB8"


def test_port_probes(ports):
    folder = probe_folder("ports", TREE)
    # One run per set of behaviours; each port answers as its case says.
    rounds = [
        {1: ("tablet", "1", FULL_TALK),
         2: ("status10", "0", GREETING + b"\x77"),
         3: ("answer05", "1", FULL_TALK + b"\x05"),
         16: ("short", "0", FULL_TALK + b"\x05")},
        {1: ("other", "0", FULL_TALK + b"\x05"),
         2: ("silent", "0", GREETING + b"\x77"),
         16: ("tablet", "1", FULL_TALK)},
    ]
    for cases in rounds:
        set_ports(ports, {number: case[0] for number, case in cases.items()})
        numbers = sorted(cases)
        results = probe(folder, ["port:%d" % number for number in numbers])
        check(results == ["port:%d=%s" % (number, cases[number][1]) for number in numbers],
              "port probes %s gave %s" % ({n: c[0] for n, c in cases.items()}, results))
        for number in numbers:
            received = ports[number].take_received()
            # The drains may read bytes the device sent in between; what the
            # probe sends is exact.
            check(received == cases[number][2],
                  "COM%d (%s) received %r, not %r" % (number, cases[number][0], received, cases[number][2]))

    check_line_settings(ports[16])


def check_line_settings(port):
    """The line settings the probe gave the port: 9600 baud, 8 data bits,
    odd parity, one stop bit, no hardware or XON/XOFF flow control."""
    iflag, _, cflag, _, ispeed, ospeed = port.line_settings()
    check(ispeed == termios.B9600 and ospeed == termios.B9600, "the port is not at 9600 baud")
    check(cflag & termios.CSIZE == termios.CS8, "the port does not have 8 data bits")
    # Odd parity without parity checking: Wine sets the odd-parity bit and
    # leaves parity generation and checking off.
    check(cflag & termios.PARODD, "the port does not have odd parity")
    check(not cflag & termios.CSTOPB, "the port does not have one stop bit")
    check(not cflag & termios.CRTSCTS, "the port has hardware flow control")
    check(not iflag & (termios.IXON | termios.IXOFF), "the port has XON/XOFF flow control")


def test_attached_tablet(ports):
    # A Wintab library without one of its functions tells nothing: the
    # serial probe runs, moves on from the port that answers 0x10 and from
    # the one that does not identify itself, and stops at the tablet.
    folder = probe_folder("attached", TREE, "wintab32_no_close", ["word20=1", "byte22=1", "byte23=1"])
    set_ports(ports, {1: "status10", 2: "other", 3: "tablet", 16: "tablet"})
    results = probe(folder, ["attached"])
    check(results == ["attached=1", "cursor=kept"], "detection with a tablet on COM3 gave %s" % results)
    check(ports[1].take_received() == GREETING + b"\x77", "COM1 was not probed as expected")
    check(ports[2].take_received() == FULL_TALK + b"\x05", "COM2 was not probed as expected")
    check(ports[3].take_received() == FULL_TALK, "COM3 was not probed as expected")
    check(ports[16].take_received() == b"", "COM16 was probed after the tablet on COM3 was found")

    # No tablet anywhere: every port is tried, and the cursor of before is
    # shown again.
    set_ports(ports, {1: "status10", 2: "status10", 3: "other", 16: "status10"})
    results = probe(folder, ["kind"])
    check(results == ["kind=0", "cursor=kept"], "detection without a tablet gave %s" % results)
    check(ports[16].take_received() == GREETING + b"\x77", "COM16 was not probed when no tablet was found")


# A serial driver (kind 1), a USB driver (kind 2) and the panel for both.
SCRIPT = """[App]
AppName="Serial Kinds"
DefDir={target}
ProduceName=Serial Kinds
[Disks]
1=Disk 1
[SrcDirs]
1=.
[DstDirs]
1=.
[SetupApps]
Serial driver=1,SerialItem,SerialFiles
USB driver=2,UsbItem,UsbFiles
Panel=3,PanelItem,PanelFiles
[SerialItem]
DefInstall=N
DeviceType=1
[SerialFiles]
Serial,1-1:serial.sys,1:serial.sys,N,Y,0
[UsbItem]
DefInstall=N
DeviceType=2
[UsbFiles]
USB,1-1:usb.sys,1:usb.sys,N,Y,0
[PanelItem]
DefInstall=Y
[PanelFiles]
Panel,1-1:panel.exe,1:panel.exe,N,Y,0
"""

FILES = ["serial.sys", "usb.sys", "panel.exe"]


def install(ports, name, devices, behaviours, arguments):
    """Installs a medium silently with the given device tree and serial
    devices; the files installed and the bytes each port received."""
    medium = fresh_folder(name)
    target = os.path.join(WORK, name + "-target")
    shutil.rmtree(target, ignore_errors=True)
    script = SCRIPT.format(target=windows_path(target)).replace("\n", "\r\n")
    for variant in ["SetupExt.WNT", "SetupX64.INF", "SetupI64.INF"]:
        with open(os.path.join(medium, variant), "w", newline="") as out:
            out.write(script)
    for file in FILES:
        with open(os.path.join(medium, file), "w") as out:
            out.write(file)
    copy(os.path.join(BUILD_TREE, "Quorvex.exe"), medium, "Quorvex.exe")
    STANDINS[medium] = [("cfgmgr32", "Cfgmgr32.dll")]
    write_lines(os.path.join(medium, "devices.txt"), devices)
    set_ports(ports, behaviours)
    code = run_windows(medium, "Quorvex.exe", arguments)
    check(code == 0, "Quorvex.exe %s (%s) ended with %s" % (" ".join(arguments), name, code))
    installed = [file for file in FILES if os.path.exists(os.path.join(target, file))]
    received = {number: port.take_received() for number, port in ports.items()}
    return installed, received


def test_installations(ports):
    installed, received = install(ports, "serial-only", TREE, {1: "silent", 2: "answer05", 3: "tablet"}, ["/S"])
    check(installed == ["serial.sys", "panel.exe"], "with a serial tablet on COM2 installed %s" % installed)
    check(received[3] == b"", "COM3 was probed after the tablet on COM2 was found")

    installed, received = install(ports, "neither", TREE, {1: "silent", 2: "other", 3: "status10", 16: "silent"},
                                  ["/S"])
    check(installed == ["panel.exe"], "without a tablet installed %s" % installed)
    check(received[16] == GREETING + b"\x77", "COM16 was not probed when no tablet was found")

    installed, received = install(ports, "usb", TREE + USB_TABLET, {1: "tablet"}, ["/S"])
    check(installed == ["usb.sys", "panel.exe"], "with a USB tablet installed %s" % installed)
    check(received[1] == b"", "a serial port was opened although the USB tablet was found")

    installed, received = install(ports, "named", TREE, {1: "tablet"}, ["/S", "/NODRV", "/DEV:2"])
    check(installed == ["usb.sys", "panel.exe"], "with /NODRV /DEV:2 installed %s" % installed)
    check(received[1] == b"", "a serial port was opened although detection was switched off")


def test_one_installation(ports):
    """The whole serial path of the installer in one run: the USB search
    through the stand-in finds nothing, and the ports are probed in turn
    until one answers as a tablet."""
    installed, received = install(ports, "one", TREE, {1: "silent", 2: "answer05", 3: "tablet"}, ["/S"])
    check(installed == ["serial.sys", "panel.exe"], "with a serial tablet on COM2 installed %s" % installed)
    check(received[1] == GREETING + b"\x77", "silent COM1 received %r" % received[1])
    check(received[2] == FULL_TALK + b"\x05", "the tablet on COM2 received %r" % received[2])
    check(received[3] == b"", "COM3 was probed after the tablet on COM2 was found")
    check_line_settings(ports[2])


def bench():
    """DetectTabletKind with no USB tablet and no Wintab library: all
    sixteen ports absent; one silent port; a tablet on COM16. Each time is
    taken in a program run of its own (a pseudo-terminal keeps the line
    settings of its last open, which Wine cannot set again)."""
    folder = probe_folder("bench", TREE)
    sessions = [("all sixteen ports absent", {}),
                ("one silent port (COM1)", {1: "silent"}),
                ("a tablet on COM16", {16: "tablet"})]
    print("DetectTabletKind, the configuration manager already loaded; five runs each:")
    for title, behaviours in sessions:
        simulated = SimulatedPorts(len(behaviours))
        ports = dict(zip(sorted(behaviours), simulated.ports))
        try:
            map_ports({number: port.path for number, port in ports.items()})
            times = []
            kinds = set()
            for _ in range(5):
                set_ports(ports, behaviours)
                results = probe(folder, ["time-kind"])
                times += [float(item[3:]) for item in results if item.startswith("ms=")]
                kinds |= {item for item in results if item.startswith("time-kind=")}
            print("  %-26s %s  %s ms (median %.1f ms)" % (title, ", ".join(sorted(kinds)),
                                                         ", ".join("%.1f" % t for t in times),
                                                         sorted(times)[len(times) // 2]))
        finally:
            simulated.close()


def main():
    os.makedirs(WORK, exist_ok=True)
    if BENCH:
        bench()
        return 0
    simulated = SimulatedPorts(4)
    ports = dict(zip([1, 2, 3, 16], simulated.ports))
    try:
        map_ports({number: port.path for number, port in ports.items()})
        if ONE:
            test_one_installation(ports)
        else:
            test_port_probes(ports)
            test_attached_tablet(ports)
            test_installations(ports)
    finally:
        simulated.close()
    if failures:
        print("%d check(s) failed" % len(failures), file=sys.stderr)
        return 1
    print("serial tablet probe and detection: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
