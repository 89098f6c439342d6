"""Serial devices on pseudo-terminals, for the installer's serial tablet probe.

Each simulated port is a pseudo-terminal whose slave side Wine maps to a COM
port (HKLM\\Software\\Wine\\Ports); this side answers the bytes the probe
sends, as the behaviour of the port says, and records every byte received.

Behaviours:
  tablet    answers like the tablet: status 0x00 to 0x77, five bytes to 0x61,
            "(KORVANE PenPartner 1.2" to 0xB8 (the signature in another case,
            with more after it), one byte to 0x05
  status10  answers 0x77 with 0x10 (a bit of 0x70: no tablet) and then nothing
  answer05  answers 0x77, 0x61 and 0xB8 with text of another device, and 0x05
            with one byte
  other     like answer05, but never answers 0x05
  short     like other, but answers 0xB8 with "(Korv" only
  silent    answers nothing
"""

import os
import selectors
import termios
import threading
import tty

REPLIES = {
    "tablet": {0x77: b"\x00", 0x61: b"V1.2a", 0xB8: b"(KORVANE PenPartner 1.2", 0x05: b"\x06"},
    "status10": {0x77: b"\x10"},
    "answer05": {0x77: b"\x01", 0x61: b"abcde", 0xB8: b"(Other device)", 0x05: b"\x06"},
    "other": {0x77: b"\x01", 0x61: b"abcde", 0xB8: b"(Other device)"},
    "short": {0x77: b"\x01", 0x61: b"abcde", 0xB8: b"(Korv"},
    "silent": {},
}


class SimulatedPort:
    def __init__(self):
        self.master, self.slave = os.openpty()
        # The device side stays open, so that this side never reads an end
        # of file between the probe's opens; raw, so that no byte is changed.
        tty.setraw(self.slave)
        self.initial_settings = termios.tcgetattr(self.slave)
        os.set_blocking(self.master, False)
        self.path = os.ttyname(self.slave)
        self.behaviour = "silent"
        self.received = bytearray()
        self.lock = threading.Lock()

    def set(self, behaviour):
        # A pseudo-terminal keeps the line settings of the last open, and
        # Wine fails to apply the probe's settings over its own odd parity
        # without parity checking ("Invalid argument"): each run starts from
        # the settings of a fresh port.
        termios.tcsetattr(self.slave, termios.TCSANOW, self.initial_settings)
        with self.lock:
            self.behaviour = behaviour
            self.received = bytearray()

    def take_received(self):
        with self.lock:
            return bytes(self.received)

    def line_settings(self):
        """The terminal settings the probe left: (iflag, oflag, cflag, lflag, ispeed, ospeed)."""
        return termios.tcgetattr(self.slave)[:6]

    def on_readable(self):
        try:
            data = os.read(self.master, 256)
        except (BlockingIOError, OSError):
            return
        with self.lock:
            self.received.extend(data)
            replies = REPLIES[self.behaviour]
        for byte in data:
            reply = replies.get(byte)
            if reply:
                os.write(self.master, reply)

    def close(self):
        os.close(self.master)
        os.close(self.slave)


class SimulatedPorts:
    """Ports that answer on a thread of their own until closed."""

    def __init__(self, count):
        self.ports = [SimulatedPort() for _ in range(count)]
        self.selector = selectors.DefaultSelector()
        for port in self.ports:
            self.selector.register(port.master, selectors.EVENT_READ, port)
        self.stop_read, self.stop_write = os.pipe()
        self.selector.register(self.stop_read, selectors.EVENT_READ, None)
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def _serve(self):
        while True:
            for key, _ in self.selector.select():
                if key.data is None:
                    return
                key.data.on_readable()

    def close(self):
        os.write(self.stop_write, b"x")
        self.thread.join()
        for port in self.ports:
            port.close()
