"""A tape deck on a pseudo-terminal, for Wine to use as a COM port.

It speaks as much of the 9-pin protocol as the editor uses. In its folder it writes `log`, a line
for each command but the time question ("<tape frame> <command> [data]"), and it ends when that
folder goes. Lines added to the file `orders` there are obeyed, and then logged as "ordered":

    refuse COMMAND    answer the next such command with NAK, and do not act on it
    ignore COMMAND    neither answer it nor act on it
    garble COMMAND    answer it with noise, and do not act on it
    split             from now on, send each reply in two pieces
    park FRAME        stop the tape there
    freeze COMMAND FRAMES SECONDS
                      once that command and then FRAMES time questions (frames, in lockstep)
                      have been answered, hear and answer nothing for so long ("frozen",
                      "thawed"); in lockstep the tape then moves on by the time that passed
"""

import argparse
import fcntl
import os
import select
import signal
import termios
import time
import tty
from pathlib import Path

COMMANDS = {
    0x2000: "STOP", 0x2001: "PLAY", 0x200F: "EJECT", 0x2010: "FAST_FORWARD", 0x2020: "REWIND",
    0x2064: "EDIT_OFF", 0x2065: "EDIT_ON", 0x2111: "JOG_FORWARD", 0x2121: "JOG_REVERSE",
    0x2431: "CUE_UP", 0x4130: "EDIT_PRESET", 0x610C: "TIME_SENSE",
}
WIND_SPEED = 40
SPEEDS = {"STOP": 0, "EJECT": 0, "PLAY": 1, "FAST_FORWARD": WIND_SPEED, "REWIND": -WIND_SPEED}
FRAME_RATE = 30
DAY = 24 * 3600 * FRAME_RATE
BYTE_SECONDS = 11 / 38400
SPLIT_SECONDS = 0.015
IDLE_SECONDS = 0.02


def with_checksum(*values):
    return bytes([*values, sum(values) % 256])


ACK = with_checksum(0x10, 0x01)
NAK = with_checksum(0x11, 0x12)
FAULTY_REPLIES = {"refuse": NAK, "ignore": b"", "garble": b"\xff\x00\x55"}


def time_code(frame):
    seconds, frames = divmod(frame % DAY, FRAME_RATE)
    return [int(str(n), 16) for n in (frames, seconds % 60, seconds // 60 % 60, seconds // 3600)]


def frame_of(code):
    """Raises ValueError for bytes that are no time code. The evening counts as before zero."""
    frames, seconds, minutes, hours = (int(f"{byte:x}") for byte in code)
    if frames >= FRAME_RATE or seconds > 59 or minutes > 59 or hours > 23:
        raise ValueError(code)
    frame = ((hours * 60 + minutes) * 60 + seconds) * FRAME_RATE + frames
    return frame - DAY if hours >= 12 else frame


def claim_terminal(terminal):
    """Otherwise it would become the Wine server's, which answers a hang-up with pages of text."""
    signal.signal(signal.SIGHUP, signal.SIG_IGN)
    if os.getpgrp() != os.getpid():
        os.setsid()
        fcntl.ioctl(terminal, termios.TIOCSCTTY)


class Transport:
    def __init__(self):
        self.park(0)

    def park(self, frame):
        self.position, self.speed, self.cue = frame + 0.5, 0, None

    def frame(self):
        return int(self.position // 1)

    def advance(self, frames):
        """By as much time as that many frames take to play."""
        if self.cue is None:
            self.position += self.speed * frames
        elif abs(self.cue - self.frame()) <= WIND_SPEED * frames:
            self.park(self.cue)
        else:
            self.position += WIND_SPEED * frames * (1 if self.cue > self.position else -1)

    def obey(self, command, data):
        if command == "CUE_UP":
            self.cue = frame_of(data)
        elif command in SPEEDS:
            self.speed, self.cue = SPEEDS[command], None
        elif command.startswith("JOG"):
            speed = 10 ** (data[0] / 32 - 2) if data[0] else 0
            self.speed, self.cue = speed if command == "JOG_FORWARD" else -speed, None


class Deck:
    def __init__(self, folder, lockstep):
        self.folder, self.lockstep = folder, lockstep
        # The far end stays open here too, so that the line outlives the editor's connections.
        self.line, self.far_end = os.openpty()
        tty.setraw(self.far_end)
        claim_terminal(self.far_end)
        self.transport = Transport()
        self.clock = time.monotonic()
        self.faults, self.split = [], False
        self.freezes, self.countdown, self.frozen = [], None, None
        self.orders = open(folder / "orders", "a+")
        self.orders.seek(0)
        self.log = open(folder / "log", "w", buffering=1)

    def note(self, *words):
        print(self.transport.frame(), *filter(None, words), file=self.log)

    def take_orders(self):
        for verb, *argument in map(str.split, self.orders.readlines()):
            if verb == "park":
                self.transport.park(int(argument[0]))
            elif verb == "split":
                self.split = True
            elif verb == "freeze":
                self.freezes.append((argument[0], int(argument[1]), float(argument[2])))
            else:
                self.faults.append((verb, argument[0]))
            self.note("ordered")

    def keep_time(self):
        before, self.clock = self.clock, time.monotonic()
        if not self.lockstep:
            self.transport.advance((self.clock - before) * FRAME_RATE)

    def answer(self, message):
        command, data = COMMANDS.get(message[0] << 8 | message[1]), message[2:-1]
        if not command or message != with_checksum(*message[:-1]):
            self.note("INVALID", message.hex())
            return NAK
        for verb, victim in self.faults:
            if victim == command:
                self.faults.remove((verb, victim))
                self.note(f"{verb}-{command}")
                return FAULTY_REPLIES[verb]
        if command == "TIME_SENSE":
            if self.lockstep:
                self.transport.advance(1)
            if self.countdown:
                self.countdown[0] -= 1
            return with_checksum(0x74, 0x04, *time_code(self.transport.frame()))
        try:
            self.transport.obey(command, data)
        except ValueError:
            self.note("INVALID", message.hex())
            return NAK
        self.note(command, data.hex())
        for freeze in self.freezes:
            if freeze[0] == command:
                self.freezes.remove(freeze)
                self.countdown = list(freeze[1:])
                break
        return ACK

    def send(self, reply):
        time.sleep(len(reply) * BYTE_SECONDS)
        if self.split:
            os.write(self.line, reply[:len(reply) // 2])
            time.sleep(SPLIT_SECONDS)
            reply = reply[len(reply) // 2:]
        os.write(self.line, reply)

    def freeze_when_due(self):
        if self.countdown and self.countdown[0] <= 0:
            self.frozen = (time.monotonic(), time.monotonic() + self.countdown[1])
            self.countdown = None
            self.note("frozen")

    def is_frozen(self):
        if not self.frozen:
            return False
        since, until = self.frozen
        if time.monotonic() < until:
            return True
        if self.lockstep:
            self.transport.advance((time.monotonic() - since) * FRAME_RATE)
        self.frozen = None
        self.note("thawed")
        return False

    def is_new_connection(self):
        """Told by the parity that opening the port sets. It is taken back, because a
        pseudo-terminal refuses settings that change nothing, and could be opened only once."""
        settings = termios.tcgetattr(self.far_end)
        if not settings[tty.CFLAG] & termios.PARODD:
            return False
        settings[tty.CFLAG] &= ~termios.PARODD
        termios.tcsetattr(self.far_end, termios.TCSANOW, settings)
        return True

    def serve(self):
        received = b""
        while self.folder.exists():
            if select.select([self.line], [], [], IDLE_SECONDS)[0]:
                arrived = os.read(self.line, 256)
                # Closing the port discards what is on its way, and may so cut a message short. A
                # real deck forgets the stump after a pause, but here pauses say nothing.
                received = arrived if self.is_new_connection() else received + arrived
            self.keep_time()
            self.take_orders()
            if self.is_frozen():
                received = b""
                continue
            while received and len(received) >= (size := (received[0] & 0xF) + 3):
                self.send(self.answer(received[:size]))
                received = received[size:]
                self.freeze_when_due()
                if self.frozen:
                    received = b""


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder", type=Path)
    parser.add_argument("port", help="such as com2, in the running Wine of WINEPREFIX")
    parser.add_argument("--lockstep", action="store_true",
                        help="let one frame's time pass at each time question, and none by itself")
    options = parser.parse_args()

    deck = Deck(options.folder, options.lockstep)
    port = Path(os.environ["WINEPREFIX"], "dosdevices", options.port)
    port.unlink(missing_ok=True)
    port.symlink_to(os.ttyname(deck.far_end))
    deck.note("ready")
    try:
        deck.serve()
    finally:
        if os.path.realpath(port) == os.ttyname(deck.far_end):
            port.unlink()


if __name__ == "__main__":
    main()
