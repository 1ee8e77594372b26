#!/usr/bin/env python3
"""Printer emulator for the port-library tests.

One process plays one printer on one line:

  --tcp                 listen on 127.0.0.1 (port 0 = random unless --port),
                        accept any number of connections; --host ADDRESS
                        listens on another loopback address instead
  --tcp --never-accept  listen with a full accept queue, so that a further
                        connect never completes (the kernel drops its SYNs)
  --pty PATH            use an existing terminal, e.g. one end of
                        `socat pty,raw,echo=0,link=A pty,raw,echo=0,link=B`
  --new-pty             open a pseudo-terminal pair itself; the peer end
                        (/dev/pts/N) is what the program under test opens

Common options:

  --model TEXT     reply to the identity request 0x1D 0x49 0x41 with TEXT
                   (bytes, as given; \\xNN escapes allowed)
  --record FILE    append every received byte to FILE (flushed per chunk)
  --ready FILE     written atomically once the line is up: the TCP port number
                   or the pty peer path, followed by a newline (also printed
                   on standard output)
  --control FILE   command file polled every 20 ms; the emulator reads it,
                   deletes it (the deletion is the acknowledgement) and obeys:
                     silent   stop answering (still records)
                     answer   answer again
                     drop     close the current connection(s) (TCP) or hang
                              up the pty peer (the emulator then exits)
                     reset    reset the current connection(s) (TCP): the
                              sender's next send fails
                     stall    stop reading, so that the sender's buffers
                              fill up
                     resume   read again
                     quit     exit
  --events FILE    append a line per TCP connection event: "accept", "close"
  --pid FILE       write the emulator's process id

Signals: SIGUSR1 = silent, SIGUSR2 = drop, SIGTERM/SIGINT = quit.

Example (a wrapper script):
  tests/fakes/printer_emulator.py --tcp --model 'TM-T80' \\
      --record rec.bin --ready port.txt --control ctl &
  while [ ! -s port.txt ]; do sleep 0.05; done
"""
import argparse
import errno
import os
import select
import signal
import socket
import struct
import sys
import termios
import tty

IDENTITY_REQUEST = b"\x1d\x49\x41"


class Printer:
    """What the printer does with received bytes, whatever the line."""

    def __init__(self, model, record_path):
        self.model = model
        self.silent = False
        self.record = open(record_path, "ab", buffering=0) if record_path else None

    def receive(self, state, data):
        """Returns the bytes to send back; state carries the tail of the
        previous chunk so that a request split over two chunks is seen."""
        if self.record:
            self.record.write(data)
        joined = state.get("tail", b"") + data
        requests = joined.count(IDENTITY_REQUEST)
        # Two bytes cannot hold a whole request, so nothing is counted twice.
        state["tail"] = joined[-(len(IDENTITY_REQUEST) - 1):]
        if self.silent or not self.model:
            return b""
        return self.model * requests


def write_atomically(path, text):
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        f.write(text)
    os.replace(tmp, path)


def parse_model(text):
    return text.encode("latin-1", "backslashreplace").decode("unicode_escape").encode("latin-1")


class Emulator:
    def __init__(self, args):
        self.args = args
        self.printer = Printer(parse_model(args.model) if args.model else b"", args.record)
        self.pending = []  # commands from signals
        self.stalled = False
        self.running = True

    # Commands -----------------------------------------------------------
    def poll_commands(self):
        commands, self.pending = self.pending, []
        path = self.args.control
        if path and os.path.exists(path):
            try:
                with open(path) as f:
                    commands += f.read().split()
                os.unlink(path)
            except OSError:
                pass
        for command in commands:
            if command == "silent":
                self.printer.silent = True
            elif command == "answer":
                self.printer.silent = False
            elif command == "stall":
                self.stalled = True
            elif command == "resume":
                self.stalled = False
            elif command == "drop":
                self.drop()
            elif command == "reset":
                self.reset()
            elif command == "quit":
                self.running = False

    def drop(self):
        raise NotImplementedError

    def reset(self):
        self.drop()

    def announce(self, text):
        if self.args.ready:
            write_atomically(self.args.ready, text + "\n")
        print(text, flush=True)


class TcpEmulator(Emulator):
    def __init__(self, args):
        super().__init__(args)
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind((args.host, args.port))
        self.fillers = []
        if args.never_accept:
            self.listener.listen(0)
            self.fill_accept_queue()
        else:
            self.listener.listen(64)
        self.clients = {}  # socket -> state
        self.events = open(args.events, "a", buffering=1) if args.events else None

    def log(self, event):
        if self.events:
            self.events.write(event + "\n")

    def fill_accept_queue(self):
        """Connects until a connection stays pending: from then on the
        kernel drops further SYNs, so connects to this port hang."""
        address = self.listener.getsockname()
        for _ in range(16):
            s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            s.setblocking(False)
            s.connect_ex(address)
            self.fillers.append(s)
            _, writable, _ = select.select([], [s], [], 0.3)
            if not writable:
                return
        raise RuntimeError("the accept queue did not fill")

    def drop(self):
        for s in list(self.clients):
            self.close_client(s)

    def reset(self):
        for s in list(self.clients):
            # Linger 0: close sends a reset instead of an orderly end.
            s.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.close_client(s)

    def close_client(self, s):
        if self.clients.pop(s, None) is not None:
            self.log("close")
        try:
            s.close()
        except OSError:
            pass

    def run(self):
        self.announce(str(self.listener.getsockname()[1]))
        while self.running:
            self.poll_commands()
            watched = [] if self.stalled else list(self.clients)
            if not self.args.never_accept:
                watched.append(self.listener)
            readable, _, _ = select.select(watched, [], [], 0.02)
            for s in readable:
                if s is self.listener:
                    client, _ = self.listener.accept()
                    client.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
                    self.clients[client] = {}
                    self.log("accept")
                    continue
                try:
                    data = s.recv(65536)
                except OSError:
                    data = b""
                if not data:
                    self.close_client(s)
                    continue
                reply = self.printer.receive(self.clients[s], data)
                if reply:
                    try:
                        s.sendall(reply)
                    except OSError:
                        self.close_client(s)


class PtyEmulator(Emulator):
    def __init__(self, args):
        super().__init__(args)
        self.keep = None
        if args.new_pty:
            self.fd, self.keep = os.openpty()
            # The peer stays open here too, so the line never reads as hung
            # up while the program under test reopens it.
            tty.setraw(self.keep)
            attrs = termios.tcgetattr(self.keep)
            attrs[3] &= ~termios.ECHO
            termios.tcsetattr(self.keep, termios.TCSANOW, attrs)
            self.peer = os.ttyname(self.keep)
        else:
            self.fd = os.open(args.pty, os.O_RDWR | os.O_NOCTTY)
            tty.setraw(self.fd)
            self.peer = args.pty
        tty.setraw(self.fd)
        os.set_blocking(self.fd, False)
        self.state = {}

    def drop(self):
        self.running = False

    def run(self):
        self.announce(self.peer)
        while self.running:
            self.poll_commands()
            if not self.running:
                break
            if self.stalled:
                select.select([], [], [], 0.02)
                continue
            readable, _, _ = select.select([self.fd], [], [], 0.02)
            if not readable:
                continue
            try:
                data = os.read(self.fd, 65536)
            except OSError as e:
                if e.errno in (errno.EAGAIN, errno.EINTR):
                    continue
                if e.errno == errno.EIO:  # no peer open at the moment
                    select.select([], [], [], 0.02)
                    continue
                raise
            if not data:
                continue
            reply = self.printer.receive(self.state, data)
            while reply:
                try:
                    reply = reply[os.write(self.fd, reply):]
                except BlockingIOError:
                    select.select([], [self.fd], [], 0.1)
        os.close(self.fd)
        if self.keep is not None:
            os.close(self.keep)


def main():
    parser = argparse.ArgumentParser(description="printer emulator")
    line = parser.add_mutually_exclusive_group(required=True)
    line.add_argument("--tcp", action="store_true")
    line.add_argument("--pty", metavar="PATH")
    line.add_argument("--new-pty", action="store_true")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--never-accept", action="store_true")
    parser.add_argument("--model", default="")
    parser.add_argument("--record")
    parser.add_argument("--ready")
    parser.add_argument("--control")
    parser.add_argument("--events")
    parser.add_argument("--pid")
    args = parser.parse_args()
    if not args.host.startswith("127."):
        parser.error("--host takes a loopback address (127.0.0.0/8)")

    emulator = TcpEmulator(args) if args.tcp else PtyEmulator(args)

    def on_signal(command):
        return lambda *_: emulator.pending.append(command)

    signal.signal(signal.SIGUSR1, on_signal("silent"))
    signal.signal(signal.SIGUSR2, on_signal("drop"))
    signal.signal(signal.SIGTERM, on_signal("quit"))
    signal.signal(signal.SIGINT, on_signal("quit"))
    if args.pid:
        write_atomically(args.pid, "%d\n" % os.getpid())
    emulator.run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
